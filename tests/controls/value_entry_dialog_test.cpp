// The value-entry dialog as a user meets it: the real modal dialog, driven
// from inside its own message loop by a script that types into its fields,
// clicks its note picture, lists and buttons, and reads back what every other
// field then shows, what the dialog returns and what the context keeps.
#include "tests/controls/leak_check.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/i2p_control.h"
#include "toolkit/controls/value_entry_dialog.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Script = std::function<void(HWND dialog)>;

// Field ids, as a caller of the dialog never needs them.
enum : int {
    // The ids below are the dialog's own child control ids, read through GetDlgItem. kApply is the
    // button that turns the note list into a duration.
    kSeconds = 10,
    kMilliseconds = 11,
    kHertz = 12,
    kBeatsPerMinute = 13,
    kTempo = 14,
    kReplaceSwitch = 15,
    kMetres = 50,
    kSamples = 51,
    kTicks = 60,
    kNumerator = 61,
    kDenominator = 62,
    kPosition = 63,
    kFrames = 70,
    kFrameRate = 71,
    kApply = 3,
};

// A style value the dialog is opened with by default. TheFieldsTakeTheirColoursFromTheStyle shows
// it selects the fields' paper colour.
constexpr uint32_t kKnobStyle = 2016;  // what the knob and the slider pass
// The note picture has 15 cells in rows of five; the leak test cycles through all of them.
constexpr int kNoteCount = 15;
constexpr uint16_t kEnd = kNoteListEnd;
// The settings every test starts and ends with. The list holds one note, 2, which the tests treat
// as a quarter. The rest of the context gives 120 bpm, 44100 samples, 96 ticks, 4/4 and 25 frames,
// as the expected texts bear out.
constexpr ValueEditorContext kDefaultContext = {
    {2, kEnd, kEnd, kEnd, kEnd}, 0, 1, 120.0f, 10, 0, 44100, 96, 4, 4, 25.0f};

// The dialog reads and writes this record directly. The tests set it before opening and check it
// afterwards.
ValueEditorContext& Context() {
    return ToolkitSettingsRecord()->valueEditorContext;
}

// One opening: the script, whether it was played, and the watchdog that
// closes a dialog the script left open.
struct DialogRun {
    // Called with the dialog handle once it is visible. It must close the dialog, or the watchdog
    // does.
    Script script;
    bool played;
    HWND dialog;
    UINT_PTR watchdog;
};

// Maps each thread timer to its run. The timers have no window, so their callbacks can only find
// their run through this map.
std::map<UINT_PTR, DialogRun*> g_runs;  // by the timer that serves them

// Fires 5 s after a script ran. If the dialog is still visible, it records a failure and closes
// the dialog, so EnterValue returns instead of hanging the test program.
void CALLBACK CloseForgottenDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    auto run = g_runs.find(timer);
    if (run != g_runs.end() && IsWindowVisible(run->second->dialog)) {
        ADD_FAILURE() << "the script left the dialog open";
        SendMessageA(run->second->dialog, WM_CLOSE, 0, 0);
    }
}

// Runs every 10 ms inside the dialog's own modal loop until the dialog shows. The entry is erased
// before the script runs, so a script that opens a second dialog starts its own timer without this
// run being found again.
void CALLBACK PlayWhenOpen(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = ToolkitPopupWindow(kValueEntryDialog);
    auto found = g_runs.find(timer);
    if (dialog == nullptr || !IsWindowVisible(dialog) || found == g_runs.end()) {
        return;
    }
    KillTimer(nullptr, timer);
    DialogRun* run = found->second;
    g_runs.erase(found);
    run->played = true;
    run->dialog = dialog;
    run->script(dialog);
    // A script may leave through the dialog's own loop (a posted key).
    run->watchdog = SetTimer(nullptr, 0, 5000, CloseForgottenDialog);
    g_runs[run->watchdog] = run;
}

// Opens the dialog on `seconds` and plays the script from inside its modal
// loop once it shows; the script must end it. Returns what EnterValue did.
float RunDialog(HWND owner, float seconds, Script script, uint32_t style = kKnobStyle) {
    // The run lives on this stack frame. Every timer and map entry that points at it is removed
    // below, before it goes out of scope.
    DialogRun run = {std::move(script), false, nullptr, 0};
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, PlayWhenOpen);
    g_runs[timer] = &run;
    // Blocks in the dialog's modal loop, which dispatches the thread timers set above.
    const float result = EnterValue(owner, style, 60, 60, seconds);
    KillTimer(nullptr, timer);
    g_runs.erase(timer);
    if (run.watchdog != 0) {
        KillTimer(nullptr, run.watchdog);
        g_runs.erase(run.watchdog);
    }
    // played stays false if the dialog never became visible while the timer ran, for example when
    // EnterValue returned at once.
    EXPECT_TRUE(run.played) << "the dialog never showed";
    return result;
}

