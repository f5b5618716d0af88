// The slider as a screen reader meets it: a slider named by its window text
// whose value reads as the slider shows it (decimals, decibels, "- inf"); a
// value typed through the reader is taken as the slider's typed entry takes
// it (also without its panel), with the owner's notifications; every change
// and the focus are heard.
#include "tests/accessibility/kept_dump.h"
#include "tests/accessibility/screen_reader_client.h"
#include "tests/controls/knob_support.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/slider.h"
#include "toolkit/value_mapping.h"
#include "toolkit/window_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every slider in these tests gets the same control id; each case destroys its slider before the
// next one is made.
constexpr uint16_t kSliderId = 9;
constexpr int kLength = 200;
constexpr int kAcross = 30;

// The name becomes the slider's window text, which the reader shows as the accessible name and
// which TypeIntoWindow looks up.
struct SliderKind {
    const char* name;
    uint32_t style;
    ValueRecord value;
};

// The tests expect Drive to start at 0.5 and read "0.50", and one right-arrow press to read
// "0.51". Trim is expected to read 0.5 as "-6.0", in line with 20·log10(0.5) ≈ -6.02 dB.
const SliderKind kDrive = {"Drive", kSliderEntryNumber,
                           Range(0.0f, 1.0f, 0.5f, 0.01f, 2, kValuePositiveStep)};
const SliderKind kTrim = {"Trim", kSliderDecibels, Range(0.0f, 2.0f, 1.0f, 0.01f, 1)};

class SliderReader : public ::testing::Test {
protected:
    // Knob settings are reset both before and after each test so that no test sees another's
    // changes.
    void SetUp() override {
        ResetKnobSettings();
        owner = CreateTestOwner();
        track = SolidBitmap(kLength, kAcross, RGB(40, 40, 40));
    }
    void TearDown() override {
        DestroyWindow(owner);
        DeleteObject(track);
        ResetKnobSettings();
    }
    // The SliderRecord goes in as the creation parameter. The flags reach the owner target, so
    // kNotifyGestures makes the owner record notifications.
    HWND Make(const SliderKind& kind, uint32_t flags = 0) {
        SliderRecord r = {};
        r.owner = owner;
        r.x = 20;
        r.y = 20;
        r.id = kSliderId;
        r.width = kLength;
        r.height = kAcross;
        r.background = track;
        r.style = kSliderHorizontal | kind.style;
        r.entryY = kAcross / 2;
        r.target = OwnerTarget(owner, flags);
        r.value = kind.value;
        r.thumbWidth = 20;
        r.thumbHeight = kAcross;
        return CreateWindowExA(0, kSlideClassName, kind.name, WS_CHILD | WS_VISIBLE, r.x, r.y,
                               r.width, r.height, owner,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(r.id)),
                               GetModuleHandleA(nullptr), &r);
    }

    HWND owner = nullptr;
    HBITMAP track = nullptr;
};

// The dump of a slider is a single line. Disabling adds "[unavailable]", and decibel sliders carry
// the description "{decibels}".
TEST_F(SliderReader, ASliderReadsItsValueAsItShowsIt) {
    const struct {
        SliderKind kind;
        float value;
        bool disabled;
        const char* dump;
    } cases[] = {
        {kDrive, 0.25f, false, "slider \"Drive\" = \"0.25\"\n"},
        {kDrive, 0.25f, true, "slider \"Drive\" = \"0.25\" [unavailable]\n"},
        {kTrim, 0.5f, false, "slider \"Trim\" = \"-6.0\" {decibels}\n"},
        {kTrim, 0.0f, false, "slider \"Trim\" = \"- inf\" {decibels}\n"},
    };
    for (const auto& c : cases) {
        HWND slider = Make(c.kind);
        SendControlCommand(slider, kCommandSetValue, c.value);
        if (c.disabled) {
            SendControlCommand(slider, kCommandDisable);
        }
        EXPECT_EQ(c.dump, DumpedTree(slider)) << c.kind.name << " " << c.value;
        DestroyWindow(slider);
    }
}

