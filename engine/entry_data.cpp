// Entry data for the install; see entry_data.h.
#include "engine/entry_data.h"

#include <windows.h>

#include "toolkit/paths.h"
#include "toolkit/text.h"

namespace {

constexpr char kTemporaryPrefix[] = "orl";
// GetTempFileNameA names the file after 16 bits of this number.
constexpr UINT kTemporaryNames = 0x10000;

// A new file in the folder under a name no file has yet ("orlXXXX.tmp"),
// opened for writing; its path in temporary. Made in one step: a file made
// first and opened again is truncated by the second open, and ext4 then
// writes the whole file out when it is closed.
HANDLE CreateTemporaryFile(const char* folder, char* temporary) {
    const UINT first = GetTickCount();
    for (UINT attempt = 0; attempt < kTemporaryNames; ++attempt) {
        const UINT unique = (first + attempt) % (kTemporaryNames - 1) + 1;  // 0 would make a file
        if (!GetTempFileNameA(folder, kTemporaryPrefix, unique, temporary)) {
            return INVALID_HANDLE_VALUE;
        }
        HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

// Pieces of the entry from the payload into the open file; 1 when every byte
// was read and written and the stored bytes sum to the entry's checksum.
int CopyVerified(const EntryData* data, HANDLE file) {
    EntryReader reader;
    if (!StartEntryReader(data->payload, data->index, &reader)) {
        return 0;
    }
    for (;;) {
        size_t length = 0;
        if (!ReadEntryPiece(&reader, data->buffer, data->bufferSize, &length)) {
            return 0;
        }
        if (length == 0) {
            return EntryReaderVerified(&reader);
        }
        DWORD written = 0;
        if (!WriteFile(file, data->buffer, static_cast<DWORD>(length), &written, nullptr) ||
            written != length) {
            return 0;
        }
    }
}

}  // namespace

EntryData EntryDataInMemory(const unsigned char* bytes) {
    EntryData data = {};
    data.bytes = bytes;
    return data;
}

int LoadEntryData(const LoadedDataFile* payload, uint32_t index, unsigned char* buffer,
                  size_t bufferSize, EntryData* data) {
    *data = EntryData{};
    EntryReader reader;
    if (!StartEntryReader(payload, index, &reader)) {
        return 0;
    }
    if (reader.remaining == 0) {
        return 1;  // an empty file: nothing to read
    }
    if (reader.remaining > bufferSize) {
        data->payload = payload;
        data->index = index;
        data->buffer = buffer;
        data->bufferSize = bufferSize;
        return 1;
    }
    size_t length = 0;
    if (!ReadEntryPiece(&reader, buffer, bufferSize, &length) || !EntryReaderVerified(&reader)) {
        return 0;
    }
    data->bytes = buffer;
    return 1;
}

int WriteStreamedFile(const InstallEntry* entry, const EntryData* data, const char* path) {
    // Beside the path, so that the move is a rename on the same volume.
    char folder[kPathSize];
    char temporary[MAX_PATH];
    if (!CopyText(folder, sizeof(folder), path)) {
        return 0;
    }
    CutLastComponent(folder);
    HANDLE file = CreateTemporaryFile(folder, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    const int written = CopyVerified(data, file);
    if (written) {
        SetStoredTimes(file, entry);
    }
    CloseHandle(file);
    if (!written || !MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temporary);
        return 0;
    }
    return 1;
}

void SetStoredTimes(HANDLE file, const InstallEntry* entry) {
    const FILETIME created = {entry->creationTime.low, entry->creationTime.high};
    const FILETIME accessed = {entry->lastAccessTime.low, entry->lastAccessTime.high};
    const FILETIME writtenAt = {entry->lastWriteTime.low, entry->lastWriteTime.high};
    SetFileTime(file, &created, &accessed, &writtenAt);
}
