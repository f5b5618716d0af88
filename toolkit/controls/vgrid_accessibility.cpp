// The Vgrid as a screen reader meets it: the zones in view, in list order
// (a surface may hold a hundred thousand), named by their owner through
// code 5: toggles as check buttons pressed by their default action, drag
// zones as sliders whose value may be typed, inert zones as texts.
#include "toolkit/controls/vgrid_internal.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/toolkit.h"

#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// The zones in view in list order, as the reader numbers them: kept while
// neither the view nor the list changes, since a drag announces every value
// it sets and would otherwise look them up each time.
struct VgridViewOrder {
    uint32_t generation;
    RECT visible;
    uint32_t* indices;  // ascending
    int32_t count;
    int32_t capacity;
};

namespace {

constexpr char kCheckAction[] = "Check";
constexpr char kUncheckAction[] = "Uncheck";

int CollectZone(VgridRecord*, uint32_t index, void* data) {
    auto* order = static_cast<VgridViewOrder*>(data);
    if (order->count == order->capacity) {
        const int32_t capacity = order->capacity > 0 ? order->capacity * 2 : 64;
        void* grown =
            std::realloc(order->indices, static_cast<size_t>(capacity) * sizeof(uint32_t));
        if (grown == nullptr) {
            return 0;
        }
        order->indices = static_cast<uint32_t*>(grown);
        order->capacity = capacity;
    }
    order->indices[order->count++] = index;
    return 1;
}

// The order for the view as it stands; null without memory.
const VgridViewOrder* ViewOrder(VgridRecord* vgrid) {
    RECT visible;
    VisibleLogicalRect(vgrid->view, &visible);
    const uint32_t generation = ZoneIndexGeneration(vgrid->zoneIndex);
    VgridViewOrder* order = vgrid->viewOrder;
    if (order != nullptr && order->generation == generation &&
        EqualRect(&order->visible, &visible)) {
        return order;
    }
    if (order == nullptr) {
        order = static_cast<VgridViewOrder*>(std::calloc(1, sizeof(VgridViewOrder)));
        if (order == nullptr) {
            return nullptr;
        }
        vgrid->viewOrder = order;
    }
    order->count = 0;
    VisitZonesIn(vgrid, &visible, CollectZone, order);
    order->generation = generation;
    order->visible = visible;
    return order;
}

int ZonesInView(VgridRecord* vgrid) {
    const VgridViewOrder* order = ViewOrder(vgrid);
    return order != nullptr ? order->count : 0;
}

uint32_t ZoneOfPart(VgridRecord* vgrid, int part) {
    const VgridViewOrder* order = ViewOrder(vgrid);
    return order != nullptr && part >= 1 && part <= order->count ? order->indices[part - 1] : 0;
}

// 0 when the zone is not in view.
int PartOfZone(VgridRecord* vgrid, uint32_t index) {
    const VgridViewOrder* order = ViewOrder(vgrid);
    if (order == nullptr || index == 0) {
        return 0;
    }
    const uint32_t* begin = order->indices;
    const uint32_t* end = begin + order->count;
    const uint32_t* found = std::lower_bound(begin, end, index);
    return found != end && *found == index ? static_cast<int>(found - begin) + 1 : 0;
}

// What the owner says of the zone (code 5), else its id and its number.
void ZoneTexts(VgridRecord* vgrid, uint32_t index, AccessiblePart* out) {
    VgridZone* zone = ZoneAt(vgrid, index);
    VgridCallback describer = zone->callback != nullptr ? zone->callback : vgrid->callback;
    VgridZoneText asked = {};
    if (describer != nullptr && ToolkitRunning()) {
        asked.context = vgrid->context;  // the record's own stays as it is
        asked.context.zoneIndex = index;
        asked.context.zoneId = zone->id;
        asked.context.userData = zone->userData;
        asked.context.dc = nullptr;
        asked.context.left = zone->left;
        asked.context.top = zone->top;
        asked.context.right = zone->right;
        asked.context.bottom = zone->bottom;
        asked.context.value = &zone->value;
        HWND window = vgrid->context.window;
        describer(&asked.context, kVgridZoneText);
        asked.name[sizeof(asked.name) - 1] = '\0';
        asked.value[sizeof(asked.value) - 1] = '\0';
        // The owner may have changed the list, or destroyed the Vgrid.
        zone = VgridStillAlive(window, vgrid) ? ZoneAt(vgrid, index) : nullptr;
        if (zone == nullptr) {
            return;
        }
    }
    if (asked.name[0] != '\0') {
        std::snprintf(out->name, sizeof(out->name), "%s", asked.name);
    } else {
        std::snprintf(out->name, sizeof(out->name), "zone %d", static_cast<int>(zone->id));
    }
    if (asked.value[0] != '\0') {
        std::snprintf(out->value, sizeof(out->value), "%s", asked.value);
    } else if (zone->kind != kVgridInert && zone->kind != kVgridToggle) {
        std::snprintf(out->value, sizeof(out->value), "%g", static_cast<double>(zone->value));
    }
}

void DescribeZone(VgridRecord* vgrid, uint32_t index, AccessiblePart* out) {
    const VgridZone* zone = ZoneAt(vgrid, index);
    out->rect = ZonePixels(vgrid->view, zone);
    switch (zone->kind) {
        case kVgridToggle:
            out->role = ROLE_SYSTEM_CHECKBUTTON;
            out->state = STATE_SYSTEM_FOCUSABLE;
            if (zone->value == 1.0f) {
                out->state |= STATE_SYSTEM_CHECKED;
            }
            std::snprintf(out->defaultAction, sizeof(out->defaultAction), "%s",
                          zone->value == 1.0f ? kUncheckAction : kCheckAction);
            break;
        case kVgridLinearDrag:
        case kVgridDialogDrag:
        case kVgridMultiplyDrag:
            out->role = ROLE_SYSTEM_SLIDER;
            out->state = STATE_SYSTEM_FOCUSABLE;
            break;
        default:
            out->role = ROLE_SYSTEM_STATICTEXT;
            out->state = STATE_SYSTEM_READONLY;
            break;
    }
    ZoneTexts(vgrid, index, out);
}

// --- The model -------------------------------------------------------------------

int ModelPartCount(HWND window) {
    VgridRecord* vgrid = RecordOf<VgridRecord>(window);
    return vgrid != nullptr ? ZonesInView(vgrid) : 0;
}

int ModelDescribe(HWND window, int part, AccessiblePart* out) {
    VgridRecord* vgrid = RecordOf<VgridRecord>(window);
    if (vgrid == nullptr || part < 0) {
        return 0;
    }
    if (part == 0) {
        out->role = ROLE_SYSTEM_PANE;
        out->state = STATE_SYSTEM_FOCUSABLE;
        GetWindowTextA(window, out->name, sizeof(out->name));
        std::snprintf(out->description, sizeof(out->description), "%u zones, zoom %d %%",
                      ArrayCount(&vgrid->zones), static_cast<int>(vgrid->view->zoom + 0.5f));
        return 1;
    }
    const uint32_t index = ZoneOfPart(vgrid, part);
    if (index == 0) {
        return 0;
    }
    DescribeZone(vgrid, index, out);
    return 1;
}

// Posted with the zone's index, which stays while the view moves.
int ModelDoDefaultAction(HWND window, int part) {
    VgridRecord* vgrid = RecordOf<VgridRecord>(window);
    const uint32_t index = vgrid != nullptr ? ZoneOfPart(vgrid, part) : 0;
    return index != 0 && PostAccessibleAction(window, static_cast<int>(index));
}

// Where typed entry is allowed (drag zones), as typed entry sets it.
int ModelSetValue(HWND window, int part, const char* text) {
    VgridRecord* vgrid = RecordOf<VgridRecord>(window);
    const uint32_t index = vgrid != nullptr ? ZoneOfPart(vgrid, part) : 0;
    const VgridZone* zone = index != 0 ? ZoneAt(vgrid, index) : nullptr;
    float number = 0.0f;
    if (zone == nullptr || zone->kind == kVgridInert || zone->kind == kVgridToggle ||
        !ReadAccessibleNumber(text, &number)) {
        return 0;
    }
    SetZoneValue(vgrid, index, number);
    return 1;
}

int ModelFocusedPart(HWND window) {
    VgridRecord* vgrid = RecordOf<VgridRecord>(window);
    return vgrid != nullptr && vgrid->keyMarkShown ? PartOfZone(vgrid, vgrid->keyZone) : 0;
}

const AccessibleModel kVgridModel = {ModelPartCount, ModelDescribe, ModelDoDefaultAction,
                                     ModelSetValue, ModelFocusedPart};

}  // namespace

