// The precision adjust panel driven as a user drives it: opened from a knob,
// dragged in its columns, following the control touched last, closed with
// the knob; and its resources given back.
#include "tests/controls/knob_support.h"
#include "tests/controls/leak_check.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/adjust_panel.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/toolkit.h"
#include "toolkit/value_mapping.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Codes the owner receives when a gesture on the knob begins and ends; the value itself arrives
// under kKnobId between them.
constexpr uint16_t kBegin = kKnobId | kGestureBegins;
constexpr uint16_t kEnd = kKnobId | kGestureEnds;

class AdjustPanel : public KnobTestBase {
protected:
    // Closes a panel still open so none outlives its test, before the base class's teardown runs.
    void TearDown() override {
        if (AdjustPanelWindow() != nullptr) {
            SendMessageA(AdjustPanelWindow(), WM_CLOSE, 0, 0);
        }
        KnobTestBase::TearDown();
    }
    // Builds a knob that reports gestures to owner; x places it, so two knobs can sit apart, as at
    // 20 and 120 in FollowsTheControlTouchedLast.
    HWND Make(float minimum, float maximum, float value, int x = 20, uint32_t style = 0,
              uint16_t id = kKnobId) {
        KnobRecord record = PlainKnobRecord(owner, kNotifyGestures, face);
        record.id = id;
        record.style = style;
        record.value = Range(minimum, maximum, value, 1.0f, 3);
        HWND knob = CreateKnob(record, x, 20);
        EXPECT_NE(nullptr, knob);
        return knob;
    }
    // A shift-click at 30,30 opens the panel; the notifications the click caused are dropped so
    // later checks see only what follows.
    HWND Open(HWND knob) {
        Click(knob, 30, 30, MK_SHIFT);
        HWND panel = AdjustPanelWindow();
        EXPECT_NE(nullptr, panel);
        TakeNotifications(owner);
        return panel;
    }
    // A drag of one row in the column (1 to 3), down when rows > 0.
    void DragInColumn(HWND panel, int column, int rows) {
        RECT client;
        GetClientRect(panel, &client);
        // x is the column's centre: a sixth of the width plus a third per column, so with a width
        // of 300 column 2 falls at 50 + 100 = 150.
        const int x = client.right / 6 + (column - 1) * client.right / 3;
        // y 100 lies below the band at the top, where a press would move the window instead.
        const int y = 100;
        // Press, move and release make one gesture, giving a begin, a value and an end
        // notification.
        MouseInput(panel, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        MouseInput(panel, WM_MOUSEMOVE, x, y + rows, MK_LBUTTON);
        MouseInput(panel, WM_LBUTTONUP, x, y + rows);
    }
};

TEST_F(AdjustPanel, OpensWithShiftClickAtTheKnobsCentre) {
    HWND knob = Make(0.0f, 1.0f, 0.5f);
    HWND panel = Open(knob);
    char title[64];
    GetWindowTextA(panel, title, sizeof(title));
    EXPECT_STREQ("Precision Tri Slider", title);
    EXPECT_EQ(knob, AdjustPanelControl());
    EXPECT_EQ(owner, GetWindow(panel, GW_OWNER));
    RECT frame;
    GetWindowRect(panel, &frame);
    // The panel's top-left corner is expected at knob point (kCentre - 2, kCentre - 2) in screen
    // coordinates.
    POINT centre = {kCentre - 2, kCentre - 2};
    ClientToScreen(knob, &centre);
    EXPECT_EQ(centre.x, frame.left);
    EXPECT_EQ(centre.y, frame.top);
    EXPECT_EQ(0.5f, GetControlValue(knob)) << "opening changes nothing";
}

TEST_F(AdjustPanel, TheValueStandsStillWhileTheGraduationsScroll) {
    HWND knob = Make(0.0f, 1.0f, 0.5f);
    HWND panel = Open(knob);
    RECT client;
    GetClientRect(panel, &client);
    // The scales start 20 pixels down; centre is half of the height left after 40 pixels, measured
    // from that top.
    const int scaleTop = 20, centre = (client.bottom - 40) / 2;
    const int columnWidth = client.right / 3 - 1;
    // The column's part of the scales, as painted.
    const auto strip = [&](int column) {
        // Painting is forced and finished first, so the copy shows the graduations for the current
        // value.
        RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const int left = column * (client.right / 3) + 2, width = columnWidth - 4;
        const int top = scaleTop + 2, height = centre - 14;  // above the value's box
        HDC dc = GetDC(panel);
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP copy = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ previous = SelectObject(memory, copy);
        BitBlt(memory, 0, 0, width, height, dc, left, top, SRCCOPY);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels.push_back(GetPixel(memory, x, y));
            }
        }
        // The bitmap is deselected before it is deleted and the DCs freed after, so each capture
        // leaves no GDI object behind.
        SelectObject(memory, previous);
        DeleteObject(copy);
        DeleteDC(memory);
        ReleaseDC(panel, dc);
        return pixels;
    };
    const auto box = [&](int column) {
        // A point near the column's right edge on the scales' centre line, inside the box that
        // shows the value.
        return PixelAt(panel, column * (client.right / 3) + columnWidth - 6, scaleTop + centre);
    };
    std::vector<COLORREF> before[3];
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(ToolkitColor(kPaletteGrey180), box(column))
            << "the value's box, column " << column;
        before[column] = strip(column);
    }
    // Seven rows in the coarse column change the value, and every column's graduations follow it
    // while the boxes stay still.
    DragInColumn(panel, 1, 7);
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(ToolkitColor(kPaletteGrey180), box(column)) << column;
        EXPECT_TRUE(before[column] != strip(column)) << "the graduations moved, column " << column;
    }
}

