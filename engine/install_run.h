// The install run: writes every selected entry of the payload into the
// installation folder with its extras, then leaves the uninstaller behind.
#pragma once

#include <cstdint>

#include "archive/payload_format.h"

// Runs to its end; posts the complete command, or the fatal-error command
// after a failure (earlier files then stay, and no uninstall data is written).
void RunInstall();
// Writes one entry and performs what its flag word asks for. 1 when installed.
int InstallOneEntry(InstallEntry* entry, uint32_t index);

extern const char kOleFailureMessage[];
extern const char kVs3FailureMessage[];
