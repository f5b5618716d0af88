// The 2D list: the owner draws each shown line and hears every event through
// its callback, whose calls are logged here in order; keys, clicks, scrolling,
// the clipboard keys and the context menu arrive through the message loop.
#include "tests/controls/keyboard_state.h"
#include "tests/controls/leak_check.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/list_2d.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLineHeight = 10;
constexpr int kWidth = 200;
constexpr uint16_t kId = 21;
// The command id the owner appends as "Copy"; it lies in the 100 to 999 range that the command
// test shows is passed back to the owner.
constexpr uint16_t kOwnerItem = 150;

// The owner: logs what it is told; draws the selection in colour 1, the last
// line in colour 8, rows past the end in black and other lines in colour 14.
struct ListOwner {
    HWND window;
    bool logDrawing;
    int menuResult;    // what code 8 answers
    bool addOwnItem;   // code 8 adds item kOwnerItem to the menu
    UINT menuStates[2];  // of items 1001 and 1002 when the menu opened
    // Set by CreateList so the callback can tell the last line, painted colour 8, from rows past
    // it, painted black.
    int lineCount;
};

// Turns one callback into the text the tests compare; codes without a case, such as the clipboard
// codes, print as "code N at line top pixel".
std::string Describe(int code, const List2DLineContext* c) {
    char text[128];
    switch (code) {
        case kList2DDrawLine:
            std::snprintf(text, sizeof(text), "draw %d top %d clip %d%s", c->line, c->top,
                          c->clipHeight, c->selected ? " selected" : "");
            break;
        case kList2DDrawn:
            return "drawn";
        case kList2DClicked:
            std::snprintf(text, sizeof(text), "click %d selection %d-%d flags 0x%x", c->line,
                          c->selectionFirst, c->selectionLast, static_cast<unsigned>(c->extra));
            break;
        case kList2DMenuOpens:
            return "menu";
        case kList2DMenuCommand:
            std::snprintf(text, sizeof(text), "command %u", static_cast<unsigned>(c->extra));
            break;
        case kList2DKey:
            std::snprintf(text, sizeof(text), "key 0x%x at %d top %d",
                          static_cast<unsigned>(c->extra), c->line, c->top);
            break;
        case kList2DCursorMoved:
            std::snprintf(text, sizeof(text), "cursor %d", c->line);
            break;
        default:
            std::snprintf(text, sizeof(text), "code %d at %d top %d", code, c->line, c->top);
            break;
    }
    return text;
}

// Paints first, then logs, and returns menuResult only to the menu-opens call; every other code
// gets 0.
int OwnerCallback(void* userData, int code, List2DLineContext* context) {
    auto* owner = static_cast<ListOwner*>(userData);
    if (code == kList2DDrawLine) {
        const uint16_t color = context->selected                   ? 1
                               : context->line > owner->lineCount  ? 0
                               : context->line == owner->lineCount ? 8
                                                                   : 14;
        // The band stops at context->right, the width without the scroll bar, and is clipHeight
        // tall, so a partly shown row is painted only as far as the list asks.
        RECT band = {0, context->top, context->right, context->top + context->clipHeight};
        FillRect(context->dc, &band, ToolkitBrush(color));
    }
    if (code == kList2DMenuOpens) {
        auto* menu = reinterpret_cast<HMENU>(context->extra);
        owner->menuStates[0] = GetMenuState(menu, kList2DFirstLine, MF_BYCOMMAND);
        owner->menuStates[1] = GetMenuState(menu, kList2DLastLine, MF_BYCOMMAND);
        // GetMenuState answers UINT(-1) for a missing item, so "Copy" is appended only once even
        // if the same menu opens again.
        if (owner->addOwnItem && GetMenuState(menu, kOwnerItem, MF_BYCOMMAND) == UINT(-1)) {
            AppendMenuA(menu, MF_STRING, kOwnerItem, "Copy");
        }
    }
    // Drawing calls are logged only on request, so most tests see events alone.
    if (owner->logDrawing || (code != kList2DDrawLine && code != kList2DDrawn)) {
        LogCallback(owner->window, Describe(code, context));
    }
    return code == kList2DMenuOpens ? owner->menuResult : 0;
}

