// The slider as a user and an owner meet it: real windows, mouse, wheel and
// keys through the message loop, real timers, the owner's notifications in
// order, and the thumb's position read back from what the slider painted.
#include "tests/controls/knob_support.h"
#include "tests/controls/leak_check.h"
#include "tests/controls/menu_driver.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/adjust_panel.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/popup_menu_items.h"
#include "toolkit/controls/slider.h"
#include "toolkit/system.h"
#include "toolkit/text_popup.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// The gesture flags are OR'd into the slider's id, so the start and end of a drag arrive as
// notifications with their own ids.
constexpr uint16_t kSliderId = 9;
constexpr uint16_t kBegin = kSliderId | kGestureBegins;
constexpr uint16_t kEnd = kSliderId | kGestureEnds;
constexpr uint32_t kEveryStepAndGestures = kNotifyEveryStep | kNotifyGestures;
constexpr COLORREF kTrackColor = RGB(40, 40, 40);
constexpr uint16_t kThumbColor = kPaletteYellow;
// A 200-pixel track with 10-pixel end offsets and a 20-pixel thumb: over
// 0 .. 160 the thumb's leading edge moves one pixel per unit.
constexpr int kLength = 200;
// The track is 30 pixels deep across its length in either orientation.
constexpr int kAcross = 30;
constexpr int kThumbLength = 20;
constexpr int kEndOffset = 10;
// kLeft and kTop place the slider in the owner's client area; ThumbEdge works in the slider's own
// pixels.
constexpr int kLeft = 20;  // the slider in the owner's client area
constexpr int kTop = 20;

using Tweak = std::function<void(SliderRecord&)>;

// These are the toolkit's global settings. Tests change them, and SetUp and TearDown call
// ResetKnobSettings around each test.
ToolkitParams* Settings() {
    return &ToolkitSettingsRecord()->params;
}

std::vector<Notification> Gesture(float value) {
    return GestureNotifications(kSliderId, value);
}

// The client area as painted, one COLORREF per pixel, row by row.
std::vector<COLORREF> ClientPixels(HWND window, bool repaint = true) {
    // A repaint is forced first unless the caller wants what is on screen now, which is how a test
    // sees that nothing repainted.
    if (repaint) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right, height = client.bottom;
    BITMAPINFO info = {};
    // The negative height gives a top-down DIB, so pixel (x, y) sits at index y * width + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, copy);
    HDC dc = GetDC(window);
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    std::vector<COLORREF> pixels(static_cast<size_t>(width) * height);
    const auto* source = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t p = source[i];
        // A 32-bit BI_RGB pixel keeps blue in its low byte, so red is taken from bits 16-23 to
        // build the COLORREF.
        pixels[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(copy);
    return pixels;
}

class Slider : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKnobSettings();
        owner = CreateTestOwner();
        // These are the two track bitmaps, 200 by 30 for horizontal sliders and 30 by 200 for
        // vertical ones.
        across = SolidBitmap(kLength, kAcross, kTrackColor);
        down = SolidBitmap(kAcross, kLength, kTrackColor);
    }
    void TearDown() override {
        DestroyWindow(owner);
        DeleteObject(across);
        DeleteObject(down);
        ResetKnobSettings();
    }
    // Horizontal: the minimum at the left, the value rising to the right.
    // Vertical: the minimum at the bottom, the record's step direction clear.
    SliderRecord Record(bool horizontal, uint32_t notifyFlags) {
        SliderRecord r = {};
        r.owner = owner;
        r.x = kLeft;
        r.y = kTop;
        r.id = kSliderId;
        r.width = horizontal ? kLength : kAcross;
        r.height = horizontal ? kAcross : kLength;
        r.background = horizontal ? across : down;
        r.minimumEndOffset = kEndOffset;
        r.maximumEndOffset = kEndOffset;
        r.style = horizontal ? kSliderHorizontal : 0;
        // The entry point defaults to the middle of the slider's height.
        r.entryY = r.height / 2;
        r.target = OwnerTarget(owner, notifyFlags);
        // The value runs from 0 to 160 with 80 as the default. That puts the thumb's edge at 10 +
        // 80 = 90 across and at 170 - 80 = 90 down, one pixel per unit either way.
        r.value = Range(0.0f, 160.0f, 80.0f, 1.0f, 1, horizontal ? kValuePositiveStep : 0);
        r.marker = Range(0.0f, 160.0f, 0.0f, 1.0f, 0);
        r.thumbWidth = horizontal ? kThumbLength : kAcross;
        r.thumbHeight = horizontal ? kAcross : kThumbLength;
        r.thumbPen = kThumbColor;
        r.thumbBrush = kThumbColor;
        return r;
    }
    HWND Create(const SliderRecord& r) {
        HWND slider =
            CreateWindowExA(0, kSlideClassName, "", WS_CHILD | WS_VISIBLE, r.x, r.y, r.width,
                            r.height, r.owner, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(r.id)),
                            GetModuleHandleA(nullptr), const_cast<SliderRecord*>(&r));
        // The record is handed over as the creation parameter.
        EXPECT_NE(nullptr, slider);
        UpdateWindow(slider);
        // Anything the slider sent while it was created is drained, so each test starts with an
        // empty list.
        TakeNotifications(owner);
        return slider;
    }
    HWND Make(bool horizontal, uint32_t notifyFlags = 0, const Tweak& tweak = {}) {
        SliderRecord r = Record(horizontal, notifyFlags);
        if (tweak) {
            tweak(r);
        }
        return Create(r);
    }
    // Where the thumb's leading edge is painted along the track's middle; -1 when nowhere.
    static int ThumbEdge(HWND slider, bool horizontal) {
        const std::vector<COLORREF> pixels = ClientPixels(slider);
        for (int i = 0; i < kLength; ++i) {
            const size_t at = horizontal ? static_cast<size_t>(kAcross / 2) * kLength + i
                                         : static_cast<size_t>(i) * kAcross + kAcross / 2;
            if (pixels[at] == ToolkitColor(kThumbColor)) {
                return i;
            }
        }
        return -1;
    }

    HWND owner = nullptr;
    HBITMAP across = nullptr;
    HBITMAP down = nullptr;
};

