// The I2P control as its owner and a user meet it: push buttons, switches,
// set buttons and selectors pressed through the message loop, the
// notifications the owner receives, the held button's repeat on real
// timers, the selector's mouse modes and the context menu that picks them,
// the owner's commands, keys, what it paints, and a thousand lives that
// leave nothing behind.
#include "tests/controls/leak_check.h"
#include "tests/controls/menu_driver.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/i2p_control.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kId = 7;
// The codes the owner sees when a gesture begins and ends: the control id with a mark added.
constexpr uint16_t kBegin = kId | kGestureBegins;
constexpr uint16_t kEnd = kId | kGestureEnds;
// Default width and height; the default click point (5, 5) lies inside it.
constexpr int kSize = 20;

// Distinct colours let PixelAt tell which bitmap a control drew.
const COLORREF kOffColor = RGB(0, 0, 128);
const COLORREF kOnColor = RGB(0, 128, 0);
const COLORREF kDisabledColor = RGB(128, 128, 0);
// One picture colour per selector state, indexed by state.
const COLORREF kStateColors[] = {RGB(200, 0, 200), RGB(0, 200, 200), RGB(200, 200, 0),
                                 RGB(90, 40, 10)};

HBITMAP SolidBitmap(COLORREF color, int width, int height) {
    // The bitmap is made compatible with the screen and filled through a memory DC. It is selected
    // back out before DeleteDC, so a control can select it later. The caller owns the result.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(color);
    RECT all = {0, 0, width, height};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// Returns a reference into the toolkit's shared settings. The mouse mode applies to every
// selector, so SetUp and TearDown put it back to sequential.
int32_t& InputMode() {
    return ToolkitSettingsRecord()->params.inputMode;
}

// One step of user input; points are client coordinates of the control.
struct Step {
    // For key steps, x holds the virtual-key code, which Perform passes as the key.
    enum Kind { kClick, kDown, kMove, kUp, kKeyDown, kKeyUp } kind;
    int x = 5;
    int y = 5;
};

// The real pointer goes where the posted input says, since a control holding
// the capture also hears where the real pointer is.
void PointerTo(HWND control, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(control, &point);
    SetCursorPos(point.x, point.y);
}

void Perform(HWND control, const Step& step) {
    // Only mouse steps move the real pointer.
    if (step.kind == Step::kClick || step.kind == Step::kDown || step.kind == Step::kMove ||
        step.kind == Step::kUp) {
        PointerTo(control, step.x, step.y);
    }
    switch (step.kind) {
        case Step::kClick:
            Click(control, step.x, step.y);
            break;
        case Step::kDown:
            MouseInput(control, WM_LBUTTONDOWN, step.x, step.y, MK_LBUTTON);
            break;
        case Step::kMove:
            MouseInput(control, WM_MOUSEMOVE, step.x, step.y, MK_LBUTTON);
            break;
        case Step::kUp:
            // The button-up carries no MK_LBUTTON, since the button is no longer down.
            MouseInput(control, WM_LBUTTONUP, step.x, step.y);
            break;
        case Step::kKeyDown:
            KeyInput(control, WM_KEYDOWN, static_cast<WPARAM>(step.x));
            break;
        case Step::kKeyUp:
            KeyInput(control, WM_KEYUP, static_cast<WPARAM>(step.x));
            break;
    }
}

class I2pControlTest : public ::testing::Test {
protected:
    // Seven 80 by 80 bitmaps, larger than any control here, shared by every test in the suite and
    // deleted once after it.
    static void SetUpTestSuite() {
        off = SolidBitmap(kOffColor, 80, 80);
        on = SolidBitmap(kOnColor, 80, 80);
        disabled = SolidBitmap(kDisabledColor, 80, 80);
        for (int i = 0; i < 4; ++i) {
            states[i] = SolidBitmap(kStateColors[i], 80, 80);
        }
    }
    static void TearDownTestSuite() {
        for (HBITMAP bitmap : {off, on, disabled, states[0], states[1], states[2], states[3]}) {
            DeleteObject(bitmap);
        }
    }
    void SetUp() override {
        owner = CreateTestOwner();
        InputMode() = kI2pSequential;
    }
    void TearDown() override {
        DestroyWindow(owner);
        InputMode() = kI2pSequential;
        // Also clears vedoverorMode, which NoMenuForBinaryOrDisabledControlsOrInStepMode sets per
        // case.
        ToolkitSettingsRecord()->params.vedoverorMode = 0;
    }

    // stateCount 0 makes a binary control. Width and height size both the record and, through
    // Create, the window.
    I2pRecord Record(uint32_t style, uint32_t flags, int32_t states = 0, int width = kSize,
                     int height = kSize) {
        I2pRecord record = {};
        record.owner = owner;
        record.id = kId;
        record.width = width;
        record.height = height;
        record.offBitmap = off;
        record.onBitmap = on;
        record.style = style;
        record.target = OwnerTarget(owner, flags);
        record.stateCount = states;
        return record;
    }
    HWND Create(const I2pRecord& record, int x = 10, int y = 10) {
        // The id goes in as the menu handle so GetDlgCtrlID returns it. The record is often a
        // temporary from Record, so the control has to take what it needs from it during creation.
        HWND control = CreateWindowExA(0, kI2pClassName, "", WS_CHILD | WS_VISIBLE, x, y,
                                       record.width, record.height, owner,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(record.id)),
                                       ToolkitInstance(), const_cast<I2pRecord*>(&record));
        // Paints at once, so PixelAt and the first click see a drawn control.
        UpdateWindow(control);
        return control;
    }
    // Reads the control's own record to check pressed, state, repeatCount and timer.
    static I2pRecord* Of(HWND control) { return RecordOf<I2pRecord>(control); }

    HWND owner = nullptr;
    static HBITMAP off, on, disabled, states[4];
};
HBITMAP I2pControlTest::off, I2pControlTest::on, I2pControlTest::disabled,
    I2pControlTest::states[4];

