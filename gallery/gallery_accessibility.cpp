// The gallery as a screen reader meets it: a window of sections, each a
// group holding its controls (whose own objects tell what they are), then
// the notification line, announced as it changes; and Tab moving the focus
// from control to control, as the controls hand Tab to their owner.
#include "gallery/gallery.h"

#include "toolkit/accessible.h"

#include <oleacc.h>

#include <cstdio>

namespace {

constexpr char kLineName[] = "Last notification";
constexpr int kMaxControls = 256;

// The line comes after the sections; the controls are numbered after both,
// section by section in window order.
int LinePart() {
    return kGallerySectionCount + 1;
}

int SectionOf(HWND gallery, HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    POINT corner = {rect.left, rect.top};
    ScreenToClient(gallery, &corner);
    for (int i = 0; i < kGallerySectionCount; ++i) {
        if (PtInRect(&kGallerySections[i].area, corner)) {
            return i;
        }
    }
    return -1;
}

// The shown controls inside the window, in window order; a window that holds
// controls of its own (a section's panel, as the dialog manager knows it by
// WS_EX_CONTROLPARENT) stands for them.
int ControlsIn(HWND parent, HWND* out, int size) {
    int count = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr && count < size;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) {
            continue;
        }
        if (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
            count += ControlsIn(child, out + count, size - count);
        } else {
            out[count++] = child;
        }
    }
    return count;
}

// The controls of the section, in window order.
int ControlsOf(HWND gallery, int section, HWND* out, int size) {
    HWND all[kMaxControls];
    const int total = ControlsIn(gallery, all, kMaxControls);
    int count = 0;
    for (int i = 0; i < total && count < size; ++i) {
        if (SectionOf(gallery, all[i]) == section) {
            out[count++] = all[i];
        }
    }
    return count;
}

int ModelPartCount(HWND) {
    return LinePart();
}

int ModelDescribe(HWND gallery, int part, AccessiblePart* out) {
    if (part == 0) {
        out->role = ROLE_SYSTEM_CLIENT;
        GetWindowTextA(gallery, out->name, sizeof(out->name));
        return 1;
    }
    if (part <= kGallerySectionCount) {
        const GallerySection& section = kGallerySections[part - 1];
        HWND controls[kMaxControls];
        out->role = ROLE_SYSTEM_GROUPING;
        out->rect = section.area;
        std::snprintf(out->name, sizeof(out->name), "%s", section.title);
        out->heldFirst = LinePart() + 1;
        for (int i = 0; i < part - 1; ++i) {
            out->heldFirst += ControlsOf(gallery, i, controls, kMaxControls);
        }
        out->heldCount = ControlsOf(gallery, part - 1, controls, kMaxControls);
        return 1;
    }
    if (part == LinePart()) {
        out->role = ROLE_SYSTEM_STATICTEXT;
        out->state = STATE_SYSTEM_READONLY;
        std::snprintf(out->name, sizeof(out->name), "%s", kLineName);
        std::snprintf(out->value, sizeof(out->value), "%s", GalleryLine());
        return 1;
    }
    // A control: the sections' controls one after the other.
    int first = LinePart() + 1;
    for (int i = 0; i < kGallerySectionCount; ++i) {
        HWND controls[kMaxControls];
        const int count = ControlsOf(gallery, i, controls, kMaxControls);
        if (part < first + count) {
            out->role = ROLE_SYSTEM_CLIENT;
            out->window = controls[part - first];
            return 1;
        }
        first += count;
    }
    return 0;
}

const AccessibleModel kGalleryModel = {ModelPartCount, ModelDescribe, nullptr, nullptr, nullptr};

}  // namespace

LRESULT AnswerGalleryAccessible(HWND gallery, WPARAM wParam, LPARAM lParam) {
    return AnswerAccessibleObject(gallery, wParam, lParam, &kGalleryModel);
}

void AnnounceGalleryLine(HWND gallery) {
    AnnounceAccessibleEvent(gallery, EVENT_OBJECT_VALUECHANGE, LinePart());
}

void MoveGalleryFocus(HWND gallery, bool backward) {
    HWND focus = GetFocus();
    HWND from = focus != nullptr && IsChild(gallery, focus) ? focus : nullptr;
    HWND next = GetNextDlgTabItem(gallery, from, backward ? TRUE : FALSE);
    if (next != nullptr) {
        SetFocus(next);
    }
}
