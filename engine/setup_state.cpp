// The runs' state record; see setup_state.h.
#include "engine/setup_state.h"

#include "engine/shell_folders.h"
#include "toolkit/text.h"

int ChooseSetupFolder(SetupState* setup) {
    const LoadedDataFile& data = setup->data;
    // In uninstall mode an empty recorded folder gives 0 instead of acting in some default folder.
    if (data.uninstallMode) {
        return data.folder[0] != '\0' &&
               CopyText(setup->installFolder, sizeof(setup->installFolder), data.folder);
    }
    // Install mode: the earlier installation's folder if App Paths records one, else Program Files
    // joined with the default name.
    return ChooseInstallFolder(data.headerTexts[kTextProductTitle],
                               data.headerTexts[kTextDefaultFolder], setup->installFolder,
                               sizeof(setup->installFolder));
}

void ReleaseSetupState(SetupState* setup) {
    ReleaseDataFile(&setup->data);
    ArrayDestroy(&setup->installedFiles);
}
