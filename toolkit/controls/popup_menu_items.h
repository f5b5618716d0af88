// Inside the popup menu: the item record, the state of a showing pop-up, and
// the layout, hit tests and painting that popup_menu.cpp and
// popup_menu_window.cpp share.
#pragma once

#include "toolkit/controls/popup_menu.h"

#include <windows.h>

#include <cstdint>

constexpr uint32_t kMenuInert = 1;    // drawn dimmed, clicks ignored
constexpr uint32_t kMenuChecked = 2;  // blue tile, white text

// One item, zeroed before it is filled; the rectangle is set by the layout.
struct MenuItemRecord {
    char text[kMenuTextSize];
    HFONT font;
    HICON icon;
    MenuSecondLabel second;
    HBITMAP picture;
    int32_t id;
    uint32_t state;
    int32_t column;
    int32_t kind;
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
};

// A showing pop-up works on its own copy of the items, so that a reset or the
// toolkit's end while it shows cannot pull them from under it.
struct MenuPopup {
    MenuItemRecord* items;
    uint32_t count;
    HWND owner;
    uint32_t flags;
    int x;
    int y;
    int width;
    int height;
    HWND window;
    int result;
    int hovered;  // index of the highlighted item, -1 for none
    int ending;
};

// Sets every item's rectangle and the pop-up's size (columns plus the shadow).
// Texts are measured on the window's device context (null: the screen's).
void LayOutMenu(HWND measureOn, MenuPopup* popup);
// The items and their shadows, as a region for SetWindowRgn.
HRGN MenuRegion(const MenuPopup* popup);
// The first item whose rectangle strictly contains the point, or -1.
int MenuItemAt(const MenuPopup* popup, int x, int y);
// 1 when the point lies on an item or its shadow (what the region shows).
int MenuShapeContains(const MenuPopup* popup, int x, int y);
// Whether the pointer over the item highlights it: live tiles only.
int MenuItemHighlights(const MenuItemRecord* item);

// Paints the items that meet the clip rectangle (the black background is the
// erase step's).
void PaintMenuItems(HDC dc, const MenuPopup* popup, const RECT* clip);
void PaintMenuBackground(HDC dc, const RECT* area);
// The shrinking frames on a chosen item.
void FlashMenuItem(HWND window, const MenuItemRecord* item);

// WM_GETOBJECT of the pop-up: the menu and its items for screen readers
// (popup_menu_accessibility.cpp).
LRESULT AnswerMenuAccessible(HWND dialog, WPARAM wParam, LPARAM lParam);

// Runs the pop-up modally; its result is in popup->result. -1 when the
// dialog could not be made.
INT_PTR RunMenuPopup(MenuPopup* popup);
// Ends the showing pop-up, if any, without a choice.
void EndShowingMenu();
// 1 while a pop-up runs.
int MenuShowing();