class List2D : public ::testing::Test {
protected:
    void SetUp() override {
        owner = CreateTestOwner();
        // Each test starts with no drawing log, menuResult 0 and no owner item.
        listOwner = {owner, false, 0, false, {0, 0}, 0};
    }
    void TearDown() override { DestroyWindow(owner); }

    HWND CreateList(int lines, int height = 100, uint32_t style = 0) {
        // Set before creation, because the first paint in UpdateWindow already calls the callback.
        listOwner.lineCount = lines;
        List2DRecord record = {};
        record.owner = owner;
        record.width = kWidth;
        record.height = height;
        record.controlId = kId;
        record.style = style;
        record.lineCount = lines;
        record.lineHeight = kLineHeight;
        record.callback = OwnerCallback;
        record.userData = &listOwner;
        // The record travels as the creation parameter; later reads go through Record, which asks
        // ControlRecord.
        HWND list = CreateWindowExA(0, k2DListClassName, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                                    10, 10, kWidth, height, owner, reinterpret_cast<HMENU>(kId),
                                    GetModuleHandleA(nullptr), &record);
        UpdateWindow(list);
        // Drops the calls made while creating and painting, so each test's log starts empty.
        TakeCallbackLog(owner);
        return list;
    }
    static const List2DRecord& Record(HWND list) {
        return *static_cast<const List2DRecord*>(ControlRecord(list));
    }
    static std::vector<int> State(HWND list) {
        const List2DRecord& r = Record(list);
        return {r.selectionFirst, r.selectionLast, r.topLine};
    }
    void Scroll(HWND list, int code, int position = 0) {
        // Posted and pumped so the message comes through the queue as a scroll bar's would.
        PostMessageA(list, WM_VSCROLL, MAKEWPARAM(code, position), 0);
        PumpQueued();
    }

    HWND owner = nullptr;
    ListOwner listOwner;
};

TEST_F(List2D, StartsAtTheFirstLineWithTheScrollBarAndMenu) {
    HWND list = CreateList(100, 95);
    const List2DRecord& r = Record(list);
    // 95 pixels hold 9 whole 10-pixel rows; the tenth is only partly shown.
    EXPECT_EQ(9, r.visibleLines);
    EXPECT_EQ(kWidth - GetSystemMetrics(SM_CXVSCROLL), r.context.right);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), State(list));
    int low = -1, high = -1;
    GetScrollRange(list, SB_VERT, &low, &high);
    EXPECT_EQ(0, low);
    // The range is 0 to 1000 whatever the line count; positions are scaled into it, as the scroll
    // bar test traces.
    EXPECT_EQ(1000, high);
    char item[64] = {};
    GetMenuStringA(r.contextMenu, kList2DLastLine, item, sizeof(item), MF_BYCOMMAND);
    EXPECT_STREQ("Last line\t[End]", item);
    DestroyWindow(list);
}

TEST_F(List2D, PaintingAsksTheOwnerForEachShownRowAndThePartlyShownOne) {
    HWND list = CreateList(100, 95);
    listOwner.logDrawing = true;
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<std::string> expected = {"draw 1 top 0 clip 10 selected"};
    for (int line = 2; line <= 9; ++line) {
        expected.push_back("draw " + std::to_string(line) + " top " +
                           std::to_string((line - 1) * 10) + " clip 10");
    }
    // Row 10 starts at 90 in a 95-pixel list; its clip of 6 is one more than the 5 pixels left, as
    // row 101's clip of 1 at top 100 in a 100-pixel list also shows.
    expected.push_back("draw 10 top 90 clip 6");
    expected.push_back("drawn");
    EXPECT_EQ(expected, TakeCallbackLog(owner));
    // y 5 falls in row 1, the selected line, and y 15 in row 2, painted colour 14.
    EXPECT_EQ(ToolkitColor(1), PixelAt(list, 5, 5));
    EXPECT_EQ(ToolkitColor(14), PixelAt(list, 5, 15));
    DestroyWindow(list);
}

