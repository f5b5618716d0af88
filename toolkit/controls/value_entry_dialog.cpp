// The value-entry dialog: a modal window where a duration is typed in any of
// its units and returned as seconds, with the musical and video settings kept
// in the toolkit's value-editor context between openings and runs.
#include "toolkit/controls/value_entry_dialog.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/value_entry_parts.h"
#include "toolkit/dialog_template.h"
#include "toolkit/draw.h"
#include "toolkit/duration_units.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"

#include <windowsx.h>

namespace {

// A bordered, modal-framed popup; OnInitDialog sets its position and size.
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | DS_MODALFRAME;

ValueEntryRecord* DialogRecord(HWND dialog) {
    return static_cast<ValueEntryRecord*>(PageRecord(dialog));
}

// A dialog procedure's answer for a message whose result is a value.
INT_PTR Answer(HWND dialog, LRESULT result) {
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}

bool IsClass(HWND window, const char* name) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof(className));
    return lstrcmpiA(className, name) == 0;
}

// Only edit fields and lists are remembered; anything else (a damaged
// context, a read-only tempo) falls back to the seconds.
void FocusRememberedField(ValueEntryRecord* record) {
    // The remembered id comes from the shared context. An id whose control is missing, or is
    // neither an edit nor a list, falls back to the seconds edit. An edit has all its text
    // selected, so typing replaces it.
    HWND field = GetDlgItem(record->dialog, EditedContext()->focusField);
    if (field == nullptr || !(IsClass(field, "edit") || IsClass(field, "listbox"))) {
        field = GetDlgItem(record->dialog, kFieldSeconds);
    }
    if (IsClass(field, "edit")) {
        SendMessageA(field, EM_SETSEL, 0, -1);
    }
    SetFocus(field);
}

// Stored in the context, so the next opening focuses the same field.
void RememberFocus(int id) {
    EditedContext()->focusField = static_cast<uint16_t>(id);
}

// The record is attached before any child is created, so messages sent during creation find it.
// guard stays 1 until the fields are filled, which makes OnPaint skip painting and OnFieldChanged
// ignore the writes. opened is a copy of the context that Cancel restores. The window is sized to
// its content plus a border on each side. FALSE tells the system the focus is already set.
INT_PTR OnInitDialog(HWND dialog, ValueEntryRecord* record) {
    record->dialog = dialog;
    record->guard = 1;
    SetPageRecord(dialog, record);
    SetToolkitPopupWindow(kValueEntryDialog, dialog);
    record->opened = *EditedContext();
    DragInit(&record->drag, dialog);
    int border = 0;
    ToolkitFrameMetrics(&border, nullptr, nullptr);
    SetWindowPos(dialog, nullptr, record->x, record->y, kValueEntryWidth + 2 * border,
                 kValueEntryHeight + 2 * border, SWP_NOZORDER | SWP_NOACTIVATE);
    CreateValueEntryFields(record);
    CreateNotePicker(record);
    NameValueEntryFields(record);
    FocusRememberedField(record);
    record->guard = 0;
    ShowWindow(dialog, SW_SHOW);
    return FALSE;  // the focus is set
}

// Repaints one note cell without erasing the background.
void InvalidateCell(const ValueEntryRecord* record, int cell) {
    const RECT rect = NoteCellRect(cell);
    InvalidateRect(record->dialog, &rect, FALSE);
}

// The pressed cell comes up; its symbol is chosen only when asked.
void ReleaseNoteCell(ValueEntryRecord* record, bool choose) {
    // pressedCell is cleared first, so the WM_CAPTURECHANGED that ReleaseCapture sends finds no
    // pressed cell and does not release it again. The cell is invalidated after the choice so it
    // is redrawn in its up state.
    const int cell = record->pressedCell;
    record->pressedCell = -1;
    if (choose) {
        ChooseNoteCell(record, cell);
    }
    InvalidateCell(record, cell);
    if (GetCapture() == record->dialog) {
        ReleaseCapture();
    }
}

// Edges count as inside the strip.
bool InStrip(int x, int y) {
    return x >= kStripRect.left && x <= kStripRect.right && y >= kStripRect.top &&
           y <= kStripRect.bottom;
}

