// The free control; see free_control.h. Both classes share this procedure.
#include "toolkit/controls/free_control.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/free_accessibility.h"
#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

namespace {

// The callback's WM_CREATE result is returned as is, so -1 from it cancels the creation. lParam
// still points to the creator's CREATESTRUCT, not to the copy kept in the extra bytes.
LRESULT FreeOnCreate(HWND window, WPARAM wParam, LPARAM lParam) {
    auto* free = AttachRecord<FreeRecord>(window, lParam);
    if (free == nullptr) {
        return -1;
    }
    return free->callback != nullptr
               ? free->callback(window, WM_CREATE, wParam, lParam, free->userData)
               : 0;
}

void FreeOnDestroy(HWND window, FreeRecord* free, WPARAM wParam, LPARAM lParam) {
    // The callback sees WM_DESTROY while the record still exists; only after that is the record
    // freed.
    if (free->callback != nullptr) {
        free->callback(window, WM_DESTROY, wParam, lParam, free->userData);
    }
    DetachControlRecord(window);
}

void FreeOnClose(HWND window, const FreeRecord* free) {
    // Only a closeToOwner of exactly 1 forwards the close. Any other value, or a window without a
    // record, is destroyed.
    if (free != nullptr && free->closeToOwner == 1) {
        // A null owner would turn the post into a thread message nobody reads.
        if (free->owner != nullptr) {
            PostMessageA(free->owner, WM_CLOSE, 0, 0);
        }
        return;
    }
    DestroyWindow(window);
}

// The owner's own object, if it answers; else the one it describes.
LRESULT FreeOnGetObject(HWND window, const FreeRecord* free, WPARAM wParam, LPARAM lParam) {
    if (free == nullptr) {
        return DefWindowProcA(window, WM_GETOBJECT, wParam, lParam);
    }
    if (free->callback != nullptr) {
        // A nonzero result from the callback is taken as the owner's own object; 0 falls through
        // to the description model.
        if (const LRESULT own = free->callback(window, WM_GETOBJECT, wParam, lParam, free->userData)) {
            return own;
        }
    }
    return FreeAnswerAccessible(window, wParam, lParam);
}

LRESULT CALLBACK FreeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The record is null before WM_CREATE, after WM_DESTROY and when creation failed. In all those
    // cases every message except WM_CLOSE and WM_MOUSEACTIVATE falls to DefWindowProcA.
    auto* free = RecordOf<FreeRecord>(window);
    switch (message) {
        case WM_NCCREATE:
            // Until WM_CREATE has a record, every message gets default processing.
            SetControlRecord(window, nullptr);
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_CREATE:
            return FreeOnCreate(window, wParam, lParam);
        case WM_DESTROY:
            if (free != nullptr) {
                FreeOnDestroy(window, free, wParam, lParam);
            }
            // The default processing still runs after the record is gone.
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_CLOSE:
            FreeOnClose(window, free);
            // The callback never sees WM_CLOSE.
            return 0;
        case WM_MOUSEACTIVATE:
            return TakeFocusOnMouseActivate(window);
        case WM_GETOBJECT:
            return FreeOnGetObject(window, free, wParam, lParam);
        case WM_SETFOCUS: {
            const LRESULT result =
                free != nullptr && free->callback != nullptr
                    ? free->callback(window, message, wParam, lParam, free->userData)
                    : DefWindowProcA(window, message, wParam, lParam);
            // The event is raised after the callback has handled the focus, with child id 0: the
            // window itself, its only part.
            AnnounceAccessibleEvent(window, EVENT_OBJECT_FOCUS, 0);
            return result;
        }
        default:
            if (free != nullptr && free->callback != nullptr) {
                return free->callback(window, message, wParam, lParam, free->userData);
            }
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

// Both classes share the same procedure and failure code. Only this one has CS_DBLCLKS, so its
// callback gets WM_LBUTTONDBLCLK where the other class sees a second button-down.
const ControlClass kFreeClass = {kFreeClassName, kControlRedraw | CS_DBLCLKS, FreeProc,
                                 kFreeClassFailed, 0};
const ControlClass kFreeNoDoubleClickClass = {kFreeNoDoubleClickClassName, kControlRedraw,
                                              FreeProc, kFreeClassFailed, 0};