TEST_F(List2D, KeysMoveTheCursorAndKeepItShown) {
    HWND list = CreateList(100);
    const struct {
        WPARAM key;
        std::vector<int> state;  // selection first, last, top line
        std::vector<std::string> log;
    } steps[] = {
        {VK_DOWN, {2, 2, 1}, {"cursor 2"}},
        {VK_UP, {1, 1, 1}, {"cursor 1"}},
        {VK_UP, {1, 1, 1}, {}},
        {VK_NEXT, {10, 10, 1}, {"cursor 10"}},
        {VK_NEXT, {19, 19, 10}, {"cursor 19"}},
        {VK_PRIOR, {10, 10, 10}, {"cursor 10"}},
        {VK_END, {100, 100, 91}, {"cursor 100"}},
        {VK_DOWN, {100, 100, 91}, {}},
        {VK_HOME, {1, 1, 1}, {"cursor 1"}},
        {VK_RIGHT, {1, 1, 1}, {"key 0x27 at 1 top 0"}},
        {VK_F5, {1, 1, 1}, {"key 0x74 at 1 top 0"}},
        {VK_TAB, {1, 1, 1}, {}},
        {VK_ESCAPE, {1, 1, 1}, {}},
    };
    for (const auto& step : steps) {
        KeyInput(list, WM_KEYDOWN, step.key);
        EXPECT_EQ(step.state, State(list)) << "key 0x" << std::hex << step.key;
        EXPECT_EQ(step.log, TakeCallbackLog(owner)) << "key 0x" << std::hex << step.key;
    }
    // Tab and Escape, which made no callback, are expected among the keys forwarded to the owner.
    EXPECT_EQ((std::vector<ForwardedKey>{{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_ESCAPE}}),
              TakeForwardedKeys(owner));
    DestroyWindow(list);
}

TEST_F(List2D, TheLastLineEndsAtTheBottomAfterEndAndScrollBarBottom) {
    HWND list = CreateList(100);
    for (int way = 0; way < 2; ++way) {
        if (way == 0) {
            KeyInput(list, WM_KEYDOWN, VK_END);
        } else {
            KeyInput(list, WM_KEYDOWN, VK_HOME);
            Scroll(list, SB_BOTTOM);
        }
        EXPECT_EQ(91, Record(list).topLine) << (way == 0 ? "End" : "SB_BOTTOM");
        // Clears the cursor call of way 0 so the log holds only the repaint.
        TakeCallbackLog(owner);
        listOwner.logDrawing = true;
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const std::vector<std::string> log = TakeCallbackLog(owner);
        listOwner.logDrawing = false;
        ASSERT_EQ(12u, log.size());
        EXPECT_EQ(0u, log[9].find("draw 100 top 90 clip 10")) << log[9];
        EXPECT_EQ(0u, log[10].find("draw 101 top 100 clip 1")) << log[10];
        const COLORREF lastLine = way == 0 ? ToolkitColor(1) : ToolkitColor(8);
        EXPECT_EQ(lastLine, PixelAt(list, 5, 99));
    }
    DestroyWindow(list);
}

TEST_F(List2D, AOneLineListHasNowhereToGo) {
    HWND list = CreateList(1);
    listOwner.menuResult = 0;
    for (WPARAM key : {VK_HOME, VK_END, VK_DOWN, VK_NEXT}) {
        KeyInput(list, WM_KEYDOWN, key);
    }
    EXPECT_EQ((std::vector<int>{1, 1, 1}), State(list));
    EXPECT_TRUE(TakeCallbackLog(owner).empty());
    MouseInput(list, WM_RBUTTONDOWN, 5, 5);
    // The owner reads the first-line and last-line items while the menu opens; with one line both
    // are grayed since there is nowhere to go.
    EXPECT_TRUE(listOwner.menuStates[0] & MF_GRAYED);
    EXPECT_TRUE(listOwner.menuStates[1] & MF_GRAYED);
    DestroyWindow(list);

    list = CreateList(2);
    MouseInput(list, WM_RBUTTONDOWN, 5, 5);
    // With two lines the same items are enabled, though the cursor already sits on the first line.
    EXPECT_FALSE(listOwner.menuStates[0] & MF_GRAYED);
    EXPECT_FALSE(listOwner.menuStates[1] & MF_GRAYED);
    DestroyWindow(list);
}