TEST_F(I2pControlTest, EachKindNotifiesItsGesturesAsTheOwnerAsked) {
    using S = Step;
    // Some worked cases. A sequential selector of 3 states goes 1, 2, 0, 1. A set button notifies
    // only its first press. A push button released outside sends its begin and end but no value. A
    // repeated Space key-down still gives one press. In grab and move with 4 states over 80
    // pixels, a cell is 20 pixels: a drag from 10 to 29 changes nothing, to 30 gives 1, to 75
    // gives 3, and to 300 stays at 3.
    const struct {
        const char* name;
        uint32_t style;
        uint32_t flags;
        int32_t states;
        int32_t mode;
        int height;
        std::vector<Step> steps;
        std::vector<Notification> expected;
        float valueAfter;
    } cases[] = {
        {"switch pressed twice",
         kI2pSwitch,
         0,
         0,
         0,
         kSize,
         {{S::kClick}, {S::kClick}},
         {{kId, 1}, {kId, 0}},
         0},
        {"switch pressed twice, as gestures",
         kI2pSwitch,
         kNotifyGestures,
         0,
         0,
         kSize,
         {{S::kClick}, {S::kClick}},
         {{kBegin, 0}, {kId, 1}, {kEnd, 0}, {kBegin, 0}, {kId, 0}, {kEnd, 0}},
         0},
        {"switch without a focus mark is still a switch",
         kI2pSwitch | kI2pNoFocusMark,
         0,
         0,
         0,
         kSize,
         {{S::kClick}},
         {{kId, 1}},
         1},
        {"set button only once",
         kI2pSetButton,
         kNotifyGestures,
         0,
         0,
         kSize,
         {{S::kClick}, {S::kClick}},
         {{kBegin, 0}, {kId, 1}, {kEnd, 0}},
         1},
        {"push button released over itself",
         kI2pPushButton,
         0,
         0,
         0,
         kSize,
         {{S::kDown}, {S::kUp}},
         {{kId, 1}},
         0},
        {"push button as a gesture: the begin carries 1",
         kI2pPushButton,
         kNotifyGestures,
         0,
         0,
         kSize,
         {{S::kDown}, {S::kUp}},
         {{kBegin, 1}, {kId, 1}, {kEnd, 0}},
         0},
        {"push button released outside sends no value",
         kI2pPushButton,
         kNotifyGestures,
         0,
         0,
         kSize,
         {{S::kDown}, {S::kMove, 60, 60}, {S::kUp, 60, 60}},
         {{kBegin, 1}, {kEnd, 0}},
         0},
        {"push button by Space",
         kI2pPushButton,
         0,
         0,
         0,
         kSize,
         {{S::kKeyDown, VK_SPACE}, {S::kKeyDown, VK_SPACE}, {S::kKeyUp, VK_SPACE}},
         {{kId, 1}},
         0},
        {"switch by Enter",
         kI2pSwitch,
         0,
         0,
         0,
         kSize,
         {{S::kKeyDown, VK_RETURN}, {S::kKeyUp, VK_RETURN}},
         {{kId, 1}},
         1},
        {"sequential selector wraps",
         kI2pSelector,
         0,
         3,
         kI2pSequential,
         kSize,
         {{S::kClick}, {S::kClick}, {S::kClick}, {S::kClick}},
         {{kId, 1}, {kId, 2}, {kId, 0}, {kId, 1}},
         1},
        {"sequential selector as a gesture",
         kI2pSelector,
         kNotifyGestures,
         3,
         kI2pSequential,
         kSize,
         {{S::kClick}},
         {{kBegin, 0}, {kId, 1}, {kEnd, 0}},
         1},
        {"4-state vertical selector of height 80, set by position",
         kI2pSelector,
         0,
         4,
         kI2pSetByPosition,
         80,
         {{S::kClick, 5, 45}, {S::kClick, 5, 45}, {S::kClick, 5, 79}, {S::kClick, 5, 0}},
         {{kId, 2}, {kId, 3}, {kId, 0}},
         0},
        {"grab and move follows whole cells and stops at the ends",
         kI2pSelector,
         kNotifyGestures,
         4,
         kI2pGrabAndMove,
         80,
         {{S::kDown, 5, 10},
          {S::kMove, 5, 29},
          {S::kMove, 5, 30},
          {S::kMove, 5, 75},
          {S::kMove, 5, 300},
          {S::kUp, 5, 300}},
         {{kBegin, 0}, {kId, 1}, {kId, 3}, {kEnd, 0}},
         3},
        {"grab and move back up",
         kI2pSelector,
         0,
         4,
         kI2pGrabAndMove,
         80,
         {{S::kDown, 5, 70}, {S::kMove, 5, 30}, {S::kMove, 5, -30}, {S::kUp, 5, -30}},
         {},
         0},
    };
    for (const auto& c : cases) {
        // The mode is shared, so each case sets it before creating its control.
        InputMode() = c.mode;
        HWND control = Create(Record(c.style, c.flags, c.states, kSize, c.height));
        for (const Step& step : c.steps) {
            Perform(control, step);
        }
        EXPECT_EQ(c.expected, TakeNotifications(owner)) << c.name;
        EXPECT_EQ(c.valueAfter, GetControlValue(control)) << c.name;
        // Whatever the steps, nothing is left pressed and the control no longer holds the capture.
        EXPECT_EQ(0, Of(control)->pressed) << c.name;
        EXPECT_NE(control, GetCapture()) << c.name;
        DestroyWindow(control);
    }
}

