// The shared menu object every control fills before it shows its context
// menu, and MenuShow, which lays the items out, runs the pop-up and posts the
// choice back; see popup_menu.h.
#include "toolkit/controls/popup_menu.h"

#include "toolkit/controls/popup_menu_items.h"
#include "toolkit/dynamic_array.h"
#include "toolkit/notify.h"
#include "toolkit/text.h"
#include "toolkit/toolkit.h"

#include <cstdlib>
#include <cstring>

namespace {

// The signature is checked by IsMenu on every call; MenuDestroyShared zeroes it before freeing the
// menu.
constexpr uint32_t kMenuSignature = 0x056E6A31;
constexpr uint16_t kItemFont = kArial20Bold;
constexpr uint16_t kHeaderFont = kArial16Bold;

}  // namespace

struct PopupMenu {
    uint32_t signature;
    DynamicArray items;  // of MenuItemRecord
};

namespace {

// Made on first use by MenuReset and freed by MenuDestroyShared; every control gets this same
// object.
PopupMenu* g_sharedMenu = nullptr;

bool IsMenu(const PopupMenu* menu) {
    return menu != nullptr && menu->signature == kMenuSignature;
}

// Items are indexed from 1 to count. The first match wins, so items that share an id can only be
// reached through the first one.
MenuItemRecord* FindItem(PopupMenu* menu, int32_t id) {
    if (!IsMenu(menu)) {
        return nullptr;
    }
    const uint32_t count = ArrayCount(&menu->items);
    for (uint32_t i = 1; i <= count; ++i) {
        auto* item = static_cast<MenuItemRecord*>(ArrayGet(&menu->items, i));
        if (item->id == id) {
            return item;
        }
    }
    return nullptr;
}

// Returns 1 even when the bit was already as asked.
int SetStateBit(PopupMenu* menu, int32_t id, uint32_t bit, int on) {
    MenuItemRecord* item = FindItem(menu, id);
    if (item == nullptr) {
        return 0;
    }
    item->state = on ? (item->state | bit) : (item->state & ~bit);
    return 1;
}

}  // namespace

// Any showing pop-up is ended first. If ArrayCreate fails, the block is freed and g_sharedMenu
// stays null, so the next call tries again.
PopupMenu* MenuReset() {
    EndShowingMenu();
    if (g_sharedMenu == nullptr) {
        auto* menu = static_cast<PopupMenu*>(std::calloc(1, sizeof(PopupMenu)));
        if (menu == nullptr) {
            return nullptr;
        }
        if (!ArrayCreate(&menu->items, sizeof(MenuItemRecord))) {
            std::free(menu);
            return nullptr;
        }
        menu->signature = kMenuSignature;
        g_sharedMenu = menu;
    }
    // Every call empties the items, including those of a menu that already exists.
    ArrayReset(&g_sharedMenu->items);
    return g_sharedMenu;
}

int MenuAdd(PopupMenu* menu, int32_t kind, int32_t id, const char* text, HFONT font, HICON icon,
            int32_t column) {
    if (!IsMenu(menu)) {
        return 0;
    }
    // Zeroed, so state, picture and second label start empty.
    MenuItemRecord item = {};
    if (text != nullptr) {
        // lstrcpynA keeps at most kMenuTextSize - 1 characters and always ends with a terminator.
        lstrcpynA(item.text, text, kMenuTextSize);  // longer labels are cut
    }
    // A header ignores the caller's font.
    if (kind == kMenuHeader) {
        font = ToolkitFont(kHeaderFont);
    } else if (font == nullptr) {
        font = ToolkitFont(kItemFont);
    }
    item.font = font;
    item.icon = icon;
    item.id = id;
    item.column = column;
    item.kind = kind;
    return ArrayAppend(&menu->items, &item) != nullptr ? 1 : 0;
}

int MenuCheck(PopupMenu* menu, int32_t id, int on) {
    return SetStateBit(menu, id, kMenuChecked, on);
}

int MenuSetInert(PopupMenu* menu, int32_t id, int on) {
    return SetStateBit(menu, id, kMenuInert, on);
}

int MenuSetPicture(PopupMenu* menu, int32_t id, HBITMAP picture) {
    MenuItemRecord* item = FindItem(menu, id);
    if (item == nullptr) {
        return 0;
    }
    item->picture = picture;
    return 1;
}

int MenuSetSecondLabel(PopupMenu* menu, int32_t id, const MenuSecondLabel* label) {
    MenuItemRecord* item = FindItem(menu, id);
    if (item == nullptr) {
        return 0;
    }
    if (label != nullptr) {
        item->second = *label;
        // The terminator is forced because the caller's text may fill the whole buffer.
        item->second.text[kMenuSecondTextSize - 1] = '\0';
    } else {
        item->second = MenuSecondLabel{};
    }
    return 1;
}

int MenuShow(HWND owner, uint32_t flags, int x, int y, PopupMenu* menu) {
    if (!IsMenu(menu) || ArrayCount(&menu->items) == 0 || MenuShowing() ||
        ToolkitPopupWindow(kPopupMenu) != nullptr) {
        return -1;
    }
    MenuPopup popup = {};
    popup.count = ArrayCount(&menu->items);
    // The pop-up runs on this private copy, which is freed once it ends.
    popup.items = static_cast<MenuItemRecord*>(std::malloc(popup.count * sizeof(MenuItemRecord)));
    if (popup.items == nullptr) {
        return -1;
    }
    // Copies all count records in one block, starting at item 1.
    std::memcpy(popup.items, ArrayGet(&menu->items, 1), popup.count * sizeof(MenuItemRecord));
    popup.owner = owner;
    popup.flags = flags;
    popup.x = x;
    popup.y = y;
    // -1 means no item is highlighted when the pop-up opens.
    popup.hovered = -1;
    // The texts are measured on the owner's device context.
    LayOutMenu(owner, &popup);
    const INT_PTR ran = RunMenuPopup(&popup);
    std::free(popup.items);
    if (ran == -1) {
        return -1;
    }
    // The choice is posted only with kMenuPostChoice and only when it is not 0; it is returned
    // either way.
    if ((flags & kMenuPostChoice) && popup.result != 0) {
        PostCommand(owner, static_cast<WPARAM>(popup.result), 0);
    }
    return popup.result;
}

// Zeroes the signature before freeing and nulls the pointer, so a second call does nothing.
void MenuDestroyShared() {
    EndShowingMenu();
    if (g_sharedMenu != nullptr) {
        ArrayDestroy(&g_sharedMenu->items);
        g_sharedMenu->signature = 0;
        std::free(g_sharedMenu);
        g_sharedMenu = nullptr;
    }
}
