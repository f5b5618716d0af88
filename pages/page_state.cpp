// Page position and the pictures and texts the pages read; see page_state.h.
#include "pages/page_state.h"

namespace {

// The default top-left corner of a page, used only when the work area is at least 910 wide and 600
// high. On a smaller area the corner is the work-area size minus kPageExtent: a work area 800 wide
// gives x = 800 - 400 = 400.
constexpr int kDefaultPageX = 510;
constexpr int kDefaultPageY = 200;
constexpr int kPageExtent = 400;

// -1 means no stored position. GetPagePosition tests only the x value, so a negative stored x (a
// page moved off the left of the screen) also brings back the default, and that replaces both
// values.
int g_pageX = -1;
int g_pageY = -1;
PageAssets g_assets;

const char* TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

void GetPagePosition(int* x, int* y) {
    if (g_pageX < 0) {
        RECT area = {};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        // The x and y defaults are chosen independently. On a work area 1280 wide and 560 high, x
        // is 510 and y is 560 - 400 = 160.
        g_pageX = width >= 910 ? kDefaultPageX : width - kPageExtent;
        g_pageY = height >= 600 ? kDefaultPageY : height - kPageExtent;
    }
    *x = g_pageX;
    *y = g_pageY;
}

void SetPagePosition(LPARAM packed) {
    // The cast to short keeps the sign of each 16-bit half, so a low word of 0xFFF6 stores x as
    // -10 and not as 65526.
    g_pageX = static_cast<short>(LOWORD(packed));
    g_pageY = static_cast<short>(HIWORD(packed));
}

void ResetPagePosition() {
    g_pageX = -1;
    g_pageY = -1;
}

int PointInRect(int x, int y, const RECT* rect) {
    // Every bound is strict, so a point on an edge is outside. With left 10, x = 10 gives 0 and x
    // = 11 can give 1.
    return (rect->left < x && x < rect->right && rect->top < y && y < rect->bottom) ? 1 : 0;
}

void PublishPageAssets(const PageAssets& assets) {
    // Copies only the struct. The text pointers are kept as they are, so the texts they point to
    // must outlive every page that reads them.
    g_assets = assets;
}

HBITMAP PageBackground() {
    return g_assets.pageBackground;
}
HBITMAP MessageBackground() {
    return g_assets.messageBackground;
}
// TextOrEmpty turns a null member into "", so callers can print these texts without a null check.
const char* WelcomeTitle() {
    return TextOrEmpty(g_assets.welcomeTitle);
}
const char* WelcomeSubtitle() {
    return TextOrEmpty(g_assets.welcomeSubtitle);
}
const char* InstallFolderText() {
    return TextOrEmpty(g_assets.installFolder);
}
