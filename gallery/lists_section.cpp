// The gallery's lists and free controls: a 2D list of ten million lines and a
// 3D list of four panels, both drawn here through their callbacks, and two free
// controls (with and without double clicks) that show what they receive.
#include "gallery/gallery.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/free_control.h"
#include "toolkit/controls/list_2d.h"
#include "toolkit/controls/list_3d.h"
#include "toolkit/draw.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <cstdio>

namespace {

constexpr int k2DLines = 10000000;
constexpr int k2DLineHeight = 18;
constexpr uint16_t k2DListId = 601;
constexpr uint16_t k3DListId = 602;
constexpr uint16_t kCopyLineItem = 100;
constexpr int k3DPanels = 4;
constexpr int kTile = 80;
constexpr int kNumberRight = 66;  // the 2D list's line numbers end here  // the gallery's background tile (bitmap 1512)

// Packs the three fields into one DrawStyle: ink in the low four bits, paper shifted by 4, font
// shifted by 8. Nothing is masked, so ink and paper must stay below 16 to remain in their own
// fields. For example, Style(15, 5, 4) = 0xF | 0x50 | 0x400 = 0x45F.
DrawStyle Style(uint16_t ink, uint16_t paper, uint16_t font) {
    return ink | (paper << 4) | (font << 8);
}

// FillRect leaves out the right and bottom edges, so a cell from top to top + clipHeight covers
// exactly clipHeight rows. The colour is a toolkit palette index turned into a brush by
// ToolkitBrush.
void FillCell(HDC dc, int left, int top, int right, int bottom, uint16_t color) {
    RECT cell = {left, top, right, bottom};
    FillRect(dc, &cell, ToolkitBrush(color));
}

const char* LineText(int line) {
    return line % 3 ? "line of text" : "another line";
}

// 2D list: the line number and a text on every line.
int Draw2DLine(const List2DLineContext* c) {
    // A line numbered above k2DLines gets only a plain fill in colour 13 and no text. Line
    // k2DLines itself still passes this test and is drawn.
    if (c->line > k2DLines) {
        FillCell(c->dc, 0, c->top, c->right, c->top + c->clipHeight, 13);
        return 0;
    }
    const uint16_t paper = c->selected ? 5 : (c->line % 2 ? 15 : 14);
    FillCell(c->dc, 0, c->top, c->right, c->top + c->clipHeight, paper);
    const DrawStyle style = Style(c->selected ? 15 : 0, paper, 4);
    char number[16];
    std::snprintf(number, sizeof(number), "%d", c->line);
    // Transparent mode keeps the text from painting its own background box over the paper just
    // filled.
    SetBkMode(c->dc, TRANSPARENT);
    // SetTextAlign returns the previous alignment. The number is right-aligned so that its last
    // digit always ends at kNumberRight, whatever its width. The old alignment is restored before
    // the line's text is drawn left-aligned 10 pixels further on.
    const UINT align = SetTextAlign(c->dc, TA_RIGHT);
    DrawStyledText(c->dc, style, kNumberRight, c->top + 2, number);
    SetTextAlign(c->dc, align);
    DrawStyledText(c->dc, style, kNumberRight + 10, c->top + 2, LineText(c->line));
    return 0;
}

// The list reports every event through this one callback. The draw and text requests return at
// once. Selection, menu, clipboard and key events each format a sentence into text and fall
// through to ShowGalleryLine. Any other code returns 0 and shows nothing.
int On2DList(void* userData, int code, List2DLineContext* c) {
    HWND gallery = static_cast<HWND>(userData);
    char text[96] = "";
    switch (code) {
        case kList2DDrawLine:
            return Draw2DLine(c);
        case kList2DLineText:  // what a screen reader says: what the line shows
            if (c->line <= k2DLines) {
                std::snprintf(reinterpret_cast<char*>(c->extra), kList2DLineTextSize, "%d %s",
                              c->line, LineText(c->line));
            }
            return 0;
        case kList2DClicked:
        case kList2DCursorMoved:
            std::snprintf(text, sizeof(text), "2D list: lines %d to %d selected",
                          c->selectionFirst, c->selectionLast);
            break;
        case kList2DMenuOpens: {
            auto* menu = reinterpret_cast<HMENU>(c->extra);
            // GetMenuState returns UINT(-1) when no item has that command id. If the same menu is
            // passed again, the check stops the separator and "Copy line" from being appended
            // twice.
            if (GetMenuState(menu, kCopyLineItem, MF_BYCOMMAND) == UINT(-1)) {
                AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
                AppendMenuA(menu, MF_STRING, kCopyLineItem, "Copy line");
            }
            return 1;
        }
        case kList2DMenuCommand:
            // For a menu command, c->extra holds the command id and the reported line is the first
            // selected line.
            std::snprintf(text, sizeof(text), "2D list: menu item %u on line %d",
                          static_cast<unsigned>(c->extra), c->selectionFirst);
            break;
        case kList2DCopy:
        case kList2DPaste:
        case kList2DCut:
            std::snprintf(text, sizeof(text), "2D list: clipboard code %d on line %d", code,
                          c->line);
            break;
        case kList2DKey:
            // For a key event, c->extra holds the key code, which is shown in hex.
            std::snprintf(text, sizeof(text), "2D list: key 0x%X", static_cast<unsigned>(c->extra));
            break;
        default:
            return 0;
    }
    ShowGalleryLine(gallery, text);
    return 0;
}

void Make2DList(HWND gallery, int x, int y, int width, int height) {
    // Zero-initialising the record leaves every field that is not set below at zero.
    List2DRecord record = {};
    record.owner = gallery;
    record.width = width;
    record.height = height;
    record.controlId = k2DListId;
    record.style = kList2DShiftExtends;
    record.lineCount = k2DLines;
    record.lineHeight = k2DLineHeight;
    record.callback = On2DList;
    record.userData = gallery;
    HWND list = CreateWindowExA(0, k2DListClassName, "2D list",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, x, y, width,
                                height, gallery, reinterpret_cast<HMENU>(k2DListId),
                                ToolkitInstance(), &record);
    // Halfway down, where the line numbers show how many there are.
    SendMessageA(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 500), 0);
}

