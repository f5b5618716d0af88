// The popup menu's window: a modal dialog from an empty template, shaped by
// its region, kept on the work area, holding the mouse so that a click
// anywhere else ends it; a click on a tile chooses, everything else cancels.
#include "toolkit/controls/popup_menu_items.h"

#include "toolkit/accessible.h"
#include "toolkit/dialog_template.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_geometry.h"

#include <windowsx.h>

#include <initializer_list>

namespace {

constexpr DWORD kPopupStyle = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;

// Clicks on the owner, which the modal loop disables, must still reach the
// pop-up to close it: it holds the mouse capture while it shows.
constexpr UINT kTakeMouse = WM_APP + 1;

MenuPopup* g_showing = nullptr;

// Returns the record that OnInitDialog stored with SetPageRecord. It is null for any message that
// arrives before WM_INITDIALOG, and MenuPopupProc then returns FALSE for it.
MenuPopup* PopupOf(HWND dialog) {
    return static_cast<MenuPopup*>(PageRecord(dialog));
}

// The ending flag makes repeated calls do nothing, so only the first result is kept. Several
// cancel paths can fire one after another (deactivation, focus loss, capture change), and each
// calls this. EndDialog always gets 0; the chosen id travels back in popup->result instead.
void EndPopup(MenuPopup* popup, int result) {
    if (popup->ending) {
        return;
    }
    popup->ending = 1;
    popup->result = result;
    EndDialog(popup->window, 0);
}

void OnInitDialog(HWND dialog, MenuPopup* popup) {
    popup->window = dialog;
    SetPageRecord(dialog, popup);
    SetToolkitPopupWindow(kPopupMenu, dialog);
    // The window takes its place and size from the record while hidden and not activated, and only
    // then is KeepOnScreen asked to move it onto the work area.
    HWND order = (popup->flags & kMenuTopmost) ? HWND_TOPMOST : HWND_TOP;
    SetWindowPos(dialog, order, popup->x, popup->y, popup->width, popup->height,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE);
    KeepOnScreen(dialog);
    HRGN region = MenuRegion(popup);
    // Once SetWindowRgn succeeds the system owns the region. When it fails the region still
    // belongs to this code, so it is deleted here.
    if (region != nullptr && !SetWindowRgn(dialog, region, TRUE)) {
        DeleteObject(region);
    }
    // Focus goes to the dialog itself so keys reach its WM_KEYDOWN case. Because focus is set
    // here, WM_INITDIALOG returns FALSE so the dialog manager does not move it.
    SetFocus(dialog);
    // The dialog box cancels any capture once WM_INITDIALOG returns, so the
    // pop-up takes it from its own loop.
    PostMessageA(dialog, kTakeMouse, 0, 0);
}

// Only the tiles that change are repainted, without erasing. Moving from item 2 to item 5
// invalidates the rectangles of 2 and 5; moving from 2 to -1 invalidates only 2. Accessible child
// ids start at 1, hence index + 1.
void SetHovered(MenuPopup* popup, int index) {
    if (index == popup->hovered) {
        return;
    }
    for (int changed : {popup->hovered, index}) {
        if (changed >= 0) {
            const MenuItemRecord& item = popup->items[changed];
            RECT r = {item.left, item.top, item.left + item.width, item.top + item.height};
            InvalidateRect(popup->window, &r, FALSE);
        }
    }
    popup->hovered = index;
    if (index >= 0) {
        AnnounceAccessibleEvent(popup->window, EVENT_OBJECT_FOCUS, index + 1);
    }
}

void OnMouseMove(MenuPopup* popup, int x, int y) {
    const int index = MenuItemAt(popup, x, y);
    // A hit on an item for which MenuItemHighlights is false clears the hover, just as empty space
    // does.
    SetHovered(popup, index >= 0 && MenuItemHighlights(&popup->items[index]) ? index : -1);
}

// What a click on the item does; inert items and lines do nothing.
void ChooseItem(MenuPopup* popup, int index) {
    // This rejects -1 (MenuItemAt on a gap, or an accessible action with child id 0), indices at
    // or past count, and any click after the popup began ending.
    if (index < 0 || index >= static_cast<int>(popup->count) || popup->ending) {
        return;
    }
    const MenuItemRecord& item = popup->items[index];
    if ((item.state & kMenuInert) || item.kind == kMenuLine) {
        return;
    }
    // The hover is cleared and the window painted at once, so FlashMenuItem starts from the plain
    // tile.
    SetHovered(popup, -1);
    UpdateWindow(popup->window);
    FlashMenuItem(popup->window, &item);
    // An exit item ends with 0, the same result as a cancel.
    EndPopup(popup, item.kind == kMenuExit ? 0 : item.id);
}

void OnLeftButtonDown(MenuPopup* popup, int x, int y) {
    // While the dialog holds the capture, clicks anywhere on screen arrive here in client
    // coordinates, negative ones included. Any point outside the shape cancels.
    if (!MenuShapeContains(popup, x, y)) {
        EndPopup(popup, 0);  // a click outside the menu
        return;
    }
    ChooseItem(popup, MenuItemAt(popup, x, y));
}

void OnPaint(HWND dialog, const MenuPopup* popup) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    PaintMenuItems(dc, popup, &paint.rcPaint);
    EndPaint(dialog, &paint);
}

