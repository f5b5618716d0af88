// The shared page frame; see page_frame.h.
#include "pages/page_frame.h"

#include <windowsx.h>

#include <cstring>

#include "pages/page_accessibility.h"
#include "pages/page_state.h"
#include "toolkit/dialog_template.h"
#include "toolkit/draw.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"

namespace {

// A popup with a border and no caption, so the page is moved only by the drag that
// OnLeftButtonDown begins; DS_NOIDLEMSG keeps the owner from getting WM_ENTERIDLE while the page
// runs.
constexpr DWORD kPageStyle = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | DS_NOIDLEMSG;
// The default push button makes IDOK the dialog's default, so Enter reaches OnCommand as IDOK even
// though nothing visible is focused.
constexpr DWORD kDefaultButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kCancelButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr int kHiddenButtonX = 800;  // outside the page: never seen
constexpr int kHiddenButtonY = 160;
constexpr int kHiddenButtonSize = 10;

constexpr uint16_t kBrushPanel = kPaletteWhite;
constexpr uint16_t kPenPanel = kPaletteGrey230;
constexpr uint16_t kFontButton = kArial18Bold;
constexpr uint16_t kColourButtonText = kPaletteWhite;
constexpr uint16_t kBrushButton = kPaletteGrey110;
constexpr uint16_t kPenButton = kPaletteBlack;
constexpr uint16_t kColourGreyBox = kPaletteGrey230;

// All hooks null and childColours zero (kChildColoursDefault); PreparePage points a page here when
// given no hooks, so the procedure never tests page->hooks itself for null.
const PageHooks kNoHooks = {};

// Null until OnInitDialog calls SetPageRecord; PageProcedure ignores every message that comes
// before that.
PageLaunch* Page(HWND dialog) {
    return static_cast<PageLaunch*>(PageRecord(dialog));
}

// Gives a dialog procedure's answer for a message whose result is a value.
INT_PTR Answer(HWND dialog, LRESULT result) {
    // A dialog procedure's own return value only says whether a message was handled, so a value
    // result has to go in DWLP_MSGRESULT.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}

void CreateHiddenButton(HWND dialog, HINSTANCE instance, int id, DWORD style) {
    CreateWindowExA(0, "button", "", style, kHiddenButtonX, kHiddenButtonY, kHiddenButtonSize,
                    kHiddenButtonSize, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                    instance, nullptr);
}

INT_PTR OnInitDialog(HWND dialog, PageLaunch* page) {
    // The record is stored first so that messages sent by the calls below (SetWindowPos, SetFocus,
    // the hooks) find the page instead of being dropped by the null check in PageProcedure.
    SetPageRecord(dialog, page);
    if (page->hooks->prepare != nullptr) {
        page->hooks->prepare(page);
    }
    // The window is kPageSize square; the client rectangle is then measured from it, so it
    // excludes the border.
    SetWindowPos(dialog, nullptr, page->x, page->y, kPageSize, kPageSize, SWP_SHOWWINDOW);
    GetClientRect(dialog, &page->client);
    page->clientWidth = page->client.right - page->client.left;
    page->clientHeight = page->client.bottom - page->client.top;
    CreateHiddenButton(dialog, page->instance, IDOK, kDefaultButtonStyle);
    CreateHiddenButton(dialog, page->instance, IDCANCEL, kCancelButtonStyle);
    // The hidden default button holds the focus, so Enter and Escape go through the dialog manager
    // until Tab moves a mark.
    SetFocus(GetDlgItem(dialog, IDOK));
    DragInit(&page->drag, dialog);
    if (page->hooks->init != nullptr) {
        page->hooks->init(page, dialog);
    }
    // Runs after the page's init hook, so the parts it lists include whatever the hook created
    // (text box, rows).
    OpenPageToScreenReaders(page, dialog);
    return FALSE;  // the focus is set already
}

INT_PTR OnEraseBackground(HWND dialog, PageLaunch* page, HDC dc) {
    // Measured again here as well as in OnInitDialog, so the client rectangle is current whenever
    // painting follows.
    GetClientRect(dialog, &page->client);
    page->clientWidth = page->client.right - page->client.left;
    page->clientHeight = page->client.bottom - page->client.top;
    BlitBitmap(dc, 0, 0, page->picture);
    // Answering 1 tells the system the background is already drawn by the bitmap.
    return Answer(dialog, 1);
}

// Each button's rectangle is kept for the hit test.
void PaintButtons(PageLaunch* page, HDC dc) {
    SelectObject(dc, ToolkitFont(kFontButton));
    SetTextColor(dc, ToolkitColor(kColourButtonText));
    SelectObject(dc, ToolkitBrush(kBrushButton));
    SelectObject(dc, ToolkitPen(kPenButton));
    for (int i = 0; i < page->buttonCount; ++i) {
        const RECT rect = PageButtonRect(page, i);
        page->buttonRects[i] = rect;
        Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
        RECT label = rect;
        DrawTextA(dc, page->buttons[i].label, -1, &label, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
}

// Painting order is panel, lines, page hook, buttons, then the focus mark, so the mark lies over
// the button it frames.
INT_PTR OnPaint(HWND dialog, PageLaunch* page) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldBrush = SelectObject(dc, ToolkitBrush(kBrushPanel));
    HGDIOBJ oldPen = SelectObject(dc, ToolkitPen(kPenPanel));
    // Only read here, because nothing has replaced the font yet; the text drawing below selects
    // fonts without putting them back.
    HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    const RECT panel = PagePanelRect(page);
    Rectangle(dc, panel.left, panel.top, panel.right, panel.bottom);
    for (int i = 0; i < page->lineCount; ++i) {
        const PageLine& line = page->lines[i];
        DrawPageText(page, dc, line.top, line.font, line.text, line.format, line.limit);
    }
    if (page->hooks->paint != nullptr) {
        page->hooks->paint(page, dc);
    }
    PaintButtons(page, dc);
    PaintPageFocusMark(page, dialog, dc);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    EndPaint(dialog, &paint);
    return TRUE;
}

// Painted buttons are tested before the page's click hook, and a drag begins only when neither
// takes the click.
INT_PTR OnLeftButtonDown(HWND dialog, PageLaunch* page, LPARAM position) {
    const int x = LOWORD(position);
    const int y = HIWORD(position);
    for (int i = 0; i < page->buttonCount; ++i) {
        if (PointInRect(x, y, &page->buttonRects[i])) {
            EndDialog(dialog, page->buttons[i].result);
            return TRUE;
        }
    }
    if (page->hooks->click != nullptr && page->hooks->click(page, dialog, x, y)) {
        return TRUE;
    }
    DragBegin(&page->drag, x, y);
    return TRUE;
}

INT_PTR OnMove(HWND dialog) {
    // The window's own corner, not the client's: the next page then opens
    // exactly where this one is instead of one border width further.
    RECT window;
    GetWindowRect(dialog, &window);
    SetPagePosition(MAKELPARAM(window.left, window.top));
    return FALSE;
}

// Escape arrives as IDCANCEL and leaves the page; Enter goes forward unless a marked button takes
// it.
INT_PTR OnCommand(HWND dialog, PageLaunch* page, WPARAM wParam) {
    switch (LOWORD(wParam)) {
        case IDOK:
            // Enter presses the button that Tab marked; otherwise it goes forward.
            if (!PressMarkedPageButton(page, dialog)) {
                EndDialog(dialog, kPageForward);
            }
            break;
        case IDCANCEL:
            EndDialog(dialog, kPageLeave);
            break;
        default:
            break;
    }
    return FALSE;
}

// isEdit tells WM_CTLCOLOREDIT from WM_CTLCOLORSTATIC; the transparent mode answers only statics,
// the grey mode answers both.
INT_PTR OnChildColour(PageLaunch* page, HDC dc, bool isEdit) {
    switch (page->hooks->childColours) {
        case kChildColoursTransparent:
            if (isEdit) {
                return FALSE;  // static children only
            }
            SetBkMode(dc, TRANSPARENT);
            // A null brush with a transparent mode lets the painted panel show behind the static's
            // text.
            return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
        case kChildColoursGrey:
            SetTextColor(dc, ToolkitColor(kPaletteBlack));
            SetBkColor(dc, ToolkitColor(kColourGreyBox));
            return reinterpret_cast<INT_PTR>(ToolkitBrush(kColourGreyBox));
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK PageProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // lParam is the PageLaunch that RunPage passed to the template dialog.
        return OnInitDialog(dialog, reinterpret_cast<PageLaunch*>(lParam));
    }
    PageLaunch* page = Page(dialog);
    if (page == nullptr) {
        return FALSE;
    }
    INT_PTR answer = FALSE;
    // Screen reader and keyboard messages are offered first, so they can take any message before
    // the frame's own handling below.
    if (OnPageAccessMessage(page, dialog, message, wParam, lParam, &answer)) {
        return answer;
    }
    switch (message) {
        case WM_ERASEBKGND:
            return OnEraseBackground(dialog, page, reinterpret_cast<HDC>(wParam));
        case WM_PAINT:
            return OnPaint(dialog, page);
        case WM_LBUTTONDOWN:
            return OnLeftButtonDown(dialog, page, lParam);
        case WM_MOUSEMOVE:
            DragMove(&page->drag, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return TRUE;
        case WM_LBUTTONUP:
            DragEnd(&page->drag, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return TRUE;
        // A drag that ends without its button leaves no outline behind and
        // moves the page no more.
        case WM_CAPTURECHANGED:
            // Capture lost to another window cancels the drag; capture taken by the page itself
            // does not.
            if (reinterpret_cast<HWND>(lParam) != dialog) {
                DragCancel(&page->drag);
            }
            return FALSE;
        case WM_CANCELMODE:
            DragCancel(&page->drag);
            return FALSE;
        case WM_MOVE:
            return OnMove(dialog);
        case WM_COMMAND:
            return OnCommand(dialog, page, wParam);
        case WM_CLOSE:
            EndDialog(dialog, kPageLeave);
            return TRUE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            return OnChildColour(page, reinterpret_cast<HDC>(wParam), message == WM_CTLCOLOREDIT);
        case WM_DESTROY:
            // The drag is cancelled before the page's destroy hook runs.
            DragCancel(&page->drag);
            if (page->hooks->destroy != nullptr) {
                page->hooks->destroy(page);
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

RECT PagePanelRect(const PageLaunch* page) {
    const RECT& c = page->client;
    // Example: with a client 0 to 398 wide, a wizard panel runs from x 50 to 348 over the full
    // height.
    if (page->panel == kWizardPanel) {
        return RECT{c.left + 50, c.top, c.right - 50, c.bottom};
    }
    return RECT{c.left, c.top + 40, c.right, c.bottom - 40};
}

// Buttons are painted from the right, each 100 pixels left of the one before.
RECT PageButtonRect(const PageLaunch* page, int index) {
    // Example: client right 398 and panel bottom 358 give button 0 at (308,328)-(388,349); button
    // 1 sits at 208 to 288, each 80 wide and 21 high with 20 pixels between.
    const RECT panel = PagePanelRect(page);
    RECT rect = {page->client.right - 90, panel.bottom - 30, page->client.right - 10,
                 panel.bottom - 9};
    OffsetRect(&rect, -100 * index, 0);
    return rect;
}

// Heights from the client bottom are given as negative numbers.
int PageLineTop(const PageLaunch* page, int top) {
    // Example: top -30 with a client bottom of 398 gives 368; top 55 with client top 0 gives 55.
    return top < 0 ? page->client.bottom + top : page->client.top + top;
}

namespace {

// The same weight one size down (the table runs in pairs of regular and bold
// by size, then two heavy 26s, a regular 38 and a heavy 38); -1 below the
// smallest.
int SmallerFont(int font) {
    // Example: 13 gives 11, 14 gives 10, 5 gives 3, 1 gives -1. From 12 upward the result falls to
    // 11 or below, and below 12 it falls by 2, so FittingFont's loop always ends.
    if (font >= 12) {
        return font == 14 ? 10 : 11;
    }
    return font >= 2 ? font - 2 : -1;
}

int TextHeight(HDC dc, int font, const char* text, UINT format, const RECT& rect) {
    SelectObject(dc, ToolkitFont(font));
    RECT measured = rect;
    // With DT_CALCRECT, DrawTextA returns the wrapped height without drawing; the font is left
    // selected in dc.
    return DrawTextA(dc, text, -1, &measured, format | DT_CALCRECT);
}

int LineHeight(HDC dc, int font) {
    SelectObject(dc, ToolkitFont(font));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    return metrics.tmHeight;
}

// Stops at the first font whose wrapped text fits in `room`, or whose text takes only one line, or
// that has no smaller font, so a single line is never shrunk even if it crosses the limit.
int FittingFont(HDC dc, int font, const char* text, UINT format, const RECT& rect, int room) {
    for (;;) {
        const int height = TextHeight(dc, font, text, format, rect);
        const int smaller = SmallerFont(font);
        if (height <= room || height <= LineHeight(dc, font) || smaller < 0) {
            return font;
        }
        font = smaller;
    }
}

// The text rectangle of a line and the font that its text fits in.
struct PlacedText {
    RECT rect;
    int font;
};

PlacedText PlaceText(const PageLaunch* page, HDC dc, int top, int font, const char* text,
                     UINT format, int limit) {
    const RECT panel = PagePanelRect(page);
    // The rectangle runs to the panel bottom; only the limit, measured like the top, narrows the
    // room used to choose the font.
    PlacedText placed = {{panel.left + 5, PageLineTop(page, top), panel.right - 5, panel.bottom},
                         font};
    if (limit != 0) {
        placed.font = FittingFont(dc, font, text, format, placed.rect,
                                  PageLineTop(page, limit) - placed.rect.top);
    }
    return placed;
}

}  // namespace

void DrawPageText(const PageLaunch* page, HDC dc, int top, int font, const char* text, UINT format,
                  int limit) {
    PlacedText placed = PlaceText(page, dc, top, font, text, format, limit);
    SelectObject(dc, ToolkitFont(placed.font));
    SetTextColor(dc, ToolkitColor(kPaletteBlack));
    // The chosen font stays selected in dc; OnPaint restores the one it found.
    DrawTextA(dc, text, -1, &placed.rect, format);
}

RECT PageTextRect(const PageLaunch* page, HDC dc, const PageLine& line) {
    // The caller's font is kept and put back, because PlaceText and TextHeight select fonts in dc.
    HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    const PlacedText placed =
        PlaceText(page, dc, line.top, line.font, line.text, line.format, line.limit);
    const int height = TextHeight(dc, placed.font, line.text, line.format, placed.rect);
    SelectObject(dc, oldFont);
    return RECT{placed.rect.left, placed.rect.top, placed.rect.right, placed.rect.top + height};
}

void ComponentDescription(const InstallEntry& entry,
                          char (&out)[sizeof(InstallEntry::description)]) {
    // The whole field is copied and its last byte forced to the terminator, so a description that
    // fills the field loses its last character.
    std::memcpy(out, entry.description, sizeof(out));
    out[sizeof(out) - 1] = '\0';
}

int NextListedComponent(const PageLaunch* page, int after) {
    // Duplicates are judged only against entry `after`: with descriptions A, A, B the calls give
    // 0, then 2, and -1 after that.
    char last[sizeof(InstallEntry::description)] = "";
    if (after >= 0) {
        ComponentDescription(page->entries[after], last);
    }
    // after of -1 starts the scan at entry 0.
    for (uint32_t i = static_cast<uint32_t>(after + 1); i < page->count; ++i) {
        char description[sizeof(InstallEntry::description)];
        ComponentDescription(page->entries[i], description);
        if (page->entries[i].installCode > 0 && description[0] != '\0' &&
            std::strcmp(description, last) != 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AddPageLine(PageLaunch* page, int top, int font, const char* text, UINT format, int limit) {
    // Lines past kMaxPageLines are dropped silently; the text pointer is stored, not copied.
    if (page->lineCount < kMaxPageLines) {
        page->lines[page->lineCount++] = PageLine{top, font, text, format, limit};
    }
}

void PreparePage(PageLaunch* page, HINSTANCE instance, HWND owner, InstallEntry* entries,
                 uint32_t count, HBITMAP picture, PagePanel panel, const PageHooks* hooks) {
    *page = PageLaunch{};
    page->instance = instance;
    page->owner = owner;
    page->entries = entries;
    page->count = count;
    page->picture = picture;
    page->panel = panel;
    page->hooks = hooks != nullptr ? hooks : &kNoHooks;
}

void AddPageButton(PageLaunch* page, const char* label, int result) {
    // Buttons past kMaxPageButtons are dropped silently.
    if (page->buttonCount < kMaxPageButtons) {
        page->buttons[page->buttonCount++] = PageButton{label, result};
    }
}

INT_PTR RunPage(PageLaunch* page) {
    // The position saved by OnMove is read here, so each page opens where the previous one was
    // dragged to.
    GetPagePosition(&page->x, &page->y);
    page->width = kPageSize;
    page->height = kPageSize;
    return RunTemplateDialog(page->instance, kPageStyle, page->owner, PageProcedure,
                             reinterpret_cast<LPARAM>(page));
}
