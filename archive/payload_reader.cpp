// Data file reader; see payload_reader.h.
#include "archive/payload_reader.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "archive/command_argument.h"
#include "archive/data_file.h"
#include "archive/scramble.h"
#include "toolkit/paths.h"
#include "toolkit/system.h"
#include "toolkit/text.h"

namespace {

// Others may read the file while it is open here, but not write to it.
HANDLE OpenForReading(const char* path) {
    return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// folder + separator + data file name; 0 when the folder is empty or the
// whole path does not fit.
int DataFilePath(const char* folder, char* path, size_t size) {
    return folder[0] != '\0' && JoinPath(path, size, folder, kDataFileName);
}

int ReadExactly(HANDLE file, void* buffer, size_t size) {
    // ReadFile takes a DWORD count, so a larger size is refused rather than cut by the cast. A
    // short read, as at the end of the file, also gives 0 because read must equal size.
    if (size > MAXDWORD) {
        return 0;
    }
    DWORD read = 0;
    return ReadFile(file, buffer, static_cast<DWORD>(size), &read, nullptr) && read == size;
}

// Opens path and notes the full path of its folder in found (kPathSize
// bytes); a file whose folder cannot be told is not taken.
HANDLE OpenAndNoteFolder(const char* path, char* found) {
    char full[kPathSize];
    const DWORD length = GetFullPathNameA(path, sizeof(full), full, nullptr);
    // GetFullPathNameA gives 0 on failure, and a length at least the buffer's size when the path
    // does not fit with its NUL.
    if (length == 0 || length >= sizeof(full)) {
        return INVALID_HANDLE_VALUE;
    }
    HANDLE file = OpenForReading(path);
    // The folder is noted only when the open succeeds, so a failed try leaves found as it was.
    if (file != INVALID_HANDLE_VALUE) {
        CutLastComponent(full);
        CopyText(found, kPathSize, full);
    }
    return file;
}

HANDLE FindDataFile(const char* commandLine, char* found) {
    char path[kPathSize];
    // The start directory is tried first. The command line's folder is used only when the file is
    // not found there.
    if (DataFilePath(StartDirectory(), path, sizeof(path))) {
        HANDLE file = OpenAndNoteFolder(path, found);
        if (file != INVALID_HANDLE_VALUE) {
            return file;
        }
    }
    char folder[kCommandLineBufferSize];
    // A command line longer than the buffer makes CopyText give 0, and the search ends.
    if (!CopyText(folder, sizeof(folder), commandLine)) {
        return INVALID_HANDLE_VALUE;
    }
    ExtractCommandArgument(folder);
    // Later steps (the introduction sound) look in this folder too.
    SetCurrentDirectoryA(folder);
    if (!DataFilePath(folder, path, sizeof(path))) {
        return INVALID_HANDLE_VALUE;
    }
    return OpenAndNoteFolder(path, found);
}

// The table pointer is stored before the read, so a failed read or check leaves it for
// ReleaseDataFile to free. Each failure path returns with count still 0.
int LoadTable(LoadedDataFile* data, DataFileKind kind, uint32_t count) {
    const size_t size = RecordTableSize(kind, count);
    void* table = std::malloc(size);
    if (table == nullptr) {
        return 0;
    }
    if (kind == kPayloadData) {
        data->entries = static_cast<InstallEntry*>(table);
    } else {
        data->records = static_cast<UninstallRecord*>(table);
    }
    if (!ReadExactly(data->file, table, size)) {
        return 0;
    }
    int sound = 0;
    if (kind == kPayloadData) {
        sound = CheckInstallTable(data->entries, count);
    } else {
        // Uninstall data needs nothing more from the file. It is closed at once, and null marks
        // "no file" for StartEntryReader and ReleaseDataFile.
        CloseHandle(data->file);
        data->file = nullptr;
        sound = CheckUninstallTable(data->records, count);
    }
    // The count is published only with a table that passed its checks.
    data->count = sound ? count : 0;
    return sound;
}

}  // namespace

int OpenPayload(LoadedDataFile* data) {
    return OpenPayloadWithCommandLine(data, GetCommandLineA());
}

int OpenPayloadWithCommandLine(LoadedDataFile* data, const char* commandLine) {
    // A second open starts from nothing rather than leak the first one's table.
    ReleaseDataFile(data);
    HANDLE file = FindDataFile(commandLine, data->folder);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    // Kept at once: the release frees whatever a failure leaves.
    data->file = file;
    DataFileHeader header;
    if (!ReadExactly(file, &header, sizeof(header))) {
        return 0;
    }
    const DataFileKind kind = CheckDataFileHeader(&header);
    if (kind == kNotADataFile) {
        return 0;
    }
    data->uninstallMode = kind == kUninstallData ? 1 : 0;
    // The texts are copied from the checked header, so each one ends inside its field.
    std::memcpy(data->headerTexts, header.texts, sizeof(data->headerTexts));
    return LoadTable(data, kind, header.recordCount);
}

unsigned char* ReadEntry(const LoadedDataFile* loaded, uint32_t index) {
    EntryReader reader;
    // An entry without data gives null, so an empty buffer is never allocated.
    if (!StartEntryReader(loaded, index, &reader) || reader.remaining == 0) {
        return nullptr;
    }
    const uint32_t size = reader.remaining;
    unsigned char* data = static_cast<unsigned char*>(std::malloc(size));
    if (data == nullptr) {
        return nullptr;
    }
    size_t length = 0;
    // Capacity equals remaining, so one piece reads the whole entry and the checksum can be
    // verified right after.
    if (!ReadEntryPiece(&reader, data, size, &length) || !EntryReaderVerified(&reader)) {
        std::free(data);
        return nullptr;
    }
    return data;
}

int StartEntryReader(const LoadedDataFile* loaded, uint32_t index, EntryReader* reader) {
    // File is null for uninstall data, so its records can never be read as entries.
    if (loaded->file == nullptr || loaded->entries == nullptr || index >= loaded->count) {
        return 0;
    }
    const InstallEntry* entry = &loaded->entries[index];
    reader->file = loaded->file;
    reader->position = entry->dataOffset;
    reader->remaining = entry->dataSize;
    reader->sum = 0;
    reader->checksum = entry->checksum;
    return 1;
}

int ReadEntryPiece(EntryReader* reader, unsigned char* buffer, size_t capacity, size_t* length) {
    *length = 0;
    if (reader->remaining == 0) {
        return 1;
    }
    size_t size = reader->remaining;
    // Example: remaining 5000 and capacity 3000 give 3000 - 952 = 2048, which is two blocks. A
    // capacity of 500 gives 0 and fails. Whole blocks keep each later piece starting on a block
    // boundary, where the scramble pattern restarts.
    if (size > capacity) {
        size = capacity - capacity % kScrambleBlockSize;
        if (size == 0) {
            return 0;
        }
    }
    // A 64-bit position: offsets from 2 GiB up are out of reach of a signed 32-bit one.
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(reader->position);
    if (!SetFilePointerEx(reader->file, position, nullptr, FILE_BEGIN) ||
        !ReadExactly(reader->file, buffer, size)) {
        return 0;
    }
    // The signed sum is added as unsigned, so it wraps. EntryReaderVerified casts it back before
    // comparing.
    reader->sum += static_cast<uint32_t>(DescrambleAndSum(buffer, size));
    reader->position += size;
    reader->remaining -= static_cast<uint32_t>(size);
    *length = size;
    return 1;
}

int EntryReaderVerified(const EntryReader* reader) {
    // A partly read entry never counts as verified, even when its sum so far matches.
    return reader->remaining == 0 && static_cast<int32_t>(reader->sum) == reader->checksum;
}

void ReleaseDataFile(LoadedDataFile* data) {
    // Either pointer may be null. The zeroing below makes a second call free and close nothing.
    std::free(data->entries);
    std::free(data->records);
    // INVALID_HANDLE_VALUE is never stored in file, so null is the only "no file" value.
    if (data->file != nullptr) {
        CloseHandle(data->file);
    }
    *data = LoadedDataFile{};
}
