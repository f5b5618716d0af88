// The text-entry pop-up; see text_popup.h.
#include "toolkit/text_popup.h"

#include "toolkit/dialog_template.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr DWORD kPopupStyle =
    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | DS_MODALFRAME | DS_NOIDLEMSG;
constexpr int kMargin = 2;
constexpr WPARAM kEnter = VK_RETURN;
constexpr WPARAM kEscape = VK_ESCAPE;

// Allocated zeroed by EditTextPopup, passed in as the WM_INITDIALOG lParam and kept in the
// dialog's page slot. The zeroed result means any exit without Enter yields an empty string.
struct TextPopupRecord {
    int x;
    int y;
    int width;
    int height;
    DrawStyle style;
    const char* text;
    char result[kTextPopupSize];
    uint16_t fontIndex;
    HWND edit;
    WNDPROC editProcedure;
};

TextPopupRecord* RecordOf(HWND dialog) {
    return static_cast<TextPopupRecord*>(PageRecord(dialog));
}

// The shared slot is cleared only while it still names this dialog, so a newer pop-up registered
// meanwhile keeps its entry.
void Forget(HWND dialog) {
    if (ToolkitPopupWindow(kTextEntryPopup) == dialog) {
        SetToolkitPopupWindow(kTextEntryPopup, nullptr);
    }
}

// Enter and Escape end the entry, on key down and on key up alike.
LRESULT CALLBACK EditFilter(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    // The edit's parent is the pop-up dialog, whose page slot holds the record with the saved edit
    // procedure.
    HWND dialog = GetParent(edit);
    TextPopupRecord* record = RecordOf(dialog);
    // Returning 1 keeps these keys from the edit's own procedure. Posting defers the end until the
    // filter has returned.
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && (wParam == kEnter || wParam == kEscape)) {
        if (wParam == kEnter) {
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        } else {
            PostMessageA(dialog, WM_CLOSE, 0, 0);
        }
        return 1;
    }
    // All other messages go on to the edit's original procedure, saved when it was subclassed.
    return CallWindowProcA(record->editProcedure, edit, message, wParam, lParam);
}

void OnInitDialog(HWND dialog, TextPopupRecord* record) {
    // The record is stored before anything else, so messages sent during set-up can find it
    // through RecordOf.
    SetPageRecord(dialog, record);
    SetToolkitPopupWindow(kTextEntryPopup, dialog);
    int border = 0;
    // The dialog grows by the border on each side, so the edit keeps width x height. For example,
    // width 100 with border 7 gives a 114-wide dialog.
    ToolkitFrameMetrics(&border, nullptr, nullptr);
    record->edit =
        CreateWindowExA(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0,
                        record->width, record->height, dialog,
                        reinterpret_cast<HMENU>(kTextPopupEditId), ToolkitInstance(), nullptr);
    if (record->edit != nullptr) {
        record->editProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(record->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditFilter)));
        SendMessageA(record->edit, WM_SETFONT,
                     reinterpret_cast<WPARAM>(ToolkitFont(record->fontIndex)), FALSE);
        SendMessageA(record->edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELONG(kMargin, kMargin));
        SetWindowTextA(record->edit, record->text != nullptr ? record->text : "");
        // Selecting the whole text makes the first key typed replace it.
        SendMessageA(record->edit, EM_SETSEL, 0, -1);
    }
    SetWindowPos(dialog, nullptr, record->x, record->y, record->width + 2 * border,
                 record->height + 2 * border, SWP_SHOWWINDOW);
    SetFocus(record->edit);
}

void OnCommand(HWND dialog, TextPopupRecord* record, WPARAM wParam) {
    if (LOWORD(wParam) == IDOK) {
        // Copies at most kTextPopupSize - 1 characters plus the terminator into the zeroed result.
        GetWindowTextA(record->edit, record->result, kTextPopupSize);
        Forget(dialog);
        EndDialog(dialog, 0);
    } else if (LOWORD(wParam) == kTextPopupEditId && HIWORD(wParam) == EN_KILLFOCUS &&
               GetFocus() != dialog) {
        // Focus leaving the edit ends the entry with no result, unless the focus moved to the
        // dialog itself.
        Forget(dialog);
        EndDialog(dialog, 0);
    }
}

INT_PTR CALLBACK TextPopupProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // RecordOf gives null until WM_INITDIALOG stores the record, hence the checks below.
    TextPopupRecord* record = RecordOf(dialog);
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog(dialog, reinterpret_cast<TextPopupRecord*>(lParam));
            // FALSE tells the dialog manager not to set its default focus, since OnInitDialog
            // already focused the edit.
            return FALSE;  // the focus is set
        case WM_COMMAND:
            if (record != nullptr) {
                OnCommand(dialog, record, wParam);
            }
            return TRUE;
        case WM_KILLFOCUS:
            // Focus moving to any window other than the dialog or its edit closes the pop-up with
            // no result.
            if (record != nullptr && reinterpret_cast<HWND>(wParam) != dialog &&
                reinterpret_cast<HWND>(wParam) != record->edit) {
                EndDialog(dialog, 0);
                return TRUE;
            }
            return FALSE;
        // Each of these ends the pop-up with the empty result.
        case WM_CLOSE:
        case WM_CANCELMODE:
        case WM_SYSKEYDOWN:
        case WM_SYSCOMMAND:
            EndDialog(dialog, 0);
            return TRUE;
        case WM_DESTROY:
            Forget(dialog);
            return FALSE;
        case WM_CTLCOLOREDIT:
            if (record == nullptr) {
                return FALSE;
            }
            // Ink and paper come from the style through the toolkit's colour tables. The returned
            // brush paints the edit's background.
            SetBkColor(reinterpret_cast<HDC>(wParam), ToolkitColor(StylePaper(record->style)));
            SetTextColor(reinterpret_cast<HDC>(wParam), ToolkitColor(StyleInk(record->style)));
            return reinterpret_cast<INT_PTR>(ToolkitBrush(StylePaper(record->style)));
        default:
            return FALSE;
    }
}

}  // namespace

char* EditTextPopup(HWND parent, DrawStyle style, int x, int y, int width, int height,
                    const char* text) {
    // Only one text pop-up is open at a time: an open one is closed first, and its caller receives
    // the empty string.
    HWND open = ToolkitPopupWindow(kTextEntryPopup);
    if (open != nullptr) {
        SendMessageA(open, WM_CLOSE, 0, 0);
    }
    auto* record = static_cast<TextPopupRecord*>(std::calloc(1, sizeof(TextPopupRecord)));
    if (record == nullptr) {
        return nullptr;
    }
    record->x = x;
    record->y = y;
    record->width = width;
    record->height = height;
    record->style = style;
    record->text = text;
    record->fontIndex = StyleFont(style);
    // Blocks until the dialog ends. The record lives until this call returns.
    RunTemplateDialog(ToolkitInstance(), kPopupStyle, parent, TextPopupProc,
                      reinterpret_cast<LPARAM>(record));
    // The result is copied out so the record can be freed, and the last byte is forced to a
    // terminator. A failed malloc returns null after the record is freed.
    auto* typed = static_cast<char*>(std::malloc(kTextPopupSize));
    if (typed != nullptr) {
        std::memcpy(typed, record->result, kTextPopupSize);
        typed[kTextPopupSize - 1] = '\0';
    }
    std::free(record);
    return typed;
}
