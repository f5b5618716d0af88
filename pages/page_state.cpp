// Page position and the pictures and texts the pages read; see page_state.h.
#include "app/page_state.h"

#include "app/setup_state.h"

namespace {

constexpr int kDefaultPageX = 510;
constexpr int kDefaultPageY = 200;
constexpr int kPageExtent = 400;

int g_pageX = -1;
int g_pageY = -1;

}  // namespace

void GetPagePosition(int* x, int* y) {
    if (g_pageX < 0) {
        RECT area = {};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        g_pageX = width >= 910 ? kDefaultPageX : width - kPageExtent;
        g_pageY = height >= 600 ? kDefaultPageY : height - kPageExtent;
    }
    *x = g_pageX;
    *y = g_pageY;
}

void SetPagePosition(LPARAM packed) {
    g_pageX = static_cast<short>(LOWORD(packed));
    g_pageY = static_cast<short>(HIWORD(packed));
}

void ResetPagePosition() {
    g_pageX = -1;
    g_pageY = -1;
}

int PointInRect(int x, int y, const RECT* rect) {
    return (rect->left < x && x < rect->right && rect->top < y && y < rect->bottom) ? 1 : 0;
}

HBITMAP PageBackground() {
    return Setup()->pageBackground;
}
HBITMAP MessageBackground() {
    return Setup()->messageBackground;
}
const char* WelcomeTitle() {
    return Setup()->headerTexts[kTextProductTitle];
}
const char* WelcomeSubtitle() {
    return Setup()->headerTexts[kTextSubtitle];
}
const char* InstallFolderText() {
    return Setup()->installFolder;
}
