// The 3D list: stacked panels drawn by the owner into the back buffer, brought
// to the front by clicks and keys, dragged sideways by their titles, and a
// selected line moved by keys and commands; the owner's callback calls are
// logged here in order.
#include "tests/controls/keyboard_state.h"
#include "tests/controls/leak_check.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/list_3d.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// kId is used both as the record's control id and as the child-window identifier passed through
// the HMENU argument.
constexpr uint16_t kId = 31;
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr uint16_t kLabelColor = 13;
constexpr uint16_t kLineColor = 14;
constexpr uint16_t kSelectedColor = 1;

uint16_t TitleColor(int panel) {
    return static_cast<uint16_t>(3 + panel);  // panel 1: colour 4, 2: 5, 3: 6
}

// State the callback reaches through userData: the owner window whose callback log gets each
// entry, whether per-cell draws are logged, and the answer given to a selected-line click.
struct ListOwner {
    HWND window;
    bool logCells;
    int selectedClickResult;  // what code 2 answers
};

// Paints each cell in a colour that shows its role, so pixel checks can tell which panel won a
// spot, then logs one text line per call to the owner. Only the selected-click code returns a
// nonzero answer; the click test shows an answer of 1 makes the list draw again, while 0 does not.
int OwnerCallback(void* userData, int code, List3DDrawContext* c) {
    auto* owner = static_cast<ListOwner*>(userData);
    char text[128];
    if (code == kList3DDrawCell) {
        const uint16_t color = c->panel == 0                   ? kLabelColor
                               : c->line == 0                  ? TitleColor(c->panel)
                               : c->line == c->selectedLine    ? kSelectedColor
                                                               : kLineColor;
        RECT cell = {c->left, c->top, c->right, c->bottom};
        FillRect(c->dc, &cell, ToolkitBrush(color));
        // Cells are painted even when not logged, so pixel checks still work while other tests
        // compare only the drawn and click entries.
        if (!owner->logCells) {
            return 0;
        }
        std::snprintf(text, sizeof(text), "cell panel %d slot %d line %d (%d,%d)-(%d,%d)",
                      c->panel, c->slot, c->line, c->left, c->top, c->right, c->bottom);
    } else if (code == kList3DDrawn) {
        std::snprintf(text, sizeof(text), "drawn %d front %d", c->line, c->panel);
    } else if (code == kList3DSelectedClicked) {
        std::snprintf(text, sizeof(text), "selected clicked %d panel %d", c->line, c->panel);
    } else {
        std::snprintf(text, sizeof(text), "code %d line %d panel %d", code, c->line, c->panel);
    }
    LogCallback(owner->window, text);
    return code == kList3DSelectedClicked ? owner->selectedClickResult : 0;
}

// Construction knobs for CreateList; the defaults give three panels at offsets 260, 130 and 0, and
// a null source makes the list take its background from the screen.
struct Shape {
    int lineCount = 30;
    int panelWidth = 100;
    int panelCount = 3;
    int panelStep = 20;
    HBITMAP source = nullptr;
};

class List3D : public ::testing::Test {
protected:
    void SetUp() override {
        owner = CreateTestOwner();
        // The record keeps a pointer to listOwner, so it must outlive every list made in the test;
        // logging and the click answer start off for each test.
        listOwner = {owner, false, 0};
    }
    void TearDown() override { DestroyWindow(owner); }

