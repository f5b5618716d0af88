// The frame every setup page shares: a modal dialog built from an empty
// in-memory template, painted entirely by the program (background picture,
// white panel, texts, painted buttons), with invisible Enter/Escape buttons and
// drag-to-move. Each page adds its texts and, where it needs them, hooks.
#pragma once

#include <windows.h>

#include <cstdint>

#include "archive/payload_format.h"
#include "toolkit/gdi_tables.h"
#include "toolkit/window_drag.h"

constexpr int kPageSize = 400;
constexpr int kMaxPageButtons = 3;
constexpr int kMaxPageLines = 8;
constexpr int kMaxComponentRows = 10;
constexpr int kComponentLabelSize = 256;
// The components page's list: its first line's top and the step per line.
constexpr int kComponentListTop = 55;
constexpr int kComponentListStep = 14;

enum PageResult { kPageForward = 0, kPageLeave = 1, kPageBack = 2 };
// What the launch of a page gives when its dialog could not be created.
constexpr INT_PTR kPageNotShown = -1;

enum PagePanel {
    kWizardPanel,   // from 50 pixels inside the left edge to 50 inside the right
    kMessagePanel,  // full width, 40 pixels below the top to 40 above the bottom
};

// How a page answers the colour messages of its child windows.
enum PageChildColours {
    kChildColoursDefault,      // not answered
    kChildColoursTransparent,  // static: transparent on a null brush
    kChildColoursGrey,         // edit and static: black on light grey (colour 14)
};

// A text the frame paints: its top (from the client top, or from the client
// bottom when negative), font (a FontIndex), text and format, and the limit (measured the
// same way; 0 for none) that its wrapped lines must not cross.
struct PageLine {
    int top;
    int font;
    const char* text;
    UINT format;
    int limit;
};

struct PageButton {
    const char* label;
    int result;
};

// One check-box row of the folder page: a component group.
struct ComponentRow {
    RECT box;
    int32_t component;  // the group's component number
    int checked;        // 1 checked, 0 not
    char label[kComponentLabelSize];
};

struct PageLaunch;

// What a page adds to the frame; null hooks add nothing.
struct PageHooks {
    void (*prepare)(PageLaunch* page);                          // before the page is positioned
    void (*init)(PageLaunch* page, HWND dialog);                // after the frame's own steps
    void (*paint)(PageLaunch* page, HDC dc);                    // after the page's lines
    int (*click)(PageLaunch* page, HWND dialog, int x, int y);  // 1: no drag after it
    void (*destroy)(PageLaunch* page);
    PageChildColours childColours;
};

// Lives on the launching operation's stack while the modal page runs.
struct PageLaunch {
    HINSTANCE instance;
    HWND owner;
    int x, y, width, height;
    InstallEntry* entries;
    uint32_t count;
    const char* text;  // the page's own argument: licence, folder or message text
    HBITMAP picture;
    PagePanel panel;
    const PageHooks* hooks;
    int lineCount;
    PageLine lines[kMaxPageLines];
    int buttonCount;
    PageButton buttons[kMaxPageButtons];  // in painting order, from the right
    RECT buttonRects[kMaxPageButtons];
    RECT client;
    int clientWidth, clientHeight;
    WindowDrag drag;
    // What a screen reader names the page; null: its first line.
    const char* title;
    // The painted part (a part number of the page's accessible model) that
    // Tab put the keyboard's focus mark on; 0: none, the keys work as they
    // always did.
    int focusPart;
    int spaceDown;  // Space went down while the mark was shown
    // Components page.
    bool listsComponents;
    // Licence page.
    HWND textBox;
    // Folder page.
    bool showsFolder;
    int rowCount;
    ComponentRow rows[kMaxComponentRows];
    RECT folderBox;
};

// Zeroes the launch record and fills in what every page has; hooks may be null.
void PreparePage(PageLaunch* page, HINSTANCE instance, HWND owner, InstallEntry* entries,
                 uint32_t count, HBITMAP picture, PagePanel panel, const PageHooks* hooks);
// Adds a text line; the text must live as long as the page.
void AddPageLine(PageLaunch* page, int top, int font, const char* text, UINT format, int limit = 0);
// Adds a painted button left of the ones added before.
void AddPageButton(PageLaunch* page, const char* label, int result);

// Fills the position and size, builds the template and runs the page modally
// under the owner. Gives the page's result (kPageNotShown when the dialog could
// not run).
INT_PTR RunPage(PageLaunch* page);

// The panel rectangle of the page, from its client rectangle.
RECT PagePanelRect(const PageLaunch* page);
// The rectangle of painted button `index` (painting order, from the right).
RECT PageButtonRect(const PageLaunch* page, int index);
// A line's top as a client coordinate (negative tops count from the bottom).
int PageLineTop(const PageLaunch* page, int top);
// Where a line's text lies: the text rectangle of DrawPageText, down to the
// bottom of the text as drawn (with the font it is drawn in).
RECT PageTextRect(const PageLaunch* page, HDC dc, const PageLine& line);

// The entry's description as a terminated text, whatever the file held.
void ComponentDescription(const InstallEntry& entry,
                          char (&out)[sizeof(InstallEntry::description)]);
// The components page lists the products of the pack: each entry with an
// install code above 0 and a description that is not empty and differs from
// the last one listed. The index of the next listed entry after `after` (-1:
// the first), or -1 when none is left.
int NextListedComponent(const PageLaunch* page, int after);
// Draws one text of the page in font `font` and black, in the panel's text
// rectangle (inset 5 pixels left, top and right) moved down to `top`. When the
// wrapped text would cross the limit (and takes more than one line), the next
// smaller font that fits is used instead, so texts never run into each other.
void DrawPageText(const PageLaunch* page, HDC dc, int top, int font, const char* text, UINT format,
                  int limit = 0);
