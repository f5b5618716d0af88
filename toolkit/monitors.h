// Multi-monitor functions looked up in USER32 at run time, with fallbacks that
// describe a single screen when any of them is missing.
#pragma once

#include <windows.h>

// Fixed handle the fallbacks give for the one screen.
#define kFallbackMonitor ((HMONITOR)0x12340042)

int MonitorSystemMetrics(int index);
HMONITOR MonitorFromPointChecked(POINT point, DWORD flags);
HMONITOR MonitorFromRectChecked(const RECT* rect, DWORD flags);
HMONITOR MonitorFromWindowChecked(HWND window, DWORD flags);
BOOL MonitorInfo(HMONITOR monitor, MONITORINFO* info);
BOOL EnumMonitors(HDC dc, const RECT* clip, MONITORENUMPROC callback, LPARAM data);

// Looks the six functions up in the named module (normally "USER32"); all are
// kept only when all are found. Called on first use; tests call it with a module
// that lacks them to exercise the fallbacks. 1 when the real functions are used.
int LoadMonitorFunctions(const char* moduleName);
