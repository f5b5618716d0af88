// The value-entry dialog; see value_entry_dialog.h. Not built yet: every
// opening is cancelled.
#include "toolkit/controls/value_entry_dialog.h"

float EnterValue(HWND, uint32_t, int, int, float) {
    return kValueEntryCancelled;
}