// "5" lies outside the range and "loud" is no number, so both leave the starting 0.5. "Plain"
// lacks kSliderEntryNumber and also refuses.
TEST_F(SliderReader, ATypedValueIsTakenAsTypedEntryTakesIt) {
    const struct {
        SliderKind kind;
        const char* typed;
        bool taken;
        float valueAfter;
    } cases[] = {
        {kDrive, "0.75", true, 0.75f},
        {kDrive, "5", false, 0.5f},     // outside the range: the set-value rule refuses
        {kDrive, "loud", false, 0.5f},  // no number
        {{"Plain", 0, kDrive.value}, "0.75", false, 0.5f},  // no typed entry
        // Without the panel the slider keeps its typed entry.
        {{"Unpanelled", kSliderEntryNumber | kSliderNoPanel, kDrive.value}, "0.75", true, 0.75f},
        {kTrim, "-6", true, LinearOfDecibels(-6.0f)},
        {kTrim, "- inf", true, 0.0f},
    };
    for (const auto& c : cases) {
        HWND slider = Make(c.kind, kNotifyGestures);
        // Taken means the reader's put_accValue succeeded, giving exit code 0.
        EXPECT_EQ(c.taken, TypeIntoWindow(slider, c.typed) == 0) << c.kind.name << " " << c.typed;
        EXPECT_EQ(c.valueAfter, GetControlValue(slider)) << c.kind.name << " " << c.typed;
        // A taken value must bring the gesture notifications carrying the new value; a refused one
        // must bring none.
        const std::vector<Notification> expected =
            c.taken ? GestureNotifications(kSliderId, c.valueAfter) : std::vector<Notification>{};
        EXPECT_EQ(expected, TakeNotifications(owner)) << c.kind.name << " " << c.typed;
        DestroyWindow(slider);
    }
    // A disabled slider refuses the typed value, so the reader exits non-zero.
    HWND off = Make(kDrive);
    SendControlCommand(off, kCommandDisable);
    EXPECT_NE(0, TypeIntoWindow(off, "0.75"));
}

// The listener covers the whole process by pid and is started before the focus changes, so the
// focus event is not missed. Child 0 is the slider itself.
TEST_F(SliderReader, EveryChangeAndTheFocusAreHeard) {
    HWND slider = Make(kDrive);
    ScreenReaderProcess listener = {};
    ASSERT_TRUE(StartListening("pid:" + std::to_string(GetCurrentProcessId()), &listener));
    SetFocus(slider);
    EXPECT_TRUE(HeardLine(listener, "focus 0 \"Drive\" = \"0.50\""));
    KeyInput(slider, WM_KEYDOWN, VK_RIGHT);
    EXPECT_TRUE(HeardLine(listener, "value 0 \"Drive\" = \"0.51\""));
    MouseInput(slider, WM_LBUTTONDOWN, 100, 15, MK_LBUTTON);
    MouseInput(slider, WM_MOUSEMOVE, 104, 15, MK_LBUTTON);
    MouseInput(slider, WM_LBUTTONUP, 104, 15);
    // A 4-pixel drag is expected to move the value from 0.51 to 0.55.
    EXPECT_TRUE(HeardLine(listener, "value 0 \"Drive\" = \"0.55\""));
    SendControlCommand(slider, kCommandSetValue, 0.9f);
    EXPECT_TRUE(HeardLine(listener, "value 0 \"Drive\" = \"0.90\""));
    EXPECT_EQ(0, TypeIntoWindow(slider, "0.2"));
    EXPECT_TRUE(HeardLine(listener, "value 0 \"Drive\" = \"0.20\""));
    // With 0 milliseconds the listener is terminated rather than left running for its 30-second
    // default, and its output file is deleted.
    FinishScreenReader(&listener, 0);
}

}  // namespace
