// Start-up and shut-down of the GUI toolkit, and its shared state: the drawing
// objects every window paints with (by small index), the settings, the
// instance and the slots of its single pop-up windows.
#pragma once

#include "toolkit/gdi_tables.h"
#include "toolkit/settings.h"
#include "toolkit/toolkit_errors.h"

#include <windows.h>

#include <cstdint>

// Starts the toolkit once per process: later calls only count. Returns 1 when
// the toolkit is ready, 0 when a window class could not be registered (then
// the last error names it). Each call is matched by one ToolkitEnd.
int ToolkitInit(HINSTANCE instance, const char* appName, const ToolkitParams* params);
// The last matching call frees every shared object, unregisters the classes
// and saves the settings.
void ToolkitEnd();

// Entries of the shared tables. An index outside a table gives 0 (black) or
// null; font slots 16 to 31 are null.
COLORREF ToolkitColor(uint16_t index);
HBRUSH ToolkitBrush(uint16_t index);
HPEN ToolkitPen(uint16_t index);
HFONT ToolkitFont(uint16_t index);
HBITMAP ToolkitBitmap(uint16_t index);  // resource 1500 + index
HICON ToolkitIcon(uint16_t index);      // icon group 1600 + index
HPEN ToolkitDashDotPen();
HBRUSH ToolkitCheckerBrush();
// The disc mask of that diameter (see disc_masks.h) and the scratch bitmap of
// the masked blit.
HBITMAP ToolkitDiscMask(int diameter);
HBITMAP ToolkitScratchBitmap();
// Two memory DCs kept from start-up to the end for the drawing helpers'
// bitmap blits: making a DC for every blit costs more than the blit. Null
// while the toolkit is not running.
enum ToolkitBlitDC { kBlitSource, kBlitWork, kBlitDCCount };
HDC ToolkitMemoryDC(ToolkitBlitDC which);

// 1 from the first start-up to the end; owners are notified only meanwhile.
int ToolkitRunning();
HINSTANCE ToolkitInstance();
unsigned ToolkitLastError();
// Held in memory while the toolkit runs; the controls change them and the
// end saves them.
ToolkitSettings* ToolkitSettingsRecord();

// The toolkit's single pop-ups, each a window handle or null.
enum ToolkitPopup {
    kTextEntryPopup,
    kValueEntryDialog,
    kPopupMenu,
    kAdjustPanel,
    kToolkitPopupCount,
};
HWND ToolkitPopupWindow(ToolkitPopup popup);
void SetToolkitPopupWindow(ToolkitPopup popup, HWND window);
HWND ToolkitValueTipWindow();
