// The setup pages as a user meets them: real modal pages, driven by mouse
// messages at the painted buttons' client positions and by real key presses,
// checked by what each page returns and writes back.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "pages/page_state.h"
#include "archive/payload_format.h"
#include "pages/pages.h"
#include "tests/pages/page_steps.h"
#include "toolkit/toolkit.h"

namespace {

// Client positions inside the painted buttons (first = rightmost).
constexpr POINT kWizardButton[3] = {{348, 378}, {248, 378}, {148, 378}};
constexpr POINT kMessageButton[2] = {{348, 338}, {248, 338}};

PageStep Click(POINT at) {
    return [at](HWND page) {
        const LPARAM position = MAKELPARAM(at.x, at.y);
        SendMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, position);
        SendMessageA(page, WM_LBUTTONUP, 0, position);
    };
}

PageStep Drag(POINT from, POINT to) {
    return [from, to](HWND page) {
        SendMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        SendMessageA(page, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        SendMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    };
}

PageStep Check(const std::function<void(HWND page)>& check) {
    return check;
}

InstallEntry Entry(int32_t component, const char* componentName) {
    InstallEntry entry = {};
    std::strcpy(entry.name, "file.txt");
    entry.componentNumber = component;
    std::strcpy(entry.componentName, componentName);
    return entry;
}

bool Selected(const InstallEntry& entry) {
    return (entry.flags & kFlagNotSelected) == 0;
}

class Pages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ToolkitInit(GetModuleHandleA(nullptr), "pages_tests", nullptr); }
    static void TearDownTestSuite() { ToolkitEnd(); }
    void SetUp() override { ResetPagePosition(); }

    HINSTANCE instance_ = GetModuleHandleA(nullptr);
};

TEST_F(Pages, FolderPageWritesTheCheckBoxesBackIntoTheEntries) {
    std::vector<InstallEntry> entries = {Entry(0, "Core"), Entry(0, ""), Entry(1, "Presets"),
                                         Entry(1, ""), Entry(2, "Docs")};
    entries[4].flags = kFlagNotSelected;  // left out on an earlier visit
    const INT_PTR result = RunPageSteps(
        [&] {
            return ShowFolderPage(instance_, nullptr, entries.data(),
                                  static_cast<uint32_t>(entries.size()), "C:\\Orlanda\\Brisa");
        },
        {Click({77, 97}),    // uncheck the presets
         Click({77, 77}),    // the required group cannot be unchecked
         Click({77, 117}),   // check the documentation again
         Click({200, 345}),  // the folder box does nothing
         Click(kWizardButton[2])});
    EXPECT_EQ(2, result) << "Back";
    EXPECT_TRUE(Selected(entries[0]));
    EXPECT_TRUE(Selected(entries[1]));
    EXPECT_FALSE(Selected(entries[2]));
    EXPECT_FALSE(Selected(entries[3]));
    EXPECT_TRUE(Selected(entries[4]));

    // Opened again, the page shows the choice: Next keeps it.
    EXPECT_EQ(0, RunPageSteps(
                     [&] {
                         return ShowFolderPage(instance_, nullptr, entries.data(),
                                               static_cast<uint32_t>(entries.size()), "C:\\x");
                     },
                     {Click(kWizardButton[1])}));
    EXPECT_FALSE(Selected(entries[2]));
    EXPECT_TRUE(Selected(entries[4]));
}

// Groups numbered with gaps still map each row to its own group.
TEST_F(Pages, FolderPageRowsFollowGroupsNumberedWithGaps) {
    std::vector<InstallEntry> entries = {Entry(0, "Core"), Entry(3, "Three"), Entry(7, "Seven"),
                                         Entry(7, "")};
    EXPECT_EQ(1, RunPageSteps(
                     [&] {
                         return ShowFolderPage(instance_, nullptr, entries.data(),
                                               static_cast<uint32_t>(entries.size()), "C:\\x");
                     },
                     {Click({77, 117}), PressKey(VK_ESCAPE)}));
    EXPECT_TRUE(Selected(entries[0]));
    EXPECT_TRUE(Selected(entries[1]));
    EXPECT_FALSE(Selected(entries[2]));
    EXPECT_FALSE(Selected(entries[3]));
}

TEST_F(Pages, ButtonsAreHitInsideTheirBorderOnly) {
    // Next spans x 208..288 and y 368..389 (EXIT 308..388): a click on any of
    // its four border lines starts a drag instead, and a press inside EXIT
    // then gives EXIT's result, not Next's.
    EXPECT_EQ(1, RunPageSteps([&] { return ShowWelcomePage(instance_, nullptr, nullptr, 0); },
                              {Click({208, 378}), Click({288, 378}), Click({248, 368}),
                               Click({248, 389}), Click(kWizardButton[0])}));
    // EXIT's border lines likewise; then Next itself.
    EXPECT_EQ(0, RunPageSteps([&] { return ShowWelcomePage(instance_, nullptr, nullptr, 0); },
                              {Click({308, 378}), Click({388, 378}), Click({348, 368}),
                               Click({348, 389}), Click(kWizardButton[1])}));
    // Just inside the corner counts.
    EXPECT_EQ(1, RunPageSteps([&] { return ShowWelcomePage(instance_, nullptr, nullptr, 0); },
                              {Click({309, 369})}));
}

