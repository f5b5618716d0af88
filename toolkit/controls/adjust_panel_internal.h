// Inside the precision adjust panel: its record, and what its files share
// (adjust_panel.cpp: the window, scales and input; adjust_panel_accessibility.cpp:
// what screen readers learn).
#pragma once

#include "toolkit/controls/adjust_panel.h"
#include "toolkit/window_drag.h"

#include <windows.h>

#include <cstdint>

constexpr int kColumnCount = 3;

struct PanelRecord {
    int x;
    int y;
    int width;
    int height;
    uint32_t style;
    HGLOBAL dialogTemplate;
    uint16_t closeCommand;
    HWND control;
    NotifyTarget target;  // a copy: the control may go away first
    uint16_t id;
    float value;  // decibels in decibel mode
    float low;
    float high;
    float resolution[kColumnCount];  // coarse, medium, fine
    float span;
    int column2X;
    int column3X;
    int columnWidth;
    int scaleHeight;
    int centreRow;
    HWND previousCapture;
    int activeColumn;  // 0 none, 1 to 3
    int lastX;
    int lastY;
    HBITMAP scales;
    WindowDrag drag;
    int decimals;
    HWND switchWindow;
    int settingControl;  // 1 while command 4 goes to the control, which then redraws us
};

// The panel's record, from WM_INITDIALOG to WM_DESTROY.
PanelRecord* PanelOf(HWND dialog);
// Moves the value by n of the column's steps (0 coarse, 1 medium, 2 fine),
// within the range, and sets it in the control as a drag in that column does.
void MovePanelValue(HWND dialog, PanelRecord* panel, int column, int n);

// WM_GETOBJECT (adjust_panel_accessibility.cpp).
LRESULT AnswerPanelAccessible(HWND dialog, WPARAM wParam, LPARAM lParam);
// The value changed: screen readers are told.
void AnnouncePanelValue(HWND dialog);
