// Buttons, switches and selectors as a screen reader meets them, from a
// process of its own: each kind's role, name, state and action; pressing by
// the default action gives the owner what a press gives; the changes are
// heard, the keyboard's included.
#include "tests/accessibility/kept_dump.h"
#include "tests/accessibility/screen_reader_client.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/i2p_control.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The id every control here is given. Gesture notifications carry it with kGestureBegins or
// kGestureEnds ORed in.
constexpr uint16_t kId = 7;

// One bitmap is made on first use and shared as both the off and on picture of every control. Only
// its handle is used here.
HBITMAP Picture() {
    static HBITMAP picture = [] {
        HDC screen = GetDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 60);
        ReleaseDC(nullptr, screen);
        return bitmap;
    }();
    return picture;
}

// stateCount is 0 for two-state kinds. For a selector, the text's first line names the group and
// each further line names a state; without state lines the states read "1", "2".
struct Kind {
    uint32_t style;
    int32_t stateCount;
    const char* text;
};

// The flags go to OwnerTarget. With kNotifyGestures the owner hears a begin and an end around the
// value notification, as the press cases expect.
HWND CreateI2p(HWND owner, const Kind& kind, uint32_t flags = 0) {
    I2pRecord record = {};
    record.owner = owner;
    record.id = kId;
    record.width = 60;
    record.height = 60;
    record.offBitmap = Picture();
    record.onBitmap = Picture();
    record.style = kind.style;
    record.stateCount = kind.stateCount;
    record.target = OwnerTarget(owner, flags);
    // The record is a local variable, so it is usable only while CreateWindowExA runs.
    return CreateWindowExA(0, kI2pClassName, kind.text, WS_CHILD | WS_VISIBLE, 10, 10, 60, 60,
                           owner, nullptr, ToolkitInstance(), &record);
}

const Kind kPush = {kI2pPushButton, 0, "Mute"};
const Kind kSwitch = {kI2pSwitch, 0, "Loop"};
const Kind kSet = {kI2pSetButton, 0, "Armed"};
// A selector with three states named "Hi", "Mid" and "Lo" under the group "Band".
const Kind kBand = {kI2pSelector, 3, "Band\nHi\nMid\nLo"};

class I2pReader : public ::testing::Test {
protected:
    void SetUp() override { owner = CreateTestOwner(); }
    void TearDown() override { DestroyWindow(owner); }

    HWND owner = nullptr;
};

TEST_F(I2pReader, EachKindReadsWithItsRoleNameStateAndAction) {
    const struct {
        Kind kind;
        float value;
        bool disabled;
        const char* dump;
    } cases[] = {
        {kPush, 0, false, "push button \"Mute\" (Press)\n"},
        {kPush, 0, true, "push button \"Mute\" [unavailable] (Press)\n"},
        {kSwitch, 0, false, "check button \"Loop\" (Check)\n"},
        {kSwitch, 1, false, "check button \"Loop\" [checked] (Uncheck)\n"},
        {kSet, 0, false, "check button \"Armed\" (Check)\n"},
        {kSet, 1, false, "check button \"Armed\" [checked]\n"},  // only its owner clears it
        {kBand, 1, false,
         "grouping \"Band\"\n"
         "  radio button \"Hi\" (Select)\n"
         "  radio button \"Mid\" [checked] (Select)\n"
         "  radio button \"Lo\" (Select)\n"},
        {{kI2pSelector | kI2pHorizontal, 2, "Mode"},
         0,
         false,
         "grouping \"Mode\"\n"
         "  radio button \"1\" [checked] (Select)\n"
         "  radio button \"2\" (Select)\n"},
    };
    for (const auto& c : cases) {
        HWND control = CreateI2p(owner, c.kind);
        // The value is set before the disable. For a switch, 1 reads [checked]. For a selector,
        // the value is the state index, so 1 checks "Mid".
        SendControlCommand(control, kCommandSetValue, c.value);
        if (c.disabled) {
            SendControlCommand(control, kCommandDisable);
        }
        EXPECT_EQ(c.dump, DumpedTree(control)) << c.kind.text;
        DestroyWindow(control);
    }
}