TEST_F(Pages, EnterGoesForwardAndEscapeLeaves) {
    const struct {
        WORD key;
        INT_PTR result;
    } keys[] = {{VK_RETURN, 0}, {VK_ESCAPE, 1}};
    for (const auto& k : keys) {
        EXPECT_EQ(k.result,
                  RunPageSteps([&] { return ShowWelcomePage(instance_, nullptr, nullptr, 0); },
                               {PressKey(k.key)}));
        EXPECT_EQ(k.result,
                  RunPageSteps([&] { return ShowCompletePage(instance_, nullptr, nullptr, 0); },
                               {PressKey(k.key)}));
    }
    // Closing the page leaves it too.
    EXPECT_EQ(1, RunPageSteps([&] { return ShowWelcomePage(instance_, nullptr, nullptr, 0); },
                              {[](HWND page) { PostMessageA(page, WM_CLOSE, 0, 0); }}));
}

// The page's client area as drawn, read back through a bitmap.
struct PagePicture {
    int width = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
    // The pixels of rows top to bottom (exclusive) between left and right.
    std::vector<uint32_t> Band(int left, int right, int top, int bottom) const {
        std::vector<uint32_t> band;
        for (int y = top; y < bottom; ++y) {
            band.insert(band.end(), pixels.begin() + y * width + left,
                        pixels.begin() + y * width + right);
        }
        return band;
    }
};

PagePicture ReadPage(HWND page) {
    RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client;
    GetClientRect(page, &client);
    PagePicture picture;
    picture.width = client.right;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(page);
    HDC memory = CreateCompatibleDC(dc);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    const auto* first = static_cast<const uint32_t*>(bits);
    picture.pixels.assign(first, first + client.right * client.bottom);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(page, dc);
    for (uint32_t& pixel : picture.pixels) {
        pixel &= 0xFFFFFF;
    }
    return picture;
}

InstallEntry Listed(const char* description, int32_t installCode) {
    InstallEntry entry = Entry(0, "");
    std::strcpy(entry.description, description);
    entry.installCode = installCode;
    return entry;
}

// The components page lists the descriptions of entries with an install code
// above 0, once per run of equal ones: lines 14 pixels apart from 55 down.
TEST_F(Pages, ComponentsPageListsEachRunOfProductsOnce) {
    std::vector<InstallEntry> entries = {
        Listed("Alpha", 1),    Listed("Alpha", 2), Listed("Bravo", 0),
        Listed("Charlie", -1), Listed("Delta", 1), Listed("Alpha", 1),
        Listed("", 1),         Listed("Delta", 1), Listed("Delta", 1),
    };
    PagePicture picture;
    EXPECT_EQ(0,
              RunPageSteps(
                  [&] {
                      return ShowComponentsPage(instance_, nullptr, entries.data(),
                                                static_cast<uint32_t>(entries.size()), nullptr);
                  },
                  {Check([&](HWND page) { picture = ReadPage(page); }), Click(kWizardButton[1])}));
    // The middle rows of each line, clear of its neighbours' ascenders and
    // descenders, across the text rectangle.
    const auto line = [&](int i) {
        const int top = 55 + 14 * i;
        return picture.Band(55, 343, top + 5, top + 12);
    };
    const std::vector<uint32_t> blank(288 * 7, 0xFFFFFF);
    ASSERT_NE(blank, line(0)) << "the first product is listed";
    EXPECT_EQ(line(0), line(2)) << "Alpha, Delta, Alpha, Delta";
    EXPECT_EQ(line(1), line(3));
    EXPECT_NE(line(0), line(1));
    EXPECT_EQ(blank, line(4)) << "nothing more: Bravo (0), Charlie (-1), the empty one";
}

TEST_F(Pages, LicencePageAgreesOnEnterFromItsTextBox) {
    int focusedId = -1;
    EXPECT_EQ(
        0, RunPageSteps(
               [&] {
                   return ShowLicencePage(instance_, nullptr, nullptr, 0,
                                          "Licence text.\r\nSecond line.");
               },
               {Check([&](HWND) { focusedId = GetDlgCtrlID(GetFocus()); }), PressKey(VK_RETURN)}));
    EXPECT_EQ(100, focusedId) << "the text box has the focus";
    EXPECT_EQ(2, RunPageSteps([&] { return ShowLicencePage(instance_, nullptr, nullptr, 0, ""); },
                              {Click(kWizardButton[2])}));
}

