// Keyboard reach on a page (see page_accessibility.h): Tab and Shift+Tab
// move a dotted focus mark over the check boxes and painted buttons (and the
// licence text box, a real window that takes the focus itself); Space presses
// or toggles the marked part, Enter presses a marked button. While the mark
// is shown the page window itself holds the keyboard focus, so the hidden
// Enter and Escape buttons never receive Space.
#include "pages/page_accessibility.h"

#include "toolkit/accessible.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int kButtonMarkInset = 3;
constexpr int kRowMarkMargin = 3;

bool IsStop(const PagePart& part) {
    switch (part.kind) {
        case kPagePartButton:
        case kPagePartTextBox:
            return true;
        case kPagePartRow:
            return part.index > 0;  // the required group cannot be toggled
        default:
            return false;
    }
}

void ShowMark(PageLaunch* page, HWND dialog, const PageParts& parts, int part) {
    if (parts.parts[part].kind == kPagePartTextBox) {
        page->focusPart = 0;
        SetFocus(page->textBox);  // the system tells screen readers
    } else {
        page->focusPart = part;  // first: the page window keeps the focus it gets
        if (GetFocus() != dialog) {
            SetFocus(dialog);
        }
        AnnounceAccessibleEvent(dialog, EVENT_OBJECT_FOCUS, part);
    }
    page->spaceDown = 0;
    InvalidateRect(dialog, nullptr, FALSE);
}

// Tab order is reading order; from nothing marked, Tab starts at the first
// stop and Shift+Tab at the last.
void StepMark(PageLaunch* page, HWND dialog, bool backward) {
    PageParts parts;
    ListPageParts(page, dialog, &parts);
    int stops[kMaxPageParts];
    int count = 0;
    int at = -1;
    const int current = FocusedPagePart(page, dialog);
    for (int i = 1; i <= parts.rootCount; ++i) {
        if (IsStop(parts.parts[i])) {
            if (i == current) {
                at = count;
            }
            stops[count++] = i;
        }
    }
    if (count == 0) {
        return;
    }
    int next;
    if (at < 0) {
        next = backward ? count - 1 : 0;
    } else {
        next = (at + (backward ? count - 1 : 1)) % count;
    }
    ShowMark(page, dialog, parts, stops[next]);
}

void HideMark(PageLaunch* page, HWND dialog) {
    if (page->focusPart != 0) {
        page->focusPart = 0;
        page->spaceDown = 0;
        InvalidateRect(dialog, nullptr, FALSE);
    }
}

bool IsHiddenButton(HWND dialog, HWND window) {
    return window != nullptr &&
           (window == GetDlgItem(dialog, IDOK) || window == GetDlgItem(dialog, IDCANCEL));
}

// WM_NEXTDLGCTL: Tab and Shift+Tab (from the hidden buttons, the text box or
// the page) move the mark. The dialog manager's own moves to the hidden
// buttons (arrow keys) are refused: they would make Enter leave unseen.
INT_PTR OnNextControl(PageLaunch* page, HWND dialog, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(lParam) != 0) {
        return IsHiddenButton(dialog, reinterpret_cast<HWND>(wParam)) ? TRUE : FALSE;
    }
    StepMark(page, dialog, wParam != 0);
    return TRUE;
}

// Space acts when it is released, as on a button.
bool OnSpace(PageLaunch* page, HWND dialog, UINT message) {
    if (page->focusPart == 0) {
        return false;
    }
    if (message == WM_KEYDOWN) {
        page->spaceDown = 1;
    } else if (page->spaceDown) {
        page->spaceDown = 0;
        PressPagePart(page, dialog, page->focusPart);
    }
    return true;
}

}  // namespace

bool PressMarkedPageButton(PageLaunch* page, HWND dialog) {
    if (page->focusPart == 0) {
        return false;
    }
    PageParts parts;
    ListPageParts(page, dialog, &parts);
    if (parts.parts[page->focusPart].kind != kPagePartButton) {
        return false;
    }
    return PressPagePart(page, dialog, page->focusPart) != 0;
}

void PaintPageFocusMark(const PageLaunch* page, HWND dialog, HDC dc) {
    if (page->focusPart == 0) {
        return;
    }
    PageParts parts;
    ListPageParts(page, dialog, &parts);
    const PagePart& part = parts.parts[page->focusPart];
    if (part.kind == kPagePartButton) {
        // A dotted mark would hardly show on the grey: a white frame inside.
        RECT mark = PageButtonRect(page, part.index);
        InflateRect(&mark, -kButtonMarkInset, -kButtonMarkInset);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SelectObject(dc, ToolkitPen(kPaletteWhite));
        Rectangle(dc, mark.left, mark.top, mark.right, mark.bottom);
    } else if (part.kind == kPagePartRow) {
        const RECT& box = page->rows[part.index].box;
        const RECT mark = {box.left - kRowMarkMargin, box.top - kRowMarkMargin,
                           page->client.right - 55 + kRowMarkMargin, box.bottom + kRowMarkMargin};
        SetTextColor(dc, ToolkitColor(kPaletteBlack));
        SetBkColor(dc, ToolkitColor(kPaletteWhite));
        DrawFocusRect(dc, &mark);
    }
}

bool OnPageKeyboardMessage(PageLaunch* page, HWND dialog, UINT message, WPARAM wParam,
                           LPARAM lParam, INT_PTR* answer) {
    switch (message) {
        case WM_NEXTDLGCTL:
            *answer = OnNextControl(page, dialog, wParam, lParam);
            return *answer != FALSE;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (wParam != VK_SPACE || !OnSpace(page, dialog, message)) {
                return false;
            }
            *answer = TRUE;
            return true;
        case WM_GETDLGCODE:
            // The page itself holds the focus under the mark: arrows stay
            // with it instead of moving to a hidden button.
            if (page->focusPart == 0) {
                return false;
            }
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, DLGC_WANTARROWS);
            *answer = TRUE;
            return true;
        case WM_SETFOCUS:
            // The dialog would hand its focus on to a hidden button.
            *answer = TRUE;
            return page->focusPart != 0;
        case WM_KILLFOCUS:
            // A click into the text box ends the mark; another window keeps it.
            if (IsChild(dialog, reinterpret_cast<HWND>(wParam))) {
                HideMark(page, dialog);
            }
            return false;
        case WM_ACTIVATE:
            if (page->focusPart == 0) {
                return false;
            }
            if (LOWORD(wParam) != WA_INACTIVE) {
                SetFocus(dialog);
            }
            *answer = TRUE;
            return true;
        default:
            return false;
    }
}