TEST_F(I2pControlTest, GrabAndMoveStepsBackByCells) {
    InputMode() = kI2pGrabAndMove;
    HWND control = Create(Record(kI2pSelector, 0, 4, kSize, 80));
    // Starts at the last state so that stepping back can be seen.
    SendControlCommand(control, kCommandSetValue, 3.0f);
    Perform(control, {Step::kDown, 5, 70});
    Perform(control, {Step::kMove, 5, 49});  // 21 pixels up: one cell
    // 100 pixels above the press is five cells back from state 3, which stops at 0.
    Perform(control, {Step::kMove, 5, -30});
    Perform(control, {Step::kUp, 5, -30});
    EXPECT_EQ((std::vector<Notification>{{kId, 2}, {kId, 0}}), TakeNotifications(owner));
    DestroyWindow(control);
}

// The count of each repeat notification, read from the button as it arrives.
struct RepeatLog {
    HWND button = nullptr;
    std::vector<int32_t> counts;
};

// Records the repeat count at the moment each value notification arrives; other codes are ignored.
LRESULT RecordRepeat(void* data, uint16_t code, float) {
    auto* log = static_cast<RepeatLog*>(data);
    if (code == kId) {
        log->counts.push_back(RecordOf<I2pRecord>(log->button)->repeatCount);
    }
    return 0;
}

