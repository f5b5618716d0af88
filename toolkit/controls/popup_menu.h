// The toolkit's own context menu: a borderless modal pop-up of large tiles
// with 32 x 32 icons in columns, black section headers and a drop shadow. One
// shared menu object serves every control: empty it, add items, check some,
// show it at the mouse; the chosen id comes back as a posted WM_COMMAND.
#pragma once

#include <windows.h>

#include <cstdint>

enum MenuItemKind : int32_t {
    kMenuItem = 0,
    kMenuLine = 1,    // a plain line: no tile, not clickable
    kMenuExit = 2,    // closes the menu without a choice
    kMenuHeader = 4,  // black section header
};

// MenuShow flags.
constexpr uint32_t kMenuPostChoice = 1;  // post WM_COMMAND (id, 0) to the owner
constexpr uint32_t kMenuTopmost = 2;

constexpr int kMenuTextSize = 128;
constexpr int kMenuSecondTextSize = 64;

struct PopupMenu;

// An extra text drawn single-line and vertically centred in the box at the
// offsets (from the item's top left) and of the size given.
struct MenuSecondLabel {
    char text[kMenuSecondTextSize];
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    HFONT font;
    COLORREF color;
};

// Ends a showing pop-up (result 0), creates the shared menu on first use and
// empties it. Returns the shared menu, or null when it cannot be created.
PopupMenu* MenuReset();
// Appends an item; a null font means font 11, a header always uses font 7.
// 1 when stored, 0 for an invalid menu or no memory.
int MenuAdd(PopupMenu* menu, int32_t kind, int32_t id, const char* text, HFONT font, HICON icon,
            int32_t column);
// Sets or clears the checked mark of the first item with the id; 0 when none.
int MenuCheck(PopupMenu* menu, int32_t id, int on);
// Makes the first item with the id inert (dimmed, clicks ignored) or live
// again; 0 when none.
int MenuSetInert(PopupMenu* menu, int32_t id, int on);
// The first item with the id becomes the bitmap, blitted at its own size
// instead of the drawn tile (null: the tile again); 0 when none.
int MenuSetPicture(PopupMenu* menu, int32_t id, HBITMAP picture);
// Gives the first item with the id a second label (null: none); 0 when none.
int MenuSetSecondLabel(PopupMenu* menu, int32_t id, const MenuSecondLabel* label);
// Lays the menu out and runs it at the screen point (x, y). Returns the chosen
// id, 0 when nothing was chosen, -1 for an invalid or empty menu or while a
// pop-up already shows.
int MenuShow(HWND owner, uint32_t flags, int x, int y, PopupMenu* menu);
// Toolkit end: ends a showing pop-up and frees the shared menu.
void MenuDestroyShared();
