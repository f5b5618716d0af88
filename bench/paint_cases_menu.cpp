// Paint benchmark case of the open popup menu: a selector's menu of a header,
// three items with icons (one checked) and the exit item, measured while it
// shows.
#include "bench/paint_bench.h"

#include "toolkit/controls/popup_menu.h"
#include "toolkit/toolkit.h"

namespace {

MeasurePaint g_measure;
bool g_measured;

void CALLBACK MeasureOpenMenu(HWND, UINT, UINT_PTR, DWORD) {
    HWND menu = ToolkitPopupWindow(kPopupMenu);
    if (g_measured || menu == nullptr || !IsWindowVisible(menu)) {
        return;
    }
    g_measured = true;
    g_measure("popup menu (5 items, shadow)", menu);
    PostMessageA(menu, WM_CLOSE, 0, 0);
}

void ShowMenu(HWND host, MeasurePaint measure) {
    PopupMenu* menu = MenuReset();
    MenuAdd(menu, kMenuHeader, 0, "Mouse Control mode", nullptr, nullptr, 0);
    MenuAdd(menu, kMenuItem, 30, "Sequential moves", nullptr, ToolkitIcon(17), 0);
    MenuAdd(menu, kMenuItem, 31, "Set By Position", nullptr, ToolkitIcon(18), 0);
    MenuAdd(menu, kMenuItem, 32, "Grap and Move", nullptr, ToolkitIcon(19), 0);
    MenuAdd(menu, kMenuExit, 0, "Exit Menu", nullptr, ToolkitIcon(12), 0);
    MenuCheck(menu, 30, 1);
    g_measure = measure;
    g_measured = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, MeasureOpenMenu);
    MenuShow(host, 0, 200, 40, menu);
    KillTimer(nullptr, timer);
}

const PaintCase kCases[] = {
    {"popup menu", nullptr, ShowMenu},
};

[[maybe_unused]] const int kRegistered =
    RegisterPaintCases(kCases, sizeof(kCases) / sizeof(kCases[0]));

}  // namespace
