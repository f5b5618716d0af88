// The uninstall run: undoes every record of the uninstall data in install
// order, then removes the registry entries and shortcuts, and leaves the
// running uninstaller (and the installation folder, once nothing else is in
// it) to be deleted at the next restart. Nothing stops it and it shows
// nothing: it reports its progress to the caller.
#pragma once

#include "archive/payload_format.h"
#include "engine/run_progress.h"
#include "engine/setup_state.h"

void RunUninstall(SetupState* setup, const RunProgress* progress);
// One record's steps, within the folders BeginUninstallScope collected.
void UninstallOneRecord(const SetupState* setup, const UninstallRecord* record);
// 1 when the last component of the path holds a "." (a file-like name).
int HasDotInLastName(const char* path);