// 3D list: row numbers in the label column, each panel's title in its own
// colour and its lines below.
void Draw3DCell(const List3DDrawContext* c) {
    char text[48];
    SetBkMode(c->dc, TRANSPARENT);
    if (c->panel == 0) {
        std::snprintf(text, sizeof(text), "%d", c->line);
        DrawStyledText(c->dc, Style(15, 0, 2), c->left + 4, c->top + 3, text);
        return;
    }
    if (c->line == 0) {
        const uint16_t paper = static_cast<uint16_t>(3 + c->panel);  // 4 to 7
        FillCell(c->dc, c->left, c->top, c->right, c->bottom, paper);
        std::snprintf(text, sizeof(text), "Panel %d", c->panel);
        // Paper 6 (panel 3) gets black ink; the other title colours get ink 15.
        DrawStyledText(c->dc, Style(paper == 6 ? 0 : 15, paper, 5), c->left + 6, c->top + 2, text);
        return;
    }
    const bool selected = c->line == c->selectedLine;
    // The selected line uses paper 3. The others alternate 15 on odd lines and 14 on even ones, as
    // in the 2D list.
    const uint16_t paper = selected ? 3 : (c->line % 2 ? 15 : 14);
    FillCell(c->dc, c->left, c->top, c->right, c->bottom, paper);
    // One-pixel strips in colour 11 mark the cell's left and right sides.
    FillCell(c->dc, c->left, c->top, c->left + 1, c->bottom, 11);
    FillCell(c->dc, c->right - 1, c->top, c->right, c->bottom, 11);
    std::snprintf(text, sizeof(text), "item %d.%d", c->panel, c->line);
    DrawStyledText(c->dc, Style(0, paper, 2), c->left + 6, c->top + 3, text);
}