TEST_F(I2pControlTest, AHeldButtonRepeatsOnItsScheduleAndPausesOutside) {
    RepeatLog log;
    I2pRecord record = Record(kI2pPushButton | kI2pRepeat, 0);
    // Replaces the owner's flags, so notifications go only to RecordRepeat, with no gesture marks.
    record.target.flags = kNotifyByCallback;
    record.target.callback = RecordRepeat;
    record.target.userData = &log;
    HWND button = Create(record);
    log.button = button;
    auto count = [&] { return Of(button)->repeatCount; };

    Perform(button, {Step::kDown});
    // Waits until at least 45 ticks have been counted, for up to 10 seconds.
    ASSERT_TRUE(PumpUntil([&] { return count() >= 45; }, 10000));
    // At the press, then on the ninth 30 ms tick (count 8), every fourth to
    // 20, every second to 40, then every tick.
    const std::vector<int32_t> schedule = {0,  8,  12, 16, 20, 22, 24, 26, 28, 30,
                                           32, 34, 36, 38, 40, 41, 42, 43, 44};
    // Compares only the first 19 notifications, since more may have arrived while pumping;
    // std::min guards against there being fewer.
    EXPECT_EQ(schedule,
              std::vector<int32_t>(log.counts.begin(),
                                   log.counts.begin() + std::min<size_t>(log.counts.size(), 19)));

    // With the pointer outside the button, ticks stop being counted and nothing is sent.
    Perform(button, {Step::kMove, 60, 60});
    const int32_t paused = count();
    const size_t notified = log.counts.size();
    // 200 ms is about six 30 ms ticks that would otherwise have been counted.
    Pump(200);
    EXPECT_EQ(paused, count()) << "no ticks counted while the pointer is outside";
    EXPECT_EQ(notified, log.counts.size());

    Perform(button, {Step::kMove, 5, 5});
    // The count is already past 40, so once the pointer is back every tick notifies.
    EXPECT_TRUE(PumpUntil([&] { return log.counts.size() >= notified + 3; }, 2000))
        << "every tick notifies again once back inside";

    Perform(button, {Step::kUp});
    // The timer handle is cleared at release.
    EXPECT_EQ(0u, Of(button)->timer);
    const size_t released = log.counts.size();
    const int32_t stopped = count();
    Pump(150);
    EXPECT_EQ(stopped, count()) << "the timer is gone";
    EXPECT_EQ(released, log.counts.size()) << "the release of a repeating button sends nothing";
    // A push button goes back to 0 once released.
    EXPECT_EQ(0.0f, GetControlValue(button));
    DestroyWindow(button);
}

TEST_F(I2pControlTest, AConstantRateButtonNotifiesEveryTick) {
    HWND button = Create(Record(kI2pPushButton | kI2pRepeat | kI2pConstantRate, 0));
    Perform(button, {Step::kDown});
    ASSERT_TRUE(PumpUntil([&] { return Of(button)->repeatCount >= 6; }, 5000));
    Perform(button, {Step::kUp});
    // One notification at the press and one per counted tick, so 6 ticks give 7.
    EXPECT_EQ(static_cast<size_t>(1 + Of(button)->repeatCount), TakeNotifications(owner).size());
    DestroyWindow(button);
}

