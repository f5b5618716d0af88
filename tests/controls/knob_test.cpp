// The rotary knob as a user and an owner meet it: real windows, mouse, wheel
// and keys through the message loop, real timers, the owner's notifications
// in order, and the pointer and sectors read back from the screen.
#include "tests/controls/knob_support.h"
#include "tests/controls/leak_check.h"
#include "tests/controls/menu_driver.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/knob.h"
#include "toolkit/controls/popup_menu_items.h"
#include "toolkit/system.h"
#include "toolkit/text_popup.h"
#include "toolkit/toolkit.h"
#include "toolkit/value_tip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

// Notification codes for the start and end of a gesture; the tests expect value 0 with both.
constexpr uint16_t kBegin = kKnobId | kGestureBegins;
constexpr uint16_t kEnd = kKnobId | kGestureEnds;
constexpr uint32_t kEveryStepAndGestures = kNotifyEveryStep | kNotifyGestures;
const double kPi = std::acos(-1.0);

using Tweak = std::function<void(KnobRecord&)>;

ToolkitParams* Settings() {
    return &ToolkitSettingsRecord()->params;
}

// Converts an angle (counterclockwise from the right) and a radius into a client point about the
// face centre, with y flipped because screen y grows downward. For example, 90 degrees at radius
// 16 gives (32, 16), and 180 at radius 30 gives (2, 32).
POINT AtAngle(double degrees, double radius, int margin = 0) {
    const double radians = degrees * kPi / 180.0;
    return {margin + kCentre + static_cast<int>(std::lround(radius * std::cos(radians))),
            margin + kCentre - static_cast<int>(std::lround(radius * std::sin(radians)))};
}

class Knob : public KnobTestBase {
protected:
    // UpdateWindow paints immediately so pixel reads see the face. Taking the notifications drains
    // whatever creation sent, so each test starts with an empty list.
    HWND Make(uint32_t flags = 0, const Tweak& tweak = {}, int x = 20, int y = 20) {
        KnobRecord record = PlainKnobRecord(owner, flags, face);
        if (tweak) {
            tweak(record);
        }
        HWND knob = CreateKnob(record, x, y);
        EXPECT_NE(nullptr, knob);
        UpdateWindow(knob);
        TakeNotifications(owner);
        return knob;
    }
    // Samples one pixel 16 from the centre. The pointer is 24 long, so that point lies on it at
    // any angle.
    bool PointerAt(HWND knob, double degrees, int margin = 0) {
        const POINT at = AtAngle(degrees, 16, margin);
        return PixelAt(knob, at.x, at.y) == ToolkitColor(kPointerColor);
    }
    // A single move means the relative modes see exactly one delta.
    void Drag(HWND knob, POINT from, POINT to, WPARAM keys = 0) {
        MouseInput(knob, WM_LBUTTONDOWN, from.x, from.y, keys | MK_LBUTTON);
        MouseInput(knob, WM_MOUSEMOVE, to.x, to.y, keys | MK_LBUTTON);
        MouseInput(knob, WM_LBUTTONUP, to.x, to.y, keys);
    }
};

TEST_F(Knob, ThePointerShowsTheValueFromStartToEndAngle) {
    // 225 to 315 degrees: a sweep of 270 clockwise through the top.
    HWND knob = Make();
    // The value is the clockwise angle from 225, so 45 gives 225 - 45 = 180 (left). The pixel 180
    // degrees away must not be pointer colour.
    const struct {
        float value;
        double degrees;
    } cases[] = {
        {135.0f, 90},   // default: straight up
        {0.0f, 225},    // minimum: down-left
        {270.0f, 315},  // maximum: down-right
        {45.0f, 180},   // a quarter on: left
    };
    for (const auto& c : cases) {
        SendControlCommand(knob, kCommandSetValue, c.value);
        EXPECT_EQ(c.value, GetControlValue(knob));
        EXPECT_TRUE(PointerAt(knob, c.degrees)) << c.value;
        EXPECT_FALSE(PointerAt(knob, c.degrees + 180)) << c.value;
    }
    EXPECT_TRUE(TakeNotifications(owner).empty()) << "command 4 notifies nothing";
}

TEST_F(Knob, Command4OutsideTheRangeChangesNothing) {
    // Even with every notification kind requested, NaN, infinity and values just outside the range
    // leave 135 and say nothing.
    HWND knob = Make(kEveryStepAndGestures);
    for (float wrong : {270.5f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity()}) {
        SendControlCommand(knob, kCommandSetValue, wrong);
        EXPECT_EQ(135.0f, GetControlValue(knob)) << wrong;
    }
    EXPECT_TRUE(PointerAt(knob, 90));
    EXPECT_TRUE(TakeNotifications(owner).empty());
}

TEST_F(Knob, RelativeModesStepOnePerPixelAlongTheLongerAxis) {
    // Only the longer axis counts, at one step per pixel. Case {0, 7, 3} uses dx: 135 + 7 = 142.
    // Mode 1 with dx -7 gives 128. Without notify flags, one drag yields exactly one notification,
    // its end value.
    const struct {
        int32_t mode;
        int dx;
        int dy;
        float expected;
    } cases[] = {
        {0, 0, -10, 145.0f},                      // up and down: up raises
        {0, 0, 10, 125.0f},  {1, 0, 10, 145.0f},  // turn by right: down raises
        {1, 0, -10, 125.0f}, {0, 7, 3, 142.0f},   // sideways: right raises in both
        {1, -7, 3, 128.0f},
    };
    for (const auto& c : cases) {
        Settings()->rotaryMode = c.mode;
        HWND knob = Make();
        Drag(knob, {30, 30}, {30 + c.dx, 30 + c.dy});
        EXPECT_EQ((std::vector<Notification>{{kKnobId, c.expected}}), TakeNotifications(owner))
            << "mode " << c.mode << " by " << c.dx << ", " << c.dy;
        DestroyWindow(knob);
    }
}

