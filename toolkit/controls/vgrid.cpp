// The Vgrid's window: its record from WM_CREATE to WM_DESTROY and the
// procedure that hands each message to the file doing that job (view, zones,
// painting, mouse); see vgrid.h.
#include "toolkit/controls/vgrid_internal.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

#include <windowsx.h>

namespace {

constexpr float kStartZoom = 100.0f;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 0;

// This runs both when creation fails partway and on WM_DESTROY. The record is detached only after
// the steps before it have read its fields.
void FreeVgrid(HWND window, VgridRecord* vgrid) {
    DestroyViewOrder(vgrid->viewOrder);
    DestroyView(vgrid->view);
    DestroyZoneIndex(vgrid->zoneIndex);
    ArrayDestroy(&vgrid->zones);
    DetachControlRecord(window);
}

// The creator's fields are kept; the control's own start from scratch.
LRESULT VgridOnCreate(HWND window, LPARAM createStruct) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(createStruct);
    const auto* given = static_cast<const VgridRecord*>(create->lpCreateParams);
    // The creator's record is checked before anything is attached. A zero or negative logical size
    // refuses the window, since returning -1 from WM_CREATE makes the creation fail.
    if (given == nullptr || given->logicalWidth <= 0 || given->logicalHeight <= 0) {
        return -1;
    }
    VgridRecord* vgrid = AttachRecord<VgridRecord>(window, createStruct);
    if (vgrid == nullptr) {
        return -1;
    }
    // The control's own fields are overwritten whatever the creator left in them. The context
    // keeps the window and the id that each callback is given.
    vgrid->focused = 0;
    vgrid->context = VgridContext{};
    vgrid->context.window = window;
    vgrid->context.controlId = vgrid->controlId;
    vgrid->zoom = kStartZoom;
    vgrid->tracking = 0;
    vgrid->trackingButton = 0;
    vgrid->trackedZone = 0;
    vgrid->lastX = 0;
    vgrid->lastY = 0;
    vgrid->zoomAllowed = 1;
    vgrid->panningAllowed = 1;
    vgrid->keyZone = 0;
    vgrid->keyMarkShown = 0;
    vgrid->viewOrder = nullptr;
    // All three are made before any is checked, so a single failure frees them together, including
    // the ones that did succeed.
    const int listReady = ArrayCreate(&vgrid->zones, sizeof(VgridZone));
    vgrid->zoneIndex = CreateZoneIndex();
    vgrid->view = CreateView(window, vgrid->logicalWidth, vgrid->logicalHeight);
    if (!listReady || vgrid->zoneIndex == nullptr || vgrid->view == nullptr) {
        FreeVgrid(window, vgrid);
        return -1;
    }
    // The view is fitted before code 1, so the owner's callback already sees a view sized to the
    // client.
    FitViewToClient(vgrid);
    // Without a global callback the window is accepted. A callback answering 0 refuses it, and
    // everything made so far is freed.
    if (vgrid->callback != nullptr && vgrid->callback(&vgrid->context, kVgridCreated) == 0) {
        FreeVgrid(window, vgrid);
        return -1;
    }
    return 0;
}

void VgridOnPaint(HWND window, VgridRecord* vgrid) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    PaintVgrid(vgrid, dc, 1);
    EndPaint(window, &paint);
}

// Printing draws what the window shows into the caller's DC and leaves that
// DC as it was given.
void VgridOnPrintClient(VgridRecord* vgrid, HDC dc, LPARAM what) {
    if (!(what & PRF_CLIENT)) {
        return;
    }
    // The painting may change the DC's mapping and its selected objects; restoring the saved state
    // hands the caller's DC back as it came.
    const int saved = SaveDC(dc);
    PaintVgrid(vgrid, dc, 0);
    RestoreDC(dc, saved);
}

LRESULT CALLBACK VgridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    VgridRecord* vgrid = RecordOf<VgridRecord>(window);
    // Messages that arrive before WM_CREATE has attached a record, or after the record is
    // detached, go to the default procedure. WM_CREATE itself passes with no record.
    if (vgrid == nullptr && message != WM_CREATE) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // The coordinates are decoded for every message but used only by the mouse cases.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
        case WM_CREATE:
            return VgridOnCreate(window, lParam);
        case WM_DESTROY:
            FreeVgrid(window, vgrid);
            return 0;
        case WM_PAINT:
            VgridOnPaint(window, vgrid);
            return 0;
        case WM_PRINTCLIENT:
            VgridOnPrintClient(vgrid, reinterpret_cast<HDC>(wParam), lParam);
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The key mark shows only while the Vgrid has the focus, so it is repainted both on
            // gaining and on losing focus; only gaining focus is announced to readers.
            SetControlFocused(window, &vgrid->focused, message == WM_SETFOCUS, 0);
            InvalidateKeyMark(vgrid);
            if (message == WM_SETFOCUS) {
                VgridAnnounceFocus(vgrid);
            }
            return 0;
        case WM_KEYDOWN:
            VgridOnKeyDown(vgrid, wParam, lParam);
            return 0;
        case WM_GETOBJECT:
            return VgridAnswerAccessible(window, wParam, lParam);
        case kAccessibleActionMessage:
            VgridDoAccessibleAction(vgrid, static_cast<uint32_t>(wParam));
            return 0;
        case WM_MOUSEACTIVATE:
            return TakeFocusOnMouseActivate(window);
        case WM_HSCROLL:
            ScrollViewBy(vgrid, SB_HORZ, wParam);
            return 0;
        case WM_VSCROLL:
            ScrollViewBy(vgrid, SB_VERT, wParam);
            return 0;
        case WM_SIZE:
            FitViewToClient(vgrid);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // A press the Vgrid does not take goes to the default procedure.
            if (!VgridOnButtonDown(vgrid, message == WM_LBUTTONDOWN ? kLeftButton : kRightButton, x,
                                   y, wParam)) {
                return DefWindowProcA(window, message, wParam, lParam);
            }
            return 0;
        case WM_MOUSEMOVE:
            VgridOnMouseMove(vgrid, x, y);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            VgridOnButtonUp(vgrid, x, y, wParam, 1);
            return 0;
        case WM_CANCELMODE:
            // Cancelled mode and lost capture end the mouse's action with no key flags and a final
            // argument of 0, where a real release passes its flags and 1.
            VgridOnButtonUp(vgrid, x, y, 0, 0);
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took the mouse: whatever the mouse was doing ends.
            if (reinterpret_cast<HWND>(lParam) != window) {
                VgridOnButtonUp(vgrid, 0, 0, 0, 0);
            }
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

const ControlClass kVgridClass = {kVgridClassName, kControlRedraw, VgridProc, kVgridClassFailed, 0};