std::string Text(HWND dialog, int id) {
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

// WM_SETTEXT, which the field reports as a change like typing.
void Type(HWND dialog, int id, const char* text) {
    // The fields handle this exactly like typing, so one call stands for a whole edit.
    SetDlgItemTextA(dialog, id, text);
}

void Press(HWND dialog, int button) {
    SendDlgItemMessageA(dialog, button, BM_CLICK, 0, 0);
}

// Cells are 32 pixels square, five to a row, with the picture's corner at (180, 25). Cell 7 is
// column 2, row 1, so its centre is (260, 73).
POINT CellCentre(int cell) {
    return POINT{180 + (cell % 5) * 32 + 16, 25 + (cell / 5) * 32 + 16};
}

void ClickCell(HWND dialog, int cell) {
    const POINT centre = CellCentre(cell);
    Click(dialog, centre.x, centre.y);
}

// A click on an item of a list, scrolled into view first. The pointer goes
// there too: a list that holds the mouse follows where the pointer really is.
void ChooseItem(HWND dialog, int list, int item) {
    HWND box = GetDlgItem(dialog, list);
    // Scrolling first keeps the item inside the list's client area, so LB_GETITEMRECT gives a
    // rectangle the click can reach.
    SendMessageA(box, LB_SETTOPINDEX, item, 0);
    RECT rect;
    SendMessageA(box, LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&rect));
    POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    POINT screen = centre;
    ClientToScreen(box, &screen);
    SetCursorPos(screen.x, screen.y);
    Click(box, centre.x, centre.y);
}

// The numerator list counts down, so numerator 7 is item 57 and numerator 3 is item 61.
int NumeratorItem(int numerator) {
    return 64 - numerator;
}
// 16, 8, 4 and 2 are items 0 to 3. Any other denominator maps to item 4.
int DenominatorItem(int denominator) {
    return denominator == 16  ? 0
           : denominator == 8 ? 1
           : denominator == 4 ? 2
           : denominator == 2 ? 3
                              : 4;
}

std::vector<uint16_t> Notes() {
    return std::vector<uint16_t>(Context().notes, Context().notes + kNoteListLength);
}