// A press on a note cell takes the mouse capture until release. A press on the strip does nothing.
// A press anywhere else starts a drag of the dialog.
void OnLeftButtonDown(ValueEntryRecord* record, int x, int y) {
    const int cell = NoteCellAt(x, y);
    if (cell >= 0) {
        record->pressedCell = cell;
        InvalidateCell(record, cell);
        SetCapture(record->dialog);
    } else if (!InStrip(x, y)) {
        DragBegin(&record->drag, x, y);
    }
}

// A cell is chosen only if the button comes up over the cell it went down on. Pressing cell 3 and
// releasing on cell 4 chooses nothing.
void OnLeftButtonUp(ValueEntryRecord* record, int x, int y) {
    if (record->pressedCell >= 0) {
        ReleaseNoteCell(record, NoteCellAt(x, y) == record->pressedCell);
    } else {
        DragEnd(&record->drag, x, y);
    }
}

// Drops a pressed cell without choosing it, and ends a drag in progress.
void OnCancelMode(ValueEntryRecord* record) {
    if (record->pressedCell >= 0) {
        ReleaseNoteCell(record, false);
    }
    if (record->drag.dragging) {
        DragEnd(&record->drag, 0, 0);
    }
}

// Seconds are recomputed from the notes and tempo in the context, and every time field and the
// position are rewritten.
void OnApply(ValueEntryRecord* record) {
    record->seconds = MusicalDuration(EditedContext());
    WriteTimeFields(record, kNoField);
}

// OK returns the seconds as they stand. Cancel copies back the context saved at opening, undoing
// tempo, signature and note changes. The time-signature lists send LBN codes; every other id is
// treated as an edit sending EN codes.
void OnCommand(ValueEntryRecord* record, WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
        case IDOK:
            record->result = record->seconds;
            EndDialog(record->dialog, IDOK);
            return;
        case IDCANCEL:
            *EditedContext() = record->opened;
            EndDialog(record->dialog, IDCANCEL);
            return;
        case kButtonApply:
            OnApply(record);
            return;
        case kFieldReplaceMode:
            // The switch notifies with its value as the float bits of lParam.
            EditedContext()->replaceMode = FloatFromParam(lParam) != 0.0f ? 1 : 0;
            return;
        case kFieldNumerator:
        case kFieldDenominator:
            if (code == LBN_SELCHANGE) {
                OnListChanged(record, id);
            } else if (code == LBN_SETFOCUS) {
                RememberFocus(id);
            }
            return;
        default:
            if (code == EN_CHANGE) {
                OnFieldChanged(record, id);
            } else if (code == EN_SETFOCUS) {
                RememberFocus(id);
            }
            return;
    }
}