int On3DList(void* userData, int code, List3DDrawContext* c) {
    // text is left uninitialised, but every path that reaches ShowGalleryLine fills it first.
    // kList3DDrawn is ignored, and each unnamed code is reported with its number.
    HWND gallery = static_cast<HWND>(userData);
    char text[96];
    switch (code) {
        case kList3DDrawCell:
            Draw3DCell(c);
            return 0;
        case kList3DLineText:  // what a screen reader says: what the cell shows
            if (c->line == 0) {
                // The spoken text repeats what Draw3DCell paints: "Panel n" for a title cell and
                // "item p.l" for the others.
                std::snprintf(List3DLineTextOf(c), kList3DLineTextSize, "Panel %d", c->panel);
            } else {
                std::snprintf(List3DLineTextOf(c), kList3DLineTextSize, "item %d.%d", c->panel,
                              c->line);
            }
            return 0;
        case kList3DDrawn:
            return 0;
        case kList3DSelectedClicked:
            std::snprintf(text, sizeof(text), "3D list: line %d of panel %d opened", c->line,
                          c->panel);
            break;
        default:
            std::snprintf(text, sizeof(text), "3D list: code %d on line %d of panel %d", code,
                          c->line, c->panel);
            break;
    }
    ShowGalleryLine(gallery, text);
    return 0;
}

// The 3D list's background: the gallery's tiles as they lie under it.
HBITMAP GalleryTilesUnder(int x, int y, int width, int height) {
    // Builds a bitmap the size of the list, tiled with toolkit bitmap 12 so that the tiles line up
    // with the gallery's 80-pixel grid. For example, with x = 315 the first column starts at -(315
    // % 80) = -75, so the next tile edge falls at 5, which is 320 in gallery coordinates. The
    // modulo assumes x and y are not negative. The caller owns the returned bitmap.
    HDC screen = GetDC(nullptr);
    HBITMAP tiles = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(dc, tiles);
    for (int top = -(y % kTile); top < height; top += kTile) {
        for (int left = -(x % kTile); left < width; left += kTile) {
            DrawBitmap(dc, ToolkitBitmap(12), left, top, kTile, kTile);
        }
    }
    // The bitmap is selected back out before DeleteDC, so the memory DC is never deleted with the
    // bitmap still selected in it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return tiles;
}

void Make3DList(HWND gallery, int x, int y, int width, int height) {
    List3DRecord record = {};
    record.owner = gallery;
    record.width = width;
    record.height = height;
    record.controlId = k3DListId;
    record.lineCount = 40;
    record.leftMargin = 28;
    record.titleHeight = 18;
    record.panelWidth = 120;
    record.lineHeight = 18;
    record.panelCount = k3DPanels;
    record.panelStep = 16;
    record.callback = On3DList;
    record.userData = gallery;
    // The background bitmap is deleted as soon as CreateWindowExA returns, so the list can only
    // reach it while it is being created.
    record.backgroundSource = GalleryTilesUnder(x, y, width, height);
    CreateWindowExA(0, k3DListClassName, "3D list", WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y,
                    width, height, gallery, reinterpret_cast<HMENU>(k3DListId), ToolkitInstance(),
                    &record);
    DeleteObject(record.backgroundSource);
}

// A free control that shows the last message it understood and its counts.
struct FreeShow {
    // This is the state of one free control: its name, its counters and its last text. OnFree
    // reaches it through userData, and PaintFree and Heard read or write it.
    HWND gallery;
    const char* name;
    int clicks;
    int doubleClicks;
    int keys;
    char last[48];
};

// There is one entry per free control. They are global so that the pointers handed to the controls
// stay valid for as long as the windows exist.
FreeShow g_free[2];

void PaintFree(HWND window, const FreeShow* show) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // kStyleRelief is added to the style for the control's whole client area.
    FillStyledRect(dc, Style(0, 6, 0) | kStyleRelief, 0, 0, client.right - 1, client.bottom - 1);
    SetBkMode(dc, TRANSPARENT);
    char text[64];
    DrawStyledText(dc, Style(15, 6, 5), 8, 6, show->name);
    std::snprintf(text, sizeof(text), "clicks %d   double clicks %d", show->clicks,
                  show->doubleClicks);
    DrawStyledText(dc, Style(0, 6, 4), 8, 30, text);
    std::snprintf(text, sizeof(text), "keys %d", show->keys);
    DrawStyledText(dc, Style(0, 6, 4), 8, 48, text);
    DrawStyledText(dc, Style(4, 6, 4), 8, 66, show->last);
    // The corner mark is drawn only while the control has focus. WM_SETFOCUS and WM_KILLFOCUS
    // repaint the control, so the mark follows focus.
    if (GetFocus() == window) {
        DrawCornerMark(dc, 0, 0);
    }
    EndPaint(window, &paint);
}