TEST_F(List2D, ClicksSelectAndShiftMovesOrExtendsTheRange) {
    const struct {
        uint32_t style;
        std::vector<int> afterShiftBelow;  // selection first, last, top line
        std::vector<int> afterShiftAbove;
    } styles[] = {
        {kList2DShiftExtends, {5, 24, 21}, {3, 24, 1}},
        {0, {24, 24, 21}, {3, 3, 1}},
    };
    for (const auto& s : styles) {
        HWND list = CreateList(100, 100, s.style);
        Click(list, 5, 45);  // line 5
        EXPECT_EQ((std::vector<int>{5, 5, 1}), State(list));
        // Across a scroll: the range reaches a line that was not shown.
        Scroll(list, SB_PAGEDOWN);
        Scroll(list, SB_PAGEDOWN);
        Click(list, 5, 35, MK_SHIFT);  // line 24
        EXPECT_EQ(s.afterShiftBelow, State(list)) << "style " << s.style;
        Scroll(list, SB_TOP);
        Click(list, 5, 25, MK_SHIFT);  // line 3
        EXPECT_EQ(s.afterShiftAbove, State(list)) << "style " << s.style;
        const std::vector<std::string> log = TakeCallbackLog(owner);
        // Three clicks are logged; scrolling adds nothing.
        ASSERT_EQ(3u, log.size());
        EXPECT_EQ("click 5 selection 5-5 flags 0x0", log[0]);
        EXPECT_EQ("click 24 selection " + std::to_string(s.afterShiftBelow[0]) + "-" +
                      std::to_string(s.afterShiftBelow[1]) + " flags 0x0",
                  log[1]);
        DestroyWindow(list);
    }
}

TEST_F(List2D, ClickFlagsAndClicksPastTheLastLine) {
    HWND list = CreateList(5);
    const struct {
        UINT message;
        int y;
        WPARAM keys;
        std::vector<std::string> log;
    } clicks[] = {
        {WM_LBUTTONDOWN, 25, 0, {"click 3 selection 3-3 flags 0x0"}},
        {WM_LBUTTONDOWN, 10, MK_CONTROL, {"click 1 selection 1-1 flags 0x1000"}},
        {WM_RBUTTONDOWN, 35, 0, {"click 4 selection 4-4 flags 0x1", "menu"}},
        {WM_RBUTTONDOWN, 5, MK_CONTROL, {"click 1 selection 1-1 flags 0x1001", "menu"}},
        {WM_LBUTTONDOWN, 65, 0, {}},  // line 7 of 5
        {WM_LBUTTONDOWN, 150, 0, {}},  // below the window
    };
    for (const auto& c : clicks) {
        MouseInput(list, c.message, 5, c.y, c.keys);
        EXPECT_EQ(c.log, TakeCallbackLog(owner)) << "y " << c.y;
    }
    EXPECT_EQ((std::vector<int>{1, 1, 1}), State(list));
    DestroyWindow(list);
}

TEST_F(List2D, TheScrollBarMovesTheTopLine) {
    HWND list = CreateList(100);
    const struct {
        int code;
        int position;
        int top;
    } steps[] = {
        {SB_LINEDOWN, 0, 2},   {SB_LINEUP, 0, 1},    {SB_LINEUP, 0, 1},     {SB_PAGEDOWN, 0, 11},
        {SB_PAGEUP, 0, 1},     {SB_BOTTOM, 0, 91},   {SB_TOP, 0, 1},        {SB_THUMBTRACK, 500, 50},
        {SB_THUMBPOSITION, 1000, 100}, {SB_LINEDOWN, 0, 100}, {SB_ENDSCROLL, 0, 100},
    };
    for (const auto& step : steps) {
        Scroll(list, step.code, step.position);
        EXPECT_EQ(step.top, Record(list).topLine) << "code " << step.code;
        // The scroll position is (top - 1) * 1000 / 99, rounded down: top 50 reads 494 and top 11
        // reads 101.
        EXPECT_EQ((step.top - 1) * 1000 / 99, GetScrollPos(list, SB_VERT));
    }
    EXPECT_EQ((std::vector<int>{1, 1, 100}), State(list)) << "scrolling leaves the cursor";
    DestroyWindow(list);
}

