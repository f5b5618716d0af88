// The 3D list as a screen reader meets it: a list named by the window text,
// whose value is the front panel, with its line count; it holds the lines
// the front panel shows, each named by the text its owner gives (code
// 0x10000) or by its number. An item's default action is a click on it.
#include "toolkit/controls/list_3d_accessibility.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/list_3d_panels.h"
#include "toolkit/toolkit.h"

#include <oleacc.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kSelectAction[] = "Select";
constexpr char kOpenAction[] = "Open";  // a click on the selected line tells the owner

int ShownLineCount(const List3DRecord* list) {
    return std::max(0, std::min(list->visibleLines, list->lineCount - list->firstLine + 1));
}

int PartOfLine(const List3DRecord* list, int line) {
    const int part = line - list->firstLine + 1;
    return part >= 1 && part <= ShownLineCount(list) ? part : 0;
}

// The owner's text of the panel's line (0: its title), else its number.
void CellText(const List3DRecord* list, int panel, int line, char (&out)[kAccessibleTextSize]) {
    List3DLineText asked = {};
    if (list->callback != nullptr && ToolkitRunning()) {
        asked.context = list->context;  // the record's own stays as it is
        asked.context.line = line;
        asked.context.panel = panel;
        asked.context.selectedLine = list->selectedLine;
        asked.context.dc = nullptr;
        list->callback(list->userData, kList3DLineText, &asked.context);
        asked.text[sizeof(asked.text) - 1] = '\0';
    }
    if (asked.text[0] != '\0') {
        std::snprintf(out, sizeof(out), "%s", asked.text);
    } else if (line == 0) {
        std::snprintf(out, sizeof(out), "panel %d", panel);
    } else {
        std::snprintf(out, sizeof(out), "line %d", line);
    }
}

void DescribeList(HWND window, const List3DRecord* list, AccessiblePart* out) {
    out->role = ROLE_SYSTEM_LIST;
    out->state = STATE_SYSTEM_FOCUSABLE;
    GetWindowTextA(window, out->name, sizeof(out->name));
    std::snprintf(out->description, sizeof(out->description), "%d lines, %d panels",
                  list->lineCount, list->panelCount);
    CellText(list, List3DFrontPanel(list), 0, out->value);  // last: the owner speaks
}

void DescribeLine(const List3DRecord* list, int part, AccessiblePart* out) {
    const int line = list->firstLine + part - 1;
    const int front = list->panelCount - 1;
    const int left = List3DPanelLeft(list, front);
    const int top = List3DPanelTop(list, front) + list->titleHeight + (part - 1) * list->lineHeight;
    out->role = ROLE_SYSTEM_LISTITEM;
    out->state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    out->rect = RECT{left, top, left + list->panelWidth, top + list->lineHeight};
    const bool selected = line == list->selectedLine;
    if (selected) {
        out->state |= STATE_SYSTEM_SELECTED;
    }
    std::snprintf(out->defaultAction, sizeof(out->defaultAction), "%s",
                  selected ? kOpenAction : kSelectAction);
    CellText(list, List3DFrontPanel(list), line, out->name);  // last: the owner speaks
}

int ModelPartCount(HWND window) {
    const List3DRecord* list = RecordOf<List3DRecord>(window);
    return list != nullptr ? ShownLineCount(list) : 0;
}

int ModelDescribe(HWND window, int part, AccessiblePart* out) {
    const List3DRecord* list = RecordOf<List3DRecord>(window);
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
    const List3DRecord* list = RecordOf<List3DRecord>(window);
    return list != nullptr ? PartOfLine(list, list->selectedLine) : -1;
}

// Default actions click the line's middle in the front panel, as the mouse would.
const AccessibleModel kList3DModel = {ModelPartCount, ModelDescribe, nullptr, nullptr,
                                      ModelFocusedPart};

}  // namespace

List3DSpot List3DSpotOf(const List3DRecord* list) {
    return List3DSpot{list->selectedLine, List3DFrontPanel(list)};
}

LRESULT List3DAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam) {
    return AnswerAccessibleObject(window, wParam, lParam, &kList3DModel);
}

void List3DAnnounceChanges(const List3DRecord* list, List3DSpot before) {
    const List3DSpot now = List3DSpotOf(list);
    const bool focused = GetFocus() == list->window;
    if (now.panel != before.panel) {
        AnnounceAccessibleEvent(list->window, EVENT_OBJECT_VALUECHANGE, 0);
    }
    if (now.line != before.line || now.panel != before.panel) {
        const int part = PartOfLine(list, now.line);
        AnnounceAccessibleEvent(list->window, EVENT_OBJECT_SELECTION, part);
        if (focused) {
            AnnounceAccessibleEvent(list->window, EVENT_OBJECT_FOCUS, part);
        }
    }
}

void List3DAnnounceFocus(const List3DRecord* list) {
    AnnounceAccessibleEvent(list->window, EVENT_OBJECT_FOCUS, PartOfLine(list, list->selectedLine));
}