TEST_F(AdjustPanel, AboveTheScalesADragMovesTheWindow) {
    HWND knob = Make(0.0f, 1.0f, 0.5f);
    HWND panel = Open(knob);
    RECT before, after;
    GetWindowRect(panel, &before);
    // y 5 is above the scales, the band that drags the window; a move of 30 by 20 must move the
    // frame by the same.
    MouseInput(panel, WM_LBUTTONDOWN, 100, 5, MK_LBUTTON);
    MouseInput(panel, WM_MOUSEMOVE, 130, 25, MK_LBUTTON);
    MouseInput(panel, WM_LBUTTONUP, 130, 25);
    GetWindowRect(panel, &after);
    EXPECT_EQ(before.left + 30, after.left);
    EXPECT_EQ(before.top + 20, after.top);
    EXPECT_EQ(0.5f, GetControlValue(knob));
    EXPECT_TRUE(TakeNotifications(owner).empty());
}

TEST_F(AdjustPanel, EachColumnMovesByItsResolutionPerPixel) {
    const struct {
        float minimum;
        float maximum;
        float start;
        float perRow[3];
    } ranges[] = {
        {0.0f, 1.0f, 0.5f, {0.001f, 0.00001f, 1e-7f}},
        {20.0f, 20000.0f, 1000.0f, {100.0f, 1.0f, 0.01f}},
    };
    // Each column moves a hundredth as far per row as the one before it: 0.001, 0.00001 and 1e-7
    // on 0..1, and 100, 1 and 0.01 on 20..20000.
    for (const auto& r : ranges) {
        HWND knob = Make(r.minimum, r.maximum, r.start);
        HWND panel = Open(knob);
        float expected = r.start;
        for (int column = 1; column <= 3; ++column) {
            DragInColumn(panel, column, 1);
            expected += r.perRow[column - 1];
            EXPECT_NEAR(expected, GetControlValue(knob), expected * 1e-6f)
                << r.maximum << " column " << column;
            // expected is reset to the reported value so rounding doesn't pile up from one column
            // to the next.
            expected = GetControlValue(knob);
            const std::vector<Notification> seen = TakeNotifications(owner);
            ASSERT_EQ(3u, seen.size());
            EXPECT_EQ(kBegin, seen[0].code);
            EXPECT_EQ((Notification{kKnobId, expected}), seen[1]);
            EXPECT_EQ(kEnd, seen[2].code);
        }
        DestroyWindow(knob);
        EXPECT_EQ(nullptr, AdjustPanelWindow()) << "the knob takes its panel with it";
    }
}

