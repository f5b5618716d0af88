// The 2D list as a screen reader meets it: a list named by the window text,
// its line count and selected line, holding the lines it shows (a list may
// hold millions), each named by the text its owner gives through code 13 or
// by its number. An item's default action is a click on it.
#include "toolkit/controls/list_2d_accessibility.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/toolkit.h"

#include <oleacc.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kSelectAction[] = "Select";

// Rows that show a line, the partly shown last one included.
int ShownLineCount(const List2DRecord* list) {
    const int rows = (list->height + list->lineHeight - 1) / list->lineHeight;
    return std::max(0, std::min(rows, list->lineCount - list->topLine + 1));
}

int PartOfLine(const List2DRecord* list, int line) {
    const int part = line - list->topLine + 1;
    return part >= 1 && part <= ShownLineCount(list) ? part : 0;
}

void LineText(const List2DRecord* list, int line, char (&out)[kAccessibleTextSize]) {
    char text[kList2DLineTextSize] = {};
    if (list->callback != nullptr && ToolkitRunning()) {
        List2DLineContext context = list->context;  // the record's own stays as it is
        context.line = line;
        context.selectionFirst = list->selectionFirst;
        context.selectionLast = list->selectionLast;
        context.selected = line >= list->selectionFirst && line <= list->selectionLast;
        context.dc = nullptr;
        context.extra = reinterpret_cast<uintptr_t>(text);
        list->callback(list->userData, kList2DLineText, &context);
        text[sizeof(text) - 1] = '\0';
    }
    if (text[0] != '\0') {
        std::snprintf(out, sizeof(out), "%s", text);
    } else {
        std::snprintf(out, sizeof(out), "line %d", line);
    }
}

void DescribeList(HWND window, const List2DRecord* list, AccessiblePart* out) {
    out->role = ROLE_SYSTEM_LIST;
    out->state = STATE_SYSTEM_FOCUSABLE;
    GetWindowTextA(window, out->name, sizeof(out->name));
    std::snprintf(out->description, sizeof(out->description), "%d lines", list->lineCount);
    if (list->lineCount < 1) {
        return;
    }
    if (list->selectionFirst == list->selectionLast) {
        LineText(list, list->selectionFirst, out->value);
    } else {
        std::snprintf(out->value, sizeof(out->value), "lines %d to %d", list->selectionFirst,
                      list->selectionLast);
    }
}

void DescribeLine(const List2DRecord* list, int part, AccessiblePart* out) {
    const int line = list->topLine + part - 1;
    const int top = (part - 1) * list->lineHeight;
    out->role = ROLE_SYSTEM_LISTITEM;
    out->state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (line >= list->selectionFirst && line <= list->selectionLast) {
        out->state |= STATE_SYSTEM_SELECTED;
    }
    const int right = list->context.right > 0 ? list->context.right : list->width;
    out->rect = RECT{0, top, right, std::min(top + list->lineHeight, list->height)};
    LineText(list, line, out->name);
    std::snprintf(out->defaultAction, sizeof(out->defaultAction), "%s", kSelectAction);
}

int ModelPartCount(HWND window) {
    const List2DRecord* list = RecordOf<List2DRecord>(window);
    return list != nullptr ? ShownLineCount(list) : 0;
}

int ModelDescribe(HWND window, int part, AccessiblePart* out) {
    const List2DRecord* list = RecordOf<List2DRecord>(window);
    if (list == nullptr || part < 0 || part > ShownLineCount(list)) {
        return 0;
    }
    if (part == 0) {
        DescribeList(window, list, out);
    } else {
        DescribeLine(list, part, out);
    }
    return 1;
}

int ModelFocusedPart(HWND window) {
    const List2DRecord* list = RecordOf<List2DRecord>(window);
    return list != nullptr ? PartOfLine(list, list->selectionFirst) : -1;
}

// Default actions click the line's middle, as the mouse would.
const AccessibleModel kList2DModel = {ModelPartCount, ModelDescribe, nullptr, nullptr,
                                      ModelFocusedPart};

}  // namespace

LRESULT List2DAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam) {
    return AnswerAccessibleObject(window, wParam, lParam, &kList2DModel);
}

void List2DAnnounceSelection(const List2DRecord* list) {
    const int part = PartOfLine(list, list->selectionFirst);
    AnnounceAccessibleEvent(list->window, EVENT_OBJECT_SELECTION, part);
    if (GetFocus() == list->window) {
        AnnounceAccessibleEvent(list->window, EVENT_OBJECT_FOCUS, part);
    }
}

void List2DAnnounceFocus(const List2DRecord* list) {
    AnnounceAccessibleEvent(list->window, EVENT_OBJECT_FOCUS,
                            PartOfLine(list, list->selectionFirst));
}
