// The accessible object of a painted window, read by a screen reader running
// as a process of its own: the tree it prints, pressing a part by its default
// action, typing a value, and the events it hears.
#include "tests/accessibility/screen_reader_client.h"
#include "toolkit/accessible.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A painted window with two parts: a button that counts its presses and a
// level whose value can be typed.
struct Painted {
    // Only WM_LBUTTONDOWN inside Mute's rectangle changes this count. The press test therefore
    // sees a rise only once that click is dispatched.
    int presses;
    float level;
    // The part number FocusedPart reports. SetUp sets it to 1, so Mute is the part that reads
    // [focused].
    int focusedPart;
};
// Global because the model callbacks receive only the window and a part number. SetUp resets it
// before every test.
Painted g_painted;

// Counts the child parts 1 and 2. Part 0 describes the window itself, which is the client line at
// the top of the expected dump.
int PartCount(HWND) {
    return 2;
}

// Returns 1 for parts 0 to 2 and 0 for any other number. The level prints with a sign and one
// decimal: -6.0f reads "-6.0 dB" and 3.5f reads "+3.5 dB".
int Describe(HWND, int part, AccessiblePart* out) {
    switch (part) {
        case 0:
            out->role = ROLE_SYSTEM_CLIENT;
            std::snprintf(out->name, sizeof(out->name), "Mixer");
            return 1;
        case 1:
            out->role = ROLE_SYSTEM_PUSHBUTTON;
            out->rect = {10, 10, 60, 30};
            std::snprintf(out->name, sizeof(out->name), "Mute");
            std::snprintf(out->defaultAction, sizeof(out->defaultAction), "Press");
            return 1;
        case 2:
            out->role = ROLE_SYSTEM_SLIDER;
            out->rect = {10, 40, 110, 60};
            std::snprintf(out->name, sizeof(out->name), "Level");
            std::snprintf(out->value, sizeof(out->value), "%+.1f dB", g_painted.level);
            return 1;
        default:
            return 0;
    }
}

// Only the level takes text. Returning 0 for Mute is what makes the reader's set on Mute fail.
// atof gives 0 for text that is not a number.
int SetValue(HWND window, int part, const char* text) {
    if (part != 2) {
        return 0;
    }
    g_painted.level = static_cast<float>(std::atof(text));
    // Announced after the new level is stored, so the listener that reads the value on this event
    // prints "+3.5 dB". The part number 2 is the number it prints.
    AnnounceAccessibleEvent(window, EVENT_OBJECT_VALUECHANGE, 2);
    return 1;
}

int FocusedPart(HWND) {
    return g_painted.focusedPart;
}

// No press callback, so pressing Mute is seen only through the click handler in PaintedProc. No
// value callback means Mute refuses a typed value.
const AccessibleModel kModel = {PartCount, Describe, nullptr, SetValue, FocusedPart};

// A window whose parts hold others: a list of two presets (parts 3 and 4,
// numbered after the window's own parts), and a real text box.
struct Rack {
    // The last part number given to RackPress. The test expects 4 after pressing "Room".
    int pressed;
    HWND notes;
};
Rack g_rack;

// Two window-level parts. The list items 3 and 4 are reached only through part 1's heldFirst and
// heldCount.
int RackPartCount(HWND) {
    return 2;
}

int RackDescribe(HWND, int part, AccessiblePart* out) {
    static const char* const kPresets[] = {"Hall", "Room"};
    switch (part) {
        case 0:
            out->role = ROLE_SYSTEM_CLIENT;
            std::snprintf(out->name, sizeof(out->name), "Rack");
            return 1;
        case 1:
            out->role = ROLE_SYSTEM_LIST;
            std::snprintf(out->name, sizeof(out->name), "Presets");
            out->heldFirst = 3;
            out->heldCount = 2;
            return 1;
        case 2:
            out->role = ROLE_SYSTEM_TEXT;
            // Part 2 hands the reader to the real edit window. No name or value is set here; the
            // dump reads them from that window.
            out->window = g_rack.notes;
            return 1;
        case 3:
        case 4:
            out->role = ROLE_SYSTEM_LISTITEM;
            // Item numbers start at 3, so part 3 maps to "Hall" and part 4 to "Room".
            std::snprintf(out->name, sizeof(out->name), "%s", kPresets[part - 3]);
            std::snprintf(out->defaultAction, sizeof(out->defaultAction), "Select");
            return 1;
        default:
            return 0;
    }
}

// Accepts any part and always succeeds. The selection event names the pressed part by its number,
// which the listener prints as "selection 4".
int RackPress(HWND window, int part) {
    g_rack.pressed = part;
    AnnounceAccessibleEvent(window, EVENT_OBJECT_SELECTION, part);
    return 1;
}

const AccessibleModel kRackModel = {RackPartCount, RackDescribe, RackPress, nullptr, nullptr};
// PaintedProc reads this on every WM_GETOBJECT, so assigning it swaps the whole object the reader
// sees. SetUp puts kModel back for each test.
const AccessibleModel* g_model = &kModel;