    // A list 400 x 300 at (10, 10) with a label column of 40, titles and
    // lines 20 high: 12 lines shown with 3 panels.
    HWND CreateList(const Shape& shape = Shape()) {
        // Shown lines come from the height left once the titles are stacked: (300 - 20 * (3 - 1) -
        // 20) / 20 = 12 for the default shape, and (300 - 0 - 20) / 20 = 14 for a single panel.
        List3DRecord record = {};
        record.owner = owner;
        record.width = kWidth;
        record.height = kHeight;
        record.controlId = kId;
        record.lineCount = shape.lineCount;
        record.leftMargin = 40;
        record.titleHeight = 20;
        record.panelWidth = shape.panelWidth;
        record.lineHeight = 20;
        record.panelCount = shape.panelCount;
        record.panelStep = shape.panelStep;
        record.callback = OwnerCallback;
        record.userData = &listOwner;
        record.backgroundSource = shape.source;
        record.sourceX = 5;
        record.sourceY = 5;
        // The record is passed as the creation parameter, so every field must be set before this
        // call.
        HWND list = CreateWindowExA(0, k3DListClassName, "", WS_CHILD | WS_VISIBLE, 10, 10, kWidth,
                                    kHeight, owner, reinterpret_cast<HMENU>(kId),
                                    GetModuleHandleA(nullptr), &record);
        // UpdateWindow forces the first paint now, and the log it made is dropped so each test
        // starts from an empty log.
        UpdateWindow(list);
        TakeCallbackLog(owner);
        return list;
    }
    // Reads the list's live record; the helpers below read it again after each input rather than
    // keeping a copy.
    static const List3DRecord& Record(HWND list) {
        return *static_cast<const List3DRecord*>(ControlRecord(list));
    }
    // Panel numbers from the rearmost to the front.
    static std::vector<int> Order(HWND list) {
        std::vector<int> order;
        for (int i = 0; i < Record(list).panelCount; ++i) {
            order.push_back(Record(list).order[i].panel);
        }
        return order;
    }
    // Maps each panel number to its x offset from the left margin, whatever the stacking order, so
    // a change of front panel can be checked not to move any panel.
    static std::map<int, int> Offsets(HWND list) {
        std::map<int, int> offsets;
        for (int i = 0; i < Record(list).panelCount; ++i) {
            offsets[Record(list).order[i].panel] = Record(list).order[i].x;
        }
        return offsets;
    }
    // Returns {selectedLine, firstLine}; a selectedLine of 0 means nothing is selected.
    static std::vector<int> Lines(HWND list) {
        return {Record(list).selectedLine, Record(list).firstLine};
    }

    HWND owner = nullptr;
    ListOwner listOwner;
};

