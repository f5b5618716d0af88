// The slider's context menu: its capture and set-to-position settings, then
// the sections every value control shares.
#include "toolkit/controls/popup_menu.h"
#include "toolkit/controls/slider_internal.h"
#include "toolkit/toolkit.h"

namespace {

// Icons of the slider's own items (icon table index).
enum SliderMenuIcon : int {
    kIconCapture = 20,
    kIconSetToPosition = 21,
};

}  // namespace

void SliderShowMenu(SliderRecord* slider, int screenX, int screenY) {
    PopupMenu* menu = MenuReset();
    if (menu == nullptr) {
        return;
    }
    const ToolkitParams* settings = &ToolkitSettingsRecord()->params;
    AddValueMenuItem(menu, kMenuHeader, 0, "Mouse Move Behavior", -1, 0);
    AddValueMenuItem(menu, kMenuItem, kSliderCommandToggleCapture, "Mouse Captured", kIconCapture,
                     0, settings->mouseCapture == 1);
    AddValueMenuItem(menu, kMenuItem, kSliderCommandToggleSetToPosition, "Direct mouse position",
                     kIconSetToPosition, 0, settings->setToPosition == 1);
    AddValueMenuItem(menu, kMenuHeader, 0, "Display Extra Info", -1, 0);
    AddValueTipItem(menu);
    const ValueControl control = SliderValueControl(slider);
    AddValueEditingSection(menu, &control);
    AddSettingsColumn(menu);
    AddPredefinedColumn(menu, &control);
    // The slider may be gone once the menu's loop returns: nothing after this.
    ShowValueMenu(menu, &control, screenX, screenY);
}
