// The Vgrid from the keyboard, for those who cannot drag: the arrows choose
// a zone and change its value as the mouse would, Enter and Space do what
// a Ctrl+click or a click on it does; Tab and Escape go to the owner. Until a
// key chooses a zone nothing shows; then a dotted mark follows it.
#include "toolkit/controls/vgrid_internal.h"

#include "toolkit/controls/control_record.h"

#include <cmath>

namespace {

constexpr int kPageKeyPixels = 10;  // Page Up and Page Down: a ten-pixel drag

bool IsStop(const VgridZone* zone) {
    return zone->kind >= kVgridLinearDrag && zone->kind <= kVgridMultiplyDrag;
}

// The next zone the keyboard can stop on from `from` in the direction (+1 or
// -1), or 0; from 0 forward is the first, backward the last.
uint32_t NextStop(VgridRecord* vgrid, uint32_t from, int direction) {
    const uint32_t count = ArrayCount(&vgrid->zones);
    int64_t index = from == 0 ? (direction > 0 ? 1 : count) : int64_t{from} + direction;
    for (; index >= 1 && index <= count; index += direction) {
        if (IsStop(ZoneAt(vgrid, static_cast<uint32_t>(index)))) {
            return static_cast<uint32_t>(index);
        }
    }
    return 0;
}

// Where the keys start without a zone of their own: the first stop in view,
// else the first of all.
uint32_t FirstStopInView(VgridRecord* vgrid) {
    for (uint32_t index = NextStop(vgrid, 0, 1); index != 0; index = NextStop(vgrid, index, 1)) {
        if (ZoneIsVisible(vgrid, ZoneAt(vgrid, index))) {
            return index;
        }
    }
    return NextStop(vgrid, 0, 1);
}

void ChooseZone(VgridRecord* vgrid, uint32_t index) {
    const VgridZone* zone = ZoneAt(vgrid, index);
    if (zone == nullptr) {
        return;
    }
    InvalidateKeyMark(vgrid);
    vgrid->keyZone = index;
    vgrid->keyMarkShown = 1;
    ScrollZoneIntoView(vgrid, zone);
    InvalidateKeyMark(vgrid);
    VgridAnnounceFocus(vgrid);
}

// As a drag of `pixels` upward with the left button.
void StepValue(VgridRecord* vgrid, int pixels) {
    const VgridZone* zone = ZoneAt(vgrid, vgrid->keyZone);
    switch (zone->kind) {
        case kVgridLinearDrag:
        case kVgridDialogDrag:
            SetZoneValue(vgrid, vgrid->keyZone, zone->value + pixels * zone->leftFactor);
            break;
        case kVgridMultiplyDrag:
            SetZoneValue(vgrid, vgrid->keyZone,
                         zone->value * std::pow(zone->leftFactor, static_cast<float>(pixels)));
            break;
        default:
            break;
    }
}

// Enter: a toggle toggles; the others open their entry at the zone's middle.
void EnterZone(VgridRecord* vgrid) {
    const VgridZone* zone = ZoneAt(vgrid, vgrid->keyZone);
    if (zone->kind == kVgridToggle) {
        ToggleZone(vgrid, vgrid->keyZone);
        return;
    }
    const RECT pixels = ZonePixels(vgrid->view, zone);
    OpenZoneEntry(vgrid, vgrid->keyZone, (pixels.left + pixels.right) / 2,
                  (pixels.top + pixels.bottom) / 2);
}

}  // namespace

void VgridOnKeyDown(VgridRecord* vgrid, WPARAM key, LPARAM flags) {
    static const NotifyTarget kTabAndEscapeOnly = {};
    if (ForwardKeyToOwner(&kTabAndEscapeOnly, vgrid->owner, WM_KEYDOWN, key, flags) ||
        vgrid->tracking || vgrid->view->panning || vgrid->view->bandActive) {
        return;
    }
    if (ZoneAt(vgrid, vgrid->keyZone) == nullptr || !vgrid->keyMarkShown) {
        // The first key only shows which zone the keys act on.
        const uint32_t first = FirstStopInView(vgrid);
        switch (key) {
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
            case VK_HOME:
            case VK_END:
                if (first != 0) {
                    ChooseZone(vgrid, first);
                }
                return;
            default:
                return;
        }
    }
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
            if (const uint32_t next = NextStop(vgrid, vgrid->keyZone, key == VK_RIGHT ? 1 : -1)) {
                ChooseZone(vgrid, next);
            }
            return;
        case VK_HOME:
        case VK_END:
            if (const uint32_t end = NextStop(vgrid, 0, key == VK_HOME ? 1 : -1)) {
                ChooseZone(vgrid, end);
            }
            return;
        case VK_UP:
        case VK_DOWN:
            StepValue(vgrid, key == VK_UP ? 1 : -1);
            return;
        case VK_PRIOR:
        case VK_NEXT:
            StepValue(vgrid, key == VK_PRIOR ? kPageKeyPixels : -kPageKeyPixels);
            return;
        case VK_SPACE:
            if (ZoneAt(vgrid, vgrid->keyZone)->kind == kVgridToggle) {
                ToggleZone(vgrid, vgrid->keyZone);
            }
            return;
        case VK_RETURN:
            EnterZone(vgrid);
            return;
        default:
            return;
    }
}

void ForgetKeyZone(VgridRecord* vgrid, uint32_t removedIndex) {
    if (vgrid->keyZone == 0 || removedIndex > vgrid->keyZone) {
        return;
    }
    if (removedIndex != 0 && removedIndex < vgrid->keyZone) {
        --vgrid->keyZone;
        return;
    }
    InvalidateKeyMark(vgrid);
    vgrid->keyZone = 0;
    vgrid->keyMarkShown = 0;
}

void InvalidateKeyMark(VgridRecord* vgrid) {
    const VgridZone* zone = ZoneAt(vgrid, vgrid->keyZone);
    if (zone != nullptr && vgrid->keyMarkShown) {
        const RECT area = {zone->left, zone->top, zone->right, zone->bottom};
        InvalidateLogicalRect(vgrid, &area);
    }
}
