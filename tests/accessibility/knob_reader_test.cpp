// The knob as a screen reader meets it: a slider named by its window text
// whose value reads as the knob shows it (decimals, decibels, "- inf"); a
// value typed through the reader is taken as typed entry takes it, with the
// owner's notifications; every change and the focus are heard.
#include "tests/accessibility/kept_dump.h"
#include "tests/accessibility/screen_reader_client.h"
#include "tests/controls/knob_support.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/adjust_panel.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/value_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The name becomes the knob's window text, which the reader reads as the slider's name.
struct KnobKind {
    const char* name;
    uint32_t style;
    ValueRecord value;
};

// Drive starts at 0.5 (the value a refused entry leaves), moves by 0.01 with each Right key and
// shows two decimals.
const KnobKind kDrive = {"Drive", kKnobEntryNumber, Range(0.0f, 1.0f, 0.5f, 0.01f, 2)};
// Gain is shown in decibels with one decimal: linear 0.5 reads -6.0, since 20·log10(0.5) is about
// -6.02, and 0 reads "- inf". Its top of 2.0 is about +6 dB, so "+12" is refused.
const KnobKind kGain = {"Gain", kKnobDecibels, Range(0.0f, 2.0f, 1.0f, 0.01f, 1)};

class KnobReader : public KnobTestBase {
protected:
    HWND Make(const KnobKind& kind, uint32_t flags = 0) {
        // owner and face come from KnobTestBase. Only the style and value range differ from a
        // plain knob.
        KnobRecord record = PlainKnobRecord(owner, flags, face);
        record.style = kind.style;
        record.value = kind.value;
        HWND knob = CreateKnob(record);
        SetWindowTextA(knob, kind.name);
        return knob;
    }
};

TEST_F(KnobReader, AKnobReadsItsValueAsItShowsIt) {
    const struct {
        KnobKind kind;
        float value;
        bool disabled;
        const char* dump;
    } cases[] = {
        {kDrive, 0.25f, false, "slider \"Drive\" = \"0.25\"\n"},
        {kDrive, 0.25f, true, "slider \"Drive\" = \"0.25\" [unavailable]\n"},
        {kGain, 0.5f, false, "slider \"Gain\" = \"-6.0\" {decibels}\n"},
        {kGain, 2.0f, false, "slider \"Gain\" = \"6.0\" {decibels}\n"},
        {kGain, 0.0f, false, "slider \"Gain\" = \"- inf\" {decibels}\n"},
    };
    // Each knob is made, dumped and destroyed in turn, so every case starts from the kind's
    // default value.
    for (const auto& c : cases) {
        HWND knob = Make(c.kind);
        SendControlCommand(knob, kCommandSetValue, c.value);
        if (c.disabled) {
            SendControlCommand(knob, kCommandDisable);
        }
        EXPECT_EQ(c.dump, DumpedTree(knob)) << c.kind.name << " " << c.value;
        DestroyWindow(knob);
    }
}

TEST_F(KnobReader, ATypedValueIsTakenAsTypedEntryTakesIt) {
    const struct {
        KnobKind kind;
        const char* typed;
        bool taken;
        float valueAfter;
    } cases[] = {
        {kDrive, "0.75", true, 0.75f},
        {kDrive, "0,3", true, 0.3f},
        {kDrive, "5", false, 0.5f},     // outside the range: the set-value rule refuses
        {kDrive, "loud", false, 0.5f},  // no number
        {{"Plain", 0, kDrive.value}, "0.75", false, 0.5f},  // no typed entry
        {{"Locked", kKnobEntryNumber | kKnobNoValueEditing, kDrive.value}, "0.75", false, 0.5f},
        {kGain, "-6", true, LinearOfDecibels(-6.0f)},
        {kGain, "- inf", true, 0.0f},
        {kGain, "+12", false, 1.0f},
    };
    // A comma is taken as the decimal point ("0,3" gives 0.3). A style without kKnobEntryNumber,
    // or with kKnobNoValueEditing, refuses any typed value.
    for (const auto& c : cases) {
        HWND knob = Make(c.kind, kNotifyGestures);
        EXPECT_EQ(c.taken, TypeIntoWindow(knob, c.typed) == 0) << c.kind.name << " " << c.typed;
        EXPECT_EQ(c.valueAfter, GetControlValue(knob)) << c.kind.name << " " << c.typed;
        // Each accepted entry reaches the owner as one gesture. A refused one sends nothing and
        // leaves the range's start value.
        const std::vector<Notification> expected =
            c.taken ? GestureNotifications(kKnobId, c.valueAfter) : std::vector<Notification>{};
        EXPECT_EQ(expected, TakeNotifications(owner)) << c.kind.name << " " << c.typed;
        DestroyWindow(knob);
    }
    HWND off = Make(kDrive);
    SendControlCommand(off, kCommandDisable);
    // A disabled knob refuses typed text.
    EXPECT_NE(0, TypeIntoWindow(off, "0.75"));
}

TEST_F(KnobReader, EveryChangeAndTheFocusAreHeard) {
    HWND knob = Make(kDrive);
    ScreenReaderProcess listener = {};
    ASSERT_TRUE(StartListening("pid:" + std::to_string(GetCurrentProcessId()), &listener));
    SetFocus(knob);
    // The focus event already carries the knob's value in its two-decimal form.
    EXPECT_TRUE(HeardLine(listener, "focus 0 \"Drive\" = \"0.50\""));
    KeyInput(knob, WM_KEYDOWN, VK_RIGHT);
    // One Right key adds 0.01: 0.50 becomes 0.51.
    EXPECT_TRUE(HeardLine(listener, "value 0 \"Drive\" = \"0.51\""));
    SendControlCommand(knob, kCommandSetValue, 0.9f);
    // A value set by the owner's command is heard the same way as a key's change.
    EXPECT_TRUE(HeardLine(listener, "value 0 \"Drive\" = \"0.90\""));
    EXPECT_EQ(0, TypeIntoWindow(knob, "0.2"));
    EXPECT_TRUE(HeardLine(listener, "value 0 \"Drive\" = \"0.20\""));
    FinishScreenReader(&listener, 0);
}

// The precision adjust panel: a dialog holding the knob's value as it shows
// it, the keys' steps, and its switch; a key's change is heard.
TEST_F(KnobReader, TheAdjustPanelReadsAsTheValueItAdjusts) {
    HWND knob = Make(kDrive);
    // A shift-click on the knob opens the precision adjust panel.
    Click(knob, 30, 30, MK_SHIFT);
    HWND panel = AdjustPanelWindow();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(
        "dialog \"Precision Tri Slider\"\n"
        "  slider \"Drive\" = \"+0.50000\" [focused] {steps of 0.001 (Page Up, Page Down), "
        "0.00001 (Up, Down), 0.0000001 (Right, Left)}\n"
        "  check button \"Inverse mousemove mode\" (Check)\n",
        DumpedTree(panel));
    ScreenReaderProcess listener = {};
    ASSERT_TRUE(StartListening("pid:" + std::to_string(GetCurrentProcessId()), &listener));
    KeyInput(panel, WM_KEYDOWN, VK_PRIOR);
    // Page Up adds the largest step, 0.001: +0.50000 becomes +0.50100.
    EXPECT_TRUE(HeardLine(listener, "value 1 \"Drive\" = \"+0.50100\""));
    FinishScreenReader(&listener, 0);
    // The panel is closed so no window is left open for later tests.
    SendMessageA(panel, WM_CLOSE, 0, 0);
}

}  // namespace