// A byte comparison, so it also compares padding. It holds only because both sides come from
// whole-record copies.
bool SameContext(const ValueEditorContext& a, const ValueEditorContext& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

class ValueEntryDialog : public ::testing::Test {
protected:
    void SetUp() override {
        owner = CreateTestOwner();
        // The tests change the shared settings record, so each one starts from the defaults, and
        // TearDown puts them back for the next.
        Context() = kDefaultContext;
        ToolkitSettingsRecord()->params.editOptions = 0;
    }
    void TearDown() override {
        DestroyWindow(owner);
        Context() = kDefaultContext;
    }
    HWND owner = nullptr;
};

TEST_F(ValueEntryDialog, ATypedDurationShowsInEveryOtherFieldAndIsReturned) {
    // 200 characters, whose 127th is still a zero, so the 9 lies past the part that is read.
    const std::string kLongText = "0.25" + std::string(196, '0') + "9";
    const struct {
        int field;
        const char* typed;
        std::vector<std::pair<int, std::string>> shown;
        float returned;
    } cases[] = {
        {kMilliseconds,
         "500",
         {{kSeconds, "0.500000"},
          {kHertz, "2.000"},
          {kBeatsPerMinute, "120.000"},
          {kMetres, "165.000"},
          {kSamples, "22050"},
          {kFrames, "12.500"},
          {kPosition, "     1 /  2 /     0"}},
         0.5f},
        {kSeconds,
         "0",
         {{kMilliseconds, "0.000"},
          {kHertz, "0.000"},
          {kBeatsPerMinute, "0.000"},
          {kSamples, "0"},
          {kPosition, "     1 /  1 /     0"}},
         0.0f},
        {kHertz, "", {{kSeconds, "0.000000"}, {kBeatsPerMinute, "0.000"}}, 0.0f},
        {kHertz, "-4", {{kSeconds, "0.000000"}}, 0.0f},  // negative counts as 0
        {kBeatsPerMinute, "60", {{kSeconds, "1.000000"}, {kHertz, "1.000"}}, 1.0f},
        {kMetres, "330", {{kSeconds, "1.000000"}, {kMilliseconds, "1000.000"}}, 1.0f},
        {kSamples, "22050,5", {{kSeconds, "0.500000"}}, 0.5f},  // halves round down
        {kFrames, "50", {{kSeconds, "2.000000"}, {kPosition, "     2 /  1 /     0"}}, 2.0f},
        {kPosition, "2 / 3 / 48", {{kSeconds, "3.250000"}, {kBeatsPerMinute, "18.462"}}, 3.25f},
        {kSeconds, "1,5 s", {{kMilliseconds, "1500.000"}, {kSamples, "66150"}}, 1.5f},
        // Longer than a field is read: its first 127 characters count.
        {kSeconds, kLongText.c_str(), {{kMilliseconds, "250.000"}}, 0.25f},
        // Beyond every float: the largest one, shown as digits in every field.
        {kMilliseconds,
         "1000000000000000000000000000000000000000000000",
         {{kSeconds, "340282346638528859811704183484516925440.000000"}, {kHertz, "0.000"}},
         FLT_MAX},
    };
    // Each case opens a fresh dialog on 7 s, so any field that is not rewritten would still show 7
    // s and fail the checks.
    for (const auto& c : cases) {
        const float returned = RunDialog(owner, 7.0f, [&](HWND dialog) {
            Type(dialog, c.field, c.typed);
            EXPECT_EQ(c.typed, Text(dialog, c.field)) << "the typed field keeps its text";
            for (const auto& field : c.shown) {
                EXPECT_EQ(field.second, Text(dialog, field.first))
                    << "field " << field.first << " after " << c.typed << " in " << c.field;
            }
            for (int id :
                 {kSeconds, kMilliseconds, kHertz, kBeatsPerMinute, kMetres, kSamples, kFrames}) {
                // Neither digits nor the separators a valid number shows contain an i or an n, so
                // any letter found means an inf or nan was written.
                EXPECT_EQ(std::string::npos, Text(dialog, id).find_first_of("in"))
                    << "no inf or nan in field " << id << ": " << Text(dialog, id);
            }
            Press(dialog, IDOK);
        });
        EXPECT_EQ(c.returned, returned) << c.typed << " in field " << c.field;
    }
}

TEST_F(ValueEntryDialog, KeysTypedIntoAFieldConvertOnEachKeystroke) {
    std::vector<std::string> secondsSeen;
    // Keys are posted and dispatched one at a time so that each keystroke's conversion can be read
    // before the next one.
    const float returned = RunDialog(owner, 0.0f, [&](HWND dialog) {
        HWND field = GetDlgItem(dialog, kMilliseconds);
        SetFocus(field);
        // Selects the field's whole text, so the first key replaces it instead of adding to it.
        SendMessageA(field, EM_SETSEL, 0, -1);
        for (const char* key = "500"; *key != '\0'; ++key) {
            KeyInput(field, WM_KEYDOWN, static_cast<WPARAM>(*key));
            KeyInput(field, WM_KEYUP, static_cast<WPARAM>(*key));
            secondsSeen.push_back(Text(dialog, kSeconds));
        }
        EXPECT_EQ("22050", Text(dialog, kSamples));
        Press(dialog, IDOK);
    });
    // 5, 50 and 500 ms as the digits accumulate.
    EXPECT_EQ((std::vector<std::string>{"0.005000", "0.050000", "0.500000"}), secondsSeen);
    EXPECT_EQ(0.5f, returned);
}

// At 90 bpm, 2 s is 3 beats; with 8 as denominator those are 6 eighths, hence the expected
// position.
TEST_F(ValueEntryDialog, TheOpeningShowsTheValueAndTheContext) {
    Context().ticks = 480;
    Context().tempo = 90.0f;
    Context().numerator = 7;
    Context().denominator = 8;
    Context().frameRate = 29.97f;
    RunDialog(owner, 2.0f, [](HWND dialog) {
        EXPECT_EQ("2.000000", Text(dialog, kSeconds));
        EXPECT_EQ("0.500", Text(dialog, kHertz));
        EXPECT_EQ("88200", Text(dialog, kSamples));
        EXPECT_EQ("90.000", Text(dialog, kTempo));
        EXPECT_EQ("0480", Text(dialog, kTicks));
        EXPECT_EQ("29.970", Text(dialog, kFrameRate));
        EXPECT_EQ(NumeratorItem(7), SendDlgItemMessageA(dialog, kNumerator, LB_GETCURSEL, 0, 0));
        EXPECT_EQ(DenominatorItem(8),
                  SendDlgItemMessageA(dialog, kDenominator, LB_GETCURSEL, 0, 0));
        // 3 beats at 90 bpm = 6 eighths: bar 1, eighth 7.
        EXPECT_EQ("     1 /  7 /     0", Text(dialog, kPosition));
        RECT client;
        GetClientRect(dialog, &client);
        // The client size the dialog is laid out to. The print test below sizes its bitmap to the
        // same 544 by 220.
        EXPECT_EQ(544, client.right);
        EXPECT_EQ(220, client.bottom);
        Press(dialog, IDCANCEL);
    });
}

// The tempo is stored clamped to 20..400 and empty counts as the minimum. The seconds field shows
// the one-quarter list at the new tempo: 60 / 20 = 3 s and 60 / 400 = 0.15 s.
TEST_F(ValueEntryDialog, TheTempoIsKeptWithinItsLimitsAndTimesTheNotes) {
    const struct {
        const char* typed;
        float stored;
        const char* seconds;  // a quarter note at that tempo
    } cases[] = {
        {"10", 20.0f, "3.000000"},
        {"1000", 400.0f, "0.150000"},
        {"90", 90.0f, "0.666667"},
        {"", 20.0f, "3.000000"},
    };
    for (const auto& c : cases) {
        Context().tempo = 120.0f;
        RunDialog(owner, 5.0f, [&](HWND dialog) {
            Type(dialog, kTempo, c.typed);
            // The context changes while the dialog is still open, not only when it closes.
            EXPECT_EQ(c.stored, Context().tempo) << c.typed;
            EXPECT_EQ(c.seconds, Text(dialog, kSeconds)) << c.typed;
            EXPECT_EQ(c.typed, Text(dialog, kTempo)) << "the tempo field keeps its text";
            Press(dialog, IDOK);
        });
    }
}

// With bit 0 set the tempo field is a static text. Text set on it neither changes the stored tempo
// nor re-times the list: 1 s is still the quarter at 120 bpm.
TEST_F(ValueEntryDialog, EditOptionsBitZeroShowsTheTempoReadOnly) {
    ToolkitSettingsRecord()->params.editOptions = 1;
    RunDialog(owner, 1.0f, [](HWND dialog) {
        HWND tempo = GetDlgItem(dialog, kTempo);
        char className[16] = "";
        GetClassNameA(tempo, className, sizeof(className));
        EXPECT_STRCASEEQ("static", className);
        EXPECT_EQ("120.000", Text(dialog, kTempo));
        Type(dialog, kTempo, "300");
        EXPECT_EQ(120.0f, Context().tempo);
        EXPECT_EQ("1.000000", Text(dialog, kSeconds));
        Press(dialog, IDOK);
    });
}

// Replace mode 0 appends each clicked note to the list. Emptying the list first makes the first
// click land in slot 0.
TEST_F(ValueEntryDialog, AppendedNotesAddUpAndASixthRestartsTheList) {
    Context().replaceMode = 0;
    for (uint16_t& note : Context().notes) {
        note = kEnd;
    }
    const float returned = RunDialog(owner, 9.0f, [](HWND dialog) {
        ClickCell(dialog, 2);  // quarter
        ClickCell(dialog, 3);  // eighth
        // The quarter and the eighth give 1.5 beats, 0.75 s at 120 bpm. Half a beat of 96 ticks is
        // tick 48 of beat 2.
        EXPECT_EQ((std::vector<uint16_t>{2, 3, kEnd, kEnd, kEnd}), Notes());
        EXPECT_EQ("0.750000", Text(dialog, kSeconds)) << "1.5 beats at 120 bpm";
        EXPECT_EQ("     1 /  2 /    48", Text(dialog, kPosition));
        // The strip: the second note tied to the first, the third slot empty.
        EXPECT_EQ(ToolkitColor(13), PixelAt(dialog, 211 - 8, 179));
        EXPECT_EQ(ToolkitColor(0), PixelAt(dialog, 256, 177));
        ClickCell(dialog, 10);  // dotted whole
        ClickCell(dialog, 5);   // whole triplet
        ClickCell(dialog, 4);   // sixteenth
        EXPECT_EQ((std::vector<uint16_t>{2, 3, 10, 5, 4}), Notes());
        EXPECT_EQ("5.208333", Text(dialog, kSeconds)) << "(1 + 0.5 + 6 + 8/3 + 0.25) beats";
        // The list already holds five notes, so this one starts it again.
        ClickCell(dialog, 7);  // quarter triplet, a sixth note
        EXPECT_EQ((std::vector<uint16_t>{7, kEnd, kEnd, kEnd, kEnd}), Notes());
        EXPECT_EQ("0.333333", Text(dialog, kSeconds));
        Press(dialog, IDOK);
    });
    EXPECT_FLOAT_EQ(1.0f / 3.0f, returned);
}

// Under the default replace mode each click replaces the list, so only the last cell counts. A
// dotted quarter is 1.5 beats, 0.75 s.
TEST_F(ValueEntryDialog, InReplaceModeANoteIsTheWholeDuration) {
    RunDialog(owner, 9.0f, [](HWND dialog) {
        ClickCell(dialog, 0);
        ClickCell(dialog, 12);  // dotted quarter
        EXPECT_EQ((std::vector<uint16_t>{12, kEnd, kEnd, kEnd, kEnd}), Notes());
        EXPECT_EQ("0.750000", Text(dialog, kSeconds));
        Press(dialog, IDOK);
    });
}

// A cell is chosen on button release only when the pointer is still inside that same cell. The
// press captures the mouse and shows the cell inverted; the release clears both.
TEST_F(ValueEntryDialog, ACellChoosesOnlyWhenReleasedOverItself) {
    const POINT quarter = CellCentre(2);
    const POINT eighth = CellCentre(3);
    const struct {
        POINT release;
        bool chosen;
    } cases[] = {
        {quarter, true},
        {eighth, false},
        {{quarter.x, 150}, false},  // below the picture
        {{180, quarter.y}, false},  // on its edge, not inside
    };
    for (const auto& c : cases) {
        Context().notes[0] = 0;  // a whole note: 2 s at 120 bpm
        RunDialog(owner, 2.0f, [&](HWND dialog) {
            const COLORREF unpressed = PixelAt(dialog, quarter.x - 15, quarter.y - 15);
            MouseInput(dialog, WM_LBUTTONDOWN, quarter.x, quarter.y, MK_LBUTTON);
            EXPECT_EQ(dialog, GetCapture());
            // XOR with 0xFFFFFF inverts every colour channel.
            EXPECT_EQ(unpressed ^ 0xFFFFFF, PixelAt(dialog, quarter.x - 15, quarter.y - 15))
                << "the pressed cell is shown inverted";
            MouseInput(dialog, WM_MOUSEMOVE, c.release.x, c.release.y, MK_LBUTTON);
            MouseInput(dialog, WM_LBUTTONUP, c.release.x, c.release.y);
            EXPECT_EQ(nullptr, GetCapture());
            EXPECT_EQ(unpressed, PixelAt(dialog, quarter.x - 15, quarter.y - 15));
            EXPECT_EQ(c.chosen ? 2 : 0, Context().notes[0]);
            EXPECT_EQ(c.chosen ? "0.500000" : "2.000000", Text(dialog, kSeconds));
            Press(dialog, IDOK);
        });
    }
}

TEST_F(ValueEntryDialog, TheReplaceModeSwitchChoosesBetweenReplacingAndAppending) {
    // A probe that tells whether this build can make switches at all, before the dialog is
    // expected to contain one.
    HWND probe = CreateSwitch(owner, 99, 0, 0, 0);
    if (probe == nullptr) {
        GTEST_SKIP() << "no switch control in this build";
    }
    DestroyWindow(probe);
    RunDialog(owner, 1.0f, [](HWND dialog) {
        HWND replaceSwitch = GetDlgItem(dialog, kReplaceSwitch);
        ASSERT_NE(nullptr, replaceSwitch);
        char className[64] = "";
        GetClassNameA(replaceSwitch, className, sizeof(className));
        EXPECT_STREQ(kI2pClassName, className);
        EXPECT_EQ(1.0f, GetControlValue(replaceSwitch)) << "on for replace mode 1";
        // The first click replaces the list with a quarter. After switching to append, the eighth
        // is added to it: 1.5 beats is 0.75 s. Switching back makes the whole note the only entry:
        // 2 s.
        ClickCell(dialog, 2);
        Click(replaceSwitch, 2, 2);
        // The switch may report its change by a posted message, so it is dispatched before the
        // context is read.
        PumpQueued();
        EXPECT_EQ(0, Context().replaceMode);
        ClickCell(dialog, 3);
        EXPECT_EQ("0.750000", Text(dialog, kSeconds));
        Click(replaceSwitch, 2, 2);
        PumpQueued();
        EXPECT_EQ(1, Context().replaceMode);
        ClickCell(dialog, 0);
        EXPECT_EQ("2.000000", Text(dialog, kSeconds));
        Press(dialog, IDOK);
    });
}

// 0.75 s at 120 bpm is 1.5 beats. With 480 ticks the half beat becomes tick 240. Counting in
// eighths makes it three eighths, beat 4, and a 3/8 bar makes those exactly one bar, hence bar 2.
// The rate of 30 gives 0.75 × 30 = 22.5 frames.
TEST_F(ValueEntryDialog, TheSettingsRewriteOnlyTheFieldsTheyTime) {
    RunDialog(owner, 0.75f, [](HWND dialog) {
        EXPECT_EQ("     1 /  2 /    48", Text(dialog, kPosition));
        Type(dialog, kTicks, "480");
        EXPECT_EQ(480, Context().ticks);
        EXPECT_EQ("     1 /  2 /   240", Text(dialog, kPosition));
        ChooseItem(dialog, kDenominator, DenominatorItem(8));
        EXPECT_EQ(8, Context().denominator);
        EXPECT_EQ("     1 /  4 /     0", Text(dialog, kPosition)) << "three eighths in";
        ChooseItem(dialog, kNumerator, NumeratorItem(3));
        EXPECT_EQ(3, Context().numerator);
        EXPECT_EQ("     2 /  1 /     0", Text(dialog, kPosition));
        Type(dialog, kFrameRate, "30");
        EXPECT_EQ(30.0f, Context().frameRate);
        EXPECT_EQ("22.500", Text(dialog, kFrames));
        EXPECT_EQ("0.750000", Text(dialog, kSeconds)) << "the duration itself stays";
        EXPECT_EQ("750.000", Text(dialog, kMilliseconds));
        // No rate: frames are no time at all instead of a division by zero.
        Type(dialog, kFrameRate, "-5");
        EXPECT_EQ(0.0f, Context().frameRate);
        EXPECT_EQ("0.000", Text(dialog, kFrames));
        Type(dialog, kFrames, "10");
        EXPECT_EQ("0.000000", Text(dialog, kSeconds));
        Type(dialog, kTicks, "0");
        // Ticks are stored clamped to 1..99999.
        EXPECT_EQ(1, Context().ticks);
        Type(dialog, kTicks, "1000000");
        EXPECT_EQ(99999, Context().ticks);
        Press(dialog, IDOK);
    });
}

TEST_F(ValueEntryDialog, ADamagedContextOpensWithoutFaults) {
    // Values outside what the dialog writes: an unknown note, an unknown focus field, and zero or
    // negative rates and tempo. The checks below cover the cases this damage leads to.
    Context() = {{200, 3, kEnd, kEnd, kEnd}, 0, 0, 0.0f, 999, 0, 0, 0, 0, 3, -1.0f};
    const float returned = RunDialog(owner, 1.0f, [](HWND dialog) {
        EXPECT_EQ(GetDlgItem(dialog, kSeconds), GetFocus()) << "an unknown field id";
        EXPECT_EQ("0", Text(dialog, kSamples));
        Type(dialog, kSamples, "44100");  // no sample rate
        EXPECT_EQ("0.000000", Text(dialog, kSeconds));
        Type(dialog, kSeconds, "1");
        EXPECT_EQ("     1 /  1 /     0", Text(dialog, kPosition)) << Text(dialog, kPosition);
        Press(dialog, kApply);  // no tempo, and a list that starts with no symbol
        EXPECT_EQ("0.000000", Text(dialog, kSeconds));
        Press(dialog, IDOK);
    });
    EXPECT_EQ(0.0f, returned);
}

TEST_F(ValueEntryDialog, ApplyShowsTheMusicalDurationInTheTimeFields) {
    RunDialog(owner, 0.0f, [](HWND dialog) {
        // Typing the seconds again after changing the tempo separates what Apply writes from what
        // the tempo change wrote.
        Type(dialog, kSeconds, "5");
        Type(dialog, kTempo, "60");  // a quarter at 60 bpm
        Type(dialog, kSeconds, "5");
        // The default list is one quarter. At 60 bpm that is 1 s, one beat, beat 2 of bar 1.
        Press(dialog, kApply);
        EXPECT_EQ("1.000000", Text(dialog, kSeconds));
        EXPECT_EQ("1000.000", Text(dialog, kMilliseconds));
        EXPECT_EQ("     1 /  2 /     0", Text(dialog, kPosition));
        EXPECT_EQ("60", Text(dialog, kTempo)) << "the tempo keeps its text";
        Press(dialog, IDCANCEL);
    });
}

// Changes the time signature to 3/8 and the ticks to 192, then leaves.
void ChangeSettingsAndLeave(HWND dialog, const std::function<void(HWND)>& leave) {
    ChooseItem(dialog, kNumerator, NumeratorItem(3));
    ChooseItem(dialog, kDenominator, DenominatorItem(8));
    Type(dialog, kTicks, "192");
    Type(dialog, kSeconds, "0.25");
    leave(dialog);
}

// Cancel and Escape put back the context as it was at opening: 4/4 and 96 ticks. OK, Enter and
// WM_CLOSE keep the changes. WM_CLOSE still returns kValueEntryCancelled rather than a value.
TEST_F(ValueEntryDialog, CancelRestoresTheContextAndOtherWaysOutKeepIt) {
    const struct {
        const char* way;
        std::function<void(HWND)> leave;
        bool kept;
        float returned;
    } cases[] = {
        {"OK", [](HWND dialog) { Press(dialog, IDOK); }, true, 0.25f},
        {"Cancel", [](HWND dialog) { Press(dialog, IDCANCEL); }, false, kValueEntryCancelled},
        {"Escape",
         [](HWND dialog) {
             // Left to the dialog's own loop, which turns Escape into Cancel.
             PostMessageA(GetDlgItem(dialog, kSeconds), WM_KEYDOWN, VK_ESCAPE, 1);
         },
         false, kValueEntryCancelled},
        {"WM_CLOSE", [](HWND dialog) { SendMessageA(dialog, WM_CLOSE, 0, 0); }, true,
         kValueEntryCancelled},
        {"Enter",
         [](HWND dialog) { PostMessageA(GetDlgItem(dialog, kTicks), WM_KEYDOWN, VK_RETURN, 1); },
         true, 0.25f},
    };
    for (const auto& c : cases) {
        Context() = kDefaultContext;
        const float returned =
            RunDialog(owner, 1.0f, [&](HWND dialog) { ChangeSettingsAndLeave(dialog, c.leave); });
        EXPECT_EQ(c.returned, returned) << c.way;
        EXPECT_EQ(c.kept ? 3 : 4, Context().numerator) << c.way;
        EXPECT_EQ(c.kept ? 8 : 4, Context().denominator) << c.way;
        EXPECT_EQ(c.kept ? 192 : 96, Context().ticks) << c.way;
        EXPECT_EQ(nullptr, ToolkitPopupWindow(kValueEntryDialog)) << c.way;
    }
}

// A second EnterValue, called while the first dialog is open, ends the first as cancelled but
// keeps its changes, which the second opening shows. The outer script's nested RunDialog returns
// only after the second dialog closes.
TEST_F(ValueEntryDialog, OpeningAnotherClosesTheFirstAndKeepsItsChanges) {
    float second = 0.0f;
    const float first = RunDialog(owner, 1.0f, [&](HWND dialog) {
        ChangeSettingsAndLeave(dialog, [&](HWND) {
            second = RunDialog(owner, 3.0f, [&](HWND other) {
                EXPECT_NE(dialog, other);
                EXPECT_FALSE(IsWindowVisible(dialog)) << "the first one has ended";
                EXPECT_EQ(NumeratorItem(3),
                          SendDlgItemMessageA(other, kNumerator, LB_GETCURSEL, 0, 0));
                EXPECT_EQ("0192", Text(other, kTicks));
                Press(other, IDOK);
            });
        });
    });
    EXPECT_EQ(kValueEntryCancelled, first);
    EXPECT_EQ(3.0f, second);
    EXPECT_EQ(3, Context().numerator);
    EXPECT_EQ(8, Context().denominator);
    EXPECT_EQ(nullptr, ToolkitPopupWindow(kValueEntryDialog));
}

// The focused field is stored in the context when the dialog closes and restored at the next
// opening, with edit fields fully selected.
TEST_F(ValueEntryDialog, TheLastFocusedFieldHasTheFocusAtTheNextOpening) {
    const int fields[] = {kMilliseconds, kPosition, kDenominator, kFrameRate};
    for (int field : fields) {
        RunDialog(owner, 1.0f, [&](HWND dialog) {
            if (field == kDenominator) {
                ChooseItem(dialog, field, DenominatorItem(4));
            } else {
                SetFocus(GetDlgItem(dialog, field));
            }
            Press(dialog, IDOK);
        });
        EXPECT_EQ(field, Context().focusField);
        RunDialog(owner, 1.0f, [&](HWND dialog) {
            HWND focused = GetDlgItem(dialog, field);
            EXPECT_EQ(focused, GetFocus()) << field;
            if (field != kDenominator) {
                // The starting values make a message that does nothing fail both checks.
                DWORD start = 1, end = 0;
                SendMessageA(focused, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                             reinterpret_cast<LPARAM>(&end));
                EXPECT_EQ(0u, start) << field;
                EXPECT_EQ(Text(dialog, field).size(), end) << "the whole text is selected";
            }
            Press(dialog, IDCANCEL);
        });
    }
}

// The context is written to the registry by ToolkitEnd and read back by ToolkitInit; the whole
// record must match byte for byte. Appending a 3 and a 13 to the default quarter gives the
// expected list.
TEST_F(ValueEntryDialog, TheContextSurvivesAToolkitRestart) {
    Context().replaceMode = 0;
    RunDialog(owner, 1.0f, [](HWND dialog) {
        ChooseItem(dialog, kNumerator, NumeratorItem(5));
        ChooseItem(dialog, kDenominator, DenominatorItem(16));
        Type(dialog, kTicks, "240");
        Type(dialog, kTempo, "96.5");
        Type(dialog, kFrameRate, "30");
        ClickCell(dialog, 3);
        ClickCell(dialog, 13);
        SetFocus(GetDlgItem(dialog, kFrames));
        Press(dialog, IDOK);
    });
    const ValueEditorContext chosen = Context();
    EXPECT_EQ((std::vector<uint16_t>{2, 3, 13, kEnd, kEnd}), Notes());

    ToolkitEnd();
    ASSERT_EQ(1, ToolkitInit(GetModuleHandleA(nullptr), "control_tests", nullptr));
    EXPECT_TRUE(SameContext(chosen, Context())) << "read back from the registry";

    RunDialog(owner, 1.0f, [](HWND dialog) {
        EXPECT_EQ(GetDlgItem(dialog, kFrames), GetFocus());
        EXPECT_EQ("0240", Text(dialog, kTicks));
        EXPECT_EQ("96.500", Text(dialog, kTempo));
        EXPECT_EQ("30.000", Text(dialog, kFrameRate));
        EXPECT_EQ(NumeratorItem(5), SendDlgItemMessageA(dialog, kNumerator, LB_GETCURSEL, 0, 0));
        EXPECT_EQ(DenominatorItem(16),
                  SendDlgItemMessageA(dialog, kDenominator, LB_GETCURSEL, 0, 0));
        Press(dialog, IDOK);
    });
}

// The style passed to EnterValue decides the paper colour of the edit fields. Three pixels in from
// the right edge lies past the short texts, so the pixel is background.
TEST_F(ValueEntryDialog, TheFieldsTakeTheirColoursFromTheStyle) {
    const struct {
        uint32_t style;
        uint16_t paper;
    } cases[] = {{kKnobStyle, 14}, {0x0753, 5}};
    for (const auto& c : cases) {
        RunDialog(
            owner, 1.0f,
            [&](HWND dialog) {
                // Right of the text, in fields that do not have the focus.
                for (int id : {kMilliseconds, kTicks, kFrameRate}) {
                    HWND field = GetDlgItem(dialog, id);
                    RECT client;
                    GetClientRect(field, &client);
                    EXPECT_EQ(ToolkitColor(c.paper), PixelAt(field, client.right - 3, 8))
                        << "field " << id << " in style 0x" << std::hex << c.style;
                }
                Press(dialog, IDOK);
            },
            c.style);
    }
}

// The print check shows that the background and lines are drawn by the same code for
// WM_PRINTCLIENT as for painting on screen.
TEST_F(ValueEntryDialog, TheDialogPaintsItsLinesOnTheTiledBackground) {
    RunDialog(owner, 1.0f, [](HWND dialog) {
        EXPECT_EQ(ToolkitColor(0), PixelAt(dialog, 170, 100)) << "the divider";
        EXPECT_EQ(ToolkitColor(15), PixelAt(dialog, 171, 101)) << "its relief";
        EXPECT_EQ(ToolkitColor(0), PixelAt(dialog, 400, 125)) << "position | frames";
        EXPECT_EQ(ToolkitColor(0), PixelAt(dialog, 327, 148)) << "the switch's bracket";
        // The default quarter note in the strip, inverted from the picture.
        const COLORREF picture = PixelAt(dialog, 180 + 2 * 32 + 1, 25 + 1);
        EXPECT_EQ(picture ^ 0xFFFFFF, PixelAt(dialog, 181, 162));

        // Printed into another DC: the same background and lines.
        const COLORREF background = PixelAt(dialog, 100, 175);
        HDC screen = GetDC(dialog);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP page = CreateCompatibleBitmap(screen, 544, 220);
        HGDIOBJ previous = SelectObject(memory, page);
        SendMessageA(dialog, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory),
                     PRF_CLIENT | PRF_ERASEBKGND);
        EXPECT_EQ(ToolkitColor(0), GetPixel(memory, 170, 100));
        EXPECT_EQ(background, GetPixel(memory, 100, 175));
        EXPECT_EQ(picture ^ 0xFFFFFF, GetPixel(memory, 181, 162));
        SelectObject(memory, previous);
        DeleteObject(page);
        DeleteDC(memory);
        ReleaseDC(dialog, screen);
        Press(dialog, IDOK);
    });
}

