// Start directory, window-data slots, screen metrics and text measurement.
#pragma once

#include <windows.h>

constexpr int kStartDirectorySize = 1000;

// Captures the current directory once, before anything changes it.
void CaptureStartDirectory();
const char* StartDirectory();

// A toolkit control keeps its record in window-extra slot 0; a page or
// toolkit dialog in its DWL_USER slot.
void SetControlRecord(HWND window, void* record);
void* ControlRecord(HWND window);
void SetPageRecord(HWND dialog, void* record);
void* PageRecord(HWND dialog);

void WorkAreaSize(int* width, int* height);
// Work area of the monitor nearest (x, y): x, y become its left and top. Without
// monitor information: x, y stay and the size is the work area's.
void MonitorWorkArea(int* x, int* y, int* width, int* height);
// Frame border, caption and menu heights; each pointer may be null.
void ToolkitFrameMetrics(int* border, int* caption, int* menu);
void BitmapSize(HBITMAP bitmap, int* width, int* height);
// Widest line and summed line heights of a text split at line feeds, measured
// with the font on the window's device context.
void MeasureLines(HWND window, HFONT font, const char* text, int* width, int* height);
