// Multi-monitor layer: the six USER32 functions when all exist, otherwise a
// description of the single screen; see monitors.h.
#include "toolkit/monitors.h"

#include <cstring>

namespace {

using SystemMetricsFunction = int(WINAPI*)(int);
using FromWindowFunction = HMONITOR(WINAPI*)(HWND, DWORD);
using FromRectFunction = HMONITOR(WINAPI*)(LPCRECT, DWORD);
using FromPointFunction = HMONITOR(WINAPI*)(POINT, DWORD);
using EnumFunction = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
using InfoFunction = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);

// Holds either all six found pointers or all nulls, never a mix, so each wrapper checks only its
// own pointer.
struct MonitorFunctions {
    SystemMetricsFunction systemMetrics;
    FromWindowFunction fromWindow;
    FromRectFunction fromRect;
    FromPointFunction fromPoint;
    EnumFunction enumerate;
    InfoFunction info;
};

MonitorFunctions g_functions;
// Set after the first lookup even when it fails, so the fallbacks do not repeat the lookup on
// every call.
bool g_lookedUp = false;

template <typename Function>
Function Find(HMODULE module, const char* name) {
    // Casting through void* turns GetProcAddress's generic function pointer into the typed one.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Does the lookup lazily on first use, in USER32.
const MonitorFunctions& Functions() {
    if (!g_lookedUp) {
        LoadMonitorFunctions("USER32");
    }
    return g_functions;
}

// The primary screen's size placed at the origin; every fallback treats this rectangle as the
// whole desktop.
RECT ScreenRect() {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// With PRIMARY or NEAREST the fallbacks always return the single monitor. Otherwise they return
// null for anything that lies off the screen.
bool WantsDefault(DWORD flags) {
    return (flags & (MONITOR_DEFAULTTOPRIMARY | MONITOR_DEFAULTTONEAREST)) != 0;
}

}  // namespace

int LoadMonitorFunctions(const char* moduleName) {
    // GetModuleHandleA only finds a module that is already loaded; it does not load one.
    HMODULE module = GetModuleHandleA(moduleName);
    MonitorFunctions found = {};
    if (module != nullptr) {
        found.systemMetrics = Find<SystemMetricsFunction>(module, "GetSystemMetrics");
        found.fromWindow = Find<FromWindowFunction>(module, "MonitorFromWindow");
        found.fromRect = Find<FromRectFunction>(module, "MonitorFromRect");
        found.fromPoint = Find<FromPointFunction>(module, "MonitorFromPoint");
        found.enumerate = Find<EnumFunction>(module, "EnumDisplayMonitors");
        found.info = Find<InfoFunction>(module, "GetMonitorInfoA");
    }
    const bool all = found.systemMetrics && found.fromWindow && found.fromRect && found.fromPoint &&
                     found.enumerate && found.info;
    g_functions = all ? found : MonitorFunctions{};
    g_lookedUp = true;
    return all ? 1 : 0;
}

// Without the real functions, the virtual screen is taken to be the primary screen at (0,0) with
// one monitor. Every other index goes straight to GetSystemMetrics.
int MonitorSystemMetrics(int index) {
    if (Functions().systemMetrics != nullptr) {
        return g_functions.systemMetrics(index);
    }
    switch (index) {
        case SM_XVIRTUALSCREEN:
        case SM_YVIRTUALSCREEN:
            return 0;
        case SM_CXVIRTUALSCREEN:
            return GetSystemMetrics(SM_CXSCREEN);
        case SM_CYVIRTUALSCREEN:
            return GetSystemMetrics(SM_CYSCREEN);
        case SM_CMONITORS:
        case SM_SAMEDISPLAYFORMAT:
            return 1;
        default:
            return GetSystemMetrics(index);
    }
}

HMONITOR MonitorFromPointChecked(POINT point, DWORD flags) {
    if (Functions().fromPoint != nullptr) {
        return g_functions.fromPoint(point, flags);
    }
    const RECT screen = ScreenRect();
    // PtInRect leaves out the right and bottom edges. On a 1920 by 1080 screen, (1919, 0) is on
    // the monitor, but (1920, 0) with flags 0 gives null.
    if (WantsDefault(flags) || PtInRect(&screen, point)) {
        return kFallbackMonitor;
    }
    return nullptr;
}

HMONITOR MonitorFromRectChecked(const RECT* rect, DWORD flags) {
    if (Functions().fromRect != nullptr) {
        return g_functions.fromRect(rect, flags);
    }
    const RECT screen = ScreenRect();
    RECT common;
    // Any overlap with the screen counts, even a single pixel.
    if (WantsDefault(flags) || IntersectRect(&common, rect, &screen)) {
        return kFallbackMonitor;
    }
    return nullptr;
}

HMONITOR MonitorFromWindowChecked(HWND window, DWORD flags) {
    if (Functions().fromWindow != nullptr) {
        return g_functions.fromWindow(window, flags);
    }
    // The flags are checked before GetWindowRect, so with a default flag even an invalid window
    // gets the single monitor.
    if (WantsDefault(flags)) {
        return kFallbackMonitor;
    }
    RECT rect;
    if (!GetWindowRect(window, &rect)) {
        return nullptr;
    }
    // The flags here carry no default, so the result depends only on whether the window's
    // rectangle overlaps the screen.
    return MonitorFromRectChecked(&rect, flags);
}

BOOL MonitorInfo(HMONITOR monitor, MONITORINFO* info) {
    if (Functions().info != nullptr) {
        return g_functions.info(monitor, info);
    }
    // Only the fallback handle is described, and cbSize must be at least that of MONITORINFO.
    if (monitor != kFallbackMonitor || info == nullptr || info->cbSize < sizeof(MONITORINFO)) {
        return FALSE;
    }
    RECT work = {};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
        return FALSE;
    }
    info->rcMonitor = ScreenRect();
    info->rcWork = work;
    info->dwFlags = MONITORINFOF_PRIMARY;
    // A cbSize this large marks the caller's buffer as a MONITORINFOEXA, so the device name is
    // filled in as well.
    if (info->cbSize >= sizeof(MONITORINFOEXA)) {
        auto* extended = reinterpret_cast<MONITORINFOEXA*>(info);
        std::strcpy(extended->szDevice, "DISPLAY");
    }
    return TRUE;
}

BOOL EnumMonitors(HDC dc, const RECT* clip, MONITORENUMPROC callback, LPARAM data) {
    if (Functions().enumerate != nullptr) {
        return g_functions.enumerate(dc, clip, callback, data);
    }
    // The screen is cut down to the DC's clip box and then to clip. If nothing is left, the
    // function returns TRUE without calling the callback; otherwise it calls the callback once and
    // returns what it returns.
    RECT area = ScreenRect();
    if (dc != nullptr) {
        RECT box;
        if (GetClipBox(dc, &box) == ERROR || !IntersectRect(&area, &area, &box)) {
            return TRUE;
        }
    }
    if (clip != nullptr && !IntersectRect(&area, &area, clip)) {
        return TRUE;
    }
    return callback(kFallbackMonitor, dc, &area, data);
}
