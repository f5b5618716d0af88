// Finds and opens the data file, loads its header and record table into
// SetupState and decides between install and uninstall mode; reads one
// entry's data on demand.
#pragma once

#include <cstddef>
#include <cstdint>

// The command line is copied into a buffer of this size; a longer one is
// refused rather than cut into a different folder.
constexpr size_t kCommandLineBufferSize = 2048;

// Looks for the data file in the start directory, else in the folder named
// after the quoted program path of the process's command line. 1 when a
// payload (file left open) or uninstall data (file closed) was loaded.
int OpenPayload();
// The same with the given command line in place of the process's own.
int OpenPayloadWithCommandLine(const char* commandLine);

// The descrambled, checksum-verified data of entry index (0-based) in a new
// buffer the caller releases with std::free; null when there is no payload,
// the index is out of range, the entry has no data, or the read or the
// checksum fails.
unsigned char* ReadEntry(uint32_t index);