LRESULT VgridAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam) {
    return AnswerAccessibleObject(window, wParam, lParam, &kVgridModel);
}

void VgridDoAccessibleAction(VgridRecord* vgrid, uint32_t index) {
    const VgridZone* zone = ZoneAt(vgrid, index);
    if (zone != nullptr && zone->kind == kVgridToggle) {
        ToggleZone(vgrid, index);
    }
}

void DestroyViewOrder(VgridViewOrder* order) {
    if (order != nullptr) {
        std::free(order->indices);
        std::free(order);
    }
}

void VgridAnnounceValue(VgridRecord* vgrid, uint32_t index) {
    const VgridZone* zone = ZoneAt(vgrid, index);
    const int part = PartOfZone(vgrid, index);
    if (zone != nullptr && part != 0) {
        AnnounceAccessibleEvent(
            vgrid->context.window,
            zone->kind == kVgridToggle ? EVENT_OBJECT_STATECHANGE : EVENT_OBJECT_VALUECHANGE, part);
    }
}

void VgridAnnounceFocus(VgridRecord* vgrid) {
    AnnounceAccessibleEvent(vgrid->context.window, EVENT_OBJECT_FOCUS,
                            vgrid->keyMarkShown ? PartOfZone(vgrid, vgrid->keyZone) : 0);
}