TEST_F(I2pControlTest, APressEndsWithoutItsValueWhenTheMouseOrTheControlIsTakenAway) {
    const struct {
        const char* how;
        // Each way of losing the press ends the gesture with its end code but no value, and leaves
        // the button unpressed and without the capture.
        std::function<void(HWND owner, HWND control)> interrupt;
    } cases[] = {
        {"another window takes the capture", [](HWND o, HWND) { SetCapture(o); }},
        {"cancel mode", [](HWND, HWND c) { SendMessageA(c, WM_CANCELMODE, 0, 0); }},
        {"disabled while held", [](HWND, HWND c) { SendControlCommand(c, kCommandDisable); }},
    };
    for (const auto& c : cases) {
        HWND button = Create(Record(kI2pPushButton, kNotifyGestures));
        Perform(button, {Step::kDown});
        ASSERT_EQ(button, GetCapture()) << c.how;
        c.interrupt(owner, button);
        Perform(button, {Step::kUp});
        EXPECT_EQ((std::vector<Notification>{{kBegin, 1}, {kEnd, 0}}), TakeNotifications(owner))
            << c.how;
        EXPECT_EQ(0, Of(button)->pressed) << c.how;
        EXPECT_NE(button, GetCapture()) << c.how;
        // The first case leaves the capture with the owner, and the enable undoes the third case.
        // A full click then checks that the control recovered.
        ReleaseCapture();
        SendControlCommand(button, kCommandEnable);
        Click(button, 5, 5);
        EXPECT_EQ((std::vector<Notification>{{kBegin, 1}, {kId, 1}, {kEnd, 0}}),
                  TakeNotifications(owner))
            << c.how << ": the next press works";
        DestroyWindow(button);
    }
}

TEST_F(I2pControlTest, CommandsSetAndReadTheValueWithoutNotifying) {
    const struct {
        int32_t states;
        float set;
        float expected;
    } cases[] = {
        {4, 7.0f, 0}, {4, 2.5f, 2}, {4, 2.51f, 3}, {4, 3.0f, 3},  {4, -3.0f, 0}, {4, NAN, 0},
        {0, 0.4f, 0}, {0, 0.6f, 1}, {0, 5.0f, 1},  {0, -1.0f, 0}, {1, 1.0f, 0},  {1, 0.4f, 0},
    };
    for (const auto& c : cases) {
        HWND control =
            Create(Record(c.states > 0 ? kI2pSelector : kI2pSwitch, kNotifyGestures, c.states));
        // Setting 1 first makes each expected 0 a real change rather than the starting value.
        SendControlCommand(control, kCommandSetValue, 1.0f);
        SendControlCommand(control, kCommandSetValue, c.set);
        EXPECT_EQ(c.expected, GetControlValue(control)) << c.states << " states, " << c.set;
        if (c.states > 0) {
            EXPECT_EQ(static_cast<int32_t>(c.expected), Of(control)->state);
        }
        DestroyWindow(control);
    }
    // No command notified, although every control here asked for gestures.
    EXPECT_TRUE(TakeNotifications(owner).empty());

    HWND control = Create(Record(kI2pSwitch, 0));
    SendControlCommand(control, kCommandDisable);
    Click(control, 5, 5);
    EXPECT_EQ(0.0f, GetControlValue(control)) << "a disabled control ignores presses";
    SendControlCommand(control, kCommandEnable);
    Click(control, 5, 5);
    EXPECT_EQ(1.0f, GetControlValue(control));
    TakeNotifications(owner);
    // The commands kI2pCommandSequential plus 0, 1 or 2 set the shared mouse mode; the order 2, 0,
    // 1 changes it each time.
    for (int mode : {2, 0, 1}) {
        SendControlCommand(control, static_cast<uint16_t>(kI2pCommandSequential + mode));
        EXPECT_EQ(mode, InputMode());
    }
    DestroyWindow(control);
}

