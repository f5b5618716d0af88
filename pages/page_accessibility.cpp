// The accessible model of a page (see page_accessibility.h): one model for
// every page, read from the launch record the frame shares, so a screen
// reader meets each page as a dialog it can read and press through.
#include "pages/page_accessibility.h"

#include <oleacc.h>

#include <cstdio>
#include <cstring>

#include "toolkit/accessible.h"
#include "toolkit/system.h"

// The same text names the licence page's hidden label and the text box part in the model.
const char kLicenceBoxLabel[] = "License Agreement";

namespace {

// Private messages in the WM_APP range: a press carries the part number in wParam, and the
// announcement is posted by OpenPageToScreenReaders.
constexpr UINT kPressPartMessage = WM_APP + 1;  // wParam: the part
constexpr UINT kAnnounceMessage = WM_APP + 2;

constexpr char kComponentListName[] = "Components";
constexpr char kFolderName[] = "Installation Folder";
constexpr char kPressAction[] = "Press";
constexpr char kCheckAction[] = "Check";
constexpr char kUncheckAction[] = "Uncheck";

// Callers treat null as a dialog with no page record and report nothing.
PageLaunch* PageOf(HWND dialog) {
    return static_cast<PageLaunch*>(PageRecord(dialog));
}

// An empty text, or one of only spaces, line feeds and carriage returns, is blank; a tab counts as
// text. Blank lines get no part.
bool IsBlank(const char* text) {
    for (; *text != '\0'; ++text) {
        if (*text != ' ' && *text != '\n' && *text != '\r') {
            return false;
        }
    }
    return true;
}

// A text as a name: without the line breaks a page draws at its end.
void CopyName(char (&out)[kAccessibleTextSize], const char* text) {
    std::snprintf(out, sizeof(out), "%s", text);
    size_t length = std::strlen(out);
    while (length > 0 && (out[length - 1] == '\n' || out[length - 1] == '\r' ||
                          out[length - 1] == ' ')) {
        out[--length] = '\0';
    }
}

// Falls back to the first line, which message pages make their title, and then to an empty name.
const char* PageTitle(const PageLaunch* page) {
    if (page->title != nullptr) {
        return page->title;
    }
    return page->lineCount > 0 ? page->lines[0].text : "";
}

// Maps the child's screen rectangle into the dialog's client coordinates, with its two corners
// taken as two points.
RECT ChildRect(HWND dialog, HWND child) {
    RECT rect = {};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A part paired with its top in dialog coordinates, the only key used for sorting.
struct PlacedPart {
    PagePart part;
    int top;
};

// Parts that lie somewhere on the page, before they are put in reading order.
int PlaceParts(const PageLaunch* page, HWND dialog, PlacedPart* placed) {
    int count = 0;
    for (int i = 0; i < page->lineCount; ++i) {
        if (!IsBlank(page->lines[i].text)) {
            placed[count++] = {{kPagePartText, i}, PageLineTop(page, page->lines[i].top)};
        }
    }
    if (page->textBox != nullptr) {
        placed[count++] = {{kPagePartTextBox, 0}, ChildRect(dialog, page->textBox).top};
    }
    for (int i = 0; i < page->rowCount; ++i) {
        placed[count++] = {{kPagePartRow, i}, page->rows[i].box.top};
    }
    if (page->showsFolder) {
        placed[count++] = {{kPagePartFolder, 0}, page->folderBox.top};
    }
    if (page->listsComponents) {
        placed[count++] = {{kPagePartList, 0}, PageLineTop(page, kComponentListTop)};
    }
    return count;
}

// The list's items are numbered after every part the page holds itself.
int FirstListItem(const PageParts& parts) {
    return parts.rootCount + 1;
}

// Line n lies n list steps below the list's top, inside the panel less 5 pixels on each side.
RECT ListItemRect(const PageLaunch* page, int line) {
    const RECT panel = PagePanelRect(page);
    const int top = PageLineTop(page, kComponentListTop) + line * kComponentListStep;
    return RECT{panel.left + 5, top, panel.right - 5, top + kComponentListStep};
}

// The row's rectangle runs from its box to the painted label's right edge. Row 0 is reported
// checked but unavailable, with no focus and no action. Other rows offer the action that a press
// would perform next.
void DescribeRow(const PageLaunch* page, int index, AccessiblePart* out) {
    const ComponentRow& row = page->rows[index];
    out->role = ROLE_SYSTEM_CHECKBUTTON;
    out->rect = RECT{row.box.left, row.box.top, page->client.right - 55, row.box.bottom};
    CopyName(out->name, row.label);
    if (row.checked == 1) {
        out->state |= STATE_SYSTEM_CHECKED;
    }
    if (index == 0) {  // the required group cannot be unchecked
        out->state |= STATE_SYSTEM_UNAVAILABLE;
        return;
    }
    out->state |= STATE_SYSTEM_FOCUSABLE;
    std::snprintf(out->defaultAction, sizeof(out->defaultAction), "%s",
                  row.checked == 1 ? kUncheckAction : kCheckAction);
}

// The text's rectangle is measured with a device context from the dialog, which is released at
// once.
void DescribeText(const PageLaunch* page, HWND dialog, int index, AccessiblePart* out) {
    const PageLine& line = page->lines[index];
    out->role = ROLE_SYSTEM_STATICTEXT;
    out->state = STATE_SYSTEM_READONLY;
    CopyName(out->name, line.text);
    HDC dc = GetDC(dialog);
    out->rect = PageTextRect(page, dc, line);
    ReleaseDC(dialog, dc);
}

// Returns 0 for a number outside the parts list and 1 otherwise. Numbers index the list
// ListPageParts built, so they are stable only while the page's parts stay the same.
int DescribePart(const PageLaunch* page, HWND dialog, const PageParts& parts, int number,
                 AccessiblePart* out) {
    if (number < 0 || number >= parts.count) {
        return 0;
    }
    const PagePart& part = parts.parts[number];
    switch (part.kind) {
        case kPagePartPage:
            out->role = ROLE_SYSTEM_DIALOG;
            CopyName(out->name, PageTitle(page));
            break;
        case kPagePartText:
            DescribeText(page, dialog, part.index, out);
            break;
        case kPagePartTextBox:
            out->role = ROLE_SYSTEM_TEXT;
            out->state = STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE;
            out->rect = ChildRect(dialog, page->textBox);
            out->window = page->textBox;
            CopyName(out->name, kLicenceBoxLabel);
            // The box's text is copied up to the size of the value buffer.
            GetWindowTextA(page->textBox, out->value, sizeof(out->value));
            break;
        case kPagePartRow:
            DescribeRow(page, part.index, out);
            break;
        case kPagePartFolder:
            out->role = ROLE_SYSTEM_TEXT;
            out->state = STATE_SYSTEM_READONLY;
            out->rect = page->folderBox;
            CopyName(out->name, kFolderName);
            std::snprintf(out->value, sizeof(out->value), "%s",
                          page->text != nullptr ? page->text : "");
            break;
        // The list holds every part after the root parts. Its rectangle starts at the first item
        // and is one list step tall per item: 3 items with a step of 20 make it 60 tall.
        case kPagePartList: {
            out->role = ROLE_SYSTEM_LIST;
            out->state = STATE_SYSTEM_READONLY;
            CopyName(out->name, kComponentListName);
            out->heldFirst = FirstListItem(parts);
            out->heldCount = parts.count - out->heldFirst;
            out->rect = ListItemRect(page, 0);
            out->rect.bottom = out->rect.top + out->heldCount * kComponentListStep;
            break;
        }
        case kPagePartListItem: {
            out->role = ROLE_SYSTEM_LISTITEM;
            out->state = STATE_SYSTEM_READONLY;
            char description[sizeof(InstallEntry::description)];
            ComponentDescription(page->entries[part.index], description);
            CopyName(out->name, description);
            // An item's line is its distance from the first item's number.
            out->rect = ListItemRect(page, number - FirstListItem(parts));
            break;
        }
        case kPagePartButton:
            out->role = ROLE_SYSTEM_PUSHBUTTON;
            out->state = STATE_SYSTEM_FOCUSABLE;
            out->rect = PageButtonRect(page, part.index);
            CopyName(out->name, page->buttons[part.index].label);
            std::snprintf(out->defaultAction, sizeof(out->defaultAction), "%s", kPressAction);
            break;
    }
    return 1;
}

// --- The model the toolkit's accessible object asks ---------------------------

int ModelPartCount(HWND dialog) {
    // Only root parts are counted: the page itself is part 0, and list items belong to the list.
    const PageLaunch* page = PageOf(dialog);
    if (page == nullptr) {
        return 0;
    }
    PageParts parts;
    ListPageParts(page, dialog, &parts);
    return parts.rootCount;
}

// The parts are rebuilt on each call, so the description follows the current check states and
// layout.
int ModelDescribe(HWND dialog, int number, AccessiblePart* out) {
    const PageLaunch* page = PageOf(dialog);
    if (page == nullptr) {
        return 0;
    }
    PageParts parts;
    ListPageParts(page, dialog, &parts);
    return DescribePart(page, dialog, parts, number, out);
}

// Done later, from the page's own message loop: a screen reader's call
// returns at once, as a click would.
int ModelDoDefaultAction(HWND dialog, int number) {
    // Returns 1 when the message was queued, not whether the press will have any effect.
    return PostMessageA(dialog, kPressPartMessage, static_cast<WPARAM>(number), 0) ? 1 : 0;
}

// With no page record, -1 is returned.
int ModelFocusedPart(HWND dialog) {
    const PageLaunch* page = PageOf(dialog);
    return page != nullptr ? FocusedPagePart(page, dialog) : -1;
}

const AccessibleModel kPageModel = {ModelPartCount, ModelDescribe, ModelDoDefaultAction, nullptr,
                                    ModelFocusedPart};

// The page opened: its name and where the focus is, for the screen reader to
// read the new page.
void AnnouncePage(const PageLaunch* page, HWND dialog) {
    AnnounceAccessibleEvent(dialog, EVENT_OBJECT_NAMECHANGE, 0);
    AnnounceAccessibleEvent(dialog, EVENT_OBJECT_FOCUS, FocusedPagePart(page, dialog));
}

}  // namespace

// The insertion sort moves a part only past strictly lower parts, so tops 70, 40, 70 become 40 and
// then both 70s in their first order. The list is then the page, the sorted parts, the buttons,
// and finally the list items, which are capped at kMaxPageParts and left out of rootCount.
void ListPageParts(const PageLaunch* page, HWND dialog, PageParts* out) {
    PlacedPart placed[kMaxPageParts];
    const int placedCount = PlaceParts(page, dialog, placed);
    // Reading order is top to bottom; parts at the same height keep their order.
    for (int i = 1; i < placedCount; ++i) {
        const PlacedPart moving = placed[i];
        int j = i;
        for (; j > 0 && placed[j - 1].top > moving.top; --j) {
            placed[j] = placed[j - 1];
        }
        placed[j] = moving;
    }
    out->count = 0;
    out->parts[out->count++] = PagePart{kPagePartPage, 0};
    for (int i = 0; i < placedCount; ++i) {
        out->parts[out->count++] = placed[i].part;
    }
    // The buttons are read from the last added to the first, which per this comment runs from the
    // left.
    for (int i = page->buttonCount - 1; i >= 0; --i) {  // from the left
        out->parts[out->count++] = PagePart{kPagePartButton, i};
    }
    out->rootCount = out->count - 1;
    if (page->listsComponents) {
        for (int i = NextListedComponent(page, -1); i >= 0 && out->count < kMaxPageParts;
             i = NextListedComponent(page, i)) {
            out->parts[out->count++] = PagePart{kPagePartListItem, i};
        }
    }
}

// A linear search that returns -1 when no part matches both the kind and the index.
int FindPagePart(const PageParts& parts, PagePartKind kind, int index) {
    for (int i = 0; i < parts.count; ++i) {
        if (parts.parts[i].kind == kind && parts.parts[i].index == index) {
            return i;
        }
    }
    return -1;
}

// A focus part the page set wins. Otherwise the text box is reported while it holds keyboard
// focus, and 0, the page itself, is reported in every other case.
int FocusedPagePart(const PageLaunch* page, HWND dialog) {
    if (page->focusPart > 0) {
        return page->focusPart;
    }
    if (page->textBox != nullptr && GetFocus() == page->textBox) {
        PageParts parts;
        ListPageParts(page, dialog, &parts);
        return FindPagePart(parts, kPagePartTextBox, 0);
    }
    return 0;
}

// The announcement is posted rather than made here, so it runs from the page's message loop once
// the page is up.
void OpenPageToScreenReaders(PageLaunch* page, HWND dialog) {
    // The window text is never drawn (the page has no caption); the system's
    // window object names the page by it.
    SetWindowTextA(dialog, PageTitle(page));
    PostMessageA(dialog, kAnnounceMessage, 0, 0);
}

// Returns true when the message was handled, with TRUE in the answer. A dialog procedure's result
// only says "handled", so the object for WM_GETOBJECT goes in DWLP_MSGRESULT. Other messages go on
// to the keyboard handler.
bool OnPageAccessMessage(PageLaunch* page, HWND dialog, UINT message, WPARAM wParam,
                         LPARAM lParam, INT_PTR* answer) {
    switch (message) {
        case WM_GETOBJECT: {
            const LRESULT object = AnswerAccessibleObject(dialog, wParam, lParam, &kPageModel);
            if (object == 0) {
                return false;  // not the client: the system answers
            }
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, object);
            *answer = TRUE;
            return true;
        }
        case kPressPartMessage:
            PressPagePart(page, dialog, static_cast<int>(wParam));
            *answer = TRUE;
            return true;
        case kAnnounceMessage:
            AnnouncePage(page, dialog);
            *answer = TRUE;
            return true;
        default:
            return OnPageKeyboardMessage(page, dialog, message, wParam, lParam, answer);
    }
}

