// The 3D list's panel geometry and drawing; see list_3d_panels.h.
#include "toolkit/controls/list_3d_panels.h"

#include "toolkit/draw.h"
#include "toolkit/toolkit.h"

// Spreads the stack evenly over the room between the left margin and the last x where a whole
// panel still fits. Slot 0 (rearmost) sits at x 0 and the front slot at the right. Numbers run
// backwards, so the front slot holds panel 1. For example, width 500, panelWidth 200, leftMargin
// 50 and 4 panels give room 250 and spacing 83: x is 0, 83, 166, 249 and the panels are 4, 3, 2,
// 1. With one panel, the spacing is never used because i is only 0.
void List3DDefaultPositions(List3DRecord* list) {
    const int count = list->panelCount;
    const int room = list->width - list->panelWidth - list->leftMargin;
    const int spacing = count > 1 ? room / (count - 1) : room;
    for (int i = 0; i < count; ++i) {
        list->order[i].x = i * spacing;
        list->order[i].panel = count - i;
    }
}

// The last slot of the stack is the front one.
int List3DFrontPanel(const List3DRecord* list) {
    return list->order[list->panelCount - 1].panel;
}

// Only slots behind the front are searched. The found place, with its own x, is lifted out, every
// later slot moves down one, and the place goes to the front. Bringing 3 to the front of [4,3,2,1]
// gives [4,2,1,3]. It returns 0 both for the panel already in front and for a number not in the
// stack.
int List3DBringToFront(List3DRecord* list, int panel) {
    const int front = list->panelCount - 1;
    for (int i = 0; i < front; ++i) {
        if (list->order[i].panel == panel) {
            const List3DPanelPlace place = list->order[i];
            for (int j = i; j < front; ++j) {
                list->order[j] = list->order[j + 1];
            }
            list->order[front] = place;
            return 1;
        }
    }
    return 0;
}

int List3DPanelLeft(const List3DRecord* list, int index) {
    return list->leftMargin + list->order[index].x;
}

// Each slot stands panelStep lower than the one behind it; the rearmost title is at 0.
int List3DPanelTop(const List3DRecord* list, int index) {
    return index * list->panelStep;
}

// Goes from the front to the rear, so the first panel hit is the one drawn on top. Both x edges
// count as inside.
List3DHit List3DHitTest(const List3DRecord* list, int x, int y) {
    for (int index = list->panelCount - 1; index >= 0; --index) {
        const int left = List3DPanelLeft(list, index);
        if (x < left || x > left + list->panelWidth) {
            continue;
        }
        const int titleTop = List3DPanelTop(list, index);
        const int panel = list->order[index].panel;
        if (y >= titleTop && y <= titleTop + list->titleHeight) {
            return {panel, 0};
        }
        const int linesTop = titleTop + list->titleHeight;
        // This only happens above the title, so the point goes on to the panels behind.
        if (y < linesTop) {
            continue;
        }
        // With titleHeight 20 and lineHeight 16, y 36 is an exact edge and becomes row 0, while y
        // 37 is row 1.
        int row = (y - linesTop) / list->lineHeight;
        if (row > 0 && (y - linesTop) % list->lineHeight == 0) {
            --row;  // a band's bottom edge belongs to it
        }
        // Rows past the visible ones fall through to the panels behind this one.
        if (row < list->visibleLines) {
            return {panel, list->firstLine + row};
        }
    }
    return {0, 0};
}

namespace {

int Draw(const List3DRecord* list, List3DDrawContext* context, int code) {
    return list->callback(list->userData, code, context);
}

// Panel 0 and slot 0 mark the label column left of the margin. The rows sit at the heights of the
// rearmost panel's lines, whose title top is 0.
void DrawRowLabels(const List3DRecord* list, List3DDrawContext* context) {
    context->panel = 0;
    context->slot = 0;
    context->left = 0;
    context->right = list->leftMargin;
    for (int row = 0; row < list->visibleLines; ++row) {
        context->line = list->firstLine + row;
        context->top = list->titleHeight + row * list->lineHeight;
        context->bottom = context->top + list->lineHeight;
        Draw(list, context, kList3DDrawCell);
    }
}

// One panel's title and lines; returns the bottom of its last line.
int DrawPanel(const List3DRecord* list, List3DDrawContext* context, int index) {
    context->panel = list->order[index].panel;
    context->slot = index + 1;
    context->left = List3DPanelLeft(list, index);
    context->right = context->left + list->panelWidth;
    context->line = 0;
    context->top = List3DPanelTop(list, index);
    context->bottom = context->top + list->titleHeight;
    Draw(list, context, kList3DDrawCell);
    for (int row = 0; row < list->visibleLines; ++row) {
        context->line = list->firstLine + row;
        context->top = context->bottom;
        context->bottom = context->top + list->lineHeight;
        Draw(list, context, kList3DDrawCell);
    }
    return context->bottom;
}

}  // namespace

// Works on a copy of the record's context, so the callback's drawing changes never reach the
// record.
void List3DDrawBackBuffer(const List3DRecord* list) {
    if (!ToolkitRunning() || list->backBuffer == nullptr || list->callback == nullptr) {
        return;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, list->backBuffer);
    DrawBitmap(dc, list->background, 0, 0, list->width, list->height);
    List3DDrawContext context = list->context;
    context.dc = dc;
    context.selectedLine = list->selectedLine;
    DrawRowLabels(list, &context);
    // Panels are drawn front first. Each panel's area is then clipped out, so panels behind it
    // cannot paint over it.
    for (int index = list->panelCount - 1; index >= 0; --index) {
        const int bottom = DrawPanel(list, &context, index);
        // What lies behind this panel is covered by it.
        ExcludeClipRect(dc, context.left, List3DPanelTop(list, index), context.right, bottom);
    }
    // The clip is cleared so that the final "drawn" call can reach the whole buffer.
    SelectClipRgn(dc, nullptr);
    context.line = list->selectedLine;
    context.panel = List3DFrontPanel(list);
    Draw(list, &context, kList3DDrawn);
    SelectObject(dc, previous);
    DeleteDC(dc);
}
