// The showing popup menu as a screen reader meets it: a popup menu whose
// items are menu items (checked, or unavailable when inert), its headers and
// labelled lines static texts, its bare lines separators and the exit item a
// menu item too; an item's default action chooses it as a click does.
#include "toolkit/controls/popup_menu_items.h"

#include "toolkit/accessible.h"
#include "toolkit/system.h"

#include <oleacc.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr char kChooseAction[] = "Execute";

const MenuPopup* PopupOf(HWND dialog) {
    return static_cast<const MenuPopup*>(PageRecord(dialog));
}

// Control characters (a label's right-aligned part) read as spaces.
void CopyText(char (&out)[kAccessibleTextSize], const char* text) {
    std::snprintf(out, sizeof(out), "%s", text);
    for (char* c = out; *c != '\0'; ++c) {
        if (static_cast<unsigned char>(*c) < ' ') {
            *c = ' ';
        }
    }
}

void DescribeItem(const MenuItemRecord& item, AccessiblePart* out) {
    out->rect = RECT{item.left, item.top, item.left + item.width, item.top + item.height};
    CopyText(out->name, item.text);
    CopyText(out->description, item.second.text);
    switch (item.kind) {
        case kMenuHeader:
            out->role = ROLE_SYSTEM_STATICTEXT;
            out->state = STATE_SYSTEM_READONLY;
            return;
        case kMenuLine:
            out->role = item.text[0] != '\0' ? ROLE_SYSTEM_STATICTEXT : ROLE_SYSTEM_SEPARATOR;
            out->state = STATE_SYSTEM_READONLY;
            return;
        default:
            out->role = ROLE_SYSTEM_MENUITEM;
            out->state = STATE_SYSTEM_FOCUSABLE;
            std::snprintf(out->defaultAction, sizeof(out->defaultAction), "%s", kChooseAction);
            break;
    }
    if (item.state & kMenuChecked) {
        out->state |= STATE_SYSTEM_CHECKED;
    }
    if (item.state & kMenuInert) {
        out->state |= STATE_SYSTEM_UNAVAILABLE;
    }
}

int ModelPartCount(HWND dialog) {
    const MenuPopup* popup = PopupOf(dialog);
    return popup != nullptr ? static_cast<int>(popup->count) : 0;
}

int ModelDescribe(HWND dialog, int part, AccessiblePart* out) {
    const MenuPopup* popup = PopupOf(dialog);
    if (popup == nullptr || part < 0 || part > static_cast<int>(popup->count)) {
        return 0;
    }
    if (part == 0) {
        // Named after the control it belongs to (the first line of its text).
        out->role = ROLE_SYSTEM_MENUPOPUP;
        GetWindowTextA(popup->owner, out->name, sizeof(out->name));
        out->name[std::strcspn(out->name, "\r\n")] = '\0';
        return 1;
    }
    DescribeItem(popup->items[part - 1], out);
    return 1;
}

int ModelDoDefaultAction(HWND dialog, int part) {
    return PostAccessibleAction(dialog, part);
}

int ModelFocusedPart(HWND dialog) {
    const MenuPopup* popup = PopupOf(dialog);
    return popup != nullptr ? popup->hovered + 1 : -1;
}

const AccessibleModel kMenuModel = {ModelPartCount, ModelDescribe, ModelDoDefaultAction, nullptr,
                                    ModelFocusedPart};

}  // namespace

LRESULT AnswerMenuAccessible(HWND dialog, WPARAM wParam, LPARAM lParam) {
    return AnswerAccessibleObject(dialog, wParam, lParam, &kMenuModel);
}
