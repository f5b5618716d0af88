// The toolkit's popup menu; see popup_menu.h. Not built yet: every call
// reports failure.
#include "toolkit/controls/popup_menu.h"

PopupMenu* MenuReset() {
    return nullptr;
}
int MenuAdd(PopupMenu*, int32_t, int32_t, const char*, HFONT, HICON, int32_t) {
    return 0;
}
int MenuCheck(PopupMenu*, int32_t, int) {
    return 0;
}
int MenuShow(HWND, uint32_t, int, int, PopupMenu*) {
    return -1;
}
void MenuDestroyShared() {}