TEST_F(Slider, AVerticalSliderRisesUpwardFromItsMinimumAtTheBottom) {
    HWND slider = Make(false);
    // Thumb at the bottom end for the minimum: 200 - 10 - 20 = 170, so value v stands at 170 - v.
    EXPECT_EQ(90, ThumbEdge(slider, false));
    // A press at y 100 and a drag to y 70 move the thumb up 30 pixels, so the value goes from 80
    // to 110 and the edge to 170 - 110 = 60. With no notify flags only the final value is
    // reported.
    MouseInput(slider, WM_LBUTTONDOWN, 15, 100, MK_LBUTTON);
    EXPECT_EQ(slider, GetCapture());
    MouseInput(slider, WM_MOUSEMOVE, 15, 70, MK_LBUTTON);
    MouseInput(slider, WM_LBUTTONUP, 15, 70);
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ((std::vector<Notification>{{kSliderId, 110}}), TakeNotifications(owner));
    EXPECT_EQ(60, ThumbEdge(slider, false));
    // Dragged past the top it stops at the maximum, where the maximum-end offset puts it.
    MouseInput(slider, WM_LBUTTONDOWN, 15, 70, MK_LBUTTON);
    MouseInput(slider, WM_MOUSEMOVE, 15, -300, MK_LBUTTON);
    MouseInput(slider, WM_LBUTTONUP, 15, -300);
    EXPECT_EQ(160.0f, GetControlValue(slider));
    EXPECT_EQ(kEndOffset, ThumbEdge(slider, false));
}

// Each notch moves five units. From 80, one notch gives 85, two notches back give 70,
// kValuePositiveStep turns one notch into 75, and three notches across give 95.
TEST_F(Slider, TheWheelStepsFiveScreenUnitsPerNotchInTheRecordsDirection) {
    const struct {
        bool horizontal;
        uint32_t valueFlags;
        int notches;
        float expected;
    } cases[] = {
        {false, 0, 1, 85.0f},  // vertical, direction clear: away from the user raises
        {false, 0, -2, 70.0f},
        {false, kValuePositiveStep, 1, 75.0f},
        {true, kValuePositiveStep, 1, 75.0f},
        {true, 0, 3, 95.0f},
    };
    for (const auto& c : cases) {
        HWND slider = Make(c.horizontal, 0, [&](SliderRecord& r) { r.value.flags = c.valueFlags; });
        Wheel(slider, c.notches, 5, 5);
        EXPECT_EQ(c.expected, GetControlValue(slider)) << c.horizontal << " " << c.notches;
        // The wheel gives the slider the focus.
        EXPECT_EQ(slider, GetFocus());
        // Even without every-step notifications the owner hears of it, once.
        EXPECT_EQ((std::vector<Notification>{{kSliderId, c.expected}}), TakeNotifications(owner));
        // The expected edge is 10 + value across and 170 - value down.
        EXPECT_EQ(static_cast<int>(c.horizontal ? 10 + c.expected : 170 - c.expected),
                  ThumbEdge(slider, c.horizontal));
        DestroyWindow(slider);
    }
}

