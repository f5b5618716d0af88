// What the install and uninstall runs work on: what the data file gave, where
// the pack goes and what the install wrote. The setup program holds one in
// its state record; the runs are given it and touch nothing else of it.
#pragma once

#include "archive/payload_format.h"
#include "archive/payload_reader.h"
#include "toolkit/dynamic_array.h"

struct SetupState {
    LoadedDataFile data;
    char installFolder[kPathSize];
    DynamicArray installedFiles;  // of UninstallRecord: what the install run created
};

// Sets the installation folder the runs work in. Uninstall data: the folder
// the file was found in, so that the uninstall acts there whatever App Paths
// says now. A payload: an earlier installation's folder, else the default
// one the data file names. 0 when there is none or it does not fit.
int ChooseSetupFolder(SetupState* setup);

// Frees the data file's tables, closes it and destroys the installed-file
// list; each member is left empty so a second call does nothing.
void ReleaseSetupState(SetupState* setup);
