// Start directory, window slots, screen metrics with the multi-monitor
// fallbacks, and text measurement, on real windows.
#include "toolkit/monitors.h"
#include "toolkit/system.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// StartDirectory must return a stored copy. After the current directory moves to the temp folder,
// it still gives the directory at capture time. The last line restores the directory for later
// tests.
TEST(StartDirectory, IsTheDirectoryAtCapture) {
    char expected[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, expected);
    CaptureStartDirectory();
    char elsewhere[MAX_PATH];
    GetTempPathA(MAX_PATH, elsewhere);
    SetCurrentDirectoryA(elsewhere);
    EXPECT_STREQ(expected, StartDirectory());
    SetCurrentDirectoryA(expected);
}

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

// Returning FALSE leaves every message to the dialog manager's default handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

TEST(WindowSlots, HoldARecordPerWindow) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PlainProc;
    // These four extra bytes per window are the slot that SetControlRecord writes into.
    windowClass.cbWndExtra = 4;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "OrlandaSlotTest";
    ASSERT_NE(0, RegisterClassA(&windowClass));
    HWND window = CreateWindowExA(0, "OrlandaSlotTest", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(nullptr, window);
    int record = 0;
    // A new window's extra bytes start at zero, so ControlRecord reads null before any record is
    // set.
    EXPECT_EQ(nullptr, ControlRecord(window));
    SetControlRecord(window, &record);
    EXPECT_EQ(&record, ControlRecord(window));
    DestroyWindow(window);

    // An empty in-memory dialog template, as the pages use.
    alignas(4) WORD dialogTemplate[16] = {};
    // The dialog template must be DWORD aligned. The zero WORDs after the header mean no menu, the
    // default class, an empty title and no controls.
    auto* header = reinterpret_cast<DLGTEMPLATE*>(dialogTemplate);
    header->style = WS_POPUP;
    HWND dialog =
        CreateDialogIndirectParamA(windowClass.hInstance, header, nullptr, PlainDialogProc, 0);
    ASSERT_NE(nullptr, dialog);
    SetPageRecord(dialog, &record);
    EXPECT_EQ(&record, PageRecord(dialog));
    // Page records live in the dialog's DWLP_USER slot, which this raw read confirms.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&record), GetWindowLongPtrA(dialog, DWLP_USER));
    DestroyWindow(dialog);
}

TEST(Screen, WorkAreaAndFrameMetrics) {
    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    int width = 0, height = 0;
    WorkAreaSize(&width, &height);
    EXPECT_EQ(area.right - area.left, width);
    EXPECT_EQ(area.bottom - area.top, height);

    // x and y start at 10 so the test shows that MonitorWorkArea overwrites them with the work
    // area's origin.
    int x = 10, y = 10;
    MonitorWorkArea(&x, &y, &width, &height);
    EXPECT_EQ(area.left, x);
    EXPECT_EQ(area.top, y);
    EXPECT_EQ(area.right - area.left, width);

    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    int border = 0, caption = 0, menu = 0;
    ToolkitFrameMetrics(&border, &caption, &menu);
    // The toolkit's border is the two system widths plus 2 pixels, so widths of 1 and 4 give 7.
    EXPECT_EQ(metrics.iBorderWidth + metrics.iPaddedBorderWidth + 2, border);
    EXPECT_EQ(metrics.iCaptionHeight, caption);
    EXPECT_EQ(metrics.iMenuHeight, menu);
    ToolkitFrameMetrics(nullptr, nullptr, nullptr);  // every out pointer may be null

    HBITMAP bitmap = CreateBitmap(37, 21, 1, 32, nullptr);
    BitmapSize(bitmap, &width, &height);
    EXPECT_EQ(37, width);
    EXPECT_EQ(21, height);
    DeleteObject(bitmap);
    width = -1;
    // A null bitmap leaves width at -1, and a null height pointer is accepted.
    BitmapSize(nullptr, &width, nullptr);
    EXPECT_EQ(-1, width);
}

// Records each monitor handle with the rectangle passed for it. Returning TRUE keeps the
// enumeration going.
BOOL CALLBACK CountMonitor(HMONITOR monitor, HDC, LPRECT area, LPARAM data) {
    auto* seen = reinterpret_cast<std::vector<std::pair<HMONITOR, RECT>>*>(data);
    seen->push_back({monitor, *area});
    return TRUE;
}