TEST_F(Slider, WithoutCaptureLeavingEndsTheDragAndComingBackHeldStartsOne) {
    Settings()->mouseCapture = 0;
    HWND slider = Make(true, kEveryStepAndGestures);
    MouseInput(slider, WM_LBUTTONDOWN, 100, 15, MK_LBUTTON);
    MouseInput(slider, WM_MOUSEMOVE, 110, 15, MK_LBUTTON);
    // The press at 100 and the move to 110 gave 90. The move out at x 205 then ends the drag as a
    // release would, with the step value, the final value and the gesture end.
    MouseInput(slider, WM_MOUSEMOVE, kLength + 5, 15, MK_LBUTTON);  // out at the right
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ((std::vector<Notification>{{kBegin, 0}, {kSliderId, 90}, {kSliderId, 90}, {kEnd, 0}}),
              TakeNotifications(owner))
        << "a release at the edge; the move that left changed nothing";
    // The button still held, the mouse comes back in: a new drag from there.
    MouseInput(slider, WM_MOUSEMOVE, 190, 15, MK_LBUTTON);
    EXPECT_EQ(slider, GetCapture());
    MouseInput(slider, WM_MOUSEMOVE, 180, 15, MK_LBUTTON);
    MouseInput(slider, WM_LBUTTONUP, 180, 15);
    EXPECT_EQ((std::vector<Notification>{{kBegin, 0}, {kSliderId, 80}, {kSliderId, 80}, {kEnd, 0}}),
              TakeNotifications(owner));
    // Passing over without the button starts nothing.
    MouseInput(slider, WM_MOUSEMOVE, 100, 15);
    EXPECT_EQ(nullptr, GetCapture());

    // With the capture kept (the default) the drag goes on outside.
    Settings()->mouseCapture = 1;
    MouseInput(slider, WM_LBUTTONDOWN, 100, 15, MK_LBUTTON);
    // With capture, the move off the track to y 90 changes nothing along x. The move to x 150 then
    // adds 50 to 80, giving 130.
    MouseInput(slider, WM_MOUSEMOVE, 100, 90, MK_LBUTTON);
    MouseInput(slider, WM_MOUSEMOVE, 150, 90, MK_LBUTTON);
    EXPECT_EQ(slider, GetCapture());
    MouseInput(slider, WM_LBUTTONUP, 150, 90);
    EXPECT_EQ(
        (std::vector<Notification>{{kBegin, 0}, {kSliderId, 130}, {kSliderId, 130}, {kEnd, 0}}),
        TakeNotifications(owner));
}

TEST_F(Slider, SetToPositionPutsTheThumbsMiddleUnderTheMouse) {
    Settings()->setToPosition = 1;
    const struct {
        int thumbLength;
        int pressX;
        int edge;  // the press minus half the thumb, halves rounded down
        float value;
    } cases[] = {
        {20, 100, 90, 80.0f},
        {21, 100, 89, 79.0f},
        {20, 40, 30, 20.0f},
        {20, 3, 10, 0.0f},  // before the track's start: the minimum
    };
    for (const auto& c : cases) {
        HWND slider = Make(true, kEveryStepAndGestures, [&](SliderRecord& r) {
            r.thumbWidth = c.thumbLength;
            // The maximum shrinks with the thumb, which keeps one pixel per unit. The default of
            // 150 differs from every expected value.
            r.value.maximum = static_cast<float>(kLength - 2 * kEndOffset - c.thumbLength);
            r.value.defaultValue = 150.0f;
        });
        MouseInput(slider, WM_LBUTTONDOWN, c.pressX, 15, MK_LBUTTON);
        EXPECT_EQ(c.value, GetControlValue(slider)) << c.pressX;
        EXPECT_EQ(c.edge, ThumbEdge(slider, true)) << c.pressX;
        MouseInput(slider, WM_LBUTTONUP, c.pressX, 15);
        EXPECT_EQ(Gesture(c.value), TakeNotifications(owner));
        DestroyWindow(slider);
    }
    // A drag follows the mouse, vertically too.
    HWND slider = Make(false, kNotifyEveryStep);
    MouseInput(slider, WM_LBUTTONDOWN, 15, 50, MK_LBUTTON);
    MouseInput(slider, WM_MOUSEMOVE, 15, 150, MK_LBUTTON);
    EXPECT_EQ(30.0f, GetControlValue(slider)) << "the thumb's top at 150 - 10, that is 170 - 30";
    EXPECT_EQ(140, ThumbEdge(slider, false));
    MouseInput(slider, WM_LBUTTONUP, 15, 150);
    EXPECT_EQ((std::vector<Notification>{{kSliderId, 30}, {kSliderId, 30}}),
              TakeNotifications(owner));
}