TEST_F(AdjustPanel, ClampsToTheRangeAndWorksInDecibels) {
    HWND knob = Make(20.0f, 20000.0f, 19950.0f);
    HWND panel = Open(knob);
    // From 19950, three rows of 100 would reach 20250, past the maximum, so the value stops at
    // 20000.
    DragInColumn(panel, 1, 3);
    EXPECT_EQ(20000.0f, GetControlValue(knob));
    DestroyWindow(knob);

    knob = Make(0.1f, 2.0f, 1.0f, 20, 0x400000);  // -20 .. +6 dB: c = 2, 0.1 dB per row
    panel = Open(knob);
    // Ten rows of 0.1 dB take 1.0, which is 0 dB, to +1 dB, 10^(1/20) = 1.122 in linear terms.
    DragInColumn(panel, 1, 10);
    EXPECT_NEAR(1.122f, GetControlValue(knob), 0.001f) << "+1 dB";
    DestroyWindow(knob);

    // A range from silence: its lower end counts as -500 dB, not as minus infinity.
    knob = Make(0.0f, 2.0f, 0.0f, 20, 0x400000);
    panel = Open(knob);
    DragInColumn(panel, 1, 3);  // c = 3: 1 dB per row, from -500 dB
    EXPECT_NEAR(LinearOfDecibels(-497.0f), GetControlValue(knob), 1e-25f);
    // A value set from outside is where the next drag starts: two rows up from 0 dB give -2 dB,
    // about 0.794.
    SendControlCommand(knob, kCommandSetValue, 1.0f);
    DragInColumn(panel, 1, -2);
    EXPECT_NEAR(LinearOfDecibels(-2.0f), GetControlValue(knob), 1e-4f);
}

TEST_F(AdjustPanel, InverseModeTurnsTheDragDirection) {
    const struct {
        int32_t inverse;
        int rows;
        float expected;
    } cases[] = {
        {0, 2, 0.502f},  // down raises: the graduations go with the mouse
        {0, -2, 0.498f},
        {1, 2, 0.498f},  // inverted: down lowers
        {1, -2, 0.502f},
    };
    for (const auto& c : cases) {
        // The mode lives in the toolkit's settings record, not in the knob, and is set before the
        // knob and panel are made.
        ToolkitSettingsRecord()->params.aInputMode = c.inverse;
        HWND knob = Make(0.0f, 1.0f, 0.5f);
        // Two rows in the coarse column change the value by 0.002, up or down.
        DragInColumn(Open(knob), 1, c.rows);
        EXPECT_NEAR(c.expected, GetControlValue(knob), 1e-6) << c.inverse << " " << c.rows;
        DestroyWindow(knob);
    }
}

TEST_F(AdjustPanel, ItsSwitchShowsAndTurnsTheInverseMode) {
    int32_t* inverse = &ToolkitSettingsRecord()->params.aInputMode;
    *inverse = 1;
    HWND knob = Make(0.0f, 1.0f, 0.5f);
    HWND panel = Open(knob);
    HWND toggle = GetDlgItem(panel, kAdjustPanelSwitchId);
    ASSERT_NE(nullptr, toggle);
    // The switch's value mirrors the mode.
    EXPECT_EQ(1.0f, GetControlValue(toggle)) << "on when the mode is";
    Click(toggle, 2, 2);
    // The toggle's effect arrives through queued messages, so they are pumped before the mode is
    // checked.
    PumpQueued();
    EXPECT_EQ(0, *inverse);
    // A press on the panel just above the switch goes to the switch.
    RECT client;
    GetClientRect(panel, &client);
    // 20 pixels from the right and 25 from the bottom lies just above the switch.
    Click(panel, client.right - 20, client.bottom - 25);
    PumpQueued();
    EXPECT_EQ(1, *inverse);
    EXPECT_EQ(1.0f, GetControlValue(toggle));
    EXPECT_EQ(0.5f, GetControlValue(knob));
    EXPECT_TRUE(TakeNotifications(owner).empty()) << "the switch is the panel's own business";
}

