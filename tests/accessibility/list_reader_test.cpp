// The 2D and 3D lists and the free control as a screen reader meets them: a
// list with its line count and selection holding the lines it shows, named by
// their owner's text where it gives one; a line pressed by its default action
// is a click on it; cursor and panel moves are heard. A free control is what
// its owner says.
#include "tests/accessibility/kept_dump.h"
#include "tests/accessibility/screen_reader_client.h"
#include "tests/controls/test_owner.h"
#include "toolkit/accessible.h"
#include "toolkit/controls/free_control.h"
#include "toolkit/controls/list_2d.h"
#include "toolkit/controls/list_3d.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Names this test process to StartListening as "pid:" followed by its id; each listening test in
// this file passes it.
std::string ThisProcess() {
    return "pid:" + std::to_string(GetCurrentProcessId());
}

// --- 2D list -------------------------------------------------------------------

// The owner names its first three lines; it logs the clicks it hears.
int TakesCallback(void* userData, int code, List2DLineContext* c) {
    if (code == kList2DLineText && c->line <= 3) {
        std::snprintf(reinterpret_cast<char*>(c->extra), kList2DLineTextSize, "take %d", c->line);
    } else if (code == kList2DClicked) {
        // The owner keeps these entries until TakeCallbackLog reads them, which is how the
        // pressing test sees "clicked 3".
        LogCallback(static_cast<HWND>(userData), "clicked " + std::to_string(c->line));
    }
    return 0;
}

HWND CreateTakes(HWND owner) {
    List2DRecord record = {};
    record.owner = owner;
    record.width = 200;
    // 80 pixels over 18-pixel lines is 80 / 18 = 4.44, so four full lines and part of a fifth
    // show, which is why the first dump lists five items.
    record.height = 80;  // four lines and a half
    record.controlId = 41;
    // A thousand lines, of which only the shown ones become children; the count appears in the
    // dump as {1000 lines}.
    record.lineCount = 1000;
    record.lineHeight = 18;
    record.style = kList2DShiftExtends;
    record.callback = TakesCallback;
    // userData carries the owner window so TakesCallback can cast it back to an HWND for
    // LogCallback.
    record.userData = owner;
    return CreateWindowExA(0, k2DListClassName, "Takes", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10,
                           200, 80, owner, nullptr, ToolkitInstance(), &record);
}

class ListReader : public ::testing::Test {
protected:
    // Each test gets a fresh owner; destroying it in TearDown also destroys the child controls
    // created on it.
    void SetUp() override { owner = CreateTestOwner(); }
    void TearDown() override { DestroyWindow(owner); }
    HWND owner = nullptr;
};