void AnnouncePageRowState(const PageLaunch* page, HWND dialog, int row) {
    PageParts parts;
    ListPageParts(page, dialog, &parts);
    const int part = FindPagePart(parts, kPagePartRow, row);
    // 0 is the page and -1 means no row was found, so only a row that exists is announced.
    if (part > 0) {
        AnnounceAccessibleEvent(dialog, EVENT_OBJECT_STATECHANGE, part);
    }
}

// The page part, numbers out of range and kinds other than buttons and rows return 0. A button
// ends the dialog with its result. A row other than row 0 goes through the click hook, which
// ClickFolder also limits to rows from 1.
int PressPagePart(PageLaunch* page, HWND dialog, int number) {
    PageParts parts;
    ListPageParts(page, dialog, &parts);
    if (number <= 0 || number >= parts.count) {
        return 0;
    }
    const PagePart& part = parts.parts[number];
    if (part.kind == kPagePartButton) {
        EndDialog(dialog, page->buttons[part.index].result);
        return 1;
    }
    if (part.kind == kPagePartRow && part.index > 0 && page->hooks->click != nullptr) {
        // Exactly what a click at the middle of its box does.
        const RECT& box = page->rows[part.index].box;
        // A box from (70, 90) to (84, 104) is pressed at (77, 97), inside the box, so ClickFolder
        // toggles that row and announces it.
        page->hooks->click(page, dialog, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
        return 1;
    }
    return 0;
}
