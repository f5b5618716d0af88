// Message table of the toolkit's last-error codes; see toolkit_errors.h.
#include "toolkit/toolkit_errors.h"

namespace {

// Indexed by the error code: a text's position in the table is its code, so each new code needs
// its text at that same place.
const char* const kMessages[] = {
    "[QM2CTL] No error",
    "[QM2CTL] Module not initialized !",
    "[QM2CTL] Failed to register rotatif class",
    "[QM2CTL] Failed to register I2P class",
    "[QM2CTL] Failed to register FREE class",
    "[QM2CTL] Failed to register slide class",
    "[QM2CTL] Failed to register 3Dlist class",
    "[QM2CTL] Failed to register Vgrid class",
    "[QM2CTL] Failed to register 2Dgrid class",
    "[QM2CTL] Failed to register AutoViewValue class",
};

}  // namespace

// A code at or past the end of the table gives an empty text instead of a read past the array.
const char* ToolkitErrorText(unsigned code) {
    return code < sizeof(kMessages) / sizeof(kMessages[0]) ? kMessages[code] : "";
}
