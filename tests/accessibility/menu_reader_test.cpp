// The popup menu as a screen reader meets it while it shows: a popup menu
// of items, checked and unavailable ones, headers and lines as texts; an
// item chosen by its default action is posted to the owner as a click's
// choice, the exit item chooses nothing, an inert item refuses; the menu's
// opening and the item under the pointer are heard.
#include "tests/accessibility/screen_reader_client.h"
#include "tests/controls/menu_driver.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/popup_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

PopupMenu* FillMenu() {
    PopupMenu* menu = MenuReset();
    MenuAdd(menu, kMenuHeader, 0, "Mouse Control mode", nullptr, nullptr, 0);
    MenuAdd(menu, kMenuItem, 30, "Sequential moves", nullptr, nullptr, 0);
    MenuAdd(menu, kMenuItem, 31, "Set By Position", nullptr, nullptr, 0);
    MenuAdd(menu, kMenuItem, 32, "Grap and Move", nullptr, nullptr, 0);
    MenuAdd(menu, kMenuLine, 0, "Current :\t0.50", nullptr, nullptr, 1);
    MenuAdd(menu, kMenuLine, 0, "", nullptr, nullptr, 1);
    MenuAdd(menu, kMenuExit, 0, "Exit Menu", nullptr, nullptr, 1);
    MenuCheck(menu, 30, 1);
    MenuSetInert(menu, 32, 1);
    return menu;
}

class MenuReader : public ::testing::Test {
protected:
    void SetUp() override {
        owner = CreateTestOwner();
        SetWindowTextA(owner, "Band\nHi\nLo");
    }
    void TearDown() override { DestroyWindow(owner); }

    // Shows the menu and, once it shows, runs the reader as
    // "VERB MENU REST"; a menu the reader left open is closed. Gives what
    // MenuShow returned.
    int ShowAndRead(const std::string& verb, const std::string& rest, ScreenReaderRun* run) {
        int chosen = -2;
        EXPECT_TRUE(
            WithOpenMenu([&] { chosen = MenuShow(owner, kMenuPostChoice, 100, 100, FillMenu()); },
                         [&](HWND menu) {
                             *run = RunScreenReader(verb + " " + WindowArgument(menu) + " " + rest);
                             if (MenuStillShows(menu)) {
                                 PostToMenu(menu, WM_CLOSE);
                             }
                         }));
        return chosen;
    }

    HWND owner = nullptr;
};

TEST_F(MenuReader, TheShowingMenuReadsAsItsItems) {
    ScreenReaderRun run;
    EXPECT_EQ(0, ShowAndRead("dump", "", &run));
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ(
        "popup menu \"Band\" [focused]\n"
        "  static text \"Mouse Control mode\" [read-only]\n"
        "  menu item \"Sequential moves\" [checked] (Execute)\n"
        "  menu item \"Set By Position\" (Execute)\n"
        "  menu item \"Grap and Move\" [unavailable] (Execute)\n"
        "  static text \"Current : 0.50\" [read-only]\n"
        "  separator \"\" [read-only]\n"
        "  menu item \"Exit Menu\" (Execute)\n",
        run.output);
}

TEST_F(MenuReader, AnItemsDefaultActionChoosesItAsAClickDoes) {
    const struct {
        const char* item;
        bool done;
        int chosen;
        std::vector<Notification> posted;
    } cases[] = {
        {"\"Set By Position\"", true, 31, {{31, 0.0f}}},
        {"\"Exit Menu\"", true, 0, {}},
        {"\"Grap and Move\"", false, 0, {}},       // inert
        {"\"Mouse Control mode\"", false, 0, {}},  // a header
    };
    for (const auto& c : cases) {
        ScreenReaderRun run;
        EXPECT_EQ(c.chosen, ShowAndRead("press", c.item, &run)) << c.item;
        EXPECT_EQ(c.done, run.exitCode == 0) << c.item;
        EXPECT_EQ(c.posted, TakeNotifications(owner)) << c.item;
    }
}

TEST_F(MenuReader, TheOpeningAndTheItemUnderThePointerAreHeard) {
    ScreenReaderProcess listener = {};
    ASSERT_TRUE(StartListening("pid:" + std::to_string(GetCurrentProcessId()), &listener));
    bool opened = false;
    bool hovered = false;
    WithOpenMenu([&] { MenuShow(owner, kMenuPostChoice, 100, 100, FillMenu()); },
                 [&](HWND menu) {
                     opened = HeardLine(listener, "menu-open 0 \"Band\" = \"\"");
                     PostToMenu(menu, WM_MOUSEMOVE, 40, 22 + 24);  // below the header
                     hovered = HeardLine(listener, "focus 2 \"Sequential moves\" = \"\"");
                     PostToMenu(menu, WM_CLOSE);
                 });
    const ScreenReaderRun heard = FinishScreenReader(&listener, 0);
    EXPECT_TRUE(opened) << heard.output;
    EXPECT_TRUE(hovered) << heard.output;
}

}  // namespace