TEST_F(I2pReader, TheDefaultActionGivesTheOwnerWhatAPressGives) {
    // ORing the flag into kId marks a gesture's start or end.
    const uint16_t begin = kId | kGestureBegins;
    const uint16_t end = kId | kGestureEnds;
    const struct {
        Kind kind;
        uint32_t flags;
        float valueBefore;
        const char* pressed;
        bool done;
        std::vector<Notification> heard;
        float valueAfter;
    } cases[] = {
        {kPush, kNotifyGestures, 0, "Mute", true, {{begin, 1}, {kId, 1}, {end, 0}}, 0},
        {{kI2pPushButton | kI2pRepeat, 0, "Again"}, 0, 0, "Again", true, {{kId, 1}}, 0},
        {kSwitch, 0, 0, "Loop", true, {{kId, 1}}, 1},
        {kSwitch, kNotifyGestures, 1, "Loop", true, {{begin, 0}, {kId, 0}, {end, 0}}, 0},
        {kSet, 0, 0, "Armed", true, {{kId, 1}}, 1},
        {kSet, 0, 1, "Armed", false, {}, 1},
        {kBand, kNotifyGestures, 0, "Lo", true, {{begin, 0}, {kId, 2}, {end, 0}}, 2},
        {kBand, 0, 2, "Lo", true, {}, 2},  // already chosen
    };
    for (const auto& c : cases) {
        HWND control = CreateI2p(owner, c.kind, c.flags);
        SendControlCommand(control, kCommandSetValue, c.valueBefore);
        // PressInWindow gives 0 when the default action was done. A set button that is already at
        // 1 has no action and refuses.
        EXPECT_EQ(c.done, PressInWindow(control, c.pressed) == 0) << c.kind.text;
        // A press on "Lo" with the band already at 2 succeeds, yet the owner hears nothing and the
        // value stays 2.
        EXPECT_EQ(c.heard, TakeNotifications(owner)) << c.kind.text;
        EXPECT_EQ(c.valueAfter, GetControlValue(control)) << c.kind.text;
        DestroyWindow(control);
    }
    // A disabled control refuses.
    HWND off = CreateI2p(owner, kPush);
    SendControlCommand(off, kCommandDisable);
    // A disabled push button refuses the press and sends the owner nothing.
    EXPECT_NE(0, PressInWindow(off, "Mute"));
    EXPECT_TRUE(TakeNotifications(owner).empty());
}

// The listener hears a switch change by its owner's command and by a press,
// and a selector's arrow key as the states' change and the focus moving on.
TEST_F(I2pReader, ChangesAndTheFocusAreHeard) {
    HWND loop = CreateI2p(owner, kSwitch);
    HWND band = CreateI2p(owner, kBand);
    ScreenReaderProcess listener = {};
    // "pid:" makes the listener hear events from every window of this process, so both controls
    // are covered.
    ASSERT_TRUE(StartListening("pid:" + std::to_string(GetCurrentProcessId()), &listener));
    SendControlCommand(loop, kCommandSetValue, 1.0f);
    // Part 0 is the control itself. Selector events name its states as parts 1 to 3.
    EXPECT_TRUE(HeardLine(listener, "state 0 \"Loop\" = \"\""));
    SetFocus(band);
    EXPECT_TRUE(HeardLine(listener, "focus 1 \"Hi\" = \"\""));
    // Down moves the band from "Hi" to "Mid". That is heard both as a state change and as the
    // focus moving, each on part 2.
    KeyInput(band, WM_KEYDOWN, VK_DOWN);
    EXPECT_TRUE(HeardLine(listener, "state 2 \"Mid\" = \"\""));
    EXPECT_TRUE(HeardLine(listener, "focus 2 \"Mid\" = \"\""));
    const ScreenReaderRun heard = FinishScreenReader(&listener, 0);
    // The one notification is the band's move to state 1 by the key. The set-value command sends
    // the owner nothing, as the press cases also show.
    EXPECT_EQ((std::vector<Notification>{{kId, 1}}), TakeNotifications(owner)) << heard.output;
}

}  // namespace
