// What a screen reader and a keyboard reach on a page: the page as an
// accessible dialog of parts (its texts, text box, component list or check
// boxes, folder and painted buttons) that can be pressed by their default
// action, and a focus mark that Tab and Shift+Tab move over the painted
// buttons and check boxes, with Space pressing or toggling the marked one.
// Until Tab is pressed, every key works as it always did.
#pragma once

#include <windows.h>

#include "pages/page_frame.h"

// The name a screen reader gives the licence text box (through a hidden
// label placed just before it, as the system names a text box).
extern const char kLicenceBoxLabel[];

// A part of a page's accessible model, by what it stands for.
enum PagePartKind {
    kPagePartPage,      // the page: a dialog named by its title
    kPagePartText,      // a line of text (index: the line)
    kPagePartTextBox,   // the licence text box, a real child window
    kPagePartRow,       // a component check box (index: the row)
    kPagePartFolder,    // the installation folder
    kPagePartList,      // the components page's list
    kPagePartListItem,  // one listed component (index: its entry)
    kPagePartButton,    // a painted button (index: painting order)
};

struct PagePart {
    PagePartKind kind;
    int index;
};

constexpr int kMaxPageParts = 96;

// Part number 0 is the page; numbers 1 to rootCount are what it holds, in reading
// order (top to bottom, the buttons last from the left); the list's items
// follow them.
struct PageParts {
    int count;  // all parts, the page included
    int rootCount;
    PagePart parts[kMaxPageParts];
};

void ListPageParts(const PageLaunch* page, HWND dialog, PageParts* out);
// The number of the part of that kind and index, or -1.
int FindPagePart(const PageParts& parts, PagePartKind kind, int index);
// The part a screen reader is told has the focus: the marked one, the text
// box while it has the focus, else the page itself.
int FocusedPagePart(const PageLaunch* page, HWND dialog);

// Called once the page's own init is done: names the window and posts the
// announcement that the page opened, which is made once the page is shown.
void OpenPageToScreenReaders(PageLaunch* page, HWND dialog);
// The messages of screen readers and of keyboard reach; true when handled,
// with the dialog procedure's answer.
bool OnPageAccessMessage(PageLaunch* page, HWND dialog, UINT message, WPARAM wParam,
                         LPARAM lParam, INT_PTR* answer);
// A component row's check changed.
void AnnouncePageRowState(const PageLaunch* page, HWND dialog, int row);
// Does what a click on the part does (a button ends the page, a check box
// toggles); 0 when the part does nothing.
int PressPagePart(PageLaunch* page, HWND dialog, int part);

// Keyboard reach (page_keyboard.cpp).
// Enter: presses the button that Tab marked; false when no button is marked.
bool PressMarkedPageButton(PageLaunch* page, HWND dialog);
// Draws the focus mark, if any, over what the page painted.
void PaintPageFocusMark(const PageLaunch* page, HWND dialog, HDC dc);
// Tab and Shift+Tab, arrows, Space and the focus of the page window itself.
bool OnPageKeyboardMessage(PageLaunch* page, HWND dialog, UINT message, WPARAM wParam,
                           LPARAM lParam, INT_PTR* answer);
