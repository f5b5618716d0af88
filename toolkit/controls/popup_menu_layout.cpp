// Where the popup menu's items stand: columns side by side, tiles stacked in
// each, a 10-pixel shadow below and right of every item, and which item a
// point falls on.
#include "toolkit/controls/popup_menu_items.h"

#include "toolkit/system.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

// Heights by kind: 48 for tiles (kMenuItem and kMenuExit), 22 for headers, 16 for lines.
constexpr int kItemHeight = 48;
constexpr int kHeaderHeight = 22;
constexpr int kLineHeight = 16;
constexpr int kTextAllowance = 70;  // icon and margins beside the text
constexpr int kNarrowText = 30;
constexpr int kNarrowWidth = 100;
constexpr int kEmptyTextWidth = 170;
// The shadow's offset, which is also the extra width and height the pop-up gets.
constexpr int kShadow = 10;

// A picture's own height wins over the item's kind.
int ItemHeight(const MenuItemRecord& item) {
    if (item.picture != nullptr) {
        int height = 0;
        BitmapSize(item.picture, nullptr, &height);
        return height;
    }
    if (item.kind == kMenuHeader) {
        return kHeaderHeight;
    }
    return item.kind == kMenuLine ? kLineHeight : kItemHeight;
}

// A picture uses its own width, and an empty text gets 170. A text narrower than 30 pixels gets
// 100, so 25 gives 100. Any other text adds 70 for the icon and margins, so 120 gives 190.
int ItemWidth(HWND measureOn, const MenuItemRecord& item) {
    if (item.picture != nullptr) {
        int width = 0;
        BitmapSize(item.picture, &width, nullptr);
        return width;
    }
    if (item.text[0] == '\0') {
        return kEmptyTextWidth;
    }
    int width = 0;
    MeasureLines(measureOn, item.font, item.text, &width, nullptr);
    return width < kNarrowText ? kNarrowWidth : width + kTextAllowance;
}

RECT ItemRect(const MenuItemRecord& item) {
    return {item.left, item.top, item.left + item.width, item.top + item.height};
}

// The item moved down and right by kShadow. Left and top shift by one more pixel, so an item at
// {0,0,100,48} gets the shadow {11,11,110,58}.
RECT ShadowRect(const MenuItemRecord& item) {
    const RECT r = ItemRect(item);
    return {r.left + kShadow + 1, r.top + kShadow + 1, r.right + kShadow, r.bottom + kShadow};
}

}  // namespace

// Columns 1,1,2,1,3 give the slots 0,0,1,1,2: the 1 after 2 stays in the second column. The first
// pass finds each column's widest item, and every item in a column takes that width. The second
// pass stacks the items. On an allocation failure the size is 0 by 0.
void LayOutMenu(HWND measureOn, MenuPopup* popup) {
    // An item of a higher column number than the one before opens the next
    // column; any other stays in the current one.
    auto* slot = static_cast<int*>(std::calloc(popup->count + 1, sizeof(int)));
    auto* widths = static_cast<int*>(std::calloc(popup->count + 1, sizeof(int)));
    if (slot == nullptr || widths == nullptr) {
        std::free(slot);
        std::free(widths);
        popup->width = popup->height = 0;
        return;
    }
    int columns = 0;
    int32_t current = 0;
    for (uint32_t i = 0; i < popup->count; ++i) {
        MenuItemRecord& item = popup->items[i];
        if (i == 0) {
            current = item.column;
            columns = 1;
        } else if (item.column > current) {
            current = item.column;
            ++columns;
        }
        slot[i] = columns - 1;
        widths[slot[i]] = std::max(widths[slot[i]], ItemWidth(measureOn, item));
    }
    int left = 0;
    int top = 0;
    int tallest = 0;
    for (uint32_t i = 0; i < popup->count; ++i) {
        MenuItemRecord& item = popup->items[i];
        // A new slot moves right by the width of the column before it and starts again at the top.
        if (i > 0 && slot[i] != slot[i - 1]) {
            left += widths[slot[i - 1]];
            top = 0;
        }
        item.left = left;
        item.top = top;
        item.width = widths[slot[i]];
        item.height = ItemHeight(item);
        top += item.height;
        tallest = std::max(tallest, top);
    }
    // The right edge of the last column; tallest is the height of the tallest column.
    const int total = popup->count > 0 ? left + widths[slot[popup->count - 1]] : 0;
    popup->width = total + kShadow;
    popup->height = tallest + kShadow;
    std::free(slot);
    std::free(widths);
}

// The union of all items and their shadows. If the scratch region cannot be made, the result stays
// empty.
HRGN MenuRegion(const MenuPopup* popup) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (region == nullptr) {
        return nullptr;
    }
    HRGN part = CreateRectRgn(0, 0, 0, 0);
    for (uint32_t i = 0; part != nullptr && i < popup->count; ++i) {
        for (const RECT& r : {ItemRect(popup->items[i]), ShadowRect(popup->items[i])}) {
            SetRectRgn(part, r.left, r.top, r.right, r.bottom);
            CombineRgn(region, region, part, RGN_OR);
        }
    }
    if (part != nullptr) {
        DeleteObject(part);
    }
    return region;
}

// The strict tests leave the outline pixels of an item outside it; earlier items win where items
// overlap.
int MenuItemAt(const MenuPopup* popup, int x, int y) {
    for (uint32_t i = 0; i < popup->count; ++i) {
        const RECT r = ItemRect(popup->items[i]);
        if (x > r.left && x < r.right && y > r.top && y < r.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// PtInRect counts the left and top edges but not the right and bottom, the same as the rectangles
// that make up the region.
int MenuShapeContains(const MenuPopup* popup, int x, int y) {
    const POINT point = {x, y};
    for (uint32_t i = 0; i < popup->count; ++i) {
        const RECT item = ItemRect(popup->items[i]);
        const RECT shadow = ShadowRect(popup->items[i]);
        if (PtInRect(&item, point) || PtInRect(&shadow, point)) {
            return 1;
        }
    }
    return 0;
}

// Only kMenuItem and kMenuExit items that are not inert.
int MenuItemHighlights(const MenuItemRecord* item) {
    return (item->kind == kMenuItem || item->kind == kMenuExit) && !(item->state & kMenuInert);
}
