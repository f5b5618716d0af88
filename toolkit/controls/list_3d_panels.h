// The 3D list's panels: where they stand, which one a point hits, and the
// drawing of all of them into the back buffer. Used by list_3d.cpp only.
#pragma once

#include "toolkit/controls/list_3d.h"

struct List3DHit {
    int panel;  // 0: no panel
    int line;   // 0: the panel's title
};

// Panel 1 in front at the far right, the rearmost at the left margin.
void List3DDefaultPositions(List3DRecord* list);
int List3DFrontPanel(const List3DRecord* list);
// Moves the panel to the front with its own offset; 0 when it already was.
int List3DBringToFront(List3DRecord* list, int panel);
// Panels from the front to the rear, each its title first, then its lines.
List3DHit List3DHitTest(const List3DRecord* list, int x, int y);
// The left edge of the panel in stack slot `index` (0: rearmost).
int List3DPanelLeft(const List3DRecord* list, int index);
// Top of the title of the panel in stack slot `index`.
int List3DPanelTop(const List3DRecord* list, int index);
// Background, row labels and the panels from the front to the rear, each
// clipped out of those behind it, into the back buffer; then "drawn".
void List3DDrawBackBuffer(const List3DRecord* list);