void Heard(HWND window, FreeShow* show, const char* what, LPARAM point) {
    // LOWORD and HIWORD are cast to short so that negative coordinates keep their sign. For
    // example, this writes "button down at 12, 40", and the gallery line becomes "Free control:
    // button down at 12, 40".
    std::snprintf(show->last, sizeof(show->last), "%s at %d, %d", what,
                  static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)));
    char line[96];
    std::snprintf(line, sizeof(line), "%s: %s", show->name, show->last);
    ShowGalleryLine(show->gallery, line);
    InvalidateRect(window, nullptr, FALSE);
}

LRESULT OnFree(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* userData) {
    auto* show = static_cast<FreeShow*>(userData);
    // This is tested before the switch because FreeDescribeMessage() is a value known only at run
    // time, so it cannot be a case label. Returning 1 marks the part as filled.
    if (message == FreeDescribeMessage()) {
        // What a screen reader says: what the control shows.
        auto* part = reinterpret_cast<AccessiblePart*>(lParam);
        std::snprintf(part->value, sizeof(part->value), "%s", show->last);
        std::snprintf(part->description, sizeof(part->description),
                      "clicks %d, double clicks %d, keys %d", show->clicks, show->doubleClicks,
                      show->keys);
        return 1;
    }
    switch (message) {
        case WM_PAINT:
            PaintFree(window, show);
            return 0;
        case WM_LBUTTONDOWN:
            ++show->clicks;
            Heard(window, show, "button down", lParam);
            return 0;
        case WM_LBUTTONDBLCLK:
            ++show->doubleClicks;
            Heard(window, show, "double click", lParam);
            return 0;
        case WM_RBUTTONDOWN:
            Heard(window, show, "right button", lParam);
            return 0;
        case WM_KEYDOWN:
            // Tab and Escape are neither counted nor shown as the last key.
            if (wParam == VK_TAB || wParam == VK_ESCAPE) {
                // As the toolkit's controls do: the gallery moves on or closes.
                PostMessageA(show->gallery, message, wParam, lParam);
                return 0;
            }
            ++show->keys;
            // The key is shown as its virtual-key code, for example "key 0x41" for A.
            std::snprintf(show->last, sizeof(show->last), "key 0x%X", static_cast<unsigned>(wParam));
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

void MakeFree(HWND gallery, FreeShow* show, const char* className, int x, int y, int width,
              int height) {
    // No control id is given, so the window gets a null menu handle, unlike the two lists.
    FreeRecord record = {gallery, show, OnFree, 0};
    CreateWindowExA(0, className, show->name, WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y, width,
                    height, gallery, nullptr, ToolkitInstance(), &record);
}

}  // namespace

void MakeListsSection(HWND gallery, const RECT* area) {
    const int x = area->left;
    const int y = area->top;
    // half splits the area less a 10-pixel gap. For example, a width of 810 gives half = 400: the
    // left controls are 395 wide at x, and the right ones are 405 wide at x + 405.
    const int half = (area->right - area->left - 10) / 2;
    Make2DList(gallery, x, y, half - 5, 232);
    AddGalleryLabel(gallery, x, y + 236, "2D list: ten million lines");
    Make3DList(gallery, x + half + 5, y, half + 5, 232);
    AddGalleryLabel(gallery, x + half + 5, y + 236, "3D list: four panels");

    // The counters are reset to zero each time the section is built. last starts as a hint, which
    // the first message replaces.
    g_free[0] = {gallery, "Free control", 0, 0, 0, "click or double-click me"};
    g_free[1] = {gallery, "Free control, no double clicks", 0, 0, 0, "click me twice"};
    MakeFree(gallery, &g_free[0], kFreeClassName, x, y + 262, half - 5, 100);
    AddGalleryLabel(gallery, x, y + 366, "free control with double clicks");
    MakeFree(gallery, &g_free[1], kFreeNoDoubleClickClassName, x + half + 5, y + 262, half + 5, 100);
    AddGalleryLabel(gallery, x + half + 5, y + 366, "free control without double clicks");
}