TEST_F(I2pControlTest, KeysGoToTheOwnerUnlessTheyPress) {
    HWND control = Create(Record(kI2pSwitch, 0));
    // Without forwarding, only the Tab and Escape key-downs reach the owner; 'A' neither reaches
    // it nor presses the switch.
    for (WPARAM key : {WPARAM{VK_TAB}, WPARAM{VK_ESCAPE}, WPARAM{'A'}}) {
        KeyInput(control, WM_KEYDOWN, key);
        KeyInput(control, WM_KEYUP, key);
    }
    EXPECT_EQ((std::vector<ForwardedKey>{{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_ESCAPE}}),
              TakeForwardedKeys(owner));
    EXPECT_TRUE(TakeNotifications(owner).empty());
    // DLGC_WANTALLKEYS keeps a dialog from taking the keys before the control sees them.
    EXPECT_EQ(DLGC_WANTALLKEYS, SendMessageA(control, WM_GETDLGCODE, 0, 0));
    DestroyWindow(control);

    // With kNotifyForwardKeys, even Space goes to the owner, down and up, instead of pressing.
    control = Create(Record(kI2pSwitch, kNotifyForwardKeys));
    KeyInput(control, WM_KEYDOWN, VK_SPACE);
    KeyInput(control, WM_KEYUP, VK_SPACE);
    EXPECT_EQ((std::vector<ForwardedKey>{{WM_KEYDOWN, VK_SPACE}, {WM_KEYUP, VK_SPACE}}),
              TakeForwardedKeys(owner));
    EXPECT_TRUE(TakeNotifications(owner).empty()) << "forwarded keys do not press";
    DestroyWindow(control);
}

// In every mouse mode the arrows reach each state of a selector, stopping at
// the ends, notified as a press is; other kinds and forwarded keys keep them.
TEST_F(I2pControlTest, ArrowKeysStepASelectorInEveryMouseMode) {
    const uint16_t begin = kId | kGestureBegins;
    const uint16_t end = kId | kGestureEnds;
    for (int32_t mode : {kI2pSequential, kI2pSetByPosition, kI2pGrabAndMove}) {
        InputMode() = mode;
        HWND control = Create(Record(kI2pSelector, kNotifyGestures, 3, kSize, 60));
        // With 3 states: Down gives 1 and Right gives 2. The second Down stops at the end and
        // sends nothing, and Up gives 1 again.
        for (WPARAM key : {WPARAM{VK_DOWN}, WPARAM{VK_RIGHT}, WPARAM{VK_DOWN}, WPARAM{VK_UP}}) {
            KeyInput(control, WM_KEYDOWN, key);
            KeyInput(control, WM_KEYUP, key);
        }
        EXPECT_EQ((std::vector<Notification>{{begin, 0}, {kId, 1}, {end, 0},
                                             {begin, 0}, {kId, 2}, {end, 0},
                                             {begin, 0}, {kId, 1}, {end, 0}}),
                  TakeNotifications(owner))
            << "mode " << mode;
        EXPECT_EQ(1.0f, GetControlValue(control));
        EXPECT_EQ(control, GetFocus());
        DestroyWindow(control);
    }
    HWND switchControl = Create(Record(kI2pSwitch, 0));
    HWND forwarding = Create(Record(kI2pSelector, kNotifyForwardKeys, 3, kSize, 60));
    HWND disabledSelector = Create(Record(kI2pSelector, 0, 3, kSize, 60));
    SendControlCommand(disabledSelector, kCommandDisable);
    // A switch, a selector that forwards keys and a disabled selector all leave their value alone
    // on an arrow; only the forwarding one hands its key-down to the owner.
    for (HWND control : {switchControl, forwarding, disabledSelector}) {
        KeyInput(control, WM_KEYDOWN, VK_DOWN);
        EXPECT_EQ(0.0f, GetControlValue(control));
    }
    EXPECT_TRUE(TakeNotifications(owner).empty());
    EXPECT_EQ((std::vector<ForwardedKey>{{WM_KEYDOWN, VK_DOWN}}), TakeForwardedKeys(owner));
    for (HWND control : {switchControl, forwarding, disabledSelector}) {
        DestroyWindow(control);
    }
}