TEST_F(List3D, DefaultPositionsSpreadThePanelsWithPanelOneInFront) {
    // Default offsets spread the free width evenly: with 3 panels 400 - 40 - 100 = 260 in steps of
    // 130, and with 16 panels 260 / 15 = 17 by integer division, so panel 1 sits at 15 * 17 = 255
    // and panel 2 at 238. With all 20 panels, (300 - 5 * 19 - 20) / 20 = 9 lines.
    const struct {
        int panelCount;
        int panelStep;
        int visibleLines;
        std::vector<int> order;
        std::map<int, int> offsets;
    } cases[] = {
        {3, 20, 12, {3, 2, 1}, {{1, 260}, {2, 130}, {3, 0}}},
        {1, 20, 14, {1}, {{1, 0}}},
        // Cut to 16 panels; the lines shown were counted with all 20.
        {20, 5, 9, {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         {{1, 255}, {2, 238}, {16, 0}}},
    };
    for (const auto& c : cases) {
        Shape shape;
        shape.panelCount = c.panelCount;
        shape.panelStep = c.panelStep;
        HWND list = CreateList(shape);
        EXPECT_EQ(c.order, Order(list)) << c.panelCount << " panels";
        EXPECT_EQ(c.visibleLines, Record(list).visibleLines) << c.panelCount << " panels";
        std::map<int, int> offsets = Offsets(list);
        for (const auto& expected : c.offsets) {
            EXPECT_EQ(expected.second, offsets[expected.first]) << "panel " << expected.first;
        }
        DestroyWindow(list);
    }
}

TEST_F(List3D, LabelsThenPanelsFromTheFrontEachCoveringThoseBehind) {
    Shape wide;
    wide.panelWidth = 200;  // offsets 0, 80, 160: the panels overlap
    HWND list = CreateList(wide);
    listOwner.logCells = true;
    SendControlCommand(list, kList3DDefaultPositions);
    const std::vector<std::string> log = TakeCallbackLog(owner);
    // 12 label cells, then for each of 3 panels a title and 12 lines, then one drawn entry: 12 +
    // 39 + 1 = 52. Entries 12 to 24 are panel 1, 25 to 37 panel 2 and 38 to 50 panel 3.
    ASSERT_EQ(12u + 3 * 13 + 1, log.size());
    EXPECT_EQ("cell panel 0 slot 0 line 1 (0,20)-(40,40)", log[0]);
    EXPECT_EQ("cell panel 0 slot 0 line 12 (0,240)-(40,260)", log[11]);
    // Slots count from the rear, so front panel 1 is slot 3 with its title at 2 * 20 = 40 and its
    // left edge at 40 + 160 = 200; the labels line up with the rearmost panel's rows from y 20.
    EXPECT_EQ("cell panel 1 slot 3 line 0 (200,40)-(400,60)", log[12]);
    EXPECT_EQ("cell panel 1 slot 3 line 1 (200,60)-(400,80)", log[13]);
    EXPECT_EQ("cell panel 2 slot 2 line 0 (120,20)-(320,40)", log[25]);
    EXPECT_EQ("cell panel 3 slot 1 line 0 (40,0)-(240,20)", log[38]);
    EXPECT_EQ("cell panel 3 slot 1 line 12 (40,240)-(240,260)", log[50]);
    EXPECT_EQ("drawn 1 front 1", log[51]);

    // Although the front panel is drawn first, these pixels show it on top wherever panels
    // overlap, with the label column left as is.
    const struct {
        int x;
        int y;
        uint16_t color;
    } pixels[] = {
        {210, 45, TitleColor(1)},   // panel 1's title over panel 2's first line
        {130, 25, TitleColor(2)},   // panel 2's title over panel 3's first line
        {50, 25, kSelectedColor},   // panel 3's selected first line, uncovered
        {210, 70, kSelectedColor},  // panel 1's selected first line
        {5, 25, kLabelColor},
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(ToolkitColor(p.color), PixelAt(list, p.x, p.y)) << p.x << ", " << p.y;
    }
    DestroyWindow(list);
}

TEST_F(List3D, TheBackgroundIsTheSourceOrWhatTheScreenShowed) {
    HDC screen = GetDC(nullptr);
    HBITMAP source = CreateCompatibleBitmap(screen, 500, 400);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(dc, source);
    RECT all = {0, 0, 500, 400};
    // One colour fills the source, so any background pixel shows whether it came from the bitmap;
    // the bitmap is deselected and the DC freed before the list gets it.
    FillRect(dc, &all, ToolkitBrush(7));
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);

    Shape fromSource;
    fromSource.source = source;
    HWND list = CreateList(fromSource);
    // (10, 290) lies below the twelfth label, which ends at y 260, so only background shows there.
    EXPECT_EQ(ToolkitColor(7), PixelAt(list, 10, 290)) << "below the row labels";
    DestroyWindow(list);
    DeleteObject(source);

    // The owner is painted and its messages pumped first, so the screen shows its grey when the
    // list is made.
    RedrawWindow(owner, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump(50);
    list = CreateList();
    EXPECT_EQ(PixelAt(owner, 5, 5), PixelAt(list, 10, 290)) << "the owner's grey";
    DestroyWindow(list);
}

// Left brings the next higher panel number forward and Right the next lower, doing nothing past 3
// or 1; that panel moves to the end of the order and the rest keep their order, e.g. bringing 2
// forward turns {2, 1, 3} into {1, 3, 2}.
TEST_F(List3D, ClicksAndLeftRightBringPanelsToTheFront) {
    HWND list = CreateList();
    const std::map<int, int> offsets = Offsets(list);
    const struct {
        const char* input;
        std::vector<int> order;
    } steps[] = {
        {"click panel 3's title", {2, 1, 3}},
        {"Left", {2, 1, 3}},  // 3 is the highest
        {"Right", {1, 3, 2}},
        {"Right", {3, 2, 1}},
        {"Right", {3, 2, 1}},  // 1 is the lowest
        {"Left", {3, 1, 2}},
        {"click panel 1's line", {3, 2, 1}},
    };
    for (const auto& step : steps) {
        const std::string input = step.input;
        if (input == "Left" || input == "Right") {
            KeyInput(list, WM_KEYDOWN, input == "Left" ? VK_LEFT : VK_RIGHT);
        } else if (input == "click panel 3's title") {
            // (45, 5) lies in the rear slot's title row, y 0 to 20, and inside panel 3's columns
            // 40 to 140.
            Click(list, 45, 5);
        } else {
            Click(list, 305, 105);  // panel 1 stands at slot 2 (title at 20): line 4
        }
        EXPECT_EQ(step.order, Order(list)) << input;
        EXPECT_EQ(offsets, Offsets(list)) << input << ": each panel keeps its place";
    }
    // The click that brought panel 1 forward also selected the line under it, and its title is now
    // drawn in the front row, y 40 to 60.
    EXPECT_EQ(4, Record(list).selectedLine);
    EXPECT_EQ(ToolkitColor(TitleColor(1)), PixelAt(list, 305, 45));
    DestroyWindow(list);
}

// Offsets are clamped to 0 and to 400 - 40 - 100 = 260, and only the horizontal part of a drag
// counts: from x 310 to 200 moves panel 1 by -110, from 260 to 150.
TEST_F(List3D, TitleDragsMoveTheFrontPanelSidewaysWithinTheLimits) {
    const struct {
        POINT press;
        POINT release;
        UINT ending;
        int panel;
        int offset;
    } drags[] = {
        {{310, 45}, {-500, 45}, WM_LBUTTONUP, 1, 0},     // stops at the left margin
        {{45, 5}, {1000, 290}, WM_LBUTTONUP, 3, 260},    // at the right edge, not down
        {{310, 45}, {200, 5}, WM_LBUTTONUP, 1, 150},     // not up either
        {{310, 45}, {310, 45}, WM_LBUTTONUP, 1, 260},    // no move
        {{310, 45}, {250, 45}, WM_CANCELMODE, 1, 200},
        {{45, 5}, {145, 5}, WM_LBUTTONUP, 3, 100},       // a rear panel comes forward first
    };
    for (const auto& d : drags) {
        HWND list = CreateList();
        MouseInput(list, WM_LBUTTONDOWN, d.press.x, d.press.y, MK_LBUTTON);
        EXPECT_EQ(list, GetCapture());
        MouseInput(list, WM_MOUSEMOVE, d.release.x, d.release.y, MK_LBUTTON);
        // 40 is the front slot's title row, also for panel 3, which was grabbed in the rear row at
        // y 0.
        EXPECT_EQ(40, Record(list).drag.currentTop) << "the panel stays on its row";
        // A button release and WM_CANCELMODE both end the drag and release capture; the cancelled
        // drag still keeps its move to 200.
        MouseInput(list, d.ending, d.release.x, d.release.y);
        EXPECT_NE(list, GetCapture());
        EXPECT_EQ(d.panel, Order(list).back());
        EXPECT_EQ(d.offset, Offsets(list)[d.panel])
            << "drag to " << d.release.x << ", " << d.release.y;
        DestroyWindow(list);
    }
}

TEST_F(List3D, TheSelectedLineFollowsKeysAndCommands) {
    HWND list = CreateList();
    // With 30 lines and 12 shown, Page Down from 12 makes 12 the first line and selects 12 + 11 =
    // 23, and End shows 19 to 30. Selecting 25.7 truncates to 25 and shows from 19, while 3 lies
    // above the view and becomes the first line. 0, 31 and the already selected 1 change nothing
    // and draw nothing.
    const struct {
        UINT message;
        WPARAM key;  // or command
        float value;
        std::vector<int> lines;  // selected, first
        std::vector<std::string> log;
    } steps[] = {
        {WM_KEYDOWN, VK_DOWN, 0, {2, 1}, {"drawn 2 front 1"}},
        {WM_KEYDOWN, VK_UP, 0, {1, 1}, {"drawn 1 front 1"}},
        {WM_KEYDOWN, VK_UP, 0, {1, 1}, {}},
        {WM_KEYDOWN, VK_NEXT, 0, {12, 1}, {"drawn 12 front 1"}},
        {WM_KEYDOWN, VK_NEXT, 0, {23, 12}, {"drawn 23 front 1"}},
        {WM_KEYDOWN, VK_PRIOR, 0, {12, 12}, {"drawn 12 front 1"}},
        {WM_KEYDOWN, VK_END, 0, {30, 19}, {"drawn 30 front 1"}},
        {WM_KEYDOWN, VK_DOWN, 0, {30, 19}, {}},
        {WM_KEYDOWN, VK_HOME, 0, {1, 1}, {"drawn 1 front 1"}},
        {WM_KEYDOWN, VK_RETURN, 0, {1, 1}, {"selected clicked 1 panel 1"}},
        {WM_KEYDOWN, VK_LEFT, 0, {1, 1}, {"drawn 1 front 2"}},
        {WM_KEYDOWN, VK_SPACE, 0, {1, 1}, {"selected clicked 1 panel 2"}},
        {WM_KEYDOWN, 'Q', 0, {1, 1}, {}},
        {WM_COMMAND, kList3DSelectLine, 0.0f, {1, 1}, {}},
        {WM_COMMAND, kList3DSelectLine, 31.0f, {1, 1}, {}},
        {WM_COMMAND, kList3DSelectLine, 1.0f, {1, 1}, {}},
        {WM_COMMAND, kList3DSelectLine, 25.7f, {25, 19}, {"drawn 25 front 2"}},
        {WM_COMMAND, kList3DSelectLine, 20.0f, {20, 19}, {"drawn 20 front 2"}},
        {WM_COMMAND, kList3DSelectLine, 3.0f, {3, 3}, {"drawn 3 front 2"}},
        {WM_COMMAND, kList3DCursorDown, 0, {4, 3}, {"drawn 4 front 2"}},
        {WM_COMMAND, kList3DCursorUp, 0, {3, 3}, {"drawn 3 front 2"}},
        {WM_COMMAND, kList3DLastLine, 0, {30, 19}, {"drawn 30 front 2"}},
        {WM_COMMAND, kList3DFirstLine, 0, {1, 1}, {"drawn 1 front 2"}},
        {WM_COMMAND, 3, 0, {1, 1}, {}},
        {WM_COMMAND, 77, 0, {1, 1}, {"code 77 line 1 panel 2"}},
        {WM_COMMAND, kList3DDefaultPositions, 0, {1, 1}, {"drawn 1 front 1"}},
    };
    for (const auto& step : steps) {
        if (step.message == WM_KEYDOWN) {
            KeyInput(list, WM_KEYDOWN, step.key);
        } else {
            // Commands carry their float argument; command 3 is ignored, while 77 reaches the
            // callback as code 77.
            SendControlCommand(list, static_cast<uint16_t>(step.key), step.value);
        }
        // A step that moves nothing must log nothing, which shows that no drawing took place.
        EXPECT_EQ(step.lines, Lines(list)) << "input " << step.key << " value " << step.value;
        EXPECT_EQ(step.log, TakeCallbackLog(owner)) << "input " << step.key << " " << step.value;
    }
    DestroyWindow(list);
}

TEST_F(List3D, ClicksSelectLinesAndABlankClickClearsTheSelection) {
    Shape shortList;
    shortList.lineCount = 5;
    HWND list = CreateList(shortList);
    const struct {
        int x;
        int y;
        int answer;  // of code 2
        std::vector<int> lines;
        std::vector<std::string> log;
    } clicks[] = {
        {305, 85, 0, {2, 1}, {"drawn 2 front 1"}},                 // panel 1, line 2
        {305, 85, 0, {2, 1}, {"selected clicked 2 panel 1"}},
        {305, 85, 1, {2, 1}, {"selected clicked 2 panel 1", "drawn 2 front 1"}},
        {305, 185, 0, {2, 1}, {}},                                   // a row past line 5
        {10, 290, 0, {0, 1}, {"drawn 0 front 1"}},                  // beside every panel
    };
    for (const auto& c : clicks) {
        // Set before each click, since the callback returns it for the selected-click code.
        listOwner.selectedClickResult = c.answer;
        Click(list, c.x, c.y);
        EXPECT_EQ(c.lines, Lines(list)) << c.x << ", " << c.y;
        EXPECT_EQ(c.log, TakeCallbackLog(owner)) << c.x << ", " << c.y;
    }
    KeyInput(list, WM_KEYDOWN, VK_RETURN);
    EXPECT_TRUE(TakeCallbackLog(owner).empty()) << "Enter without a selected line";
    KeyInput(list, WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ((std::vector<int>{1, 1}), Lines(list));
    DestroyWindow(list);
}

TEST_F(List3D, ClipboardKeysAndTabEscapeGoToTheOwner) {
    HWND list = CreateList();
    KeyInput(list, WM_KEYDOWN, VK_DOWN);
    TakeCallbackLog(owner);
    {
        HeldKey ctrl(VK_CONTROL);
        for (WPARAM character : {3, 24, 22, 2}) {
            KeyInput(list, WM_CHAR, character);
        }
    }
    KeyInput(list, WM_CHAR, 'c');
    KeyInput(list, WM_KEYDOWN, VK_TAB);
    KeyInput(list, WM_KEYDOWN, VK_ESCAPE);
    const std::vector<std::string> expected = {"code 3 line 2 panel 1", "code 4 line 2 panel 1",
                                               "code 5 line 2 panel 1", "code 0 line 2 panel 1"};
    EXPECT_EQ(expected, TakeCallbackLog(owner));
    // Tab and Escape reach no callback; the owner gets them as the key-down messages themselves.
    EXPECT_EQ((std::vector<ForwardedKey>{{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_ESCAPE}}),
              TakeForwardedKeys(owner));
    DestroyWindow(list);
}

// The menu's keys are queued before the right click, so the menu reads them
// as soon as it opens.
TEST_F(List3D, TheContextMenuFollowsARightClick) {
    HWND list = CreateList();
    Click(list, 45, 5);                 // panel 3 in front
    // After panel 3 was brought forward, Backspace returns the order to {3, 2, 1}.
    KeyInput(list, WM_KEYDOWN, VK_BACK);  // and back
    EXPECT_EQ((std::vector<int>{3, 2, 1}), Order(list));
    PostMessageA(list, WM_RBUTTONDOWN, 0, MAKELPARAM(175, 85));  // panel 2, line 3
    PostMessageA(list, WM_KEYDOWN, VK_UP, 1);
    PostMessageA(list, WM_KEYDOWN, VK_RETURN, 1);  // "Last line"
    // The right click is delivered first; the queued Up and Return then go to the open menu.
    PumpQueued();
    EXPECT_EQ((std::vector<int>{3, 1, 2}), Order(list));
    EXPECT_EQ((std::vector<int>{30, 19}), Lines(list));

    PostMessageA(list, WM_RBUTTONDOWN, 0, MAKELPARAM(45, 5));  // panel 3's title
    PostMessageA(list, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(list, WM_KEYDOWN, VK_RETURN, 1);  // "Default Panel Position"
    PumpQueued();
    EXPECT_EQ((std::vector<int>{3, 2, 1}), Order(list));
    DestroyWindow(list);
}

TEST_F(List3D, FocusShowsTheCornerMark) {
    HWND list = CreateList();
    SetFocus(list);
    EXPECT_EQ(1, Record(list).focused);
    // The corner pixel at (1, 1) takes colour 2 only while the list has focus.
    EXPECT_EQ(ToolkitColor(2), PixelAt(list, 1, 1));
    SetFocus(owner);
    EXPECT_EQ(0, Record(list).focused);
    EXPECT_NE(ToolkitColor(2), PixelAt(list, 1, 1));
    DestroyWindow(list);
}

TEST_F(List3D, BuffersAndMenuGoWithTheWindowAndAThousandListsLeakNothing) {
    std::vector<HGDIOBJ> bitmaps;
    std::vector<HMENU> menus;
    // Room for two bitmaps and one menu per list is reserved before measuring, so filling the
    // vectors adds no heap growth.
    bitmaps.reserve(2200);
    menus.reserve(1100);
    const LeakFigures figures = MeasureLeaks(
        "3D list create and destroy", 1000,
        [&] {
            HWND list = CreateList();
            bitmaps.push_back(Record(list).backBuffer);
            bitmaps.push_back(Record(list).background);
            menus.push_back(Record(list).contextMenu);
            DestroyWindow(list);
        });
    EXPECT_EQ(figures.gdiBefore, figures.gdiAfter);
    EXPECT_LT(figures.heapGrowth, 4096);
    EXPECT_LT(figures.privateGrowth, 256 * 1024);
    // GetObjectType answers 0 for a handle that no longer names a GDI object; this first shows it
    // answers OBJ_BITMAP for a live one, so the zeros below mean the buffers were deleted.
    ASSERT_EQ(OBJ_BITMAP, GetObjectType(ToolkitBitmap(0))) << "a live bitmap answers";
    for (HGDIOBJ bitmap : bitmaps) {
        ASSERT_NE(nullptr, bitmap);
        ASSERT_EQ(0u, GetObjectType(bitmap));
    }
    for (HMENU menu : menus) {
        ASSERT_FALSE(IsMenu(menu));
    }
}

}  // namespace