TEST_F(List2D, TenMillionLinesScrollToTheEndAndBack) {
    HWND list = CreateList(10000000);
    // Thumb position 500 gives top 5000000, and after one line up from 10000000 the position
    // 9999998 * 1000 / 9999999 rounds down to 999; for top 5000000, 4999999 * 1000 / 9999999 gives
    // 499, a product past the range of a 32-bit int.
    const struct {
        int code;
        int position;
        int top;
        int scrollPosition;
    } steps[] = {
        {SB_THUMBTRACK, 1000, 10000000, 1000},
        {SB_LINEUP, 0, 9999999, 999},
        {SB_THUMBPOSITION, 500, 5000000, 499},
        {SB_THUMBPOSITION, 0, 1, 0},
    };
    for (const auto& step : steps) {
        Scroll(list, step.code, step.position);
        EXPECT_EQ(step.top, Record(list).topLine) << "position " << step.position;
        EXPECT_EQ(step.scrollPosition, GetScrollPos(list, SB_VERT));
    }
    KeyInput(list, WM_KEYDOWN, VK_END);
    // End puts 9999991 on top, so line ten million is the last of 10 shown rows.
    EXPECT_EQ((std::vector<int>{10000000, 10000000, 9999991}), State(list));
    DestroyWindow(list);
}

// A real drag of the thumb: the system tracks it and reports the position.
TEST_F(List2D, DraggingTheThumbToTheBottomShowsTheLastLineOnTop) {
    HWND list = CreateList(10000000);
    SCROLLBARINFO bar = {};
    bar.cbSize = sizeof(bar);
    ASSERT_TRUE(GetScrollBarInfo(list, OBJID_VSCROLL, &bar));
    const int thumbX = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
    // xyThumbTop and xyThumbBottom count from the bar's top, so adding rcScrollBar.top gives the
    // thumb's middle in screen pixels.
    const int thumbY = bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
    SetCursorPos(thumbX, thumbY);
    INPUT inputs[3] = {};
    inputs[0].type = inputs[1].type = inputs[2].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Absolute moves take coordinates scaled to 0 to 65535 across the primary screen.
    inputs[1].mi.dx = thumbX * 65536 / GetSystemMetrics(SM_CXSCREEN);
    // Past the bottom arrow, but not so far that the system puts the thumb back.
    inputs[1].mi.dy = (bar.rcScrollBar.bottom + 10) * 65536 / GetSystemMetrics(SM_CYSCREEN);
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
    // Pumps until the last line is on top or the limit of 5000 runs out.
    EXPECT_TRUE(PumpUntil([&] { return Record(list).topLine == 10000000; }, 5000))
        << "top line " << Record(list).topLine;
    EXPECT_EQ(1000, GetScrollPos(list, SB_VERT));
    DestroyWindow(list);
}

TEST_F(List2D, TheWheelScrollsThreeLinesANotch) {
    HWND list = CreateList(100);
    SetFocus(list);
    // Each notch is three lines, a negative count scrolling down: -1 gives top 4, -2 then 10, +1
    // then 7, +5 stops at 1 and -40 stops at 100, so like the thumb the wheel lets the last line
    // reach the top.
    const struct {
        int notches;
        int top;
    } steps[] = {{-1, 4}, {-2, 10}, {1, 7}, {5, 1}, {-40, 100}};
    for (const auto& step : steps) {
        Wheel(list, step.notches);
        EXPECT_EQ(step.top, Record(list).topLine) << "notches " << step.notches;
    }
    DestroyWindow(list);
}