TEST_F(Knob, ADragNotifiesAsTheOwnerAsked) {
    Settings()->rotaryMode = 1;
    HWND knob = Make(kEveryStepAndGestures);
    MouseInput(knob, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    EXPECT_EQ(knob, GetCapture());
    MouseInput(knob, WM_MOUSEMOVE, 30, 33, MK_LBUTTON);
    MouseInput(knob, WM_MOUSEMOVE, 30, 33, MK_LBUTTON);  // no movement: no step
    MouseInput(knob, WM_MOUSEMOVE, 31, 35, MK_LBUTTON);
    MouseInput(knob, WM_LBUTTONUP, 31, 35);
    EXPECT_EQ(nullptr, GetCapture());
    // Moving 3 down gives 138. The repeated point adds no step and no notification. The move to
    // (31, 35) takes dy 2 over dx 1, giving 140. The release repeats 140 before the end.
    EXPECT_EQ((std::vector<Notification>{
                  {kBegin, 0}, {kKnobId, 138}, {kKnobId, 140}, {kKnobId, 140}, {kEnd, 0}}),
              TakeNotifications(owner));
    // WM_CANCELMODE ends a drag as a release does, and so does a capture
    // taken by another window.
    for (const auto& interrupt : std::vector<std::function<void()>>{
             [&] { SendMessageA(knob, WM_CANCELMODE, 0, 0); }, [&] { SetCapture(owner); }}) {
        // If the drag had survived, the 20-pixel move would push the value to 160. Instead the
        // drag is reported as ended with the value unchanged at 140.
        MouseInput(knob, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
        interrupt();
        MouseInput(knob, WM_MOUSEMOVE, 30, 50, MK_LBUTTON);
        EXPECT_EQ((std::vector<Notification>{{kBegin, 0}, {kKnobId, 140}, {kEnd, 0}}),
                  TakeNotifications(owner));
        EXPECT_EQ(140.0f, GetControlValue(knob));
    }
    // Gives back the capture that SetCapture(owner) took.
    ReleaseCapture();
}

TEST_F(Knob, AngularModeFollowsThePointerAndSnapsInTheDeadZone) {
    Settings()->rotaryMode = 2;
    HWND knob = Make();
    // (60, 32) is at 0 degrees, but only moves set the value.
    MouseInput(knob, WM_LBUTTONDOWN, 60, 32, MK_LBUTTON);
    EXPECT_EQ(135.0f, GetControlValue(knob)) << "the press alone moves nothing";
    // The value is 225 minus the pointer angle, wrapped: 320 gives -95 + 360 = 265. The dead zone
    // runs clockwise from 315 through 270 to 225 and snaps to the nearer end: 280 snaps to the
    // maximum, 260 to 0. The 1.5 tolerance covers whole-pixel positions at radius 30.
    const struct {
        double degrees;
        float expected;
    } moves[] = {
        {90, 135},   // straight up
        {180, 45},   // left
        {0, 225},    // right
        {320, 265},  // just before the end (315)
        {300, 270},  // past the end: the end
        {280, 270},  // the dead zone before its middle (270): still the end
        {260, 0},    // past the middle: the start
        {230, 0},    // still in the dead zone
        {220, 5},    // back inside the sweep
    };
    for (const auto& m : moves) {
        const POINT at = AtAngle(m.degrees, 30);
        MouseInput(knob, WM_MOUSEMOVE, at.x, at.y, MK_LBUTTON);
        EXPECT_NEAR(m.expected, GetControlValue(knob), 1.5) << m.degrees;
        EXPECT_TRUE(PointerAt(knob, m.expected == 270 ? 315
                                    : m.expected == 0 ? 225
                                                      : m.degrees))
            << m.degrees;
    }
    // Within 8 pixels of the centre the mouse points nowhere.
    const float before = GetControlValue(knob);
    // (40, 32) is 8 from the centre and (27, 38) is about 7.8 away, so a distance of exactly 8
    // still counts as "nowhere".
    MouseInput(knob, WM_MOUSEMOVE, kCentre + 8, kCentre, MK_LBUTTON);
    MouseInput(knob, WM_MOUSEMOVE, kCentre - 5, kCentre + 6, MK_LBUTTON);
    EXPECT_EQ(before, GetControlValue(knob));
    MouseInput(knob, WM_LBUTTONUP, kCentre - 5, kCentre + 6);
}

TEST_F(Knob, LatencyHoldsTheValueForItsTime) {
    // Mode 1 from the reset, so the 10 pixels down would give 145 once the latency has passed.
    Settings()->rotaryLatency = 300;
    HWND knob = Make();
    const DWORD pressed = GetTickCount();
    MouseInput(knob, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    MouseInput(knob, WM_MOUSEMOVE, 30, 40, MK_LBUTTON);
    int wiggle = 0;
    const bool moved = PumpUntil(
        [&] {
            if (GetTickCount() - pressed < 200) {
                EXPECT_EQ(135.0f, GetControlValue(knob));
            }
            // Alternating y between 40 and 41 makes every poll a fresh move. PumpUntil gives up
            // after 3000 ms.
            MouseInput(knob, WM_MOUSEMOVE, 30, 40 + (++wiggle % 2), MK_LBUTTON);
            return GetControlValue(knob) != 135.0f;
        },
        3000);
    const DWORD held = GetTickCount() - pressed;
    ASSERT_TRUE(moved);
    // The lower bound sits just under 300 to allow for tick granularity.
    EXPECT_GE(held, 290u);
    EXPECT_LT(held, 1500u);
    // The moves made during the latency count once it is over: the knob catches up.
    EXPECT_GE(GetControlValue(knob), 145.0f);
    MouseInput(knob, WM_LBUTTONUP, 30, 41);
}

TEST_F(Knob, TheWheelTurnsFiveStepsPerNotchTheWayTheModeSays) {
    // Five steps per notch. Mode 1 turns the other way: 135 - 5 = 130. Two notches back in mode 0
    // give 135 - 10 = 125.
    const struct {
        int32_t mode;
        int notches;
        float expected;
    } cases[] = {
        {0, 1, 140.0f},  // away from the user raises
        {2, 1, 140.0f},
        {1, 1, 130.0f},  // turn-by-right the other way
        {0, -2, 125.0f},
    };
    for (const auto& c : cases) {
        Settings()->rotaryMode = c.mode;
        HWND knob = Make();
        Wheel(knob, c.notches);
        EXPECT_EQ(c.expected, GetControlValue(knob)) << "mode " << c.mode;
        // Even without every-step notifications the owner hears of it.
        EXPECT_EQ((std::vector<Notification>{{kKnobId, c.expected}}), TakeNotifications(owner));
        DestroyWindow(knob);
    }
}

TEST_F(Knob, ArrowKeysStepUnlessSpringBackOrDisabled) {
    HWND knob = Make();
    const struct {
        WPARAM key;
        float expected;
    } keys[] = {{VK_RIGHT, 136}, {VK_UP, 146}, {VK_LEFT, 145}, {VK_DOWN, 135}, {'A', 135}};
    std::vector<Notification> expected;
    for (const auto& k : keys) {
        KeyInput(knob, WM_KEYDOWN, k.key);
        EXPECT_EQ(k.expected, GetControlValue(knob)) << k.key;
        if (k.key != 'A') {
            expected.push_back({kKnobId, k.expected});
        }
    }
    EXPECT_EQ(expected, TakeNotifications(owner));
    // Tab and Escape go on to the owner as forwarded keys.
    KeyInput(knob, WM_KEYDOWN, VK_TAB);
    KeyInput(knob, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ((std::vector<ForwardedKey>{{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_ESCAPE}}),
              TakeForwardedKeys(owner));

    SendControlCommand(knob, kCommandDisable);
    KeyInput(knob, WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(135.0f, GetControlValue(knob));
    DestroyWindow(knob);

    // A spring-back knob ignores the arrows and sends nothing.
    knob = Make(0, [](KnobRecord& r) { r.style = kKnobSpringBack; });
    KeyInput(knob, WM_KEYDOWN, VK_RIGHT);
    KeyInput(knob, WM_KEYDOWN, VK_UP);
    EXPECT_EQ(135.0f, GetControlValue(knob));
    EXPECT_TRUE(TakeNotifications(owner).empty());
}

TEST_F(Knob, LogarithmicSteppingMultipliesAndStopsAtTheEnds) {
    const auto logarithmic = [](KnobRecord& r) {
        r.value = Range(20.0f, 20000.0f, 1000.0f, 2.0f, 1, kValueLogarithmic);
    };
    HWND knob = Make(kNotifyEveryStep, logarithmic);
    for (int i = 0; i < 6; ++i) {
        KeyInput(knob, WM_KEYDOWN, VK_RIGHT);
    }
    // Step 2 multiplies: 1000 doubles to 16000, and the next value, 32000, is clamped to 20000.
    // Going down from 100 gives 50 and 25; 12.5 is clamped to 20, and the fourth key is silent.
    EXPECT_EQ(
        (std::vector<Notification>{
            {kKnobId, 2000}, {kKnobId, 4000}, {kKnobId, 8000}, {kKnobId, 16000}, {kKnobId, 20000}}),
        TakeNotifications(owner))
        << "stopped at the maximum; the last key changed nothing and said nothing";
    EXPECT_TRUE(PointerAt(knob, 315));
    SendControlCommand(knob, kCommandSetValue, 100.0f);
    for (int i = 0; i < 4; ++i) {
        KeyInput(knob, WM_KEYDOWN, VK_LEFT);
    }
    EXPECT_EQ((std::vector<Notification>{{kKnobId, 50}, {kKnobId, 25}, {kKnobId, 20}}),
              TakeNotifications(owner));
    EXPECT_TRUE(PointerAt(knob, 225));
}

TEST_F(Knob, StepModeRepeatsWithAcceleration) {
    // vedoverorMode 1 turns the buttons into steppers: right raises and left lowers.
    Settings()->vedoverorMode = 1;
    HWND knob = Make(kEveryStepAndGestures,
                     [](KnobRecord& r) { r.value = Range(0.0f, 1000.0f, 100.0f, 1.0f, 0, 0); });
    MouseInput(knob, WM_RBUTTONDOWN, 30, 30, MK_RBUTTON);
    EXPECT_EQ(101.0f, GetControlValue(knob)) << "the press itself steps once";
    MouseInput(knob, WM_MOUSEMOVE, 10, 50, MK_RBUTTON);  // moves do nothing here
    // 101 + 32 + 100 + 30 is the press step plus 16 steps of 2, 20 of 5 and 3 of 10, so a value
    // this high proves the 10s have started.
    ASSERT_TRUE(PumpUntil([&] { return GetControlValue(knob) >= 101 + 32 + 100 + 30; }, 6000));
    MouseInput(knob, WM_RBUTTONUP, 30, 30);
    const float released = GetControlValue(knob);
    Pump(150);
    EXPECT_EQ(released, GetControlValue(knob)) << "the release stops the repeat";

    std::vector<Notification> seen = TakeNotifications(owner);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ((Notification{kBegin, 0}), seen.front());
    EXPECT_EQ((Notification{kEnd, 0}), seen.back());
    EXPECT_EQ((Notification{kKnobId, released}), seen[seen.size() - 2]);
    // Each repeat tick after five quiet ones: 2 per tick, then 5 from tick 21, then 10 from 41.
    std::vector<int> steps;
    float previous = 100.0f;
    // seen[0] is the begin, the last entry is the end, and the one before it repeats the released
    // value, so differences are taken only over the entries in between.
    for (size_t i = 1; i + 2 < seen.size(); ++i) {
        steps.push_back(static_cast<int>(seen[i].value - previous));
        previous = seen[i].value;
    }
    std::vector<int> expected = {1};
    expected.insert(expected.end(), 16, 2);
    expected.insert(expected.end(), 20, 5);
    while (expected.size() < steps.size()) {
        expected.push_back(10);
    }
    EXPECT_EQ(expected, steps);

    // The left button lowers.
    MouseInput(knob, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    MouseInput(knob, WM_LBUTTONUP, 30, 30);
    EXPECT_EQ(released - 1, GetControlValue(knob));
    // A capture taken by another window stops the repeat.
    MouseInput(knob, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    SetCapture(owner);
    ReleaseCapture();
    const float stopped = GetControlValue(knob);
    Pump(400);
    EXPECT_EQ(stopped, GetControlValue(knob));
}

TEST_F(Knob, SpringBackReportsTheDraggedValueThenTheDefault) {
    // Dragging 12 down in mode 1 reports 147. The knob then springs back and reports the default,
    // all inside one gesture.
    HWND knob = Make(kNotifyGestures, [](KnobRecord& r) { r.style = kKnobSpringBack; });
    Drag(knob, {30, 30}, {30, 42});
    EXPECT_EQ((std::vector<Notification>{{kBegin, 0}, {kKnobId, 147}, {kKnobId, 135}, {kEnd, 0}}),
              TakeNotifications(owner));
    EXPECT_EQ(135.0f, GetControlValue(knob));
    EXPECT_TRUE(PointerAt(knob, 90));
}

TEST_F(Knob, DoubleClickAndCommandsSetValuesAsGestures) {
    HWND knob = Make(kNotifyGestures, [](KnobRecord& r) {
        r.predefinedCount = 2;
        lstrcpyA(r.predefined[0].label, "quarter");
        r.predefined[0].value = 67.5f;
        lstrcpyA(r.predefined[1].label, "too far");
        r.predefined[1].value = 999.0f;  // outside the range: ignored
    });
    const auto gesture = [](float value) { return GestureNotifications(kKnobId, value); };
    SendControlCommand(knob, kCommandSetValue, 200.0f);
    // The double click restores the default (135) from 200.
    PostMessageA(knob, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 30));
    EXPECT_EQ(gesture(135), TakeNotifications(owner));
    // Command 600 + i picks predefined value i. 601 holds 999, which is out of range, and 602 is
    // past the count, so both change nothing. 105 also changes nothing.
    const struct {
        uint16_t command;
        float value;
        std::vector<Notification> expected;
    } cases[] = {
        {kCommandSetMinimum, 0, gesture(0)},
        {kCommandSetMaximum, 270, gesture(270)},
        {kCommandResetDefault, 135, gesture(135)},
        {600, 67.5f, gesture(67.5f)},
        {601, 67.5f, {}},
        {602, 67.5f, {}},  // no such predefined value
        {105, 67.5f, {}},
    };
    for (const auto& c : cases) {
        SendControlCommand(knob, c.command);
        EXPECT_EQ(c.value, GetControlValue(knob)) << c.command;
        EXPECT_EQ(c.expected, TakeNotifications(owner)) << c.command;
    }
    // While disabled, neither the double click nor the reset command moves the knob off 67.5.
    SendControlCommand(knob, kCommandDisable);
    PostMessageA(knob, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 30));
    SendControlCommand(knob, kCommandResetDefault);
    EXPECT_EQ(67.5f, GetControlValue(knob)) << "a disabled knob keeps its value";
}

TEST_F(Knob, MenuCommandsChangeTheSharedSettings) {
    HWND knob = Make();
    ToolkitParams* settings = Settings();
    const struct {
        uint16_t command;
        const int32_t* field;
        int32_t expected;
    } cases[] = {
        {kKnobCommandUpAndDown, &settings->rotaryMode, 0},
        {kKnobCommandAngular, &settings->rotaryMode, 2},
        {kKnobCommandTurnByRight, &settings->rotaryMode, 1},
        {kKnobCommandToggleMoves, &settings->rotaryMove, 1},
        {kKnobCommandToggleMoves, &settings->rotaryMove, 0},
        {1300, &settings->rotaryLatency, 300},
        {1000, &settings->rotaryLatency, 0},
    };
    for (const auto& c : cases) {
        SendControlCommand(knob, c.command);
        EXPECT_EQ(c.expected, *c.field) << c.command;
    }
    const struct {
        uint16_t command;
        uint32_t before;
        uint32_t after;
    } tips[] = {
        {2000, 0x00000003u, 0x80000003u},  // on
        {2000, 0xB0000004u, 0x00000004u},  // off: the top four bits cleared
        {2002, 0x80000003u, 0x80000002u},  // corner, flags kept
        {2004, 0x00000001u, 0x00000004u},
    };
    for (const auto& t : tips) {
        settings->infoFlags = t.before;
        SendControlCommand(knob, t.command);
        EXPECT_EQ(t.after, settings->infoFlags) << t.command;
    }
    EXPECT_TRUE(TakeNotifications(owner).empty());
}

// What the knob's context menu shows; then `act` on it (Escape when none is given).
std::vector<MenuRow> OpenKnobMenu(HWND knob, const MenuAction& act = {}) {
    // (30, 30) lies on the face.
    return OpenContextMenu(knob, 30, 30, act);
}

TEST_F(Knob, TheContextMenuShowsEveryItemWithItsIconAndCheck) {
    ToolkitParams* settings = Settings();
    settings->rotaryLatency = 200;
    settings->infoFlags = 0x80000003u;
    // Chosen so that known rows are checked: mode 1 checks "Turn by right", latency 200 checks
    // 1200, corner 3 is checked, and the value 135 checks both the default row and the predefined
    // "top".
    HWND knob = Make(0, [](KnobRecord& r) {
        r.predefinedCount = 2;
        lstrcpyA(r.predefined[0].label, "quarter");
        r.predefined[0].value = 67.5f;
        lstrcpyA(r.predefined[1].label, "top");
        r.predefined[1].value = 135.0f;
    });
    const std::vector<MenuRow> expected = {
        {0, kMenuHeader, 0, "Mouse Move Behavior", -1, false},
        {0, kMenuItem, 11, "Turn by right Mode", 0, true},
        {0, kMenuItem, 10, "Up and Down Mode", 1, false},
        {0, kMenuItem, 12, "Angular Mode", 2, false},
        {0, kMenuHeader, 0, "Display Extra Info", -1, false},
        {0, kMenuItem, 20, "Display Knob Moves", 9, false},
        {0, kMenuItem, 2000, "Enable Info Value Box", 10, false},
        {0, kMenuHeader, 0, "Value Editing", -1, false},
        {0, kMenuItem, 50, "Current : +135.0", -1, false},
        {0, kMenuItem, 102, "Max :+270.000000", 13, false},
        {0, kMenuItem, 100, "Default :+135.000 [DBCLK]", 14, true},
        {0, kMenuItem, 101, "Min : 0.000000", 15, false},
        {0, kMenuItem, 103, "Edit [CTRL+CLK]", 7, false},
        {0, kMenuItem, 104, "Adjust [SHIFT+CLK]", 8, false},
        {1, kMenuHeader, 0, "Mouse Reaction Rate", -1, false},
        {1, kMenuItem, 1000, "Latency 0 ms", 11, false},
        {1, kMenuItem, 1100, "Latency 100 ms", 11, false},
        {1, kMenuItem, 1200, "Latency 200 ms", 11, true},
        {1, kMenuItem, 1300, "Latency 300 ms", 11, false},
        {1, kMenuItem, 1400, "Latency 400 ms", 11, false},
        {1, kMenuItem, 1500, "Latency 500 ms", 11, false},
        {1, kMenuHeader, 0, "Display Value in Info Box", -1, false},
        {1, kMenuItem, 2001, "Display on Left Top", 3, false},
        {1, kMenuItem, 2002, "Display on Right Top", 4, false},
        {1, kMenuItem, 2003, "Display on Right Bottom", 5, true},
        {1, kMenuItem, 2004, "Display on Left Bottom", 6, false},
        {1, kMenuExit, 0, "Exit Menu", 12, false},
        {2, kMenuHeader, 0, "Predefined value(s)", -1, false},
        {2, kMenuItem, 600, "quarter", 16, false},
        {2, kMenuItem, 601, "top", 16, true},
    };
    EXPECT_EQ(expected, OpenKnobMenu(knob));
    EXPECT_TRUE(TakeNotifications(owner).empty()) << "looking at the menu changes nothing";

    // The other states of the first column's items.
    settings->rotaryMode = 7;
    settings->rotaryMove = 1;
    settings->infoFlags = 0x00000001u;
    SendControlCommand(knob, kCommandSetMaximum);
    TakeNotifications(owner);
    const std::vector<MenuRow> rows = OpenKnobMenu(knob);
    ASSERT_EQ(expected.size(), rows.size());
    EXPECT_TRUE(rows[3].checked) << "any mode above 1 is angular";
    EXPECT_EQ(10, rows[5].icon) << "knob moves on";
    EXPECT_EQ(9, rows[6].icon) << "value box off";
    EXPECT_TRUE(rows[9].checked) << "at the maximum";
    EXPECT_FALSE(rows[10].checked);
    EXPECT_TRUE(rows[22].checked) << "corner 1";
}

TEST_F(Knob, TheMenuOfADecibelKnobSpeaksDecibelsAndKeepsThreeDecimals) {
    // Gains are shown in decibels as 20 log10: 1.0 -> 0, 2.0 -> +6.0, 0.1 -> -20. Later, 0.5 ->
    // -6.021.
    HWND knob = Make(0, [](KnobRecord& r) {
        r.style = kKnobDecibels;
        r.value = Range(0.1f, 2.0f, 1.0f, 0.01f, 1);
    });
    const std::vector<MenuRow> rows = OpenKnobMenu(knob);
    ASSERT_GE(rows.size(), 12u);
    EXPECT_EQ("Current : 0.000 db", rows[8].text);
    EXPECT_EQ("Max :+6.0 db", rows[9].text);
    EXPECT_EQ("Default :0.000 db [DBCLK]", rows[10].text);
    EXPECT_EQ("Min : -20.0 db", rows[11].text);
    // The decimals stay 3 after the menu: the value tip shows them.
    Settings()->infoFlags = 0x80000003u;
    SendControlCommand(knob, kCommandSetValue, 0.5f);
    MouseInput(knob, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    char text[32];
    GetWindowTextA(ToolkitValueTipWindow(), text, sizeof(text));
    EXPECT_STREQ("-6.021", text);
    MouseInput(knob, WM_LBUTTONUP, 30, 30);
}

TEST_F(Knob, AChoiceInTheMenuComesBackAsItsCommand) {
    HWND knob = Make(kNotifyGestures, [](KnobRecord& r) {
        r.predefinedCount = 1;
        lstrcpyA(r.predefined[0].label, "quarter");
        r.predefined[0].value = 67.5f;
    });
    // The mode and latency choices change only settings. The maximum and the predefined value
    // arrive as gestures, and the current-value row does nothing, so exactly two gestures are
    // expected.
    OpenKnobMenu(knob, ChooseMenuItem(kKnobCommandUpAndDown));
    EXPECT_EQ(0, Settings()->rotaryMode);
    OpenKnobMenu(knob, ChooseMenuItem(kCommandSetMaximum));
    EXPECT_EQ(270.0f, GetControlValue(knob));
    OpenKnobMenu(knob, ChooseMenuItem(600));
    EXPECT_EQ(67.5f, GetControlValue(knob));
    OpenKnobMenu(knob, ChooseMenuItem(kCommandCurrentValueItem));
    OpenKnobMenu(knob, ChooseMenuItem(1400));
    EXPECT_EQ(400, Settings()->rotaryLatency);
    EXPECT_EQ(
        (std::vector<Notification>{
            {kBegin, 0}, {kKnobId, 270}, {kEnd, 0}, {kBegin, 0}, {kKnobId, 67.5f}, {kEnd, 0}}),
        TakeNotifications(owner));
    // No menu without editing rights to the section, none at all when disabled.
    DestroyWindow(knob);
    // Without value-editing rights the Value Editing section (ids 100 .. 104) disappears; a
    // disabled knob shows no menu at all.
    knob = Make(0, [](KnobRecord& r) { r.style = kKnobNoValueEditing; });
    for (const MenuRow& row : OpenKnobMenu(knob)) {
        EXPECT_NE("Value Editing", row.text);
        EXPECT_FALSE(row.id >= 100 && row.id <= 104) << row;
    }
    SendControlCommand(knob, kCommandDisable);
    EXPECT_TRUE(OpenKnobMenu(knob).empty());
}

// For the keyboard: the menu key and Shift+F10 open what a right click opens.
TEST_F(Knob, TheMenuKeyOpensTheContextMenu) {
    HWND knob = Make(kNotifyGestures);
    // Both presses open a menu, and each one moves the value from 10 to 270.
    EXPECT_EQ(2, MaximumChosenByEachMenuKey(knob, 10.0f));
    EXPECT_EQ(270.0f, GetControlValue(knob));
    EXPECT_EQ((std::vector<Notification>{
                  {kBegin, 0}, {kKnobId, 270}, {kEnd, 0}, {kBegin, 0}, {kKnobId, 270}, {kEnd, 0}}),
              TakeNotifications(owner));
    SendControlCommand(knob, kCommandDisable);
    EXPECT_FALSE(MenuKeyOpensAMenu(knob));
}

TEST_F(Knob, AKnobDestroyedWhileItsPopUpShowsTakesItAlong) {
    HWND knob = Make();
    // The knob is destroyed from inside the open menu, and the pop-up menu window must go with it.
    EXPECT_TRUE(OpenKnobMenu(knob, [&](HWND, MenuPopup*) { DestroyWindow(knob); }).size() > 0);
    EXPECT_FALSE(IsWindow(knob));
    EXPECT_EQ(nullptr, ToolkitPopupWindow(kPopupMenu));

    const HWND doomed = Make(0, [](KnobRecord& r) { r.style = kKnobDecibels | kKnobEntryNumber; });
    const int popupsAfter = PopupsAfterDestroyingUnderTypedEntry(doomed);
    EXPECT_FALSE(IsWindow(doomed));
    EXPECT_EQ(0, popupsAfter) << "no second entry for a knob that is gone";
    EXPECT_TRUE(TakeNotifications(owner).empty());
}

TEST_F(Knob, TypedEntryRunsEachSelectedKindInOrder) {
    HWND knob = Make(kNotifyGestures, [](KnobRecord& r) {
        r.style = kKnobDecibels | kKnobEntryNumber;
        r.value = Range(0.0f, 4.0f, 0.5f, 0.01f, 2, 0);
    });
    {
        // The default 0.5 with 2 decimals shows as -6.02 dB. Answering 0 dB gives gain 1, which
        // the number pop-up then shows as 1.00 before it is answered 2.
        TextPopupAnswers answers({"0", "2"});
        Click(knob, 30, 30, MK_CONTROL);
        EXPECT_EQ((std::vector<std::string>{"-6.02", "1.00"}), answers.Shown())
            << "decibels first, then the plain number";
    }
    EXPECT_EQ(2.0f, GetControlValue(knob));
    EXPECT_EQ((std::vector<Notification>{
                  {kBegin, 0}, {kKnobId, 1}, {kEnd, 0}, {kBegin, 0}, {kKnobId, 2}, {kEnd, 0}}),
              TakeNotifications(owner));
    {
        // Escape, an empty text and a value outside the range change nothing and say nothing.
        TextPopupAnswers answers({"\x1b", "", "+20", "9"});
        KeyInput(knob, WM_KEYDOWN, VK_INSERT);
        SendControlCommand(knob, kCommandTypedEntry);
        EXPECT_EQ(4u, answers.Shown().size());
    }
    EXPECT_EQ(2.0f, GetControlValue(knob));
    EXPECT_TRUE(TakeNotifications(owner).empty());
    {
        // Silence typed as shown is silence, not 0 dB.
        TextPopupAnswers answers({"- inf", "\x1b"});
        SendControlCommand(knob, kCommandTypedEntry);
    }
    EXPECT_EQ(0.0f, GetControlValue(knob));
}

TEST_F(Knob, TheValueEntryDialogEditsTheValueAndItsReciprocal) {
    HWND knob = Make(kNotifyGestures, [](KnobRecord& r) {
        r.style = kKnobEntryDialog | kKnobEntryReciprocal;
        r.value = Range(0.001f, 10.0f, 0.5f, 0.001f, 3);
    });
    {
        // The first dialog shows 0.5 and takes 0.25. The second shows 1 / 0.25 = 4 and takes 2,
        // which sets the value back to 1 / 2 = 0.5. That is two gestures, six notifications.
        ValueDialogAnswers answers({"0.25", "2"});
        Click(knob, 30, 30, MK_CONTROL);
        ASSERT_EQ(2u, answers.Shown().size());
        EXPECT_FLOAT_EQ(0.5f, answers.Shown()[0]) << "the value";
        EXPECT_FLOAT_EQ(4.0f, answers.Shown()[1]) << "then its reciprocal, after the first entry";
    }
    EXPECT_FLOAT_EQ(0.5f, GetControlValue(knob));
    const std::vector<Notification> seen = TakeNotifications(owner);
    ASSERT_EQ(6u, seen.size());
    EXPECT_EQ(kBegin, seen[0].code);
    EXPECT_FLOAT_EQ(0.25f, seen[1].value);
    EXPECT_FLOAT_EQ(0.5f, seen[4].value);
    {
        // Cancelled, and a value outside the range: nothing changes, nothing is said.
        ValueDialogAnswers answers({"", "0.01"});
        SendControlCommand(knob, kCommandTypedEntry);
        EXPECT_EQ(2u, answers.Shown().size());
    }
    EXPECT_FLOAT_EQ(0.5f, GetControlValue(knob));
    EXPECT_TRUE(TakeNotifications(owner).empty());
}

TEST_F(Knob, NoTypedEntryWhenDisabledOrNotEditable) {
    HWND knob = Make(0, [](KnobRecord& r) { r.style = kKnobEntryNumber | kKnobNoValueEditing; });
    // A single answers object spans both knobs, so any pop-up from either one would show up in
    // Shown.
    TextPopupAnswers answers({"1"});
    Click(knob, 30, 30, MK_CONTROL);
    MouseInput(knob, WM_MBUTTONDOWN, 30, 30, MK_MBUTTON);
    KeyInput(knob, WM_KEYDOWN, VK_INSERT);
    DestroyWindow(knob);
    knob = Make(0, [](KnobRecord& r) { r.style = kKnobEntryNumber; });
    SendControlCommand(knob, kCommandDisable);
    Click(knob, 30, 30, MK_CONTROL);
    SendControlCommand(knob, kCommandTypedEntry);
    EXPECT_TRUE(answers.Shown().empty());
    EXPECT_EQ(135.0f, GetControlValue(knob));
}

TEST_F(Knob, TheValueTipStandsAtItsCorner) {
    const int x = 150, y = 120;
    HWND knob = Make(0, {}, x, y);
    HWND tip = ToolkitValueTipWindow();
    // Offsets from the face's origin at (150, 120) in the owner: corner 1 is (70, 100) and corner
    // 3 is (214, 184). The value goes back to 135 after each round so every round starts from
    // "135.0".
    const struct {
        uint32_t corner;
        POINT expected;  // in the owner's client area
    } cases[] = {
        {1, {x - 80, y - 20}},
        {2, {x + kFaceSize, y - 20}},
        {3, {x + kFaceSize, y + kFaceSize}},
        {4, {x - 80, y + kFaceSize}},
    };
    for (const auto& c : cases) {
        Settings()->infoFlags = 0x80000000u | c.corner;
        MouseInput(knob, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
        ASSERT_TRUE(IsWindowVisible(tip));
        RECT frame;
        GetWindowRect(tip, &frame);
        POINT expected = c.expected;
        ClientToScreen(owner, &expected);
        EXPECT_EQ(expected.x, frame.left) << c.corner;
        EXPECT_EQ(expected.y, frame.top) << c.corner;
        char text[32];
        GetWindowTextA(tip, text, sizeof(text));
        EXPECT_STREQ("135.0", text);
        // Four pixels down in mode 1 gives 135 + 4.
        MouseInput(knob, WM_MOUSEMOVE, 30, 34, MK_LBUTTON);
        GetWindowTextA(tip, text, sizeof(text));
        EXPECT_STREQ("139.0", text) << "refreshed during the drag";
        MouseInput(knob, WM_LBUTTONUP, 30, 34);
        SendControlCommand(knob, kCommandSetValue, 135.0f);
    }
    DestroyWindow(knob);
    // This default of 0 is gain 0, so the tip reads "- inf".
    knob = Make(0, [](KnobRecord& r) {
        r.style = kKnobDecibels;
        r.value = Range(0.0f, 2.0f, 0.0f, 0.01f, 1, 0);
    });
    MouseInput(knob, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    char text[32];
    GetWindowTextA(tip, text, sizeof(text));
    EXPECT_STREQ("- inf", text);
    MouseInput(knob, WM_LBUTTONUP, 30, 30);
}

TEST_F(Knob, KnobMovesPaintTheSectorTravelledSinceCreation) {
    Settings()->rotaryMove = 1;
    HWND knob = Make();
    const COLORREF raised = ToolkitColor(kPaletteBrightRed), lowered = ToolkitColor(kPaletteGreen);
    // Radius 12 lies inside the face. (The pointer test samples 16.)
    const POINT right = AtAngle(0, 12), left = AtAngle(180, 12), top = AtAngle(100, 12);
    EXPECT_EQ(kFaceColor, PixelAt(knob, right.x, right.y)) << "no move yet: no sector";
    // A move too small to see draws no sector, and never the whole disc.
    for (float tiny : {135.01f, 135.05f, 134.95f, 135.3f}) {
        SendControlCommand(knob, kCommandSetValue, tiny);
        EXPECT_EQ(kFaceColor, PixelAt(knob, right.x, right.y)) << tiny;
        EXPECT_EQ(kFaceColor, PixelAt(knob, left.x, left.y)) << tiny;
    }
    // The sector runs clockwise from the reference at 90 to 315, so it covers 0 degrees but not
    // 100 degrees, which lies counterclockwise of the reference.
    SendControlCommand(knob, kCommandSetValue, 270.0f);  // from the top clockwise to 315
    EXPECT_EQ(raised, PixelAt(knob, right.x, right.y));
    EXPECT_EQ(kFaceColor, PixelAt(knob, left.x, left.y));
    EXPECT_EQ(kFaceColor, PixelAt(knob, top.x, top.y)) << "the sector starts at the reference";
    // This sector runs counterclockwise from 90 to 225 and covers 180. 270 lies in the dead zone
    // and stays bare.
    SendControlCommand(knob, kCommandSetValue, 0.0f);  // back through the top to 225
    EXPECT_EQ(lowered, PixelAt(knob, left.x, left.y));
    EXPECT_EQ(kFaceColor, PixelAt(knob, right.x, right.y));
    const POINT bottom = AtAngle(270, 12);
    EXPECT_EQ(kFaceColor, PixelAt(knob, bottom.x, bottom.y)) << "never through the dead zone";
    EXPECT_TRUE(PointerAt(knob, 225)) << "the pointer is drawn over the sector";
    SendControlCommand(knob, kKnobCommandToggleMoves);
    EXPECT_EQ(kFaceColor, PixelAt(knob, left.x, left.y));
}

TEST_F(Knob, TheMarginMovesTheWindowOutwardAroundTheFace) {
    const int margin = 6;
    // The face sits at (50, 40), so the window starts at (44, 34) and is 64 + 12 = 76 wide.
    HWND knob = Make(
        0, [&](KnobRecord& r) { r.margin = margin; }, 50, 40);
    RECT frame;
    GetWindowRect(knob, &frame);
    MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&frame), 2);
    EXPECT_EQ(50 - margin, frame.left);
    EXPECT_EQ(40 - margin, frame.top);
    EXPECT_EQ(kFaceSize + 2 * margin, frame.right - frame.left);
    EXPECT_TRUE(PointerAt(knob, 90, margin));
    // Positions given to SetWindowPos are also treated as face positions: 100 becomes a window at
    // 94.
    SetWindowPos(knob, nullptr, 100, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    GetWindowRect(knob, &frame);
    MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&frame), 2);
    EXPECT_EQ(100 - margin, frame.left);
    EXPECT_EQ(90 - margin, frame.top);
    // The value tip sits at the face, not at the window.
    Settings()->infoFlags = 0x80000003u;
    MouseInput(knob, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    RECT tip;
    GetWindowRect(ToolkitValueTipWindow(), &tip);
    // Corner 3 is the face's bottom-right corner in the owner, (164, 154).
    POINT expected = {100 + kFaceSize, 90 + kFaceSize};
    ClientToScreen(owner, &expected);
    EXPECT_EQ(expected.x, tip.left);
    EXPECT_EQ(expected.y, tip.top);
    MouseInput(knob, WM_LBUTTONUP, 30, 30);
}

TEST_F(Knob, FacesRoundSquarePressedAndFocused) {
    const COLORREF background = PixelAt(owner, 5, 5);
    HBITMAP pressed = DiscBitmap(kFaceSize, RGB(0, 0, 200));
    HWND round = Make(0, [&](KnobRecord& r) { r.pressed = pressed; });
    EXPECT_EQ(background, PixelAt(round, 1, 1)) << "outside the disc the owner shows through";
    EXPECT_EQ(kFaceColor, PixelAt(round, 10, 32));
    MouseInput(round, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    EXPECT_EQ(RGB(0, 0, 200), PixelAt(round, 10, 32)) << "the pressed face while dragging";
    // The focus dot is at (32, 48), on the face's vertical axis three quarters of the way down.
    EXPECT_NE(kFaceColor, PixelAt(round, kCentre, kFaceSize * 3 / 4)) << "focus dot";
    MouseInput(round, WM_LBUTTONUP, 30, 30);
    EXPECT_EQ(kFaceColor, PixelAt(round, 10, 32));

    HBITMAP squareFace = SolidBitmap(kFaceSize, kFaceSize, kFaceColor);
    HWND square = Make(
        0,
        [&](KnobRecord& r) {
            r.faceStyle = 0;
            r.face = squareFace;
        },
        120, 20);
    EXPECT_EQ(kFaceColor, PixelAt(square, 1, 1));
    SetFocus(square);
    // Focusing the square knob moves the focus mark away from the round one.
    EXPECT_EQ(ToolkitColor(kPaletteBrightRed), PixelAt(square, 1, 1)) << "corner mark";
    EXPECT_EQ(kFaceColor, PixelAt(round, kCentre, kFaceSize * 3 / 4))
        << "the dot left with the focus";
    DestroyWindow(square);
    DeleteObject(squareFace);
    DeleteObject(pressed);
}

TEST_F(Knob, AFaceCutFromTheOwnersBackgroundFollowsThePosition) {
    // A background whose every pixel tells where it is.
    const int size = 200;
    BITMAPINFO info = {};
    // A negative height makes the section top-down with 32-bit pixels. In memory, x << 16 | y << 8
    // puts x in red and y in green.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP background = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            pixels[y * size + x] = static_cast<uint32_t>(x << 16 | y << 8);  // red = x, green = y
        }
    }
    const int margin = 3;
    HWND knob = Make(
        0,
        [&](KnobRecord& r) {
            r.faceStyle = 0;
            r.style = kKnobFaceFromBackground;
            r.face = background;
            r.margin = margin;
        },
        40, 50);
    for (POINT at : {POINT{0, 0}, POINT{margin + 2, margin + 5}, POINT{60, 1}}) {
        // The face origin is (40, 50) and the margin is 3, so client (0, 0) shows background pixel
        // (37, 47), and (60, 1) shows (97, 48).
        EXPECT_EQ(RGB(40 - margin + at.x, 50 - margin + at.y, 0), PixelAt(knob, at.x, at.y))
            << at.x << ", " << at.y;
    }
    DestroyWindow(knob);
    DeleteObject(background);
}

TEST_F(Knob, ADisabledKnobShowsItsPictureAndIgnoresInput) {
    HWND knob = Make(kEveryStepAndGestures);
    SendControlCommand(knob, kCommandDisable);
    EXPECT_EQ(ToolkitColor(kPaletteWhite), PixelAt(knob, kCentre, kCentre)) << "the cross";
    EXPECT_FALSE(PointerAt(knob, 90));
    Drag(knob, {30, 30}, {30, 50});
    Wheel(knob, 2);
    MouseInput(knob, WM_RBUTTONDOWN, 30, 30, MK_RBUTTON);
    EXPECT_EQ(135.0f, GetControlValue(knob));
    EXPECT_TRUE(TakeNotifications(owner).empty());
    SendControlCommand(knob, kCommandEnable);
    EXPECT_TRUE(PointerAt(knob, 90));
    DestroyWindow(knob);

    HBITMAP greyed = DiscBitmap(kFaceSize, RGB(90, 90, 90));
    knob = Make(0, [&](KnobRecord& r) { r.disabled = greyed; });
    SendControlCommand(knob, kCommandDisable);
    EXPECT_EQ(RGB(90, 90, 90), PixelAt(knob, kCentre, kCentre - 16));
    DestroyWindow(knob);
    DeleteObject(greyed);
}

TEST_F(Knob, AThousandKnobsLeaveNothingBehind) {
    const auto cycle = [&] {
        KnobRecord record = PlainKnobRecord(owner, 0, face);
        record.margin = 2;
        HWND knob = CreateKnob(record);
        UpdateWindow(knob);
        MouseInput(knob, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
        MouseInput(knob, WM_MOUSEMOVE, 30, 40, MK_LBUTTON);
        MouseInput(knob, WM_LBUTTONUP, 30, 40);
        DestroyWindow(knob);
        TakeNotifications(owner);
    };
    // Knob moves are turned on so sector painting also runs during each drag. One cycle runs
    // before measuring, so whatever the first knob creates already exists when counting starts.
    Settings()->rotaryMove = 1;
    cycle();
    HBITMAP mask = ToolkitDiscMask(kFaceSize);
    const LeakFigures figures = MeasureLeaks("knob create, drag and destroy", 1000, cycle);
    EXPECT_EQ(figures.gdiBefore, figures.gdiAfter);
    EXPECT_LT(figures.heapGrowth, 4096);
    EXPECT_LT(figures.privateGrowth, 64 * 1024);
    // The same handle both before and after 1000 knobs, and still a live GDI object.
    EXPECT_EQ(mask, ToolkitDiscMask(kFaceSize)) << "one shared mask per diameter";
    EXPECT_NE(0u, GetObjectType(mask));
}

}  // namespace