TEST_F(Pages, MessagePagesAnswerTheirButtons) {
    const struct {
        POINT at;
        INT_PTR result;
    } clicks[] = {{kMessageButton[0], 1}, {kMessageButton[1], 0}};
    for (const auto& c : clicks) {
        EXPECT_EQ(c.result,
                  RunPageSteps([&] { return ShowExitPage(instance_, nullptr, nullptr, 0); },
                               {Click(c.at)}));
        EXPECT_EQ(c.result,
                  RunPageSteps([&] { return ShowUninstallConfirmPage(instance_, nullptr); },
                               {Click(c.at)}));
    }
    // One button: a click on it leaves, Enter gives 0; an empty message is
    // still the installation error.
    EXPECT_EQ(1,
              RunPageSteps([&] { return ShowFatalErrorPage(instance_, nullptr, nullptr, 0, ""); },
                           {Click(kMessageButton[0])}));
    EXPECT_EQ(0, RunPageSteps([&] { return ShowUninstallFinishedPage(instance_, nullptr); },
                              {PressKey(VK_RETURN)}));
}

// Screen pixels down a column, as the screen shows them.
std::vector<COLORREF> ScreenColumn(int x, int top, int bottom) {
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> pixels;
    for (int y = top; y < bottom; ++y) {
        pixels.push_back(GetPixel(screen, x, y));
    }
    ReleaseDC(nullptr, screen);
    return pixels;
}

// A drag that ends without its button being released: the key that ends the
// page, or another window taking the mouse. The outline goes with it, and
// the mouse moves no page after it.
TEST_F(Pages, ADragCutShortLeavesNoOutlineBehind) {
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    const struct {
        const char* what;
        PageStep interrupt;
        INT_PTR result;
    } cases[] = {
        {"Escape", PressKey(VK_ESCAPE), 1},
        {"Enter", PressKey(VK_RETURN), 0},
        {"capture taken", [other](HWND) { SetCapture(other); }, 1},
        {"cancel mode", [](HWND page) { SendMessageA(page, WM_CANCELMODE, 0, 0); }, 1},
    };
    for (const auto& c : cases) {
        // The outline of a drag from (20, 20) to (120, 70) has its right edge
        // at screen x 1010, right of the page.
        const auto column = [] { return ScreenColumn(1010, 300, 600); };
        std::vector<COLORREF> before, drawn, cut;
        RECT where = {};
        const INT_PTR result = RunPageSteps(
            [&] { return ShowWelcomePage(instance_, nullptr, nullptr, 0); },
            {Check([&](HWND) { before = column(); }), Check([](HWND page) {
                 SendMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
                 SendMessageA(page, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, 70));
             }),
             Check([&](HWND) { drawn = column(); }), c.interrupt, Check([&](HWND page) {
                 cut = column();
                 ReleaseCapture();
                 SendMessageA(page, WM_MOUSEMOVE, 0, MAKELPARAM(150, 90));
                 SendMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(150, 90));
                 GetWindowRect(page, &where);
             }),
             Click(kWizardButton[0])});
        EXPECT_EQ(c.result, result) << c.what;
        ASSERT_NE(before, drawn) << c.what << ": the outline shows while dragging";
        EXPECT_EQ(before, column()) << c.what << ": the outline is gone after the page";
        if (!cut.empty()) {  // the page was still open after the interruption
            EXPECT_EQ(before, cut) << c.what;
            EXPECT_EQ(510, where.left) << c.what << ": the page did not move";
            EXPECT_EQ(200, where.top) << c.what;
        }
    }
    DestroyWindow(other);
}

TEST_F(Pages, TheNextPageOpensWhereTheLastWasLeft) {
    int x = 0, y = 0;
    GetPagePosition(&x, &y);
    EXPECT_EQ(510, x);
    EXPECT_EQ(200, y);
    RECT where = {};
    EXPECT_EQ(1, RunPageSteps([&] { return ShowWelcomePage(instance_, nullptr, nullptr, 0); },
                              {Drag({20, 20}, {120, 70}),
                               Check([&](HWND page) { GetWindowRect(page, &where); }),
                               Click(kWizardButton[0])}));
    EXPECT_EQ(610, where.left);
    EXPECT_EQ(250, where.top);
    GetPagePosition(&x, &y);
    EXPECT_EQ(610, x);
    EXPECT_EQ(250, y);

    // Dragged past the screen's left edge: the next page opens at the default.
    EXPECT_EQ(1, RunPageSteps([&] { return ShowWelcomePage(instance_, nullptr, nullptr, 0); },
                              {Drag({20, 20}, {-700, 20}), Click(kWizardButton[0])}));
    GetPagePosition(&x, &y);
    EXPECT_EQ(510, x);
    EXPECT_EQ(200, y);
}

}  // namespace