// Loads the multi-monitor layer from a module that lacks the functions.
class MonitorFallbacks : public ::testing::Test {
protected:
    // KERNEL32 lacks the multi-monitor functions, so loading from it returns 0 and puts the
    // fallbacks in force. TearDown reloads from USER32, which must return 1, so later tests see
    // the real functions again.
    void SetUp() override { ASSERT_EQ(0, LoadMonitorFunctions("KERNEL32")); }
    void TearDown() override { EXPECT_EQ(1, LoadMonitorFunctions("USER32")); }
};

TEST_F(MonitorFallbacks, DescribeOneScreen) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Under the fallbacks, the virtual screen is the primary screen at the origin, with one
    // monitor and one display format. Other metric indexes pass through to GetSystemMetrics
    // unchanged.
    EXPECT_EQ(0, MonitorSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(screenWidth, MonitorSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(screenHeight, MonitorSystemMetrics(SM_CYVIRTUALSCREEN));
    EXPECT_EQ(1, MonitorSystemMetrics(SM_CMONITORS));
    EXPECT_EQ(1, MonitorSystemMetrics(SM_SAMEDISPLAYFORMAT));
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), MonitorSystemMetrics(SM_CYCAPTION));

    const POINT inside = {5, 5};
    // A point 50 pixels past the right edge lies off the single screen. DEFAULTTONULL then gives
    // null, while DEFAULTTONEAREST gives the fallback monitor.
    const POINT outside = {screenWidth + 50, 5};
    EXPECT_EQ(kFallbackMonitor, MonitorFromPointChecked(inside, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(nullptr, MonitorFromPointChecked(outside, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(kFallbackMonitor, MonitorFromPointChecked(outside, MONITOR_DEFAULTTONEAREST));
    const RECT away = {-500, -500, -400, -400};
    EXPECT_EQ(nullptr, MonitorFromRectChecked(&away, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(kFallbackMonitor, MonitorFromRectChecked(&away, MONITOR_DEFAULTTOPRIMARY));

    MONITORINFOEXA info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(MonitorInfo(kFallbackMonitor, &info));
    EXPECT_EQ(screenWidth, info.rcMonitor.right);
    EXPECT_EQ(static_cast<DWORD>(MONITORINFOF_PRIMARY), info.dwFlags);
    EXPECT_STREQ("DISPLAY", info.szDevice);
    // Any handle other than kFallbackMonitor is unknown to the fallback, so MonitorInfo fails.
    EXPECT_FALSE(MonitorInfo(reinterpret_cast<HMONITOR>(0x1234), &info));

    std::vector<std::pair<HMONITOR, RECT>> seen;
    const RECT clip = {10, 20, 30, 40};
    // With a clip rectangle inside the screen, the callback runs once and gets the clip itself,
    // {10, 20, 30, 40}, as the monitor area.
    EXPECT_TRUE(EnumMonitors(nullptr, &clip, CountMonitor, reinterpret_cast<LPARAM>(&seen)));
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(kFallbackMonitor, seen[0].first);
    EXPECT_EQ(10, seen[0].second.left);
    EXPECT_EQ(40, seen[0].second.bottom);

    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    int x = 3, y = 4, width = 0, height = 0;
    // Under the fallbacks, the work area is still read from SPI_GETWORKAREA.
    MonitorWorkArea(&x, &y, &width, &height);
    EXPECT_EQ(area.left, x);
    EXPECT_EQ(area.right - area.left, width);
}

TEST(MeasureLines, SumsLineHeightsAndTakesTheWidestLine) {
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, window);
    // The negative height asks for an 18-pixel character height. The reference sizes below are
    // measured with this same font in this window's DC.
    HFONT font = CreateFontA(-18, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE shortLine, longLine;
    GetTextExtentPoint32A(dc, "ab", 2, &shortLine);
    GetTextExtentPoint32A(dc, "a much longer line", 18, &longLine);
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);

    int width = 0, height = 0;
    MeasureLines(window, font, "ab\na much longer line", &width, &height);
    EXPECT_EQ(longLine.cx, width);
    // Width is the widest line, and height is the sum of the line heights, so two lines give
    // shortLine.cy + longLine.cy.
    EXPECT_EQ(shortLine.cy + longLine.cy, height);

    MeasureLines(window, font, "ab\n\n", &width, &height);  // empty lines repeat the height
    EXPECT_EQ(shortLine.cx, width);
    // The text ab followed by two newlines counts as three lines, and its width comes from ab
    // alone.
    EXPECT_EQ(3 * shortLine.cy, height);

    MeasureLines(window, font, "", &width, &height);
    EXPECT_EQ(0, width);
    // Empty text has no line to measure, yet it still reports one line of tmHeight with zero
    // width.
    EXPECT_EQ(metrics.tmHeight, height);

    DeleteObject(font);
    DestroyWindow(window);
}

}  // namespace
