// Start directory, window-data slots, screen metrics and text measurement;
// see system.h.
#include "toolkit/system.h"

#include "toolkit/monitors.h"

#include <cstring>

namespace {

// Filled by CaptureStartDirectory. Being zero-initialised, it reads as an empty string before any
// capture.
char g_startDirectory[kStartDirectorySize];

// Size of the structure with iPaddedBorderWidth, which the frame metrics use.
constexpr UINT kNonClientMetricsSize = 344;
// Ties the hard-coded size to the header's structure, so a build whose structure differs fails
// instead of passing a wrong cbSize.
static_assert(sizeof(NONCLIENTMETRICSA) == kNonClientMetricsSize, "Vista-sized metrics");

}  // namespace

void CaptureStartDirectory() {
    // GetCurrentDirectoryA returns the needed size, terminator included, when the buffer is too
    // small, and 0 on failure. Either way the buffer is emptied.
    const DWORD length = GetCurrentDirectoryA(kStartDirectorySize, g_startDirectory);
    if (length == 0 || length >= static_cast<DWORD>(kStartDirectorySize)) {
        g_startDirectory[0] = '\0';  // too long for the buffer: nothing captured
    }
}

const char* StartDirectory() {
    return g_startDirectory;
}

// The window class must reserve at least a pointer's worth of extra bytes for slot 0 to hold the
// record.
void SetControlRecord(HWND window, void* record) {
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(record));
}

void* ControlRecord(HWND window) {
    return reinterpret_cast<void*>(GetWindowLongPtrA(window, 0));
}

// DWLP_USER is the dialog's own pointer slot, and PageRecord reads it back.
void SetPageRecord(HWND dialog, void* record) {
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(record));
}

void* PageRecord(HWND dialog) {
    return reinterpret_cast<void*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void WorkAreaSize(int* width, int* height) {
    RECT area = {};
    // If the call fails, area stays zeroed and the result is 0 by 0.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    *width = area.right - area.left;
    *height = area.bottom - area.top;
}

void MonitorWorkArea(int* x, int* y, int* width, int* height) {
    // MONITOR_DEFAULTTONEAREST maps a point that lies off every screen to the closest monitor.
    const POINT point = {*x, *y};
    HMONITOR monitor = MonitorFromPointChecked(point, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (monitor != nullptr && MonitorInfo(monitor, &info)) {
        *x = info.rcWork.left;
        *y = info.rcWork.top;
        *width = info.rcWork.right - info.rcWork.left;
        *height = info.rcWork.bottom - info.rcWork.top;
        return;
    }
    // Fallback: x and y are left as passed, and only the size comes from the system work area.
    WorkAreaSize(width, height);
}

void ToolkitFrameMetrics(int* border, int* caption, int* menu) {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = kNonClientMetricsSize;
    int b, c, m;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0)) {
        // Frame width plus padded border plus 2. For example, 1 + 4 + 2 gives 7.
        b = metrics.iBorderWidth + metrics.iPaddedBorderWidth + 2;
        c = metrics.iCaptionHeight;
        m = metrics.iMenuHeight;
    } else {
        // The fallback sums the padded border and the fixed frame, without the extra 2.
        b = GetSystemMetrics(SM_CXPADDEDBORDER) + GetSystemMetrics(SM_CXFIXEDFRAME);
        c = GetSystemMetrics(SM_CYCAPTION);
        m = GetSystemMetrics(SM_CYMENU);
    }
    if (border != nullptr)
        *border = b;
    if (caption != nullptr)
        *caption = c;
    if (menu != nullptr)
        *menu = m;
}

void BitmapSize(HBITMAP bitmap, int* width, int* height) {
    if (bitmap == nullptr) {
        return;
    }
    BITMAP info = {};
    // On a failed query, as for a null bitmap, the outputs keep whatever the caller put in them.
    if (GetObjectA(bitmap, sizeof(info), &info) == 0) {
        return;
    }
    if (width != nullptr)
        *width = info.bmWidth;
    if (height != nullptr)
        *height = info.bmHeight;
}

void MeasureLines(HWND window, HFONT font, const char* text, int* width, int* height) {
    HDC dc = GetDC(window);
    // The previous font is selected back before the device context is released, so the window's DC
    // is left as found.
    HGDIOBJ previousFont = SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    int widest = 0;
    int total = 0;
    // lineHeight carries over from line to line, so an empty line reuses the height of the line
    // above it.
    int lineHeight = metrics.tmHeight;
    const char* line = text;
    // Example: "A\n\nB" measures three lines, giving h(A) + h(A) + h(B) in total and the wider of
    // A and B. An empty text gives tmHeight and width 0.
    for (bool first = true;; first = false) {
        const char* end = std::strchr(line, '\n');
        const int length = static_cast<int>(end != nullptr ? end - line : std::strlen(line));
        if (length > 0) {
            SIZE size = {};
            GetTextExtentPoint32A(dc, line, length, &size);
            if (size.cx > widest)
                widest = size.cx;
            lineHeight = size.cy;
        } else if (first) {
            lineHeight = metrics.tmHeight;  // an empty first line still takes a line
        }
        total += lineHeight;  // an empty line after a line feed repeats the one above
        if (end == nullptr) {
            break;
        }
        // Moves past the line feed. A trailing line feed therefore adds one more empty line at the
        // previous height.
        line = end + 1;
    }
    SelectObject(dc, previousFont);
    ReleaseDC(window, dc);
    if (width != nullptr)
        *width = widest;
    if (height != nullptr)
        *height = total;
}