TEST_F(List2D, ClipboardKeysAndCtrlAReachTheOwner) {
    HWND list = CreateList(100);
    KeyInput(list, WM_KEYDOWN, VK_DOWN);
    TakeCallbackLog(owner);
    {
        HeldKey ctrl(VK_CONTROL);
        for (WPARAM character : {3, 22, 24, 2}) {
            KeyInput(list, WM_CHAR, character);
        }
        KeyInput(list, WM_KEYDOWN, 'A');  // its character, Ctrl+A, follows
    }
    // Without Ctrl, 'c' still reaches the owner as code 0, while the 'A' key adds nothing to the
    // log.
    KeyInput(list, WM_CHAR, 'c');
    KeyInput(list, WM_KEYDOWN, 'A');
    const std::vector<std::string> expected = {
        "code 4096 at 2 top 10", "code 4097 at 2 top 10", "code 4098 at 2 top 10",
        "code 0 at 2 top 10",    "code 11 at 2 top 10",   "code 0 at 2 top 10",
    };
    EXPECT_EQ(expected, TakeCallbackLog(owner));
    DestroyWindow(list);
}

TEST_F(List2D, CommandsMoveTheCursorAndPassTheOwnersItems) {
    HWND list = CreateList(100);
    // The four cursor commands move the selection; ids 100 to 999 pass to the owner as commands,
    // while 99, 1000 and 4 are dropped without a call.
    const struct {
        uint16_t command;
        int first;
        std::vector<std::string> log;
    } steps[] = {
        {kList2DCursorDown, 2, {"cursor 2"}},  {kList2DCursorUp, 1, {"cursor 1"}},
        {kList2DLastLine, 100, {"cursor 100"}}, {kList2DFirstLine, 1, {"cursor 1"}},
        {100, 1, {"command 100"}},              {999, 1, {"command 999"}},
        {99, 1, {}},                            {1000, 1, {}},
        {4, 1, {}},
    };
    for (const auto& step : steps) {
        SendControlCommand(list, step.command);
        EXPECT_EQ(step.first, Record(list).selectionFirst) << "command " << step.command;
        EXPECT_EQ(step.log, TakeCallbackLog(owner)) << "command " << step.command;
    }
    DestroyWindow(list);
}

// The menu's keys are queued before the right click, so the menu reads them
// as soon as it opens.
TEST_F(List2D, TheContextMenuCarriesTheOwnersItems) {
    const struct {
        int menuResult;
        std::vector<WPARAM> keys;
        std::vector<std::string> log;
        int first;
    } cases[] = {
        {1, {VK_DOWN, VK_DOWN, VK_RETURN},
         {"click 3 selection 3-3 flags 0x1", "menu", "cursor 100"}, 100},
        {1, {VK_UP, VK_RETURN}, {"click 3 selection 3-3 flags 0x1", "menu", "command 150"}, 3},
        {1, {VK_ESCAPE}, {"click 3 selection 3-3 flags 0x1", "menu"}, 3},
        {0, {}, {"click 3 selection 3-3 flags 0x1", "menu"}, 3},
    };
    for (const auto& c : cases) {
        HWND list = CreateList(100);
        listOwner.menuResult = c.menuResult;
        listOwner.addOwnItem = true;
        // Posted, not sent, so the keys queue behind the click and are read once the menu opens.
        PostMessageA(list, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 25));
        for (WPARAM key : c.keys) {
            PostMessageA(list, WM_KEYDOWN, key, 1);
        }
        PumpQueued();
        EXPECT_EQ(c.log, TakeCallbackLog(owner));
        EXPECT_EQ(c.first, Record(list).selectionFirst);
        DestroyWindow(list);
    }
}

TEST_F(List2D, AThousandListsLeaveNoMenuNoGdiObjectAndNoMemory) {
    std::vector<HMENU> menus;
    // Room for the 5 warm-up and 1000 counted rounds, so push_back never grows the vector while
    // heap bytes are measured.
    menus.reserve(1100);
    const LeakFigures figures = MeasureLeaks(
        "2D list create and destroy", 1000,
        [&] {
            HWND list = CreateList(10000000);
            menus.push_back(Record(list).contextMenu);
            DestroyWindow(list);
        });
    EXPECT_EQ(figures.gdiBefore, figures.gdiAfter);
    // Under 4096 bytes over 1000 rounds is less than about 4 bytes a round.
    EXPECT_LT(figures.heapGrowth, 4096);
    EXPECT_LT(figures.privateGrowth, 256 * 1024);
    for (HMENU menu : menus) {
        // Every menu handle kept must be gone once its list is destroyed.
        ASSERT_FALSE(IsMenu(menu));
    }
}

}  // namespace
