// What the install writes an entry's files from (its own file and every host
// copy alike): the whole entry, read once and verified, when it fits the run's
// buffer; else the payload, streamed through that buffer for each file, so
// that an entry of any size installs in the same small memory.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "archive/payload_format.h"
#include "archive/payload_reader.h"

// The run's one buffer. Most entries fit and are read once; a larger one is
// read again for each file written from it.
constexpr size_t kEntryBufferSize = 4u << 20;

struct EntryData {
    const unsigned char* bytes;     // the whole entry, verified; null when empty or streamed
    const LoadedDataFile* payload;  // a streamed entry's payload, else null
    uint32_t index;                 // the streamed entry
    unsigned char* buffer;          // what its pieces pass through
    size_t bufferSize;
};

// Data already in memory (the entry's data size says how much).
EntryData EntryDataInMemory(const unsigned char* bytes);

// Prepares entry index for writing: an empty entry reads nothing; one that
// fits the buffer is read into it and its checksum checked; a larger one is
// left to be streamed. 0 when the read or the checksum fails.
int LoadEntryData(const LoadedDataFile* payload, uint32_t index, unsigned char* buffer,
                  size_t bufferSize, EntryData* data);

// Writes a streamed entry to path: into a new temporary file beside it,
// summing as it goes, moved over the path only when the checksum holds and
// everything was written. On any failure the temporary file goes and a file
// that was at the path stays as it was. Sets the entry's three times. 1 when
// written.
int WriteStreamedFile(const InstallEntry* entry, const EntryData* data, const char* path);

// Gives the open file the entry's creation, last-access and last-write times.
void SetStoredTimes(HANDLE file, const InstallEntry* entry);
