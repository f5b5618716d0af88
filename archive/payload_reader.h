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
// checksum fails. For short entries (the licence text): the install streams.
unsigned char* ReadEntry(const LoadedDataFile* data, uint32_t index);

// Reads one entry's data piece by piece into the caller's buffer, so that an
// entry of any size the format allows (offsets and sizes are unsigned 32-bit,
// a file up to 4 GiB) passes through a buffer of fixed size. The checksum
// holds only once every piece was read.
struct EntryReader {
    HANDLE file;
    uint64_t position;   // of the next piece in the file
    uint32_t remaining;  // bytes of the entry not read yet
    uint32_t sum;        // of the stored bytes read so far, wrapping as the format's sum
    int32_t checksum;    // the entry's stored checksum
};

// 0 when there is no payload or the index is out of range.
int StartEntryReader(const LoadedDataFile* data, uint32_t index, EntryReader* reader);
// Reads the next piece, descrambled, into buffer: all that remains when it
// fits in capacity, else the most whole scramble blocks that do. *length is 0
// once everything was read. 0 when the read fails or comes short, or capacity
// holds no whole block of a longer remainder.
int ReadEntryPiece(EntryReader* reader, unsigned char* buffer, size_t capacity, size_t* length);
// 1 once every byte was read and the stored bytes sum to the entry's checksum.
int EntryReaderVerified(const EntryReader* reader);

// Frees the tables and closes the file; a second call does nothing.
void ReleaseDataFile(LoadedDataFile* data);
