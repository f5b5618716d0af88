// The toolkit's process-wide state and its start-up and shut-down; see toolkit.h.
#include "toolkit/toolkit.h"

#include "toolkit/controls/popup_menu.h"
#include "toolkit/disc_masks.h"
#include "toolkit/text.h"
#include "toolkit/value_tip.h"
#include "toolkit/window_classes.h"

namespace {

// The buffer size includes the terminator. A longer name leaves the settings key empty.
constexpr size_t kAppNameSize = 256;

// One process-wide instance. referenceCount counts nested starts, running gates the caches and
// DCs, and ready records whether the first start-up finished.
struct ToolkitState {
    int32_t referenceCount;
    unsigned lastError;
    int running;
    bool ready;  // the first start-up registered every class
    HINSTANCE instance;
    char appName[kAppNameSize];
    char settingsKey[kSettingsKeySize];  // empty: the settings stay in memory only
    ToolkitSettings settings;
    GdiTables tables;
    DiscMaskCache discMasks;
    bool registeredClasses[kToolkitClassCount];
    HWND popups[kToolkitPopupCount];
    HWND valueTip;
    HDC blitDCs[kBlitDCCount];
};

// lastError reads as not initialized until the first ToolkitInit.
ToolkitState g_toolkit = {
    0, kToolkitNotInitialized, 0, false, nullptr, {}, {}, {}, {}, {}, {}, {}, nullptr, {}};

// An out-of-range index gives a value-initialised entry (0 or a null handle) instead of reading
// past the table.
template <typename Entry, size_t count>
Entry TableEntry(const Entry (&table)[count], uint16_t index) {
    return index < count ? table[index] : Entry{};
}

// Closes the pop-ups still open, in the order the end must close them.
void ClosePopups() {
    // The value tip is destroyed directly, while the other pop-ups are asked to close with
    // WM_CLOSE.
    if (g_toolkit.valueTip != nullptr) {
        DestroyWindow(g_toolkit.valueTip);
        g_toolkit.valueTip = nullptr;
    }
    for (HWND popup : g_toolkit.popups) {
        if (popup != nullptr) {
            SendMessageA(popup, WM_CLOSE, 0, 0);
        }
    }
    // If the menu slot still holds a window after the WM_CLOSE round, it is ended as a dialog as
    // well.
    if (g_toolkit.popups[kPopupMenu] != nullptr) {
        EndDialog(g_toolkit.popups[kPopupMenu], 0);
    }
    MenuDestroyShared();
    // The slots are cleared whether or not each window cleared its own on closing.
    for (HWND& popup : g_toolkit.popups) {
        popup = nullptr;
    }
}

}  // namespace

int ToolkitInit(HINSTANCE instance, const char* appName, const ToolkitParams* params) {
    // Only the call that brings the count to 1 does the work. Later calls just report whether that
    // first start-up succeeded, yet still count, so each needs a matching ToolkitEnd.
    ++g_toolkit.referenceCount;
    if (g_toolkit.referenceCount != 1) {
        return g_toolkit.ready ? 1 : 0;
    }
    g_toolkit.instance = instance;
    g_toolkit.lastError = kToolkitNoError;
    g_toolkit.ready = false;
    // Settings start from the defaults or params, and the registry values read below override
    // them.
    StartSettings(&g_toolkit.settings, params);
    g_toolkit.running = 1;
    for (HWND& popup : g_toolkit.popups) {
        popup = nullptr;
    }

    // Both are emptied first, so a failed copy leaves no key, and ToolkitEnd then skips writing.
    g_toolkit.appName[0] = '\0';
    g_toolkit.settingsKey[0] = '\0';
    // A name too long for a registry key leaves the settings at their defaults.
    if (CopyText(g_toolkit.appName, sizeof(g_toolkit.appName), appName != nullptr ? appName : "") &&
        BuildSettingsKey(g_toolkit.settingsKey, sizeof(g_toolkit.settingsKey), g_toolkit.appName)) {
        ReadToolkitSettings(g_toolkit.settingsKey, &g_toolkit.settings);
    }

    g_toolkit.discMasks = DiscMaskCache{};
    for (HDC& dc : g_toolkit.blitDCs) {
        // A failed CreateCompatibleDC leaves null, which ToolkitMemoryDC hands back and ToolkitEnd
        // skips.
        dc = CreateCompatibleDC(nullptr);
    }
    LoadToolkitPictures(&g_toolkit.tables, instance);
    CreateToolkitDrawingObjects(&g_toolkit.tables);

    // On failure it returns 0 with lastError set and ready false. The count stays at 1, so
    // ToolkitEnd still runs the shut-down.
    const unsigned failure = RegisterToolkitClasses(instance, g_toolkit.registeredClasses);
    if (failure != kToolkitNoError) {
        g_toolkit.lastError = failure;
        return 0;
    }
    g_toolkit.valueTip = CreateValueTip(instance);
    // ready is set last, so later starts report success only when every step above was reached.
    g_toolkit.ready = true;
    return 1;
}