LRESULT CALLBACK PaintedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETOBJECT:
            // A zero answer falls through to DefWindowProcA and its default handling.
            if (LRESULT answer = AnswerAccessibleObject(window, wParam, lParam, g_model)) {
                return answer;
            }
            break;
        case WM_LBUTTONDOWN:
            // The bounds match Mute's rectangle {10, 10, 60, 30}. Left and top are inclusive,
            // right and bottom exclusive.
            if (LOWORD(lParam) >= 10 && LOWORD(lParam) < 60 && HIWORD(lParam) >= 10 &&
                HIWORD(lParam) < 30) {
                ++g_painted.presses;
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreatePainted() {
    // The static lambda registers the class once per process, and every later window reuses that
    // atom. If registration fails the atom stays 0, so every test's EXPECT reports it.
    static const ATOM atom = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = PaintedProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "AccessiblePaintedWindow";
        return RegisterClassA(&windowClass);
    }();
    EXPECT_NE(0, atom);
    return CreateWindowExA(0, "AccessiblePaintedWindow", "painted", WS_POPUP | WS_VISIBLE, 100, 100,
                           200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Dispatches this thread's messages until done() holds or the time runs out. The unsigned
// subtraction of tick counts stays correct when GetTickCount wraps.
void PumpUntil(bool (*done)(), DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
        Sleep(5);
    }
}

// The listener says so once its hook is set.
void WaitUntilListening(const ScreenReaderProcess* listener) {
    // Gives up silently after 10 seconds. A listener that never got ready then shows up as a
    // missing event later in the test.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000) {
        FILE* output = std::fopen(listener->outputFile.c_str(), "r");
        char line[32] = {};
        // Ready once the output file holds at least one line. The file is reopened each round so
        // the listener's latest writes are seen.
        const bool ready = output != nullptr && std::fgets(line, sizeof(line), output) != nullptr;
        if (output != nullptr) {
            std::fclose(output);
        }
        if (ready) {
            return;
        }
        Sleep(20);
    }
}

class AccessibleObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Presses 0, level -6.0 (read as "-6.0 dB"), and part 1 focused.
        g_painted = {0, -6.0f, 1};
        g_model = &kModel;
        window = CreatePainted();
        SetFocus(window);
    }
    void TearDown() override { DestroyWindow(window); }
    HWND window = nullptr;
};

TEST_F(AccessibleObjectTest, TheReaderSeesThePartsWithTheirRolesValuesAndFocus) {
    const ScreenReaderRun run = DumpWindow(window);
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ(
        "client \"Mixer\"\n"
        "  push button \"Mute\" [focused] (Press)\n"
        "  slider \"Level\" = \"-6.0 dB\"\n",
        run.output);
}

TEST_F(AccessibleObjectTest, PressingAPartDoesWhatAClickDoes) {
    EXPECT_EQ(0, RunScreenReader("press " + WindowArgument(window) + " Mute").exitCode);
    PumpUntil([] { return g_painted.presses > 0; }, 2000);
    EXPECT_EQ(1, g_painted.presses);
    // A part without a default action refuses.
    EXPECT_NE(0, RunScreenReader("press " + WindowArgument(window) + " Level").exitCode);
}

TEST_F(AccessibleObjectTest, ATypedValueIsTakenAndHeardAsAChange) {
    ScreenReaderProcess listener = {};
    ASSERT_TRUE(StartScreenReader("listen " + WindowArgument(window) + " 15000 1", &listener));
    // Waiting here keeps the value change from firing before the listener's hook is set, which
    // would lose the event.
    WaitUntilListening(&listener);
    EXPECT_EQ(0, RunScreenReader("set " + WindowArgument(window) + " Level 3.5").exitCode);
    // An exact float comparison holds because 3.5 is exactly representable, so atof("3.5") gives
    // exactly 3.5f.
    EXPECT_EQ(3.5f, g_painted.level);
    const ScreenReaderRun heard = FinishScreenReader(&listener);
    EXPECT_NE(std::string::npos, heard.output.find("value 2 \"Level\" = \"+3.5 dB\""))
        << heard.output;
    // A read-only part refuses a value.
    EXPECT_NE(0, RunScreenReader("set " + WindowArgument(window) + " Mute 1").exitCode);
}

// The reader walks into the list's items and into the text box's own object;
// an item is pressed through the list's object, and the event it raises names
// it by its part number.
TEST_F(AccessibleObjectTest, PartsHoldingPartsAndChildWindowsAreWalkedInto) {
    // The rack model has no focus callback. The expected dump then marks the window's own client
    // line [focused].
    g_model = &kRackModel;
    g_rack = {0, nullptr};
    // Created before the edit and never kept. The expected dump names the edit "Notes" while its
    // text is "Warm", so that name comes from this preceding label.
    CreateWindowExA(0, "static", "Notes", WS_CHILD, 0, 0, 0, 0, window, nullptr, nullptr, nullptr);
    g_rack.notes = CreateWindowExA(0, "edit", "Warm", WS_CHILD | WS_VISIBLE, 10, 10, 80, 20, window,
                                   nullptr, nullptr, nullptr);
    const ScreenReaderRun run = DumpWindow(window);
    EXPECT_EQ(
        "client \"Rack\" [focused]\n"
        "  list \"Presets\"\n"
        "    list item \"Hall\" (Select)\n"
        "    list item \"Room\" (Select)\n"
        "  text \"Notes\" = \"Warm\"\n",
        run.output);

    ScreenReaderProcess listener = {};
    ASSERT_TRUE(StartScreenReader("listen " + WindowArgument(window) + " 15000 1", &listener));
    WaitUntilListening(&listener);
    EXPECT_EQ(0, RunScreenReader("press " + WindowArgument(window) + " Room").exitCode);
    // The item is pressed through the list's object, and RackPress still receives the item's own
    // part number 4.
    EXPECT_EQ(4, g_rack.pressed);
    const ScreenReaderRun heard = FinishScreenReader(&listener);
    EXPECT_NE(std::string::npos, heard.output.find("selection 4 \"Room\" = \"\"")) << heard.output;
}

}  // namespace
