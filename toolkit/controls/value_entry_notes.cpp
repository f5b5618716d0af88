// The note picture for the keyboard and screen readers: a window of no size
// over the picture takes its place in the Tab order, so that the arrows move
// a dotted mark over the notes and Space chooses the marked one, as a click
// on it does. A reader meets it as a group of buttons named by their note.
#include "toolkit/controls/value_entry_parts.h"

#include "toolkit/accessible.h"
#include "toolkit/duration_units.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"

#include <oleacc.h>

#include <cstdio>

namespace {

constexpr int kPickerId = 16;
constexpr char kPickerName[] = "Note values";
constexpr char kPressAction[] = "Press";
constexpr int kMarkInset = 2;  // inside the cell, clear of a pressed cell's inversion

const char* const kNoteLengths[kNoteColumns] = {"whole", "half", "quarter", "eighth", "sixteenth"};

WNDPROC g_staticProcedure = nullptr;  // the system's, under the picker's own

ValueEntryRecord* RecordOfPicker(HWND picker) {
    return static_cast<ValueEntryRecord*>(PageRecord(GetParent(picker)));
}

void InvalidateMark(const ValueEntryRecord* record) {
    const RECT cell = NoteCellRect(record->markedCell);
    InvalidateRect(record->dialog, &cell, FALSE);
}

// The marked note moves within the picture's grid; the edges stop it.
void MoveMark(ValueEntryRecord* record, int columns, int rows) {
    const int column = record->markedCell % kNoteColumns + columns;
    const int row = record->markedCell / kNoteColumns + rows;
    if (column < 0 || column >= kNoteColumns || row < 0 || row >= kNoteRows) {
        return;
    }
    InvalidateMark(record);
    record->markedCell = row * kNoteColumns + column;
    InvalidateMark(record);
    AnnounceAccessibleEvent(record->notePicker, EVENT_OBJECT_FOCUS, record->markedCell + 1);
}

void PickerOnKey(ValueEntryRecord* record, WPARAM key) {
    switch (key) {
        case VK_LEFT:
            MoveMark(record, -1, 0);
            return;
        case VK_RIGHT:
            MoveMark(record, 1, 0);
            return;
        case VK_UP:
            MoveMark(record, 0, -1);
            return;
        case VK_DOWN:
            MoveMark(record, 0, 1);
            return;
        case VK_SPACE:
            ChooseNoteCell(record, record->markedCell);
            return;
        default:
            return;
    }
}

// --- The notes for screen readers ------------------------------------------------

int ModelPartCount(HWND) {
    return kNoteSymbolCount;
}

int ModelDescribe(HWND picker, int part, AccessiblePart* out) {
    if (RecordOfPicker(picker) == nullptr || part < 0 || part > kNoteSymbolCount) {
        return 0;
    }
    if (part == 0) {
        out->role = ROLE_SYSTEM_GROUPING;
        std::snprintf(out->name, sizeof(out->name), "%s", kPickerName);
        return 1;
    }
    out->role = ROLE_SYSTEM_PUSHBUTTON;
    out->state = STATE_SYSTEM_FOCUSABLE;
    // The picker has no size: its parts stand where the dialog paints them.
    out->rect = NoteCellRect(part - 1);
    MapWindowPoints(GetParent(picker), picker, reinterpret_cast<POINT*>(&out->rect), 2);
    NoteName(part - 1, out->name, sizeof(out->name));
    std::snprintf(out->defaultAction, sizeof(out->defaultAction), "%s", kPressAction);
    return 1;
}

int ModelDoDefaultAction(HWND picker, int part) {
    return part >= 1 && PostAccessibleAction(picker, part);
}

int ModelFocusedPart(HWND picker) {
    const ValueEntryRecord* record = RecordOfPicker(picker);
    return record != nullptr ? record->markedCell + 1 : -1;
}

const AccessibleModel kNotesModel = {ModelPartCount, ModelDescribe, ModelDoDefaultAction, nullptr,
                                     ModelFocusedPart};

LRESULT CALLBACK PickerProc(HWND picker, UINT message, WPARAM wParam, LPARAM lParam) {
    ValueEntryRecord* record = RecordOfPicker(picker);
    if (record == nullptr) {
        return CallWindowProcA(g_staticProcedure, picker, message, wParam, lParam);
    }
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
            PickerOnKey(record, wParam);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateMark(record);
            if (message == WM_SETFOCUS) {
                AnnounceAccessibleEvent(picker, EVENT_OBJECT_FOCUS, record->markedCell + 1);
            }
            return 0;
        case WM_GETOBJECT:
            if (const LRESULT object =
                    AnswerAccessibleObject(picker, wParam, lParam, &kNotesModel)) {
                return object;
            }
            break;
        case kAccessibleActionMessage:
            if (wParam >= 1 && wParam <= kNoteSymbolCount) {
                ChooseNoteCell(record, static_cast<int>(wParam) - 1);
            }
            return 0;
        default:
            break;
    }
    return CallWindowProcA(g_staticProcedure, picker, message, wParam, lParam);
}

}  // namespace

void NoteName(int symbol, char* out, size_t size) {
    const int row = symbol / kNoteColumns;
    const char* length = kNoteLengths[symbol % kNoteColumns];
    if (row == 2) {
        std::snprintf(out, size, "Dotted %s note", length);
    } else {
        std::snprintf(out, size, "%c%s note%s", length[0] - 'a' + 'A', length + 1,
                      row == 1 ? " triplet" : "");
    }
}

void CreateNotePicker(ValueEntryRecord* record) {
    record->markedCell = 0;
    HWND picker = CreateWindowExA(0, "static", kPickerName, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                  kPictureLeft, kPictureTop, 0, 0, record->dialog,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPickerId)),
                                  ToolkitInstance(), nullptr);
    if (picker == nullptr) {
        return;
    }
    const LONG_PTR previous =
        SetWindowLongPtrA(picker, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PickerProc));
    g_staticProcedure = reinterpret_cast<WNDPROC>(previous);
    record->notePicker = picker;
    // In the Tab order where the picture stands: after the time fields.
    SetWindowPos(picker, GetDlgItem(record->dialog, kFieldSamples), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void PaintNoteMark(const ValueEntryRecord* record, HDC dc) {
    if (record->notePicker == nullptr || GetFocus() != record->notePicker) {
        return;
    }
    RECT mark = NoteCellRect(record->markedCell);
    InflateRect(&mark, -kMarkInset, -kMarkInset);
    SetTextColor(dc, ToolkitColor(kPaletteBlack));
    SetBkColor(dc, ToolkitColor(kPaletteWhite));
    DrawFocusRect(dc, &mark);
}