TEST_F(AdjustPanel, FollowsTheControlTouchedLast) {
    HWND first = Make(0.0f, 1.0f, 0.5f, 20);
    // The second knob sits at x 120 with id 8 and a range of 0..100, where one coarse row is 0.1.
    HWND second = Make(0.0f, 100.0f, 50.0f, 120, 0, 8);
    HWND panel = Open(first);
    Click(second, 30, 30, MK_SHIFT);
    EXPECT_EQ(panel, AdjustPanelWindow()) << "moved, not reopened";
    EXPECT_EQ(second, AdjustPanelControl());
    DragInColumn(panel, 1, 1);
    EXPECT_EQ(0.5f, GetControlValue(first));
    EXPECT_NEAR(50.1f, GetControlValue(second), 1e-4);
    // Touching the first one again (a plain drag) takes the panel back.
    MouseInput(first, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    MouseInput(first, WM_LBUTTONUP, 30, 30);
    EXPECT_EQ(first, AdjustPanelControl());
    // Command 4 on a control the panel does not follow leaves it alone.
    SendControlCommand(second, kCommandSetValue, 10.0f);
    EXPECT_EQ(first, AdjustPanelControl());
    DestroyWindow(second);
    EXPECT_EQ(panel, AdjustPanelWindow()) << "only its own control closes it";
    DestroyWindow(first);
    EXPECT_EQ(nullptr, AdjustPanelWindow());
}

TEST_F(AdjustPanel, EscapeClosesItAndAVanishedControlGetsNothing) {
    HWND knob = Make(0.0f, 1.0f, 0.5f);
    HWND panel = Open(knob);
    KeyInput(panel, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(IsWindow(panel));
    EXPECT_EQ(nullptr, AdjustPanelWindow());

    // A control that goes away without closing the panel (as a slider may).
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, owner, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ValueRecord value = Range(0.0f, 1.0f, 0.5f, 1.0f, 3);
    value.current = 0.5f;
    NotifyTarget target = OwnerTarget(owner, kNotifyGestures);
    // Built by hand for a plain STATIC window that is no knob, naming owner, that window, the
    // notification target and the value record; both locals outlive the drag below.
    AdjustPanelClient client = {owner, plain, 0, &target, 9, &value};
    OpenAdjustPanel(&client, 100, 100);
    panel = AdjustPanelWindow();
    ASSERT_NE(nullptr, panel);
    // The window goes while the panel stays open; the drag afterwards must notify no one.
    DestroyWindow(plain);
    TakeNotifications(owner);
    DragInColumn(panel, 1, 5);
    EXPECT_TRUE(TakeNotifications(owner).empty()) << "nothing on behalf of a control that is gone";
}

// The panel keeps the keyboard: Page Up and Down move by the coarse column's
// step, Up and Down by the medium one's, Right and Left by the fine one's,
// each press a gesture of its own; the inverse mode does not turn keys.
TEST_F(AdjustPanel, TheKeysMoveTheValueByEachColumnsStep) {
    HWND knob = Make(0.0f, 1.0f, 0.5f);
    HWND panel = Open(knob);
    // The panel takes the focus on opening, so key presses reach it without a click.
    EXPECT_EQ(panel, GetFocus());
    // Inverse mode is on to show that keys ignore it: Page Up still raises by 0.001.
    ToolkitSettingsRecord()->params.aInputMode = 1;
    const struct {
        WPARAM key;
        float step;
    } presses[] = {
        {VK_PRIOR, 0.001f}, {VK_UP, 0.00001f},    {VK_RIGHT, 1e-7f},
        {VK_NEXT, -0.001f}, {VK_DOWN, -0.00001f}, {VK_LEFT, -1e-7f},
    };
    float expected = 0.5f;
    for (const auto& press : presses) {
        KeyInput(panel, WM_KEYDOWN, press.key);
        expected += press.step;
        EXPECT_NEAR(expected, GetControlValue(knob), 1e-7f) << "key " << press.key;
        expected = GetControlValue(knob);
        // Key gestures carry 0 as the value of their begin and end notifications.
        EXPECT_EQ((std::vector<Notification>{{kBegin, 0}, {kKnobId, expected}, {kEnd, 0}}),
                  TakeNotifications(owner))
            << "key " << press.key;
    }
}

TEST_F(AdjustPanel, AHundredOpeningsLeaveNothingBehind) {
    HWND knob = Make(0.0f, 1.0f, 0.5f);
    // Each cycle is one panel's whole life: opened, dragged three rows in the medium column,
    // closed.
    const auto cycle = [&] {
        HWND panel = Open(knob);
        DragInColumn(panel, 2, 3);
        SendMessageA(panel, WM_CLOSE, 0, 0);
        TakeNotifications(owner);
    };
    const LeakFigures figures = MeasureLeaks("adjust panel open, drag and close", 100, cycle);
    // GDI object counts must match exactly; heap and private memory may grow by under 4 KiB and 64
    // KiB across the 100 cycles.
    EXPECT_EQ(figures.gdiBefore, figures.gdiAfter);
    EXPECT_LT(figures.heapGrowth, 4096);
    EXPECT_LT(figures.privateGrowth, 64 * 1024);
    EXPECT_EQ(nullptr, AdjustPanelWindow());
}

}  // namespace
