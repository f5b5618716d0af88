// The toolkit's pop-up menu as a control meets it: the shared menu filled,
// shown modally at a screen point, driven from inside its own loop by
// posted and real input, and what comes back to the owner; its columns,
// painting, shadow and place on the work area; and that opening it a hundred
// times leaves nothing behind.
#include "tests/controls/leak_check.h"
#include "tests/controls/menu_driver.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The standard menu: one column of a header, two items (the second checked),
// a plain line, an inert item and the exit item.
constexpr int kFirstId = 11;
// These are the standard menu's item ids; the header and the exit item carry id 0.
constexpr int kCheckedId = 12;
constexpr int kLineId = 13;
constexpr int kInertId = 14;
// These are the client-pixel tops of the standard menu's rows, giving a 22-pixel header, 48-pixel
// items and a 16-pixel line (70 - 22 = 48, 134 - 118 = 16). Clicks add 24 to a top to hit an
// item's middle, and 11 to hit the header's middle.
constexpr int kHeaderTop = 0, kFirstTop = 22, kCheckedTop = 70, kLineTop = 118, kInertTop = 134,
              kExitTop = 182, kMenuBottom = 230;

// Color maps a toolkit palette index to the colour the probes compare against.
COLORREF Color(int index) {
    return ToolkitColor(static_cast<uint16_t>(index));
}

// MenuReset hands back the one shared menu, so every call rebuilds that same menu; each item's
// last argument is its column, which is 0 for all of them here.
PopupMenu* StandardMenu() {
    PopupMenu* menu = MenuReset();
    MenuAdd(menu, kMenuHeader, 0, "Section", nullptr, nullptr, 0);
    MenuAdd(menu, kMenuItem, kFirstId, "First", nullptr, ToolkitIcon(17), 0);
    MenuAdd(menu, kMenuItem, kCheckedId, "Second", nullptr, ToolkitIcon(18), 0);
    MenuAdd(menu, kMenuLine, kLineId, "", nullptr, nullptr, 0);
    MenuAdd(menu, kMenuItem, kInertId, "Inert", nullptr, ToolkitIcon(19), 0);
    MenuAdd(menu, kMenuExit, 0, "Exit Menu", nullptr, ToolkitIcon(12), 0);
    MenuCheck(menu, kCheckedId, 1);
    MenuSetInert(menu, kInertId, 1);
    return menu;
}

