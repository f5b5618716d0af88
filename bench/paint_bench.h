// The control paint benchmark's case table. Each control group registers its
// cases from a file of its own (bench/paint_cases_<group>.cpp), so adding
// cases touches no shared list:
//     const int kRegistered = RegisterPaintCases(kCases, count);
// A control draws for the benchmark through WM_PRINTCLIENT (its erase and
// paint steps into the DC in wParam), as controls answer it for printing.
#pragma once

#include <windows.h>

#include <functional>

// Times N paints of the window against N blits of its area; prints a line.
using MeasurePaint = void (*)(const char* name, HWND window);

struct PaintCase {
    const char* name;
    // A control made as a child of the host at (x, y), painted in place and
    // destroyed after; null when the case shows a window of its own.
    HWND (*create)(HWND host, int x, int y);
    // A window that exists only while it shows (a modal pop-up): the case
    // shows it and calls measure with it meanwhile. Used when create is null.
    void (*show)(HWND host, MeasurePaint measure);
};

// Adds a group's cases (the array must outlive the program's run). Returns
// the number of cases registered so far, for a namespace-scope initializer.
int RegisterPaintCases(const PaintCase* cases, int count);

// A ratio of two kinds of work measured in the same run: rounds alternate
// between the work and its baseline (each done `times` times, each first in
// every other round) so that both meet the same machine load; prints the
// medians per call and their ratio.
void PrintWorkRatio(const char* what, int times, const std::function<void(int)>& work,
                    const std::function<void(int)>& baseline);
