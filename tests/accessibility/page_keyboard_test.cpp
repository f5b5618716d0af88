// Keyboard reach on the setup pages, with real key presses: Tab and
// Shift+Tab move a focus mark over the painted buttons and check boxes,
// Space presses or toggles the marked one and Enter presses a marked button;
// a page where Tab was never pressed answers its keys as it always did and
// shows nothing new.
#include "tests/accessibility/page_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "pages/pages.h"

namespace {

HINSTANCE Instance() {
    return GetModuleHandleA(nullptr);
}

// The page's client pixels as they are on the screen, row by row.
std::vector<COLORREF> Snapshot(HWND page) {
    UpdateWindow(page);
    RECT client;
    GetClientRect(page, &client);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HDC dc = GetDC(page);
    BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(page, dc);
    GdiFlush();
    const auto* first = static_cast<const COLORREF*>(bits);
    std::vector<COLORREF> pixels(first, first + client.right * client.bottom);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return pixels;
}

// The smallest rectangle holding every pixel that differs; empty when none.
RECT Changed(const std::vector<COLORREF>& before, const std::vector<COLORREF>& after, int width) {
    RECT changed = {};
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] != after[i]) {
            const RECT pixel = {static_cast<LONG>(i % width), static_cast<LONG>(i / width),
                                static_cast<LONG>(i % width) + 1, static_cast<LONG>(i / width) + 1};
            UnionRect(&changed, &changed, &pixel);
        }
    }
    return changed;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

constexpr WORD kShiftTab = 0xFFFF;  // in a key list: Tab with Shift held

std::vector<PageStep> Keys(std::initializer_list<WORD> keys) {
    std::vector<PageStep> steps;
    for (WORD key : keys) {
        steps.push_back(key == kShiftTab ? PressKey(VK_TAB, true) : PressKey(key));
    }
    return steps;
}

TEST(PageKeyboard, TabMarksTheButtonsThatSpaceAndEnterPress) {
    const auto welcome = [] { return ShowWelcomePage(Instance(), nullptr, nullptr, 0); };
    const auto licence = [] {
        return ShowLicencePage(Instance(), nullptr, nullptr, 0, "Licence text.");
    };
    const auto exitPage = [] { return ShowExitPage(Instance(), nullptr, nullptr, 0); };
    const struct {
        const char* what;
        std::function<INT_PTR()> show;
        std::initializer_list<WORD> keys;
        INT_PTR result;
    } cases[] = {
        // Untouched keys: Enter and Space go forward, Escape leaves.
        {"welcome: Space", welcome, {VK_SPACE}, 0},
        {"welcome: Escape after Tab", welcome, {VK_TAB, VK_ESCAPE}, 1},
        // Tab starts at the leftmost button, Shift+Tab at the last; both wrap.
        {"welcome: Tab Space", welcome, {VK_TAB, VK_SPACE}, 0},
        {"welcome: Tab Tab Space", welcome, {VK_TAB, VK_TAB, VK_SPACE}, 1},
        {"welcome: Tab Tab Enter", welcome, {VK_TAB, VK_TAB, VK_RETURN}, 1},
        {"welcome: Tab Tab Tab Enter", welcome, {VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, 0},
        {"welcome: Shift+Tab Space", welcome, {kShiftTab, VK_SPACE}, 1},
        // Arrows no longer move the focus to the hidden Escape button unseen.
        {"welcome: Right Enter", welcome, {VK_RIGHT, VK_RETURN}, 0},
        {"welcome: Down Space", welcome, {VK_DOWN, VK_SPACE}, 0},
        // The licence text box is a stop of its own: Tab goes on from it,
        // and Enter in it still agrees.
        {"licence: Tab Space", licence, {VK_TAB, VK_SPACE}, 2},
        {"licence: Shift+Tab Enter", licence, {kShiftTab, VK_RETURN}, 1},
        {"licence: round to the text box, Enter", licence,
         {VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, 0},
        {"exit: Tab Space", exitPage, {VK_TAB, VK_SPACE}, 0},
        {"exit: Tab Tab Enter", exitPage, {VK_TAB, VK_TAB, VK_RETURN}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, DrivePage(c.show, Keys(c.keys))) << c.what;
    }
}

TEST(PageKeyboard, SpaceTogglesTheMarkedCheckBox) {
    std::vector<InstallEntry> entries = TestEntries();
    // Tab passes the required group: Presets, Documentation, then the buttons.
    EXPECT_EQ(0, DrivePage(
                     [&] {
                         return ShowFolderPage(Instance(), nullptr, entries.data(), 4, "C:\\x");
                     },
                     Keys({VK_TAB, VK_SPACE, VK_TAB, VK_SPACE, VK_SPACE, VK_RETURN})));
    EXPECT_TRUE(Selected(entries[0]));
    EXPECT_FALSE(Selected(entries[2]));
    EXPECT_TRUE(Selected(entries[3]));
}

// The mark is the only thing Tab changes on the screen, and it moves.
TEST(PageKeyboard, TheMarkIsTheOnlyChangeAndFollowsTab) {
    std::vector<COLORREF> untouched, onNext, onExit;
    RECT client = {};
    const auto snap = [&](std::vector<COLORREF>* into) {
        return [&, into](HWND page) {
            GetClientRect(page, &client);
            *into = Snapshot(page);
        };
    };
    DrivePage([] { return ShowWelcomePage(Instance(), nullptr, nullptr, 0); },
              {snap(&untouched), PressKey(VK_TAB), snap(&onNext), PressKey(VK_TAB),
               snap(&onExit)});
    const RECT next = {208, 368, 288, 389};  // the painted buttons
    const RECT exitButton = {308, 368, 388, 389};
    const RECT markedNext = Changed(untouched, onNext, client.right);
    const RECT markedExit = Changed(untouched, onExit, client.right);
    EXPECT_FALSE(IsRectEmpty(&markedNext));
    EXPECT_TRUE(Inside(markedNext, next));
    EXPECT_FALSE(IsRectEmpty(&markedExit));
    EXPECT_TRUE(Inside(markedExit, exitButton)) << "the mark left Next";
}

}  // namespace