// While guard is set, returning FALSE leaves the message to the default processing.
INT_PTR OnPaint(ValueEntryRecord* record) {
    if (record->guard) {
        return FALSE;  // the default processing validates the window
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(record->dialog, &paint);
    PaintValueEntry(record, dc);
    EndPaint(record->dialog, &paint);
    return TRUE;
}

// Drawing into another DC (printing, the paint benchmark): the background
// and the dialog's own painting, without its fields.
void OnPrintClient(const ValueEntryRecord* record, HDC dc, LPARAM what) {
    if (what & PRF_ERASEBKGND) {
        TileBitmap(record->dialog, dc, 0, 0, nullptr);
    }
    if (what & PRF_CLIENT) {
        PaintValueEntry(record, dc);
    }
}

// Ink and paper come from the style's colour bits. The paper brush is returned as the handle the
// control-colour messages expect.
INT_PTR OnControlColor(const ValueEntryRecord* record, HDC dc) {
    SetTextColor(dc, ToolkitColor(StyleInk(record->style)));
    SetBkColor(dc, ToolkitColor(StylePaper(record->style)));
    return reinterpret_cast<INT_PTR>(ToolkitBrush(StylePaper(record->style)));
}

// The popup registration is cleared only if it still points at this dialog, so a newer dialog's
// registration is kept.
void OnDestroy(HWND dialog) {
    if (ToolkitPopupWindow(kValueEntryDialog) == dialog) {
        SetToolkitPopupWindow(kValueEntryDialog, nullptr);
    }
}

// For WM_INITDIALOG, lParam carries the record passed by EnterValue. Any other message that
// arrives before the record is attached is left to the default processing.
INT_PTR CALLBACK ValueEntryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        return OnInitDialog(dialog, reinterpret_cast<ValueEntryRecord*>(lParam));
    }
    ValueEntryRecord* record = DialogRecord(dialog);
    if (record == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_COMMAND:
            OnCommand(record, wParam, lParam);
            return TRUE;
        case WM_ERASEBKGND:
            // Answer 1 tells the system the background has been erased.
            TileBitmap(dialog, reinterpret_cast<HDC>(wParam), 0, 0, nullptr);
            return Answer(dialog, 1);
        case WM_PAINT:
            return OnPaint(record);
        case WM_PRINTCLIENT:
            OnPrintClient(record, reinterpret_cast<HDC>(wParam), lParam);
            return TRUE;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            return OnControlColor(record, reinterpret_cast<HDC>(wParam));
        case WM_CTLCOLORSTATIC:
            // The read-only tempo looks like the other fields.
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, kFieldTempo)) {
                return OnControlColor(record, reinterpret_cast<HDC>(wParam));
            }
            return FALSE;
        case WM_LBUTTONDOWN:
            OnLeftButtonDown(record, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return TRUE;
        case WM_MOUSEMOVE:
            // Every mouse move goes to the drag helper, whether or not a drag is in progress.
            DragMove(&record->drag, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return TRUE;
        case WM_LBUTTONUP:
            OnLeftButtonUp(record, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return TRUE;
        case WM_CANCELMODE:
            OnCancelMode(record);
            return FALSE;
        case WM_CAPTURECHANGED:
            // Losing the mouse to another window chooses nothing and moves
            // nothing; the drag's outline goes with it.
            if (reinterpret_cast<HWND>(lParam) != dialog) {
                if (record->pressedCell >= 0) {
                    ReleaseNoteCell(record, false);
                }
                DragCancel(&record->drag);
            }
            return FALSE;
        case WM_CLOSE:
            EndDialog(dialog, IDCANCEL);  // the context keeps its changes
            return TRUE;
        case WM_GETOBJECT:
            if (const LRESULT object = AnswerValueEntryAccessible(dialog, wParam, lParam)) {
                return Answer(dialog, object);
            }
            return FALSE;
        case kAccessibleActionMessage:
            DoValueEntryAction(record, static_cast<int>(wParam));
            return TRUE;
        case WM_DESTROY:
            DragCancel(&record->drag);  // closed in the middle of a drag
            OnDestroy(dialog);
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

// The context lives in the toolkit's settings record, not in the dialog. That is why it outlasts
// each opening of the dialog.
ValueEditorContext* EditedContext() {
    return &ToolkitSettingsRecord()->valueEditorContext;
}

// After the note changes in the context, the strip is repainted and the seconds are recomputed.
// Every time field and the position are then rewritten, and the reader is told the strip changed.
void ChooseNoteCell(ValueEntryRecord* record, int cell) {
    ChooseNote(EditedContext(), cell);
    InvalidateRect(record->dialog, &kStripRect, TRUE);
    record->seconds = MusicalDuration(EditedContext());
    WriteTimeFields(record, kNoField);
    AnnounceNotesChanged(record);
}

// A dialog already open is closed with WM_CLOSE first, which cancels it without restoring its
// context. result starts as kValueEntryCancelled, and only OK overwrites it. The record lives on
// this stack frame for the whole modal run.
float EnterValue(HWND owner, uint32_t style, int x, int y, float seconds) {
    HWND open = ToolkitPopupWindow(kValueEntryDialog);
    if (open != nullptr) {
        SendMessageA(open, WM_CLOSE, 0, 0);
    }
    ValueEntryRecord record = {};
    record.seconds = seconds;
    record.style = style;
    record.result = kValueEntryCancelled;
    record.pressedCell = -1;
    record.x = x;
    record.y = y;
    RunTemplateDialog(ToolkitInstance(), kDialogStyle, owner, ValueEntryProc,
                      reinterpret_cast<LPARAM>(&record));
    return record.result;
}
