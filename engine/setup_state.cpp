// The runs' state record; see setup_state.h.
#include "engine/setup_state.h"

void ReleaseSetupState(SetupState* setup) {
    ReleaseDataFile(&setup->data);
    ArrayDestroy(&setup->installedFiles);
}
