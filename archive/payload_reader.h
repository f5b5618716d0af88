// Finds and opens the data file, loads its header texts and record table and
// tells payload from uninstall data; reads one entry's data on demand. It only
// loads: what follows from the file (the installation folder, the pages) is
// decided by the caller.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "archive/payload_format.h"

// The command line is copied into a buffer of this size; a longer one is
// refused rather than cut into a different folder.
constexpr size_t kCommandLineBufferSize = 2048;

// What OpenPayload loaded. Zeroed, it holds nothing; ReleaseDataFile returns
// it to that.
struct LoadedDataFile {
    HANDLE file;               // payload: left open for ReadEntry; null otherwise
    InstallEntry* entries;     // payload: the entry table
    UninstallRecord* records;  // uninstall data: the record table
    uint32_t count;            // records in whichever table is loaded
    int uninstallMode;         // 1 for uninstall data
    char headerTexts[kHeaderTextCount][kHeaderTextSize];
    char folder[kPathSize];  // the full path of the folder the file was found in
};

// Looks for the data file in the start directory, else in the folder named
// after the quoted program path of the process's command line. 1 when a
// payload (file left open) or uninstall data (file closed) was loaded. What a
// failure leaves behind is released by ReleaseDataFile.
int OpenPayload(LoadedDataFile* data);
// The same with the given command line in place of the process's own.
int OpenPayloadWithCommandLine(LoadedDataFile* data, const char* commandLine);

// The descrambled, checksum-verified data of entry index (0-based) in a new
// buffer the caller releases with std::free; null when there is no payload,
// the index is out of range, the entry has no data, or the read or the
// checksum fails.
unsigned char* ReadEntry(const LoadedDataFile* data, uint32_t index);

// Frees the tables and closes the file; a second call does nothing.
void ReleaseDataFile(LoadedDataFile* data);