TEST_F(I2pControlTest, ThePictureFollowsValueStateEnablingAndFocus) {
    HWND control = Create(Record(kI2pSwitch, 0));
    // Value 0 shows the off bitmap, and value 1 the on bitmap.
    EXPECT_EQ(kOffColor, PixelAt(control, 10, 10));
    SendControlCommand(control, kCommandSetValue, 1.0f);
    EXPECT_EQ(kOnColor, PixelAt(control, 10, 10));
    SetFocus(control);
    // With focus, the corner pixel (1, 1) carries the focus mark in toolkit colour 2.
    EXPECT_EQ(ToolkitColor(2), PixelAt(control, 1, 1)) << "the corner focus mark";
    SendControlCommand(control, kCommandDisable);
    // Disabled without a disabled bitmap, the control draws a cross in toolkit colour 15 over the
    // centre, and the picture still shows at (10, 2).
    EXPECT_EQ(ToolkitColor(15), PixelAt(control, 10, 10)) << "the disabled cross";
    EXPECT_EQ(kOnColor, PixelAt(control, 10, 2)) << "the picture shows between its bars";
    DestroyWindow(control);

    I2pRecord record = Record(kI2pSwitch | kI2pNoFocusMark, 0);
    // When a disabled bitmap is supplied, that bitmap is drawn instead of the cross.
    record.disabledBitmap = disabled;
    control = Create(record);
    SetFocus(control);
    EXPECT_EQ(kOffColor, PixelAt(control, 1, 1)) << "no focus mark with option 0x4000";
    SendControlCommand(control, kCommandDisable);
    EXPECT_EQ(kDisabledColor, PixelAt(control, 10, 10));
    DestroyWindow(control);

    record = Record(kI2pSelector, 0, 4, kSize, 80);
    record.statePictures = states;
    control = Create(record);
    // Each click in sequential mode moves to the next picture, wrapping from 3 back to 0.
    for (int state : {0, 1, 2, 3, 0}) {
        EXPECT_EQ(kStateColors[state], PixelAt(control, 10, 10)) << "state " << state;
        Click(control, 5, 5);
    }
    SendControlCommand(control, kCommandSetValue, 2.0f);
    EXPECT_EQ(kStateColors[2], PixelAt(control, 10, 10));
    DestroyWindow(control);

    record = Record(kI2pSwitch, 0, 0, 32, 32);
    record.faceStyle = kI2pRoundFace;
    // The round face is masked outside its disc, so the corner shows the owner's background rather
    // than the off colour.
    control = Create(record, 200, 200);  // over the owner's own grey
    EXPECT_EQ(kOffColor, PixelAt(control, 16, 16));
    EXPECT_NE(kOffColor, PixelAt(control, 0, 0)) << "outside the disc the face is masked";
    DestroyWindow(control);
}