TEST_F(ListReader, A2DListHoldsTheLinesItShowsNamedByItsOwner) {
    HWND list = CreateTakes(owner);
    EXPECT_EQ(
        "list \"Takes\" = \"take 1\" {1000 lines}\n"
        "  list item \"take 1\" [selected] (Select)\n"
        "  list item \"take 2\" (Select)\n"
        "  list item \"take 3\" (Select)\n"
        "  list item \"line 4\" (Select)\n"
        "  list item \"line 5\" (Select)\n",
        DumpedTree(list));
    // Scrolled down by the keys, a range selected by Shift+click.
    SetFocus(list);
    for (int i = 0; i < 7; ++i) {
        KeyInput(list, WM_KEYDOWN, VK_DOWN);
    }
    MouseInput(list, WM_LBUTTONDOWN, 20, 30, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(
        "list \"Takes\" = \"lines 6 to 8\" {1000 lines}\n"
        "  list item \"line 5\" (Select)\n"
        "  list item \"line 6\" [selected,focused] (Select)\n"
        "  list item \"line 7\" [selected] (Select)\n"
        "  list item \"line 8\" [selected] (Select)\n"
        "  list item \"line 9\" (Select)\n",
        DumpedTree(list));
}

TEST_F(ListReader, A2DLinePressedIsClickedAndMovesAreHeard) {
    HWND list = CreateTakes(owner);
    SetFocus(list);
    ScreenReaderProcess listener = {};
    // Every later HeardLine depends on the listener, so the test stops if it cannot start.
    ASSERT_TRUE(StartListening(ThisProcess(), &listener));
    // PressInWindow finds the item by its name and runs its default action; the focus event it
    // causes is the first one checked.
    EXPECT_EQ(0, PressInWindow(list, "take 3"));
    EXPECT_TRUE(HeardLine(listener, "focus 3 \"take 3\" = \"\""));
    KeyInput(list, WM_KEYDOWN, VK_UP);
    EXPECT_TRUE(HeardLine(listener, "focus 2 \"take 2\" = \"\""));
    // The Up key moves the focus without adding to the owner's log, so the log holds only the one
    // click.
    FinishScreenReader(&listener, 0);
    EXPECT_EQ(std::vector<std::string>{"clicked 3"}, TakeCallbackLog(owner));
}

// --- 3D list -------------------------------------------------------------------

// Panel 1 is "Drums" with named hits; panel 2 has a title only.
int KitCallback(void* userData, int code, List3DDrawContext* c) {
    if (code == kList3DLineText) {
        char* text = List3DLineTextOf(c);
        if (c->line == 0) {
            std::snprintf(text, kList3DLineTextSize, "%s", c->panel == 1 ? "Drums" : "Bass");
        } else if (c->panel == 1) {
            std::snprintf(text, kList3DLineTextSize, "hit %d", c->line);
        }
    } else if (code == kList3DSelectedClicked) {
        LogCallback(static_cast<HWND>(userData), "opened " + std::to_string(c->line));
    }
    return 0;
}

HWND CreateKit(HWND owner) {
    List3DRecord record = {};
    record.owner = owner;
    record.width = 300;
    record.height = 120;  // four lines under the titles
    record.controlId = 42;
    record.lineCount = 20;
    record.leftMargin = 20;
    record.titleHeight = 18;
    record.panelWidth = 120;
    record.lineHeight = 18;
    record.panelCount = 2;
    record.panelStep = 16;
    record.callback = KitCallback;
    record.userData = owner;
    return CreateWindowExA(0, k3DListClassName, "Kit", WS_CHILD | WS_VISIBLE, 10, 100, 300, 120,
                           owner, nullptr, ToolkitInstance(), &record);
}

TEST_F(ListReader, A3DListHoldsTheFrontPanelsLinesAndTellsWhichPanelItIs) {
    HWND list = CreateKit(owner);
    // Panel 1 is at the front, so its title is the value and its lines are the children; the
    // selected line offers Open where the others offer Select.
    EXPECT_EQ(
        "list \"Kit\" = \"Drums\" {20 lines, 2 panels}\n"
        "  list item \"hit 1\" [selected] (Open)\n"
        "  list item \"hit 2\" (Select)\n"
        "  list item \"hit 3\" (Select)\n"
        "  list item \"hit 4\" (Select)\n",
        DumpedTree(list));
    SetFocus(list);
    ScreenReaderProcess listener = {};
    ASSERT_TRUE(StartListening(ThisProcess(), &listener));
    KeyInput(list, WM_KEYDOWN, VK_LEFT);  // the next panel to the front
    // The panel change is heard as a value change on the list itself, part 0, now carrying the new
    // front panel's title.
    EXPECT_TRUE(HeardLine(listener, "value 0 \"Kit\" = \"Bass\""));
    EXPECT_EQ(0, PressInWindow(list, "line 3"));
    EXPECT_TRUE(HeardLine(listener, "focus 3 \"line 3\" = \"\""));
    EXPECT_EQ(0, PressInWindow(list, "line 3"));  // the selected line: its owner hears
    // Queued messages are dispatched before the log is read, so a click delivered through the
    // queue is counted.
    PumpQueued();
    FinishScreenReader(&listener, 0);
    EXPECT_EQ(std::vector<std::string>{"opened 3"}, TakeCallbackLog(owner));
}

// --- Free control -----------------------------------------------------------------

// A pad that says what it is; a second owner answers with an object of its own.
int g_padHits;

int OwnPartCount(HWND) {
    return 0;
}
// The role and name are filled in for any part, but the function returns 1 only for part 0.
int OwnDescribe(HWND, int part, AccessiblePart* out) {
    out->role = ROLE_SYSTEM_GRAPHIC;
    std::snprintf(out->name, sizeof(out->name), "Scope");
    return part == 0;
}
const AccessibleModel kOwnModel = {OwnPartCount, OwnDescribe, nullptr, nullptr, nullptr};

LRESULT PadCallback(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* data) {
    // The record's data pointer picks the mode: with null the pad describes itself through
    // FreeDescribeMessage, and otherwise it answers WM_GETOBJECT with kOwnModel.
    const bool ownObject = data != nullptr;
    if (message == WM_GETOBJECT && ownObject) {
        return AnswerAccessibleObject(window, wParam, lParam, &kOwnModel);
    }
    if (message == FreeDescribeMessage() && !ownObject) {
        auto* part = reinterpret_cast<AccessiblePart*>(lParam);
        part->role = ROLE_SYSTEM_PUSHBUTTON;
        // The value follows the click count: "velocity 90" before any hit and 91 after the press.
        std::snprintf(part->value, sizeof(part->value), "velocity %d", 90 + g_padHits);
        std::snprintf(part->defaultAction, sizeof(part->defaultAction), "Hit");
        return 1;
    }
    // Clicks are counted and still passed to DefWindowProcA.
    if (message == WM_LBUTTONDOWN) {
        ++g_padHits;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(ListReader, AFreeControlIsWhatItsOwnerSays) {
    g_padHits = 0;
    // userData starts null, so PadCallback describes the pad as a push button.
    FreeRecord record = {owner, nullptr, PadCallback, 0};
    HWND pad = CreateWindowExA(0, kFreeClassName, "Pad", WS_CHILD | WS_VISIBLE, 10, 10, 60, 60,
                               owner, nullptr, ToolkitInstance(), &record);
    EXPECT_EQ("push button \"Pad\" = \"velocity 90\" (Hit)\n", DumpedTree(pad));
    ScreenReaderProcess listener = {};
    ASSERT_TRUE(StartListening(ThisProcess(), &listener));
    EXPECT_EQ(0, PressInWindow(pad, "Pad"));
    // The hit is counted when the pad handles the button message, so messages are pumped for at
    // most 2000 ms until that happens.
    EXPECT_TRUE(PumpUntil([] { return g_padHits == 1; }, 2000));
    SetFocus(pad);
    // The focus event carries the value after one hit: 90 + 1 = 91.
    EXPECT_TRUE(HeardLine(listener, "focus 0 \"Pad\" = \"velocity 91\""));
    FinishScreenReader(&listener, 0);

    // With a non-null data pointer the same callback now answers WM_GETOBJECT itself, so the dump
    // is kOwnModel's "Scope" graphic and the empty window text plays no part.
    record.userData = owner;  // this owner answers WM_GETOBJECT itself
    HWND scope = CreateWindowExA(0, kFreeNoDoubleClickClassName, "", WS_CHILD | WS_VISIBLE, 80, 10,
                                 60, 60, owner, nullptr, ToolkitInstance(), &record);
    EXPECT_EQ("graphic \"Scope\"\n", DumpedTree(scope));
    // Without any callback the control is read as a plain client object named by its window text.
    FreeRecord silent = {owner, nullptr, nullptr, 0};
    HWND plain = CreateWindowExA(0, kFreeClassName, "Plain", WS_CHILD | WS_VISIBLE, 150, 10, 60, 60,
                                 owner, nullptr, ToolkitInstance(), &silent);
    EXPECT_EQ("client \"Plain\"\n", DumpedTree(plain));
}

}  // namespace