// Screen pixels of a few columns, as the screen shows them.
std::vector<COLORREF> ScreenColumns(int left, int right, int top, int bottom) {
    // Reads the screen itself, not a window, because the drag outline is drawn outside the dialog.
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> pixels;
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            pixels.push_back(GetPixel(screen, x, y));
        }
    }
    ReleaseDC(nullptr, screen);
    return pixels;
}

// A drag of the dialog that ends without its button: another window taking
// the mouse, or the dialog closed. The outline goes and the dialog stays.
TEST_F(ValueEntryDialog, ADragCutShortLeavesNoOutlineBehind) {
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    const struct {
        const char* what;
        bool closes;
    } cases[] = {{"capture taken", false}, {"closed", true}};
    for (const auto& c : cases) {
        std::vector<COLORREF> before, drawn, cut;
        RECT start = {}, after = {};
        // The outline of a drag by (100, 50) has its right edge 100 pixels
        // right of the dialog's.
        const auto band = [&] {
            // Pressing at (160, 60) and moving to (260, 110) drags by (100, 50). The outline's
            // right edge is then at right + 100, between the band's columns. Its vertical span
            // runs from top + 50 to bottom + 50, which contains the band's rows from top + 60 to
            // bottom + 40.
            return ScreenColumns(start.right + 95, start.right + 105, start.top + 60,
                                 start.bottom + 40);
        };
        RunDialog(owner, 1.0f, [&](HWND dialog) {
            GetWindowRect(dialog, &start);
            before = band();
            // Sent, not posted, so each step completes before the screen is read.
            SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(160, 60));
            SendMessageA(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(260, 110));
            drawn = band();
            if (c.closes) {
                SendMessageA(dialog, WM_CLOSE, 0, 0);
                return;
            }
            SetCapture(other);
            cut = band();
            ReleaseCapture();
            // After losing the capture, later movement and release must not finish the old drag.
            SendMessageA(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(300, 130));
            SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(300, 130));
            GetWindowRect(dialog, &after);
            Press(dialog, IDCANCEL);
        });
        ASSERT_NE(before, drawn) << c.what << ": the outline shows while dragging";
        EXPECT_EQ(before, band()) << c.what << ": the outline is gone after the dialog";
        if (!c.closes) {
            EXPECT_EQ(before, cut) << c.what;
            EXPECT_EQ(start.left, after.left) << c.what << ": the dialog did not move";
        }
    }
    DestroyWindow(other);
}

TEST_F(ValueEntryDialog, AHundredOpeningsLeaveNoGdiObjectAndNoMemory) {
    int round = 0;
    // Each round picks the next of the 15 cells and alternates between Cancel and WM_CLOSE, so
    // both ways out are measured.
    const LeakFigures figures = MeasureLeaks("value-entry dialog open and close", 100, [&] {
        RunDialog(owner, 0.5f, [&](HWND dialog) {
            UpdateWindow(dialog);
            Type(dialog, kMilliseconds, "250");
            ClickCell(dialog, round % kNoteCount);
            if (round % 2 == 0) {
                Press(dialog, IDCANCEL);
            } else {
                SendMessageA(dialog, WM_CLOSE, 0, 0);
            }
        });
        ++round;
    });
    // The GDI object count must return exactly to where it was. Heap and private memory may grow
    // only by the small amounts allowed.
    EXPECT_EQ(figures.gdiBefore, figures.gdiAfter);
    EXPECT_LT(figures.heapGrowth, 4096);
    EXPECT_LT(figures.privateGrowth, 64 * 1024);
}

}  // namespace
