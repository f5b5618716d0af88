// Data file reader; see payload_reader.h.
#include "archive/payload_reader.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "app/setup_state.h"
#include "archive/command_argument.h"
#include "archive/data_file.h"
#include "archive/scramble.h"
#include "engine/shell_folders.h"
#include "toolkit/system.h"
#include "toolkit/text.h"

namespace {

HANDLE OpenForReading(const char* path) {
    return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// folder + separator + data file name; 0 when the folder is empty or the
// whole path does not fit.
int DataFilePath(const char* folder, char* path, size_t size) {
    return folder[0] != '\0' && CopyText(path, size, folder) && AppendSeparator(path, size) &&
           AppendText(path, size, kDataFileName);
}

int ReadExactly(HANDLE file, void* buffer, size_t size) {
    if (size > MAXDWORD) {
        return 0;
    }
    DWORD read = 0;
    return ReadFile(file, buffer, static_cast<DWORD>(size), &read, nullptr) && read == size;
}

HANDLE FindDataFile(const char* commandLine) {
    char path[kPathSize];
    if (DataFilePath(StartDirectory(), path, sizeof(path))) {
        HANDLE file = OpenForReading(path);
        if (file != INVALID_HANDLE_VALUE) {
            return file;
        }
    }
    char folder[kCommandLineBufferSize];
    if (!CopyText(folder, sizeof(folder), commandLine)) {
        return INVALID_HANDLE_VALUE;
    }
    ExtractCommandArgument(folder);
    // Later steps (the introduction sound) look in this folder too.
    SetCurrentDirectoryA(folder);
    if (!DataFilePath(folder, path, sizeof(path))) {
        return INVALID_HANDLE_VALUE;
    }
    return OpenForReading(path);
}

int LoadTable(SetupState* s, DataFileKind kind, uint32_t count) {
    const size_t size = RecordTableSize(kind, count);
    void* table = std::malloc(size);
    if (table == nullptr) {
        return 0;
    }
    if (kind == kPayloadData) {
        s->entries = static_cast<InstallEntry*>(table);
    } else {
        s->records = static_cast<UninstallRecord*>(table);
    }
    if (!ReadExactly(s->payloadFile, table, size)) {
        return 0;
    }
    int sound = 0;
    if (kind == kPayloadData) {
        sound = CheckInstallTable(s->entries, count);
    } else {
        CloseHandle(s->payloadFile);
        s->payloadFile = nullptr;
        sound = CheckUninstallTable(s->records, count);
    }
    // The count is published only with a table that passed its checks.
    s->entryCount = sound ? count : 0;
    return sound;
}

// A second open starts from nothing rather than leak the first one's table.
void DropLoadedData(SetupState* s) {
    std::free(s->entries);
    s->entries = nullptr;
    std::free(s->records);
    s->records = nullptr;
    s->entryCount = 0;
    if (s->payloadFile != nullptr) {
        CloseHandle(s->payloadFile);
        s->payloadFile = nullptr;
    }
}

}  // namespace

int OpenPayload() {
    return OpenPayloadWithCommandLine(GetCommandLineA());
}

int OpenPayloadWithCommandLine(const char* commandLine) {
    SetupState* s = Setup();
    DropLoadedData(s);
    std::memset(s->headerTexts, 0, sizeof(s->headerTexts));
    s->uninstallMode = 0;
    HANDLE file = FindDataFile(commandLine);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    // Kept in the state at once: tear-down releases whatever a failure leaves.
    s->payloadFile = file;
    DataFileHeader header;
    if (!ReadExactly(file, &header, sizeof(header))) {
        return 0;
    }
    const DataFileKind kind = CheckDataFileHeader(&header);
    if (kind == kNotADataFile) {
        return 0;
    }
    s->uninstallMode = kind == kUninstallData ? 1 : 0;
    std::memcpy(s->headerTexts, header.texts, sizeof(s->headerTexts));
    if (!ChooseInstallFolder(s->headerTexts[kTextProductTitle], s->headerTexts[kTextDefaultFolder],
                             s->installFolder, sizeof(s->installFolder))) {
        return 0;
    }
    return LoadTable(s, kind, header.recordCount);
}

unsigned char* ReadEntry(uint32_t index) {
    SetupState* s = Setup();
    if (s->payloadFile == nullptr || s->entries == nullptr || index >= s->entryCount) {
        return nullptr;
    }
    const InstallEntry* entry = &s->entries[index];
    if (entry->dataSize == 0) {
        return nullptr;
    }
    unsigned char* data = static_cast<unsigned char*>(std::malloc(entry->dataSize));
    if (data == nullptr) {
        return nullptr;
    }
    LONG high = 0;  // offsets are unsigned 32-bit
    const DWORD moved =
        SetFilePointer(s->payloadFile, static_cast<LONG>(entry->dataOffset), &high, FILE_BEGIN);
    const bool positioned = moved != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR;
    if (!positioned || !ReadExactly(s->payloadFile, data, entry->dataSize) ||
        DescrambleAndSum(data, entry->dataSize) != entry->checksum) {
        std::free(data);
        return nullptr;
    }
    return data;
}