TEST_F(Slider, KeysFollowTheTableAndALimitsOrder) {
    const struct {
        bool horizontal;
        float minimum;
        float maximum;
        WPARAM key;
        float expected;  // from 5
    } cases[] = {
        {true, 0, 10, VK_LEFT, 4},   {true, 0, 10, VK_RIGHT, 6}, {true, 0, 10, VK_UP, 10},
        {true, 0, 10, VK_DOWN, 0},   {true, 10, 0, VK_LEFT, 6},  {true, 10, 0, VK_RIGHT, 4},
        {true, 10, 0, VK_UP, 0},     {true, 10, 0, VK_DOWN, 10}, {false, 0, 10, VK_LEFT, 6},
        {false, 0, 10, VK_UP, 10},   {false, 0, 10, VK_DOWN, 0}, {false, 10, 0, VK_LEFT, 4},
        {false, 10, 0, VK_RIGHT, 6}, {false, 10, 0, VK_UP, 10},
    };
    for (const auto& c : cases) {
        HWND slider = Make(c.horizontal, 0, [&](SliderRecord& r) {
            r.value.minimum = c.minimum;
            r.value.maximum = c.maximum;
            r.value.defaultValue = 5.0f;
        });
        KeyInput(slider, WM_KEYDOWN, c.key);
        EXPECT_EQ(c.expected, GetControlValue(slider))
            << (c.horizontal ? "horizontal " : "vertical ") << c.minimum << ".." << c.maximum
            << " key " << c.key;
        EXPECT_EQ((std::vector<Notification>{{kSliderId, c.expected}}), TakeNotifications(owner));
        DestroyWindow(slider);
    }
    // 10 .. 0 across: the minimum (10) at the left, and Left moves the thumb towards it.
    HWND slider = Make(true, 0, [](SliderRecord& r) {
        r.value = Range(10.0f, 0.0f, 5.0f, 1.0f, 1, kValuePositiveStep);
    });
    // From 5 on 10..0, the value sits 5 units from the minimum at the left. 160 pixels over 10
    // units is 16 per unit, so the edge is 10 + 5 * 16 = 90, and Left's 6 moves it to 74.
    EXPECT_EQ(90, ThumbEdge(slider, true));
    KeyInput(slider, WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(74, ThumbEdge(slider, true)) << "16 pixels per unit";
    // Keys step while dragging; Tab and Escape go to the owner; a disabled slider ignores keys.
    MouseInput(slider, WM_LBUTTONDOWN, 80, 15, MK_LBUTTON);
    // This press does not move the value, since set-to-position is off. Left during the drag still
    // steps, taking 6 to 7.
    KeyInput(slider, WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(7.0f, GetControlValue(slider));
    MouseInput(slider, WM_LBUTTONUP, 80, 15);
    KeyInput(slider, WM_KEYDOWN, VK_TAB);
    KeyInput(slider, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ((std::vector<ForwardedKey>{{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_ESCAPE}}),
              TakeForwardedKeys(owner));
    // Once disabled, the slider ignores Left and the value stays 7.
    SendControlCommand(slider, kCommandDisable);
    KeyInput(slider, WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(7.0f, GetControlValue(slider));
}

TEST_F(Slider, Command4TakesValuesInsideTheSortedRangeOnly) {
    HWND slider = Make(true, kEveryStepAndGestures,
                       [](SliderRecord& r) { r.value = Range(10.0f, 0.0f, 5.0f, 1.0f, 1); });
    const struct {
        float value;
        float expected;
    } cases[] = {
        {2.0f, 2.0f},
        {10.0f, 10.0f},
        {0.0f, 0.0f},
        {10.5f, 0.0f},
        {-1.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 0.0f},
    };
    // On the sorted range 0..10, values inside it are taken as given, while 10.5, -1, NaN and
    // infinity all leave 0.
    for (const auto& c : cases) {
        SendControlCommand(slider, kCommandSetValue, c.value);
        EXPECT_EQ(c.expected, GetControlValue(slider)) << c.value;
    }
    EXPECT_EQ(10 + 160, ThumbEdge(slider, true)) << "0, the maximum, at the right";
    EXPECT_TRUE(TakeNotifications(owner).empty()) << "command 4 notifies nothing";
}

TEST_F(Slider, AFixedThumbChangesItsValueButNotItsPicture) {
    // A vertical fixed thumb shows its marker where the marker record's default says.
    HBITMAP marker = SolidBitmap(kAcross, 4, RGB(0, 200, 0));
    HWND slider = Make(false, kEveryStepAndGestures, [&](SliderRecord& r) {
        r.style = kSliderFixedThumb;
        r.markerBitmap = marker;
        // The marker is 4 pixels high at 170 - 40 = 130, so row 131 is inside it.
        r.marker.defaultValue = 40.0f;  // at 170 - 40 = 130
    });
    SetFocus(slider);
    const std::vector<COLORREF> before = ClientPixels(slider);
    EXPECT_EQ(RGB(0, 200, 0), before[131 * kAcross + 15]);
    EXPECT_EQ(90, ThumbEdge(slider, false));

    // A mark of our own on the screen: whatever repaints the slider wipes it.
    const auto markScreen = [&] {
        HDC dc = GetDC(slider);
        SetPixel(dc, 15, 190, RGB(255, 0, 255));
        ReleaseDC(slider, dc);
    };
    markScreen();
    // The drag from 100 to 80 raises 80 by 20 to 100. Up adds 10 to make 110 and the wheel notch
    // adds 5 to make 115. kCommandSetValue sets 3 with no notification, and Up then gives 13.
    MouseInput(slider, WM_LBUTTONDOWN, 15, 100, MK_LBUTTON);
    MouseInput(slider, WM_MOUSEMOVE, 15, 80, MK_LBUTTON);
    MouseInput(slider, WM_LBUTTONUP, 15, 80);
    KeyInput(slider, WM_KEYDOWN, VK_UP);
    Wheel(slider, 1, 5, 5);
    SendControlCommand(slider, kCommandSetValue, 3.0f);
    KeyInput(slider, WM_KEYDOWN, VK_UP);
    EXPECT_EQ(13.0f, GetControlValue(slider));
    // The magenta pixel survives only if none of those changes repainted the slider.
    EXPECT_EQ(RGB(255, 0, 255), ClientPixels(slider, false)[190 * kAcross + 15])
        << "nothing repainted the slider";
    EXPECT_EQ((std::vector<Notification>{{kBegin, 0},
                                         {kSliderId, 100},
                                         {kSliderId, 100},
                                         {kEnd, 0},
                                         {kSliderId, 110},
                                         {kSliderId, 115},
                                         {kSliderId, 13}}),
              TakeNotifications(owner));
    // A forced repaint must reproduce the first picture exactly, since neither the thumb nor the
    // marker moved.
    EXPECT_TRUE(ClientPixels(slider) == before)
        << "repainted, the thumb and the marker stand where they stood";
    DestroyWindow(slider);
    DeleteObject(marker);
}

TEST_F(Slider, PaintsTrackThumbAndFocusAsItsPicturesSay) {
    HBITMAP pressed = SolidBitmap(kLength, kAcross, RGB(0, 0, 160));
    HBITMAP thumb = SolidBitmap(kThumbLength, kAcross, RGB(200, 100, 0));
    HBITMAP disc = DiscBitmap(kAcross, RGB(200, 100, 0));
    HBITMAP greyed = SolidBitmap(kLength, kAcross, RGB(90, 90, 90));
    // A plain rectangle in the thumb pen and brush; the pressed track while dragging.
    HWND plain = Make(true, 0, [&](SliderRecord& r) { r.pressedBackground = pressed; });
    EXPECT_EQ(kTrackColor, PixelAt(plain, 50, 15));
    EXPECT_EQ(ToolkitColor(kThumbColor), PixelAt(plain, 100, 15));
    MouseInput(plain, WM_LBUTTONDOWN, 100, 15, MK_LBUTTON);
    // While dragging, the pressed track replaces the normal one, and the focused slider marks its
    // corner at (1, 1).
    EXPECT_EQ(RGB(0, 0, 160), PixelAt(plain, 50, 15));
    EXPECT_EQ(ToolkitColor(kPaletteBrightRed), PixelAt(plain, 1, 1)) << "the focus corner";
    MouseInput(plain, WM_LBUTTONUP, 100, 15);
    EXPECT_EQ(kTrackColor, PixelAt(plain, 50, 15));
    DestroyWindow(plain);
    // A bitmap thumb, and a round one through the disc mask, where the track shows around it.
    HWND square = Make(true, 0, [&](SliderRecord& r) { r.thumb = thumb; });
    // At value 80 the thumb starts at x 90, so (91, 1) lies on the square bitmap thumb.
    EXPECT_EQ(RGB(200, 100, 0), PixelAt(square, 91, 1));
    DestroyWindow(square);
    HWND round = Make(true, 0, [&](SliderRecord& r) {
        r.thumb = disc;
        r.thumbStyle = kSliderRoundThumb;
        r.thumbWidth = kAcross;
        // A 30-pixel thumb leaves 200 - 20 - 30 = 150 pixels of travel, so a maximum of 150 keeps
        // one pixel per unit and the disc's centre at 90 + 15.
        r.value.maximum = 150.0f;
    });
    EXPECT_EQ(RGB(200, 100, 0), PixelAt(round, 90 + kAcross / 2, 15));
    EXPECT_EQ(kTrackColor, PixelAt(round, 91, 1)) << "outside the disc";
    // Disabled: its own picture with the thumb, or the track with a cross.
    SendControlCommand(round, kCommandDisable);
    // Without a disabled picture, the slider draws a cross in palette white over its middle, while
    // the disc's colour still shows near its top.
    EXPECT_EQ(ToolkitColor(kPaletteWhite), PixelAt(round, kLength / 2, kAcross / 2))
        << "the cross over the thumb";
    EXPECT_EQ(RGB(200, 100, 0), PixelAt(round, 90 + kAcross / 2, 3));
    DestroyWindow(round);
    // With a disabled picture, that picture replaces the track, the plain thumb is still drawn,
    // and a press takes no capture.
    HWND disabled = Make(true, 0, [&](SliderRecord& r) { r.disabledBackground = greyed; });
    SendControlCommand(disabled, kCommandDisable);
    EXPECT_EQ(RGB(90, 90, 90), PixelAt(disabled, 15, 15));
    EXPECT_EQ(ToolkitColor(kThumbColor), PixelAt(disabled, 100, 15));
    MouseInput(disabled, WM_LBUTTONDOWN, 100, 15, MK_LBUTTON);
    EXPECT_EQ(nullptr, GetCapture()) << "no drag when disabled";
    DestroyWindow(disabled);
    for (HBITMAP bitmap : {pressed, thumb, disc, greyed}) {
        DeleteObject(bitmap);
    }
}

TEST_F(Slider, ItsMenuStartsWithItsOwnSettingsAndTogglesThem) {
    Settings()->infoFlags = 0x80000003u;
    HWND slider = Make(true);
    const std::vector<MenuRow> rows = OpenContextMenu(slider, 100, 15);
    ASSERT_GE(rows.size(), 6u);
    const std::vector<MenuRow> first(rows.begin(), rows.begin() + 6);
    EXPECT_EQ((std::vector<MenuRow>{
                  {0, kMenuHeader, 0, "Mouse Move Behavior", -1, false},
                  {0, kMenuItem, 10, "Mouse Captured", 20, true},
                  {0, kMenuItem, 12, "Direct mouse position", 21, false},
                  {0, kMenuHeader, 0, "Display Extra Info", -1, false},
                  {0, kMenuItem, 2000, "Enable Info Value Box", 10, false},
                  {0, kMenuHeader, 0, "Value Editing", -1, false},
              }),
              first);
    // The seventh row shows the current value, 80, formatted with sign and one decimal.
    EXPECT_EQ((MenuRow{0, kMenuItem, 50, "Current : +80.0", -1, false}), rows[6]);

    const struct {
        int32_t id;
        int32_t capture;
        int32_t setToPosition;
    } choices[] = {{10, 0, 0}, {12, 0, 1}, {10, 1, 1}, {12, 1, 0}};
    for (const auto& c : choices) {
        OpenContextMenu(slider, 100, 15, ChooseMenuItem(c.id));
        EXPECT_EQ(c.capture, Settings()->mouseCapture) << c.id;
        EXPECT_EQ(c.setToPosition, Settings()->setToPosition) << c.id;
    }
    // Anything but 1 toggles to 1; the knob's commands 11 and 20 mean nothing here.
    Settings()->mouseCapture = 7;
    // Any capture value other than 1 toggles to 1, so 7 becomes 1.
    SendControlCommand(slider, kSliderCommandToggleCapture);
    EXPECT_EQ(1, Settings()->mouseCapture);
    const int32_t mode = Settings()->rotaryMode, moves = Settings()->rotaryMove;
    SendControlCommand(slider, 11);
    SendControlCommand(slider, 20);
    EXPECT_EQ(mode, Settings()->rotaryMode);
    EXPECT_EQ(moves, Settings()->rotaryMove);

    // The panel's absence takes only the "Value Editing" section away; disabled, no menu.
    DestroyWindow(slider);
    // With kSliderNoPanel the "Value Editing" header is gone, and once the slider is disabled no
    // menu opens at all.
    slider = Make(true, 0, [](SliderRecord& r) { r.style |= kSliderNoPanel; });
    for (const MenuRow& row : OpenContextMenu(slider, 100, 15)) {
        EXPECT_NE("Value Editing", row.text);
    }
    SendControlCommand(slider, kCommandDisable);
    EXPECT_TRUE(OpenContextMenu(slider, 100, 15).empty());
    EXPECT_TRUE(TakeNotifications(owner).empty());
}

// For the keyboard: the menu key and Shift+F10 open what a right click opens.
TEST_F(Slider, TheMenuKeyOpensTheContextMenu) {
    HWND slider = Make(true, kNotifyGestures);
    // Each menu-key way in must choose the maximum. Each one yields a gesture at 160.
    EXPECT_EQ(2, MaximumChosenByEachMenuKey(slider, 10.0f));
    EXPECT_EQ(160.0f, GetControlValue(slider));
    EXPECT_EQ(
        (std::vector<Notification>{
            {kBegin, 0}, {kSliderId, 160}, {kEnd, 0}, {kBegin, 0}, {kSliderId, 160}, {kEnd, 0}}),
        TakeNotifications(owner));
    SendControlCommand(slider, kCommandDisable);
    EXPECT_FALSE(MenuKeyOpensAMenu(slider));
}

TEST_F(Slider, PredefinedValuesAndLimitsAreGestures) {
    HWND slider = Make(true, kNotifyGestures, [](SliderRecord& r) {
        r.predefinedCount = 1;
        lstrcpyA(r.predefined[0].label, "quarter");
        r.predefined[0].value = 40.0f;
    });
    // A double click sets the default, 80, and reports it even though the value is already 80.
    PostMessageA(slider, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 15));
    EXPECT_EQ(Gesture(80), TakeNotifications(owner)) << "already the default: said anyway";
    // Item 600 picks the first predefined value, 40, which puts the edge at 10 + 40 = 50.
    OpenContextMenu(slider, 100, 15, ChooseMenuItem(600));
    EXPECT_EQ(40.0f, GetControlValue(slider));
    EXPECT_EQ(50, ThumbEdge(slider, true));
    SendControlCommand(slider, kCommandSetMaximum);
    PostMessageA(slider, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 15));
    // The expected gestures are the predefined 40, then the maximum 160 from the command, then the
    // default 80 from the double click.
    std::vector<Notification> expected = Gesture(40);
    for (float value : {160.0f, 80.0f}) {
        const std::vector<Notification> more = Gesture(value);
        expected.insert(expected.end(), more.begin(), more.end());
    }
    EXPECT_EQ(expected, TakeNotifications(owner));
}

TEST_F(Slider, TypedEntryAndThePanelOpenAtTheEntryPoint) {
    HWND slider = Make(true, kNotifyGestures, [](SliderRecord& r) {
        r.style |= kSliderEntryNumber | kSliderNoPanel;
        r.crossOffset = 4;
        r.entryY = 12;
    });
    {
        // Typed entry stays without the panel, and goes while disabled.
        TextPopupAnswers answers({"33", "\x1b", "44"});
        Click(slider, 100, 15, MK_CONTROL);
        KeyInput(slider, WM_KEYDOWN, VK_INSERT);
        SendControlCommand(slider, kCommandDisable);
        Click(slider, 100, 15, MK_CONTROL);
        MouseInput(slider, WM_MBUTTONDOWN, 100, 15, MK_MBUTTON);
        SendControlCommand(slider, kCommandTypedEntry);
        SendControlCommand(slider, kCommandEnable);
        EXPECT_EQ((std::vector<std::string>{"80.0", "33.0"}), answers.Shown());
    }
    EXPECT_EQ(Gesture(33), TakeNotifications(owner));
    // The typed 33 puts the edge at 10 + 33 = 43.
    EXPECT_EQ(43, ThumbEdge(slider, true));
    Click(slider, 100, 15, MK_SHIFT);
    // With kSliderNoPanel, neither Shift-click nor the panel command opens a panel.
    SendControlCommand(slider, kCommandAdjustPanel);
    EXPECT_EQ(nullptr, AdjustPanelWindow());
    DestroyWindow(slider);

    slider = Make(true, 0, [](SliderRecord& r) {
        r.crossOffset = 4;
        r.entryY = 12;
    });
    Click(slider, 100, 15, MK_SHIFT);
    HWND panel = AdjustPanelWindow();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(slider, AdjustPanelControl());
    RECT frame;
    GetWindowRect(panel, &frame);
    // The panel's frame opens 2 pixels up and left of the entry point (crossOffset 4, entryY 12),
    // converted to screen coordinates.
    POINT entry = {4 - 2, 12 - 2};
    ClientToScreen(slider, &entry);
    EXPECT_EQ(entry.x, frame.left);
    EXPECT_EQ(entry.y, frame.top);
    // A change by key shows in the panel; the panel's own change moves the thumb.
    KeyInput(slider, WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(slider, AdjustPanelControl());
    // The panel's own change arrives as a set-value command, and 120 moves the edge to 10 + 120 =
    // 130.
    SendMessageA(slider, WM_COMMAND, kCommandSetValue, FloatParam(120.0f));
    EXPECT_EQ(130, ThumbEdge(slider, true));
    DestroyWindow(slider);
    // Destroying the slider must also take its panel away.
    EXPECT_EQ(nullptr, AdjustPanelWindow()) << "no panel speaking for a slider that is gone";
}

TEST_F(Slider, LatencyAndStepModeRunOnTheSlidersTimer) {
    Settings()->rotaryLatency = 200;
    HWND slider = Make(true);
    const DWORD pressed = GetTickCount();
    MouseInput(slider, WM_LBUTTONDOWN, 100, 15, MK_LBUTTON);
    int wiggle = 0;
    // The mouse keeps moving, with x alternating between 110 and 111 so that every move differs,
    // until the value leaves 80. The latency holds the value for about 200 ms, and 190 allows for
    // tick-count granularity.
    ASSERT_TRUE(PumpUntil(
        [&] {
            MouseInput(slider, WM_MOUSEMOVE, 110 + (++wiggle % 2), 15, MK_LBUTTON);
            return GetControlValue(slider) != 80.0f;
        },
        3000));
    EXPECT_GE(GetTickCount() - pressed, 190u);
    MouseInput(slider, WM_LBUTTONUP, 110, 15);
    TakeNotifications(owner);
    DestroyWindow(slider);

    // Step mode: the buttons step in screen units, so on a vertical slider
    // (direction clear) the left button raises; holding repeats.
    Settings()->rotaryLatency = 0;
    Settings()->vedoverorMode = 1;
    slider = Make(false, kNotifyGestures);
    MouseInput(slider, WM_LBUTTONDOWN, 15, 100, MK_LBUTTON);
    // In step mode the press raises the value by one at once, and holding the button repeats until
    // the value reaches at least 85.
    EXPECT_EQ(81.0f, GetControlValue(slider));
    ASSERT_TRUE(PumpUntil([&] { return GetControlValue(slider) >= 85.0f; }, 3000));
    // A capture taken by another window ends the repeat as a release does.
    SetCapture(owner);
    ReleaseCapture();
    const float stopped = GetControlValue(slider);
    Pump(300);
    EXPECT_EQ(stopped, GetControlValue(slider));
    EXPECT_EQ(Gesture(stopped), TakeNotifications(owner));
    MouseInput(slider, WM_RBUTTONDOWN, 15, 100, MK_RBUTTON);
    MouseInput(slider, WM_RBUTTONUP, 15, 100);
    // The right button steps by one the other way.
    EXPECT_EQ(stopped - 1, GetControlValue(slider));
}

TEST_F(Slider, ADragEndsWhenTheCaptureIsLost) {
    HWND slider = Make(true, kEveryStepAndGestures);
    for (const auto& interrupt : std::vector<std::function<void()>>{
             [&] { SendMessageA(slider, WM_CANCELMODE, 0, 0); }, [&] { SetCapture(owner); }}) {
        MouseInput(slider, WM_LBUTTONDOWN, 100, 15, MK_LBUTTON);
        MouseInput(slider, WM_MOUSEMOVE, 105, 15, MK_LBUTTON);
        interrupt();
        MouseInput(slider, WM_MOUSEMOVE, 150, 15, MK_LBUTTON);
        const float value = GetControlValue(slider);
        EXPECT_EQ((std::vector<Notification>{
                      {kBegin, 0}, {kSliderId, value}, {kSliderId, value}, {kEnd, 0}}),
                  TakeNotifications(owner));
        // This frees the capture the owner took, so the next round starts clean.
        ReleaseCapture();
    }
    // 80 + 5 + 5 = 90.
    EXPECT_EQ(90.0f, GetControlValue(slider)) << "two drags of 5, nothing after each end";
}

TEST_F(Slider, ASliderDestroyedWhileItsPopUpShowsTakesItAlong) {
    HWND slider = Make(true);
    EXPECT_FALSE(
        OpenContextMenu(slider, 100, 15, [&](HWND, MenuPopup*) { DestroyWindow(slider); }).empty());
    EXPECT_FALSE(IsWindow(slider));
    EXPECT_EQ(nullptr, ToolkitPopupWindow(kPopupMenu));

    const HWND doomed = Make(true, kNotifyGestures, [](SliderRecord& r) {
        r.style |= kSliderDecibels | kSliderEntryNumber;
    });
    const int popupsAfter = PopupsAfterDestroyingUnderTypedEntry(doomed);
    EXPECT_FALSE(IsWindow(doomed));
    EXPECT_EQ(0, popupsAfter) << "no second entry for a slider that is gone";
    EXPECT_TRUE(TakeNotifications(owner).empty());
}

TEST_F(Slider, AThousandSlidersLeaveNothingBehind) {
    HBITMAP disc = DiscBitmap(kAcross, RGB(200, 100, 0));
    const auto cycle = [&] {
        SliderRecord record = Record(true, kNotifyEveryStep);
        record.thumb = disc;
        record.thumbStyle = kSliderRoundThumb;
        record.thumbWidth = kAcross;
        record.value.maximum = 150.0f;
        HWND slider = Create(record);
        MouseInput(slider, WM_LBUTTONDOWN, 100, 15, MK_LBUTTON);
        MouseInput(slider, WM_MOUSEMOVE, 110, 15, MK_LBUTTON);
        MouseInput(slider, WM_LBUTTONUP, 110, 15);
        DestroyWindow(slider);
        TakeNotifications(owner);
    };
    // One cycle runs before the measurement, so that the shared disc mask already exists when it
    // is fetched for comparison.
    cycle();
    HBITMAP mask = ToolkitDiscMask(kAcross);
    // A thousand create, drag and destroy cycles, checked against the same GDI, heap and
    // private-memory limits as the menu.
    const LeakFigures figures = MeasureLeaks("slider create, drag and destroy", 1000, cycle);
    EXPECT_EQ(figures.gdiBefore, figures.gdiAfter);
    EXPECT_LT(figures.heapGrowth, 4096);
    EXPECT_LT(figures.privateGrowth, 64 * 1024);
    // The mask fetched after all the cycles must be the same handle, so no new mask was made per
    // slider.
    EXPECT_EQ(mask, ToolkitDiscMask(kAcross)) << "one shared mask per diameter";
    DeleteObject(disc);
}

}  // namespace
