// The folder page: one check box per component group (the required group,
// number 0, cannot be unchecked) and the installation folder. The choice is
// written back into the entries' not-selected bits when the page closes.
#include <cstring>

#include "pages/page_accessibility.h"
#include "pages/page_state.h"
#include "pages/page_frame.h"
#include "pages/pages.h"
#include "toolkit/toolkit.h"

namespace {

// The negative top is measured up from the client's bottom, since it is added to c.bottom.
constexpr int kFirstRowTop = 70;
constexpr int kFolderBoxTop = -63;
constexpr int kRowStep = 20;
constexpr int kBoxLeft = 70;
constexpr int kBoxSize = 14;
constexpr int kLabelOffset = 25;
constexpr uint16_t kBrushBox = kPaletteWhite;
constexpr uint16_t kPenBox = kPaletteGrey130;
constexpr uint16_t kFontRows = kArial16;

// The row's label: the component name when it starts printable, else the
// required group's name for group 0, else the entry's description.
void RowLabel(const InstallEntry& entry, char (&label)[kComponentLabelSize]) {
    const char* source = entry.description;
    // A first byte above 31 counts as printable. Because the byte is read as signed char, bytes
    // from 128 up are negative and fail the test, as do an empty name and control characters.
    if (static_cast<signed char>(entry.componentName[0]) > 31) {
        source = entry.componentName;
    } else if (entry.componentNumber == 0) {
        source = "Required Components.";
    }
    // Capping at the label size less one always leaves room for the terminator; a longer source is
    // cut short.
    const size_t length = strnlen(source, sizeof(label) - 1);
    std::memcpy(label, source, length);
    label[length] = '\0';
}

// One row per group, in table order; each row keeps its group's number, so
// groups numbered with gaps still map to the right row.
void BuildRows(PageLaunch* page) {
    // Takes an entry only when its component number is above the last one taken, so the table is
    // expected to be grouped in rising order. Numbers 0, 0, 1, 3, 3 give rows for 0, 1 and 3 at
    // tops 70, 90 and 110, each checked from its group's first entry. Rows stop at
    // kMaxComponentRows.
    int64_t lastComponent = -1;
    int top = kFirstRowTop;
    for (uint32_t i = 0; i < page->count && page->rowCount < kMaxComponentRows; ++i) {
        const InstallEntry& entry = page->entries[i];
        if (entry.componentNumber <= lastComponent) {
            continue;
        }
        ComponentRow& row = page->rows[page->rowCount++];
        row.box = RECT{kBoxLeft, top, kBoxLeft + kBoxSize, top + kBoxSize};
        row.component = entry.componentNumber;
        row.checked = (entry.flags & kFlagNotSelected) ? 0 : 1;
        RowLabel(entry, row.label);
        lastComponent = entry.componentNumber;
        top += kRowStep;
    }
}

// Returns null for a component that got no row, either because it was skipped as out of order or
// because it came after the row limit.
const ComponentRow* RowOfComponent(const PageLaunch* page, int32_t component) {
    for (int i = 0; i < page->rowCount; ++i) {
        if (page->rows[i].component == component) {
            return &page->rows[i];
        }
    }
    return nullptr;
}

void DrawCross(HDC dc, const RECT& box) {
    MoveToEx(dc, box.left + 1, box.top + 1, nullptr);
    LineTo(dc, box.right - 2, box.bottom - 2);
    MoveToEx(dc, box.right - 2, box.top + 1, nullptr);
    LineTo(dc, box.left + 1, box.bottom - 2);
}

// The folder text area is 55 pixels in from each side and 21 tall; the frame painted around it is
// 3 pixels wider on each side.
RECT FolderBoxRect(const PageLaunch* page) {
    const RECT& c = page->client;
    const int t = c.bottom + kFolderBoxTop;
    return RECT{c.left + 55, t, c.right - 55, t + 21};
}

// Known before the first paint, for a screen reader that asks early.
void PlaceFolderBox(PageLaunch* page, HWND) {
    page->folderBox = FolderBoxRect(page);
}

void PaintFolder(PageLaunch* page, HDC dc) {
    const RECT& c = page->client;
    SelectObject(dc, ToolkitBrush(kBrushBox));
    SelectObject(dc, ToolkitPen(kPenBox));
    SelectObject(dc, ToolkitFont(kFontRows));
    SetTextColor(dc, ToolkitColor(kPaletteBlack));
    const int t = c.bottom + kFolderBoxTop;
    // This rectangle is refreshed on each paint, so clicks and the accessible model follow the
    // current client size.
    page->folderBox = FolderBoxRect(page);
    Rectangle(dc, c.left + 52, t, c.right - 52, t + 19);
    RECT folderText = {c.left + 55, t, c.right - 55, c.bottom};
    // A path too long for the box is shortened in its middle.
    DrawTextA(dc, page->text, -1, &folderText, DT_PATH_ELLIPSIS | DT_SINGLELINE);

    for (int i = 0; i < page->rowCount; ++i) {
        const ComponentRow& row = page->rows[i];
        Rectangle(dc, row.box.left, row.box.top, row.box.right, row.box.bottom);
        if (row.checked == 1) {
            DrawCross(dc, row.box);
        }
        // Each row's label starts 25 pixels right of its box and ends at the same right edge the
        // accessible model gives the row.
        RECT label = {row.box.left + kLabelOffset, row.box.top, c.right - 55, row.box.bottom + 4};
        DrawTextA(dc, row.label, -1, &label, DT_PATH_ELLIPSIS | DT_SINGLELINE);
    }
}

// The loop starts at 1, so row 0 never toggles, and at most one row changes per click. The return
// value only reports whether the point lies in the folder box.
int ClickFolder(PageLaunch* page, HWND dialog, int x, int y) {
    for (int i = 1; i < page->rowCount; ++i) {  // the required group stays checked
        ComponentRow& row = page->rows[i];
        if (PointInRect(x, y, &row.box)) {
            row.checked = row.checked == 1 ? 0 : 1;
            // Invalidating the whole client repaints every box, and the state-change event tells
            // screen readers that the row's check changed.
            InvalidateRect(dialog, nullptr, FALSE);
            AnnouncePageRowState(page, dialog, i);
            break;
        }
    }
    return PointInRect(x, y, &page->folderBox);  // the folder cannot be edited here
}

// Entries whose group is checked have the not-selected bit cleared. Every other entry has it set,
// including entries whose group got no row.
void WriteBackSelection(PageLaunch* page) {
    for (uint32_t i = 0; i < page->count; ++i) {
        InstallEntry& entry = page->entries[i];
        const ComponentRow* row = RowOfComponent(page, entry.componentNumber);
        if (row != nullptr && row->checked != 0) {
            entry.flags &= ~static_cast<uint32_t>(kFlagNotSelected);
        } else {
            entry.flags |= kFlagNotSelected;
        }
    }
}

// The slots follow PageHooks' order; PressPagePart reaches the click slot, ClickFolder, for
// keyboard and screen-reader presses.
const PageHooks kFolderHooks = {BuildRows,          PlaceFolderBox,   PaintFolder, ClickFolder,
                                WriteBackSelection, kChildColoursGrey};

}  // namespace

INT_PTR ShowFolderPage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count,
                       const char* installFolder) {
    PageLaunch page;
    PreparePage(&page, instance, owner, entries, count, PageBackground(), kWizardPanel,
                &kFolderHooks);
    page.text = installFolder;
    page.showsFolder = true;
    AddPageLine(&page, 5, kArial16Bold,
                "This Setup progam will install the following components :", DT_WORDBREAK,
                kFirstRowTop);
    // This line's top of -80 and its end at kFolderBoxTop are both measured from the bottom, just
    // above the folder box.
    AddPageLine(&page, -80, kArial16Bold, "Installation Folder : ", DT_WORDBREAK, kFolderBoxTop);
    AddPageButton(&page, "EXIT", kPageLeave);
    AddPageButton(&page, "Next", kPageForward);
    AddPageButton(&page, "Back", kPageBack);
    return RunPage(&page);
}