// Drawing into a DC the caller gives, as the erase and paint steps would.
void OnPrintClient(HWND dialog, const MenuPopup* popup, HDC dc, LPARAM flags) {
    // The background is painted only when the caller asks for the erase step.
    if (flags & PRF_ERASEBKGND) {
        RECT client;
        GetClientRect(dialog, &client);
        PaintMenuBackground(dc, &client);
    }
    PaintMenuItems(dc, popup, nullptr);
}

// A dialog procedure returns message results through DWLP_MSGRESULT; TRUE tells the dialog manager
// that the message was handled.
INT_PTR Answer(HWND dialog, LRESULT result) {
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR CALLBACK MenuPopupProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        OnInitDialog(dialog, reinterpret_cast<MenuPopup*>(lParam));
        return FALSE;  // the focus is set
    }
    MenuPopup* popup = PopupOf(dialog);
    if (popup == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(dialog, &client);
            // Filling with the menu background and answering 1 tells the system the background is
            // erased.
            PaintMenuBackground(reinterpret_cast<HDC>(wParam), &client);
            return Answer(dialog, 1);
        }
        case WM_PAINT:
            OnPaint(dialog, popup);
            return TRUE;
        case WM_PRINTCLIENT:
            OnPrintClient(dialog, popup, reinterpret_cast<HDC>(wParam), lParam);
            return TRUE;
        case WM_GETDLGCODE:
            // Asking for every key keeps the dialog manager from treating Tab, arrows, Enter or
            // Escape as navigation. They all arrive as WM_KEYDOWN, and that case ends the popup.
            return Answer(dialog, DLGC_WANTALLKEYS | DLGC_WANTCHARS);  // every key closes
        case WM_MOUSEMOVE:
            OnMouseMove(popup, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return TRUE;
        case kTakeMouse:
            // If the popup already ended between the post and its arrival, the capture is not
            // taken.
            if (!popup->ending) {
                SetCapture(dialog);
                // Shown by now: screen readers read the menu that opened.
                NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, dialog, OBJID_CLIENT, CHILDID_SELF);
            }
            return TRUE;
        case WM_GETOBJECT:
            if (const LRESULT object = AnswerMenuAccessible(dialog, wParam, lParam)) {
                return Answer(dialog, object);
            }
            return FALSE;
        case kAccessibleActionMessage:
            // wParam is a 1-based child id, the same numbering SetHovered announces, so 1 chooses
            // item 0.
            ChooseItem(popup, static_cast<int>(wParam) - 1);
            return TRUE;
        case WM_LBUTTONDOWN:
            OnLeftButtonDown(popup, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return TRUE;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_SYSCOMMAND:
        case WM_CLOSE:
        case WM_CANCELMODE:
            EndPopup(popup, 0);
            return TRUE;
        case WM_COMMAND:
            // Enter and Escape, when the dialog manager turns them into IDOK or IDCANCEL, end the
            // popup like any other cancel.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndPopup(popup, 0);
            }
            return TRUE;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                EndPopup(popup, 0);
            }
            // FALSE lets default activation handling go on after the popup ends.
            return FALSE;
        case WM_KILLFOCUS:
            // wParam is the window taking focus; any window other than the dialog ends the popup.
            if (reinterpret_cast<HWND>(wParam) != dialog) {
                EndPopup(popup, 0);
            }
            return FALSE;
        case WM_CAPTURECHANGED:
            // lParam is the window taking the capture. The dialog taking it again keeps the popup
            // open.
            if (reinterpret_cast<HWND>(lParam) != dialog) {
                EndPopup(popup, 0);
            }
            return TRUE;
        case WM_DESTROY:
            NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, dialog, OBJID_CLIENT, CHILDID_SELF);
            // Setting ending here makes the WM_CAPTURECHANGED caused by ReleaseCapture, and any
            // later EndShowingMenu, do nothing.
            popup->ending = 1;
            if (GetCapture() == dialog) {
                ReleaseCapture();
            }
            // The toolkit's popup slot is cleared only while it still names this dialog, so a
            // popup registered since then keeps its entry.
            if (ToolkitPopupWindow(kPopupMenu) == dialog) {
                SetToolkitPopupWindow(kPopupMenu, nullptr);
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

// Blocks for the whole modal loop. g_showing points at the popup only while the loop runs. The
// item chosen is in popup->result, not in the returned value.
INT_PTR RunMenuPopup(MenuPopup* popup) {
    g_showing = popup;
    const INT_PTR ran = RunTemplateDialog(ToolkitInstance(), kPopupStyle, popup->owner,
                                          MenuPopupProc, reinterpret_cast<LPARAM>(popup));
    g_showing = nullptr;
    return ran;
}

void EndShowingMenu() {
    // Before WM_INITDIALOG there is no window yet, so nothing is ended.
    if (g_showing != nullptr && g_showing->window != nullptr) {
        EndPopup(g_showing, 0);
    }
}

int MenuShowing() {
    // Returns 1 for the whole of RunMenuPopup, including the time before the window exists.
    return g_showing != nullptr ? 1 : 0;
}