// The test reads the menu as a 22-pixel header, then items at 22, 70, 118 and 166, each 48 pixels
// apart. A check mark is read 5 pixels into an item at x 45, and clicks land 24 pixels into an
// item.
TEST_F(I2pControlTest, TheSelectorsMenuSetsTheMouseModeOfEverySelector) {
    HWND selector = Create(Record(kI2pSelector, 0, 4, kSize, 80));
    bool sequentialChecked = false;
    const bool shown = WithOpenMenu([&] { MouseInput(selector, WM_RBUTTONDOWN, 5, 5, MK_RBUTTON); },
                                    [&](HWND menu) {
                                        // Header (22), then "Sequential moves", "Set By Position",
                                        // "Grap and Move".
                                        sequentialChecked =
                                            PixelAt(menu, 45, 22 + 5) == ToolkitColor(5);
                                        PostToMenu(menu, WM_LBUTTONDOWN, 60, 70 + 24, MK_LBUTTON);
                                    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(sequentialChecked);
    // Lets the selection the menu posted be handled before the mode is read.
    PumpQueued();
    EXPECT_EQ(kI2pSetByPosition, InputMode());
    // In set-by-position mode, a click at y 45 of this 80-pixel, 4-state selector goes straight to
    // state 2.
    Click(selector, 5, 45);
    EXPECT_EQ((std::vector<Notification>{{kId, 2}}), TakeNotifications(owner));

    bool grabChecked = true;
    WithOpenMenu([&] { MouseInput(selector, WM_RBUTTONDOWN, 5, 5, MK_RBUTTON); },
                 [&](HWND menu) {
                     // Grab and move is not checked, since set by position is now the mode.
                     grabChecked = PixelAt(menu, 45, 118 + 5) == ToolkitColor(5);
                     PostToMenu(menu, WM_LBUTTONDOWN, 60, 166 + 24, MK_LBUTTON);  // exit
                 });
    EXPECT_FALSE(grabChecked);
    EXPECT_EQ(kI2pSetByPosition, InputMode()) << "the exit item changes nothing";
    DestroyWindow(selector);
}

TEST_F(I2pControlTest, NoMenuForBinaryOrDisabledControlsOrInStepMode) {
    const struct {
        const char* what;
        int32_t states;
        bool disable;
        int32_t stepMode;
    } cases[] = {
        {"binary switch", 0, false, 0},
        {"disabled selector", 4, true, 0},
        {"selector in step mode", 4, false, 1},
    };
    for (const auto& c : cases) {
        // vedoverorMode 1 is the step mode used by the third case.
        ToolkitSettingsRecord()->params.vedoverorMode = c.stepMode;
        HWND control = Create(Record(c.states > 0 ? kI2pSelector : kI2pSwitch, 0, c.states));
        if (c.disable) {
            SendControlCommand(control, kCommandDisable);
        }
        const bool shown =
            WithOpenMenu([&] { MouseInput(control, WM_RBUTTONDOWN, 5, 5, MK_RBUTTON); },
                         [](HWND menu) { PostToMenu(menu, WM_KEYDOWN, 0, 0, VK_ESCAPE); }, 300);
        EXPECT_FALSE(shown) << c.what;
        DestroyWindow(control);
    }
}

TEST_F(I2pControlTest, CreateSwitchMakesTheDialogsSwitchAndItsVariants) {
    int width = 0, height = 0;
    // CreateSwitch sizes the control to toolkit bitmap 0, read here for comparison.
    BitmapSize(ToolkitBitmap(0), &width, &height);
    // Id 40 is 0x28, so 0x8028 and 0x4028 are its begin and end codes. Over two clicks, flags 0
    // alternate 1 and 0, flags 0x1000 give 1 twice, flags 0x8000 notify only the first click, and
    // flags 0x40000000 bracket each value with begin and end codes.
    const struct {
        uint32_t flags;
        std::vector<Notification> expected;  // two clicks
    } cases[] = {
        {0, {{40, 1}, {40, 0}}},
        {0x1000, {{40, 1}, {40, 1}}},
        {0x8000, {{40, 1}}},
        {0x40000000, {{0x8028, 0}, {40, 1}, {0x4028, 0}, {0x8028, 0}, {40, 0}, {0x4028, 0}}},
    };
    for (const auto& c : cases) {
        HWND control = CreateSwitch(owner, 40, 30, 50, c.flags);
        ASSERT_NE(nullptr, control);
        RECT r;
        GetClientRect(control, &r);
        EXPECT_EQ(width, r.right);
        EXPECT_EQ(height, r.bottom);
        EXPECT_EQ(40, GetDlgCtrlID(control));
        Click(control, 3, 3);
        Click(control, 3, 3);
        EXPECT_EQ(c.expected, TakeNotifications(owner)) << "flags 0x" << std::hex << c.flags;
        DestroyWindow(control);
    }
}

TEST_F(I2pControlTest, AThousandControlsLeaveNoGdiObjectAndNoMemory) {
    int round = 0;
    const LeakFigures figures = MeasureLeaks("I2P create and destroy", 1000, [&] {
        I2pRecord record = Record(kI2pSelector, kNotifyGestures, 4, 32, 32);
        // Alternates rounds with and without state pictures, both with a round face.
        record.statePictures = (round % 2) ? states : nullptr;
        record.faceStyle = kI2pRoundFace;
        HWND selector = Create(record);
        HWND button = Create(Record(kI2pPushButton | kI2pRepeat, 0));
        Perform(selector, {Step::kClick});
        Perform(button, {Step::kDown});  // destroyed while held, its timer running
        DestroyWindow(selector);
        DestroyWindow(button);
        TakeNotifications(owner);
        ++round;
    });
    // Over 1000 rounds, the GDI object count is unchanged, heap growth stays under 4096 bytes and
    // private memory under 64 KiB.
    EXPECT_EQ(figures.gdiBefore, figures.gdiAfter);
    EXPECT_LT(figures.heapGrowth, 4096);
    EXPECT_LT(figures.privateGrowth, 64 * 1024);
}

}  // namespace