// TextWidth measures a label in a toolkit font on the screen DC, and puts the previous font back
// before the DC is released.
int TextWidth(const char* text, int font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, ToolkitFont(static_cast<uint16_t>(font)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

// WindowSize uses the window rectangle, which is 10 pixels wider and taller than the tiles to make
// room for the shadow.
SIZE WindowSize(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override { owner = CreateTestOwner(100, 100, 400, 300); }
    void TearDown() override { DestroyWindow(owner); }

    // Shows the menu at (x, y) with the flags; `drive` acts on it once it shows.
    int Show(PopupMenu* menu, uint32_t flags, const std::function<void(HWND)>& drive, int x = 150,
             int y = 150) {
        // -2 is neither a refusal (-1), nothing chosen (0), nor an item id, so it cannot be
        // mistaken for an answer from MenuShow.
        int result = -2;
        // MenuShow runs modally inside the open callback and returns only when the menu ends.
        // `shown` records whether the driver ever saw the menu window.
        shown = WithOpenMenu([&] { result = MenuShow(owner, flags, x, y, menu); }, drive);
        return result;
    }

    HWND owner = nullptr;
    bool shown = false;
};

TEST_F(PopupMenuTest, AnInvalidOrEmptyMenuIsRefused) {
    // This is arbitrary memory that no MenuReset call produced. Every call must refuse it just as
    // it refuses null.
    uint32_t stranger[64] = {0x12345678};
    auto* fake = reinterpret_cast<PopupMenu*>(stranger);
    EXPECT_EQ(0, MenuAdd(nullptr, kMenuItem, 1, "x", nullptr, nullptr, 0));
    EXPECT_EQ(0, MenuAdd(fake, kMenuItem, 1, "x", nullptr, nullptr, 0));
    EXPECT_EQ(0, MenuCheck(fake, 1, 1));
    EXPECT_EQ(-1, MenuShow(owner, kMenuPostChoice, 10, 10, nullptr));
    EXPECT_EQ(-1, MenuShow(owner, kMenuPostChoice, 10, 10, fake));

    PopupMenu* menu = MenuReset();
    ASSERT_NE(nullptr, menu);
    // Both calls return the same pointer, so there is exactly one menu to fill.
    EXPECT_EQ(menu, MenuReset()) << "one shared menu";
    EXPECT_EQ(-1, MenuShow(owner, kMenuPostChoice, 10, 10, menu)) << "empty";
    // MenuAdd answers 1 when it adds an item, and MenuCheck answers 0 for an id that no item has.
    EXPECT_EQ(1, MenuAdd(menu, kMenuItem, 5, "x", nullptr, nullptr, 0));
    EXPECT_EQ(0, MenuCheck(menu, 6, 1)) << "no item with that id";
    EXPECT_EQ(1, MenuCheck(menu, 5, 1));
    // No refused call, and no call that only fills the menu, may notify the owner.
    EXPECT_TRUE(TakeNotifications(owner).empty());
}

TEST_F(PopupMenuTest, EveryWayOutEndsTheMenuAndOnlyAChoiceIsPosted) {
    HWND other = CreateTestOwner(600, 100, 100, 100);
    // Each case has a way to act on the showing menu and the result MenuShow must return: an item
    // id for a choice, 0 for anything else.
    const struct {
        const char* way;
        std::function<void(HWND)> act;
        int result;
    } cases[] = {
        {"item", [](HWND m) { PostToMenu(m, WM_LBUTTONDOWN, 60, kFirstTop + 24, MK_LBUTTON); },
         kFirstId},
        {"checked item",
         [](HWND m) { PostToMenu(m, WM_LBUTTONDOWN, 60, kCheckedTop + 24, MK_LBUTTON); },
         kCheckedId},
        {"header", [](HWND m) { PostToMenu(m, WM_LBUTTONDOWN, 60, kHeaderTop + 11); }, 0},
        {"exit", [](HWND m) { PostToMenu(m, WM_LBUTTONDOWN, 60, kExitTop + 24); }, 0},
        {"Escape", [](HWND m) { PostToMenu(m, WM_KEYDOWN, 0, 0, VK_ESCAPE); }, 0},
        {"Enter", [](HWND m) { PostToMenu(m, WM_KEYDOWN, 0, 0, VK_RETURN); }, 0},
        {"Tab", [](HWND m) { PostToMenu(m, WM_KEYDOWN, 0, 0, VK_TAB); }, 0},
        {"arrow", [](HWND m) { PostToMenu(m, WM_KEYDOWN, 0, 0, VK_DOWN); }, 0},
        {"letter", [](HWND m) { PostToMenu(m, WM_KEYDOWN, 0, 0, 'A'); }, 0},
        {"real key", [](HWND) { RealKey('B'); }, 0},
        {"Alt", [](HWND m) { PostToMenu(m, WM_SYSKEYDOWN, 0, 0, VK_MENU); }, 0},
        {"right button", [](HWND m) { PostToMenu(m, WM_RBUTTONDOWN, 60, kFirstTop + 24); }, 0},
        {"middle button", [](HWND m) { PostToMenu(m, WM_MBUTTONDOWN, 60, kFirstTop + 24); }, 0},
        {"click outside", [](HWND m) { PostToMenu(m, WM_LBUTTONDOWN, -30, -30); }, 0},
        {"real click on the owner", [](HWND) { RealClickAt(120, 120); }, 0},
        {"activation lost", [other](HWND) { SetActiveWindow(other); }, 0},
        {"cancel mode", [](HWND m) { PostToMenu(m, WM_CANCELMODE); }, 0},
        {"close", [](HWND m) { PostToMenu(m, WM_CLOSE); }, 0},
        {"system command", [](HWND m) { PostMessageA(m, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0},
        {"command 2", [](HWND m) { PostMessageA(m, WM_COMMAND, IDCANCEL, 0); }, 0},
    };
    for (const auto& c : cases) {
        bool endedAtOnce = false;
        // The act runs inside the menu's loop, and the menu's own loop is then pumped for up to a
        // second until the window hides. endedAtOnce therefore tells an immediate end apart from
        // the driver's five-second forced close.
        const int result = Show(StandardMenu(), kMenuPostChoice, [&](HWND menu) {
            c.act(menu);
            endedAtOnce = PumpUntil([menu] { return !IsWindowVisible(menu); }, 1000);
        });
        EXPECT_TRUE(shown) << c.way;
        EXPECT_TRUE(endedAtOnce) << c.way;
        EXPECT_EQ(c.result, result) << c.way;
        const std::vector<Notification> posted = TakeNotifications(owner);
        // A nonzero result was a choice, so kMenuPostChoice must post exactly one notification
        // with that id and the value 0; every other way out posts nothing.
        if (c.result != 0) {
            EXPECT_EQ((std::vector<Notification>{{static_cast<uint16_t>(c.result), 0.0f}}), posted)
                << c.way;
        } else {
            EXPECT_TRUE(posted.empty()) << c.way;
        }
        // After every ending, no menu window may still be registered as the showing popup.
        EXPECT_EQ(nullptr, ToolkitPopupWindow(kPopupMenu)) << c.way;
    }
    DestroyWindow(other);
}

TEST_F(PopupMenuTest, ClicksThatChooseNothingKeepTheMenuOpen) {
    // These clicks choose nothing. The line's middle is 8 pixels into its 16, kCheckedTop is the
    // boundary between two tiles, and the shadow lies below kMenuBottom.
    const struct {
        const char* where;
        int x;
        int y;
    } cases[] = {
        {"plain line", 60, kLineTop + 8},
        {"inert item", 60, kInertTop + 24},
        {"border between two tiles", 60, kCheckedTop},
        {"shadow", 40, kMenuBottom + 5},
    };
    for (const auto& c : cases) {
        bool stillShows = false;
        const int result = Show(StandardMenu(), kMenuPostChoice, [&](HWND menu) {
            PostToMenu(menu, WM_LBUTTONDOWN, c.x, c.y, MK_LBUTTON);
            // MenuStillShows pumps 60 ms of the menu's loop, then checks that the same window is
            // still visible and still the registered popup.
            stillShows = MenuStillShows(menu);
            // Escape then ends the menu, so Show returns 0 instead of waiting for the forced
            // close.
            PostToMenu(menu, WM_KEYDOWN, 0, 0, VK_ESCAPE);
        });
        EXPECT_TRUE(stillShows) << c.where;
        EXPECT_EQ(0, result) << c.where;
        EXPECT_TRUE(TakeNotifications(owner).empty()) << c.where;
    }
}

TEST_F(PopupMenuTest, AChoiceIsPostedOnlyWhenAsked) {
    // With flags 0 the chosen id is still returned, but nothing is posted to the owner.
    const int result = Show(StandardMenu(), 0, [](HWND menu) {
        PostToMenu(menu, WM_LBUTTONDOWN, 60, kFirstTop + 24, MK_LBUTTON);
    });
    EXPECT_EQ(kFirstId, result);
    EXPECT_TRUE(TakeNotifications(owner).empty());
}

TEST_F(PopupMenuTest, ASecondMenuIsRefusedWhileOneShowsAndAResetEndsIt) {
    int second = 0;
    // While one menu shows, a second MenuShow returns -1 at once. MenuReset from inside the loop
    // then ends the showing menu with result 0.
    const int result = Show(StandardMenu(), kMenuPostChoice, [&](HWND) {
        second = MenuShow(owner, kMenuPostChoice, 0, 0, StandardMenu());
        MenuReset();
    });
    EXPECT_EQ(-1, second);
    EXPECT_EQ(0, result);
    EXPECT_TRUE(TakeNotifications(owner).empty());
}

TEST_F(PopupMenuTest, TilesHeadersShadowAndTheHighlightArePainted) {
    struct Probe {
        const char* what;
        int x;
        int y;
        int color;
    };
    std::vector<std::string> failures;
    int width = 0;
    Show(StandardMenu(), kMenuPostChoice, [&](HWND menu) {
        // The window width minus the 10 shadow pixels gives the width of the tiles.
        width = WindowSize(menu).cx - 10;
        // Each probe names a palette index: x 0 is a tile's outline, x 1 its light edge and width
        // - 2 its dark edge. Until the pointer arrives, x 2 still shows the item tile's colour
        // rather than the highlight.
        const Probe probes[] = {
            {"header ground", width - 4, kHeaderTop + 11, 0},
            {"item tile", 45, kFirstTop + 5, 14},
            {"checked tile", 45, kCheckedTop + 5, 5},
            {"exit tile", width - 8, kExitTop + 5, 8},
            {"tile outline", 0, kFirstTop + 20, 0},
            {"light edge", 1, kFirstTop + 20, 15},
            {"dark edge", width - 2, kFirstTop + 20, 11},
            {"shadow beside", width + 5, kFirstTop + 20, 0},
            {"shadow below", 40, kMenuBottom + 5, 0},
            {"no highlight yet", 2, kFirstTop + 20, 14},
        };
        for (const Probe& p : probes) {
            if (PixelAt(menu, p.x, p.y) != Color(p.color)) {
                failures.push_back(p.what);
            }
        }
        // An inert item is drawn as a checker, so two neighbouring pixels must differ.
        COLORREF inertLeft = PixelAt(menu, 45, kInertTop + 20);
        COLORREF inertRight = PixelAt(menu, 46, kInertTop + 20);
        if (inertLeft == inertRight) {
            failures.push_back("inert checker");
        }
        bool iconDrawn = false;
        // The loop scans the diagonal from (8, 30) to (37, 59) across the first item's icon area.
        // Any pixel that is not the tile colour counts as the icon.
        for (int i = 8; i < 38 && !iconDrawn; ++i) {
            iconDrawn = PixelAt(menu, i, kFirstTop + i) != Color(14);
        }
        if (!iconDrawn) {
            failures.push_back("icon");
        }
        // The real pointer, which the menu follows wherever it is.
        auto pointTo = [menu](int x, int y) {
            POINT point = {x, y};
            ClientToScreen(menu, &point);
            SetCursorPos(point.x, point.y);
        };
        auto highlighted = [menu] { return PixelAt(menu, 2, kFirstTop + 20) == Color(2); };
        pointTo(60, kFirstTop + 24);
        // The highlight must reach both x 2 and x 3 of the first item's row.
        if (!PumpUntil(highlighted, 1000) || PixelAt(menu, 3, kFirstTop + 20) != Color(2)) {
            failures.push_back("highlight under the pointer");
        }
        pointTo(60, kInertTop + 24);
        // Moving onto the inert item must remove the first item's highlight and restore its tile
        // colour.
        if (!PumpUntil([&] { return !highlighted(); }, 1000) ||
            PixelAt(menu, 2, kFirstTop + 20) != Color(14)) {
            failures.push_back("highlight gone when the pointer leaves");
        }
        PostToMenu(menu, WM_KEYDOWN, 0, 0, VK_ESCAPE);
    });
    EXPECT_TRUE(shown);
    // 170 is the width of an item with empty text, which here is the line.
    EXPECT_EQ(170, width) << "as wide as its widest item, the line of empty text";
    EXPECT_EQ(std::vector<std::string>{}, failures);
}

TEST_F(PopupMenuTest, ColumnsStandSideBySideEachAsWideAsItsWidestItem) {
    const char* longest = "The longest label of the first column";
    const char* middle = "A middle sized label";
    PopupMenu* menu = MenuReset();
    // The last argument of MenuAdd is the column. Item 3 and the header sit in column 1, the
    // middle label in column 2, and item 6, asked for column 0, is placed under column 2.
    MenuAdd(menu, kMenuItem, 1, "A", nullptr, nullptr, 0);
    MenuAdd(menu, kMenuItem, 2, longest, nullptr, nullptr, 0);
    MenuAdd(menu, kMenuItem, 3, "", nullptr, nullptr, 1);
    MenuAdd(menu, kMenuHeader, 0, "Short", nullptr, nullptr, 1);
    MenuAdd(menu, kMenuItem, 5, middle, nullptr, nullptr, 2);
    MenuAdd(menu, kMenuItem, 6, "B", nullptr, nullptr, 0);  // a lower column stays in the current
    // Each column is as wide as its widest label plus 70 pixels.
    const int first = TextWidth(longest, 11) + 70;
    const int second = 170;  // an empty text
    const int third = TextWidth(middle, 11) + 70;
    SIZE size = {};
    std::vector<std::string> failures;
    const int chosen = Show(menu, kMenuPostChoice, [&](HWND m) {
        size = WindowSize(m);
        const struct {
            const char* what;
            int x;
            int y;
            int color;
        } probes[] = {
            {"first column's dark edge", first - 2, 10, 11},
            {"second column's outline", first, 10, 0},
            {"second column's light edge", first + 1, 10, 15},
            {"header under the empty item", first + second - 4, 48 + 11, 0},
            {"third column's outline", first + second, 10, 0},
            {"third column's light edge", first + second + 1, 10, 15},
            {"third column's second item", first + second + third - 8, 48 + 10, 14},
        };
        for (const auto& p : probes) {
            if (PixelAt(m, p.x, p.y) != Color(p.color)) {
                failures.push_back(p.what);
            }
        }
        // The narrow column 0 item "A" stands at the top of the first column.
        PostToMenu(m, WM_LBUTTONDOWN, first + second + 20, 48 + 24, MK_LBUTTON);
    });
    // The width is the three columns plus the 10 shadow pixels. The height comes from the tallest
    // column, column 2 with two 48-pixel items, so 96 + 10 = 106; column 1's item and header reach
    // only 48 + 22 = 70.
    EXPECT_EQ(first + second + third + 10, size.cx);
    EXPECT_EQ(2 * 48 + 10, size.cy);
    EXPECT_EQ(6, chosen) << "the column-0 item after column 2 stacks under it";
    EXPECT_EQ(std::vector<std::string>{}, failures);
    // The click chose item 6, so its posted notification is drained.
    TakeNotifications(owner);
}

TEST_F(PopupMenuTest, TheRegionShowsItemsAndShadowsOnly) {
    PopupMenu* menu = MenuReset();
    // Three items stack into a 144-pixel column, beside a one-item column only 48 pixels tall.
    for (int id = 1; id <= 3; ++id) {
        MenuAdd(menu, kMenuItem, id, "Tall column", nullptr, nullptr, 0);
    }
    MenuAdd(menu, kMenuItem, 4, "Short column", nullptr, nullptr, 1);
    std::vector<std::string> failures;
    Show(menu, 0, [&](HWND m) {
        const int first = TextWidth("Tall column", 11) + 70;
        const int second = TextWidth("Short column", 11) + 70;
        // GetWindowRgn copies into a region that already exists, so an empty one is made first and
        // deleted after the probes.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(m, region);
        const struct {
            const char* what;
            int x;
            int y;
            bool inside;
        } probes[] = {
            {"first item", 5, 5, true},
            {"shadow right of the short column", first + second + 5, 20, true},
            {"below the short column's shadow", first + 40, 48 + 15, false},
            {"shadow below the tall column", 20, 3 * 48 + 5, true},
            {"left of the shadow below", 5, 3 * 48 + 5, false},
        };
        for (const auto& p : probes) {
            if ((PtInRegion(region, p.x, p.y) != 0) != p.inside) {
                failures.push_back(p.what);
            }
        }
        DeleteObject(region);
        PostToMenu(m, WM_KEYDOWN, 0, 0, VK_ESCAPE);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(std::vector<std::string>{}, failures);
}

TEST_F(PopupMenuTest, AMenuOpenedNearTheBottomRightCornerStaysOnTheWorkArea) {
    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT placed = {};
    // The menu is asked to open 5 pixels inside the work area's bottom-right corner, where it
    // cannot fit, so it has to move back onto the work area.
    Show(
        StandardMenu(), 0,
        [&](HWND menu) {
            GetWindowRect(menu, &placed);
            PostToMenu(menu, WM_KEYDOWN, 0, 0, VK_ESCAPE);
        },
        area.right - 5, area.bottom - 5);
    EXPECT_TRUE(shown);
    EXPECT_GE(placed.left, area.left);
    EXPECT_GE(placed.top, area.top);
    EXPECT_LE(placed.right, area.right);
    EXPECT_LE(placed.bottom, area.bottom);
    // The width check shows that the menu was moved to fit, not squeezed.
    EXPECT_GT(placed.right - placed.left, 100);
}

TEST_F(PopupMenuTest, AHundredMenusLeaveNoGdiObjectAndNoMemory) {
    // One hundred open-and-close cycles. The GDI object count must be unchanged, and the heap and
    // private growth must stay under 4 KB and 64 KB.
    const LeakFigures figures = MeasureLeaks("popup menu open and close", 100, [&] {
        Show(StandardMenu(), kMenuPostChoice,
             [](HWND menu) { PostToMenu(menu, WM_KEYDOWN, 0, 0, VK_ESCAPE); });
    });
    EXPECT_EQ(figures.gdiBefore, figures.gdiAfter);
    EXPECT_LT(figures.heapGrowth, 4096);
    EXPECT_LT(figures.privateGrowth, 64 * 1024);
}

}  // namespace
