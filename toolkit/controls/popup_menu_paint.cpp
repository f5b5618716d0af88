// How the popup menu looks: black ground (the shadow), black headers with
// white text, grey, blue (checked) or green (exit) tiles with a light and a
// dark edge, the icon, a red frame on the item under the pointer, a checker
// over inert items; and the shrinking frames of a choice.
#include "toolkit/controls/popup_menu_items.h"

#include "toolkit/draw.h"
#include "toolkit/text.h"
#include "toolkit/toolkit.h"

namespace {

constexpr uint16_t kBlack = kPaletteBlack;
constexpr uint16_t kHighlight = kPaletteBrightRed;
constexpr uint16_t kCheckedTile = kPaletteBlue;
constexpr uint16_t kExitTile = kPaletteGreen;
constexpr uint16_t kDarkEdge = kPaletteGrey110;
constexpr uint16_t kTile = kPaletteGrey230;
constexpr uint16_t kWhite = kPaletteWhite;
// The 32-pixel icon sits 7 pixels in, from 7 to 39 in a 48-pixel tile. Item text starts at 50,
// just right of it.
constexpr int kIconOffset = 7;
constexpr int kIconSize = 32;
constexpr int kTextLeft = 50;
constexpr int kExitTextLeft = 14;
constexpr int kHeaderTextLeft = 3;
// Milliseconds of pause between the frames of a flash.
constexpr DWORD kFlashPause = 1;

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// Leaves its pen, brush and font selected; PaintMenuItems restores the DC afterwards.
void PaintHeader(HDC dc, const MenuItemRecord& item, const RECT& r) {
    SelectObject(dc, ToolkitPen(kBlack));
    SelectObject(dc, ToolkitBrush(kBlack));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, item.font);
    SetTextColor(dc, ToolkitColor(kWhite));
    RECT text = {r.left + kHeaderTextLeft, r.top, r.right, r.bottom};
    DrawTextA(dc, item.text, -1, &text, DT_SINGLELINE | DT_VCENTER);
}

// Exit wins over checked, so a checked exit tile stays green.
void PaintTile(HDC dc, const MenuItemRecord& item, const RECT& r) {
    const uint16_t fill = item.kind == kMenuExit             ? kExitTile
                          : (item.state & kMenuChecked) != 0 ? kCheckedTile
                                                             : kTile;
    SelectObject(dc, ToolkitPen(kBlack));
    SelectObject(dc, ToolkitBrush(fill));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    // Edges inside the outline: light on the left and top, dark on the others.
    SelectObject(dc, ToolkitPen(kWhite));
    // Inset one pixel inside the black outline. LineTo leaves out the end pixel, which the next
    // line then covers.
    Line(dc, r.left + 1, r.bottom - 2, r.left + 1, r.top + 1);
    Line(dc, r.left + 1, r.top + 1, r.right - 1, r.top + 1);
    SelectObject(dc, ToolkitPen(kDarkEdge));
    Line(dc, r.left + 1, r.bottom - 2, r.right - 2, r.bottom - 2);
    Line(dc, r.right - 2, r.bottom - 2, r.right - 2, r.top + 1);
}

// Text is white only on checked items. A line item gets its label too, without a tile.
void PaintLabel(HDC dc, const MenuItemRecord& item, const RECT& r) {
    SelectObject(dc, item.font);
    SetTextColor(dc, ToolkitColor((item.state & kMenuChecked) != 0 ? kWhite : kBlack));
    const bool exit = item.kind == kMenuExit;
    RECT text = {r.left + (exit ? kExitTextLeft : kTextLeft), r.top + 3, r.right - 4, r.bottom - 5};
    // A text with a control character is drawn right-aligned and is not kept to one line. Other
    // text is one line, centred vertically; an exit label is also centred across.
    UINT format = HasControlChar(item.text) ? DT_RIGHT : DT_SINGLELINE | DT_VCENTER;
    if (exit) {
        format |= DT_CENTER;
    }
    DrawTextA(dc, item.text, -1, &text, format);
}

