// The value-entry dialog as a screen reader meets it while it runs: its tree
// against the kept dump (titles, named fields, notes, strip, buttons); a note
// and "OK" pressed by their default action and a field typed through its
// accessible value act as the mouse and the keyboard do.
#include "tests/accessibility/kept_dump.h"
#include "tests/accessibility/screen_reader_client.h"
#include "tests/controls/menu_driver.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/value_entry_dialog.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kKnobStyle = 2016;
constexpr int kSecondsField = 10;
constexpr int kNotesStop = 16;
constexpr uint16_t kEnd = kNoteListEnd;
constexpr ValueEditorContext kDefaultContext = {
    {2, kEnd, kEnd, kEnd, kEnd}, 0, 1, 120.0f, 10, 0, 44100, 96, 4, 4, 25.0f};

std::string FieldText(HWND dialog, int id) {
    char text[128] = "";
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

class ValueEntryReader : public ::testing::Test {
protected:
    void SetUp() override {
        owner = CreateTestOwner();
        ToolkitSettingsRecord()->valueEditorContext = kDefaultContext;
    }
    void TearDown() override {
        DestroyWindow(owner);
        ToolkitSettingsRecord()->valueEditorContext = kDefaultContext;
    }

    // Opens the dialog on the seconds and drives it once it shows; a dialog
    // the drive left open is closed. Gives what the dialog returned.
    float Run(float seconds, const std::function<void(HWND)>& drive) {
        float result = 0.0f;
        EXPECT_TRUE(WithOpenPopup(
            kValueEntryDialog, [&] { result = EnterValue(owner, kKnobStyle, 60, 60, seconds); },
            [&](HWND dialog) {
                drive(dialog);
                if (IsWindow(dialog)) {
                    PostMessageA(dialog, WM_CLOSE, 0, 0);
                }
            }));
        return result;
    }

    HWND owner = nullptr;
};

TEST_F(ValueEntryReader, TheDialogReadsAsItsKeptDump) {
    ScreenReaderRun run;
    Run(0.5f, [&](HWND dialog) { run = DumpWindow(dialog); });
    EXPECT_EQ(0, run.exitCode);
    ExpectKeptDump("value-entry", run.output);
}

TEST_F(ValueEntryReader, ANotePressedAndAFieldTypedByTheReaderActAsTheUsersDo) {
    ScreenReaderProcess listener = {};
    ASSERT_TRUE(StartListening("pid:" + std::to_string(GetCurrentProcessId()), &listener));
    std::string afterNote;
    std::string afterTyping;
    bool heard = false;
    const float result = Run(1.0f, [&](HWND dialog) {
        const std::string window = WindowArgument(dialog);
        EXPECT_EQ(0, RunScreenReader("press " + window + " \"Dotted quarter note\"").exitCode);
        heard = HeardLine(listener, "value 15 \"Musical duration\" = \"Dotted quarter note\"");
        afterNote = FieldText(dialog, kSecondsField);
        EXPECT_EQ(0, RunScreenReader("set " + window + " \"Milliseconds (ms)\" 250").exitCode);
        PumpQueued();
        afterTyping = FieldText(dialog, kSecondsField);
        EXPECT_EQ(0, RunScreenReader("press " + window + " OK").exitCode);
    });
    const ScreenReaderRun events = FinishScreenReader(&listener, 0);
    EXPECT_TRUE(heard) << events.output;
    EXPECT_EQ("0.750000", afterNote);  // 1.5 beats at 120 bpm
    EXPECT_EQ("0.250000", afterTyping);
    EXPECT_EQ(0.25f, result);
    EXPECT_EQ(12, ToolkitSettingsRecord()->valueEditorContext.notes[0]);
}

// Keys through the system's input, one per tick of the dialog's own loop,
// so that the dialog manager sees them as a user's.
struct KeyWalk {
    std::vector<WORD> keys;
    size_t next;
    std::vector<int> focused;  // the id of the focused field before each key
    HWND dialog;
};
KeyWalk g_walk;

void CALLBACK NextKey(HWND, UINT, UINT_PTR timer, DWORD) {
    g_walk.focused.push_back(GetDlgCtrlID(GetFocus()));
    if (g_walk.next == g_walk.keys.size()) {
        KillTimer(nullptr, timer);
        PostMessageA(g_walk.dialog, WM_CLOSE, 0, 0);
        return;
    }
    const WORD key = g_walk.keys[g_walk.next++];
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

// Tab reaches every field in column order, the notes' stop and the replace
// switch (which hands Tab to the dialog) included; the arrows move over the
// notes and Space chooses one, Space on the switch toggles it.
TEST_F(ValueEntryReader, TabReachesEveryFieldAndTheKeysChooseANote) {
    g_walk = {{VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_RIGHT, VK_DOWN, VK_SPACE, VK_TAB,
               VK_TAB, VK_SPACE},
              0,
              {},
              nullptr};
    g_walk.keys.insert(g_walk.keys.end(), 11, VK_TAB);
    EXPECT_TRUE(WithOpenPopup(
        kValueEntryDialog, [&] { EnterValue(owner, kKnobStyle, 60, 60, 1.0f); },
        [](HWND dialog) {
            g_walk.dialog = dialog;
            SetTimer(nullptr, 0, 30, NextKey);
        }));
    EXPECT_EQ((std::vector<int>{
                  10, 11, 12, 13, 50, 51, kNotesStop, kNotesStop, kNotesStop, kNotesStop, 14, 15,
                  15, 63, 60, 61, 62, 70, 71,         IDOK,       IDCANCEL,   3,          10, 11}),
              g_walk.focused);
    const ValueEditorContext& context = ToolkitSettingsRecord()->valueEditorContext;
    EXPECT_EQ(6, context.notes[0]);  // the half-note triplet, chosen alone (replace mode)
    EXPECT_EQ(kEnd, context.notes[1]);
    EXPECT_EQ(0, context.replaceMode);
}

}  // namespace
