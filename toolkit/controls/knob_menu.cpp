// The knob's context menu: its mouse modes and knob-moves display, then the
// sections every value control shares.
#include "toolkit/controls/knob_internal.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/toolkit.h"

namespace {

// Icons of the knob's own items (icon table index).
enum KnobMenuIcon : int {
    kIconTurnByRight = 0,
    kIconUpAndDown = 1,
    kIconAngular = 2,
    kIconOff = 9,
    kIconOn = 10,
};

}  // namespace

// Built fresh on each opening from the current settings, so the checked mode and the moves icon
// match them. Nothing shows when MenuReset returns null. Mode items are checked as the mouse code
// reads rotaryMode: 0 is up and down, 1 is turn by right, above 1 is angular.
void KnobShowMenu(KnobRecord* knob, int screenX, int screenY) {
    PopupMenu* menu = MenuReset();
    if (menu == nullptr) {
        return;
    }
    const ToolkitParams* settings = &ToolkitSettingsRecord()->params;
    const int32_t mode = settings->rotaryMode;
    AddValueMenuItem(menu, kMenuHeader, 0, "Mouse Move Behavior", -1, 0);
    AddValueMenuItem(menu, kMenuItem, kKnobCommandTurnByRight, "Turn by right Mode",
                     kIconTurnByRight, 0, mode == 1);
    AddValueMenuItem(menu, kMenuItem, kKnobCommandUpAndDown, "Up and Down Mode", kIconUpAndDown, 0,
                     mode == 0);
    AddValueMenuItem(menu, kMenuItem, kKnobCommandAngular, "Angular Mode", kIconAngular, 0,
                     mode > 1);
    AddValueMenuItem(menu, kMenuHeader, 0, "Display Extra Info", -1, 0);
    // This item shows its state through the on or off icon, not a check mark.
    AddValueMenuItem(menu, kMenuItem, kKnobCommandToggleMoves, "Display Knob Moves",
                     settings->rotaryMove ? kIconOn : kIconOff, 0);
    // The shared sections follow in this order, then the menu opens at the given screen point.
    AddValueTipItem(menu);
    const ValueControl control = KnobValueControl(knob);
    AddValueEditingSection(menu, &control);
    AddSettingsColumn(menu);
    AddPredefinedColumn(menu, &control);
    ShowValueMenu(menu, &control, screenX, screenY);
}