// With no font of its own, the second label keeps the font the main label selected.
void PaintSecondLabel(HDC dc, const MenuItemRecord& item, const RECT& r) {
    const MenuSecondLabel& second = item.second;
    if (second.text[0] == '\0') {
        return;
    }
    if (second.font != nullptr) {
        SelectObject(dc, second.font);
    }
    SetTextColor(dc, second.color);
    RECT box = {r.left + second.x, r.top + second.y, r.left + second.x + second.width,
                r.top + second.y + second.height};
    DrawTextA(dc, second.text, -1, &box, DT_SINGLELINE | DT_VCENTER);
}

// Two nested frames, 2 and 3 pixels in, with a hollow brush. They make a 2-pixel red frame inside
// the tile's edges.
void PaintHighlight(HDC dc, const RECT& r) {
    SelectObject(dc, ToolkitPen(kHighlight));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left + 2, r.top + 2, r.right - 2, r.bottom - 2);
    Rectangle(dc, r.left + 3, r.top + 3, r.right - 3, r.bottom - 3);
}

// A picture replaces the tile, label, icon and second label. The highlight and the inert checker
// are drawn last, over any kind of item.
void PaintItem(HDC dc, const MenuItemRecord& item, bool hovered) {
    const RECT r = {item.left, item.top, item.left + item.width, item.top + item.height};
    if (item.picture != nullptr) {
        BlitBitmap(dc, r.left, r.top, item.picture);
    } else if (item.kind == kMenuHeader) {
        PaintHeader(dc, item, r);
    } else {
        if (item.kind != kMenuLine) {
            PaintTile(dc, item, r);
        }
        PaintLabel(dc, item, r);
        if (item.icon != nullptr) {
            DrawIconEx(dc, r.left + kIconOffset, r.top + kIconOffset, item.icon, kIconSize,
                       kIconSize, 0, nullptr, DI_NORMAL);
        }
        PaintSecondLabel(dc, item, r);
    }
    if (hovered) {
        PaintHighlight(dc, r);
    }
    if (item.state & kMenuInert) {
        DrawCheckerRect(dc, r.left, r.top, r.right, r.bottom);
    }
}

}  // namespace

// Restores the pen and brush it replaced. This black shows wherever the region's shadow parts lie
// outside the items.
void PaintMenuBackground(HDC dc, const RECT* area) {
    HGDIOBJ pen = SelectObject(dc, ToolkitPen(kBlack));
    HGDIOBJ brush = SelectObject(dc, ToolkitBrush(kBlack));
    Rectangle(dc, area->left, area->top, area->right, area->bottom);
    SelectObject(dc, brush);
    SelectObject(dc, pen);
}

// A null clip paints every item. SaveDC and RestoreDC undo the selections the item painters leave
// behind, and transparent mode keeps text from painting a box.
void PaintMenuItems(HDC dc, const MenuPopup* popup, const RECT* clip) {
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    for (uint32_t i = 0; i < popup->count; ++i) {
        const MenuItemRecord& item = popup->items[i];
        const RECT r = {item.left, item.top, item.left + item.width, item.top + item.height};
        RECT overlap;
        if (clip == nullptr || IntersectRect(&overlap, &r, clip)) {
            PaintItem(dc, item, static_cast<int>(i) == popup->hovered);
        }
    }
    RestoreDC(dc, saved);
}

// Draws straight onto the window outside WM_PAINT. Each round draws two black frames and then
// shrinks the rectangle by 2 on every side. A 48-pixel-high item takes 12 rounds.
void FlashMenuItem(HWND window, const MenuItemRecord* item) {
    HDC dc = GetDC(window);
    const int saved = SaveDC(dc);
    SelectObject(dc, ToolkitPen(kBlack));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    RECT r = {item->left, item->top, item->left + item->width, item->top + item->height};
    while (r.right > r.left && r.bottom > r.top) {
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        Rectangle(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
        // Pushes the queued drawing out so that each frame shows before the pause.
        GdiFlush();
        Sleep(kFlashPause);
        InflateRect(&r, -2, -2);
    }
    RestoreDC(dc, saved);
    ReleaseDC(window, dc);
}
