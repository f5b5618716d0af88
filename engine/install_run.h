// The install run: writes every selected entry of the payload into the
// installation folder with its extras, then leaves the uninstaller behind. It
// shows nothing: it reports its progress and returns how it ended.
#pragma once

#include <cstddef>
#include <cstdint>

#include "archive/payload_format.h"
#include "engine/run_progress.h"
#include "engine/setup_state.h"

struct InstallOutcome {
    int completed;  // 1: every selected entry installed and the uninstaller left behind
    // A failure the user is told about before the fatal error: the entry and
    // the installation-error text; both null for a failure without one.
    InstallEntry* failedEntry;
    const char* message;
};

// Runs to its end. After a failure earlier files stay, and no uninstall data
// or Uninstall entry is left; uninstall data that cannot be written whole is
// such a failure.
InstallOutcome RunInstall(SetupState* setup, const RunProgress* progress);
// What the run lends each entry it installs: the buffer the entry's data
// passes through (LoadEntryData), and the sub-folder created last. A maker
// lists a folder's files together, so a folder is not created again for each.
struct InstallWork {
    unsigned char* buffer;
    size_t bufferSize;
    char createdFolder[kPathSize];
};

// Writes entry index and performs what its flag word asks for. 1 when
// installed; a failure that has a text for the user sets *message to it.
int InstallOneEntry(SetupState* setup, uint32_t index, InstallWork* work, const char** message);

extern const char kOleFailureMessage[];
extern const char kVs3FailureMessage[];