void ToolkitEnd() {
    // An end without a start has nothing to release; counting below zero would
    // make the next start-up skip its work and still report success.
    if (g_toolkit.referenceCount <= 0) {
        return;
    }
    --g_toolkit.referenceCount;
    if (g_toolkit.referenceCount != 0) {
        return;
    }
    // running is cleared first, so the disc-mask and memory-DC accessors return null during
    // shut-down.
    g_toolkit.running = 0;
    // Windows are closed before the drawing objects and classes they may use are freed.
    ClosePopups();
    FreeGdiTables(&g_toolkit.tables);
    UnregisterToolkitClasses(g_toolkit.instance, g_toolkit.registeredClasses);
    FreeDiscMasks(&g_toolkit.discMasks);
    for (HDC& dc : g_toolkit.blitDCs) {
        if (dc != nullptr) {
            DeleteDC(dc);
            dc = nullptr;
        }
    }
    // Settings are saved only when the start-up built a key.
    if (g_toolkit.settingsKey[0] != '\0') {
        WriteToolkitSettings(g_toolkit.settingsKey, &g_toolkit.settings);
    }
    g_toolkit.ready = false;
}

COLORREF ToolkitColor(uint16_t index) {
    return TableEntry(g_toolkit.tables.colors, index);
}
HBRUSH ToolkitBrush(uint16_t index) {
    return TableEntry(g_toolkit.tables.brushes, index);
}
HPEN ToolkitPen(uint16_t index) {
    return TableEntry(g_toolkit.tables.pens, index);
}
HFONT ToolkitFont(uint16_t index) {
    return TableEntry(g_toolkit.tables.fonts, index);
}
HBITMAP ToolkitBitmap(uint16_t index) {
    return TableEntry(g_toolkit.tables.bitmaps, index);
}
HICON ToolkitIcon(uint16_t index) {
    return TableEntry(g_toolkit.tables.icons, index);
}
HPEN ToolkitDashDotPen() {
    return g_toolkit.tables.dashDotPen;
}
HBRUSH ToolkitCheckerBrush() {
    return g_toolkit.tables.checkerBrush;
}

// Nothing is cached outside start-up and end, where nothing would free it.
HBITMAP ToolkitDiscMask(int diameter) {
    // Without running, nothing is cached and the result is null.
    return g_toolkit.running ? CachedDiscMask(&g_toolkit.discMasks, diameter) : nullptr;
}

HBITMAP ToolkitScratchBitmap() {
    return g_toolkit.running ? CachedScratchBitmap(&g_toolkit.discMasks) : nullptr;
}

HDC ToolkitMemoryDC(ToolkitBlitDC which) {
    // An out-of-range which gives null, as does a call while the toolkit is not running.
    return g_toolkit.running && which < kBlitDCCount ? g_toolkit.blitDCs[which] : nullptr;
}

int ToolkitRunning() {
    return g_toolkit.running;
}
HINSTANCE ToolkitInstance() {
    return g_toolkit.instance;
}
unsigned ToolkitLastError() {
    return g_toolkit.lastError;
}
ToolkitSettings* ToolkitSettingsRecord() {
    return &g_toolkit.settings;
}

HWND ToolkitPopupWindow(ToolkitPopup popup) {
    // An out-of-range popup gives null, and SetToolkitPopupWindow ignores one.
    return popup < kToolkitPopupCount ? g_toolkit.popups[popup] : nullptr;
}

void SetToolkitPopupWindow(ToolkitPopup popup, HWND window) {
    if (popup < kToolkitPopupCount) {
        g_toolkit.popups[popup] = window;
    }
}

HWND ToolkitValueTipWindow() {
    return g_toolkit.valueTip;
}
