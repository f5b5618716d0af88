// The uninstall run: undoes every record of the uninstall data in install
// order, then removes the registry entries and shortcuts. Nothing stops it.
#pragma once

#include "archive/payload_format.h"

void RunUninstall();
void UninstallOneRecord(const UninstallRecord* record);
// 1 when the last component of the path holds a "." (a file-like name).
int HasDotInLastName(const char* path);
