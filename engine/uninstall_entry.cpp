// Uninstaller copy, uninstall data and entries; see uninstall_entry.h.
#include "engine/uninstall_entry.h"

#include <windows.h>

#include <cstring>

#include "engine/file_utils.h"
#include "engine/protected_folders.h"
#include "engine/shell_folders.h"
#include "engine/shortcuts.h"
#include "toolkit/paths.h"
#include "toolkit/registry.h"
#include "toolkit/text.h"

namespace {

constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr char kShortcutPrefix[] = "uninstall ";
constexpr size_t kKeySize = 512;

const char* HeaderTextOf(const SetupState* s, HeaderText text) {
    return s->data.headerTexts[text];
}

// An empty display name would make the Uninstall key itself the entry.
int UninstallKeyName(const SetupState* s, char* out, size_t size) {
    const char* name = HeaderTextOf(s, kTextUninstallName);
    return name[0] != '\0' && CopyText(out, size, kUninstallKey) && AppendText(out, size, name);
}

int ShortcutName(const SetupState* s, char* out, size_t size) {
    return CopyText(out, size, kShortcutPrefix) &&
           AppendText(out, size, HeaderTextOf(s, kTextProgramGroup));
}

// 0 when the list cannot take the record: the file would never be uninstalled.
int RecordFile(SetupState* s, const char* path) {
    UninstallRecord record;
    std::memset(&record, 0, sizeof(record));
    CopyText(record.path, sizeof(record.path), path);
    return ArrayAppend(&s->installedFiles, &record) != nullptr ? 1 : 0;
}

void WriteAll(HANDLE file, const void* data, size_t size, bool* ok) {
    DWORD written = 0;
    *ok = *ok && WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) &&
          written == size;
}

// 1 when the whole file was written. A file cut short is deleted: the reader
// would refuse it anyway.
int WriteUninstallData(const SetupState* s, const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;  // e.g. the payload itself, still open, lies there
    }
    // Zero-filled, so each text is followed by zero bytes up to its field's end.
    DataFileHeader header;
    std::memset(&header, 0, sizeof(header));
    std::memcpy(header.signature, kUninstallSignature, kSignatureSize);
    for (int i = 0; i < kHeaderTextCount; ++i) {
        CopyText(header.texts[i], kHeaderTextSize, s->data.headerTexts[i]);
    }
    const uint32_t count = ArrayCount(&s->installedFiles);
    header.recordCount = count;
    bool ok = true;
    WriteAll(file, &header, sizeof(header), &ok);
    WriteAll(file, s->installedFiles.block, static_cast<size_t>(count) * sizeof(UninstallRecord),
             &ok);
    SetEndOfFile(file);
    CloseHandle(file);
    if (!ok) {
        DeleteFileA(path);
    }
    return ok ? 1 : 0;
}

void WriteRegistryEntries(const SetupState* s) {
    char key[kKeySize];
    char command[2 * kPathSize + 16];
    if (UninstallKeyName(s, key, sizeof(key)) &&
        UninstallCommand(s->installFolder, command, sizeof(command)) &&
        WriteMachineString(key, "UninstallString", command)) {
        WriteMachineString(key, "DisplayName", HeaderTextOf(s, kTextUninstallName));
    }
    if (AppPathsKeyName(HeaderTextOf(s, kTextProductTitle), key, sizeof(key))) {
        WriteMachineString(key, "Path", s->installFolder);
    }
}

void CreateUninstallShortcut(const SetupState* s, const char* uninstaller) {
    char programs[kPathSize];
    char folder[kPathSize];
    char name[kPathSize];
    if (!UserProgramsFolder(programs, sizeof(programs)) ||
        !PackShortcutFolder(programs, HeaderTextOf(s, kTextProgramGroup), folder, sizeof(folder)) ||
        !ShortcutName(s, name, sizeof(name)) || !CreateFolderPath(folder)) {
        return;
    }
    CreateShortcut(uninstaller, folder, name);
}

// Without the uninstaller's copy or complete uninstall data, the Uninstall
// entry and the shortcut would start nothing, or a copy that finds nothing to
// remove (or finds the payload and installs again): then neither they nor App
// Paths are written.
int InstallModeUpdate(SetupState* s) {
    char uninstaller[kPathSize] = "";
    if (JoinPath(uninstaller, sizeof(uninstaller), s->installFolder, kUninstallerName)) {
        if (!CopySelfAsUninstaller(uninstaller) || !RecordFile(s, uninstaller)) {
            return 0;
        }
    }
    char dataFile[kPathSize];
    if (!JoinPath(dataFile, sizeof(dataFile), s->installFolder, kDataFileName) ||
        !RecordFile(s, dataFile) || !WriteUninstallData(s, dataFile)) {
        return 0;
    }
    WriteRegistryEntries(s);
    if (uninstaller[0] != '\0') {
        CreateUninstallShortcut(s, uninstaller);
    }
    return 1;
}

void RemoveUninstallShortcut(const PackGroupFolder* group, const char* name) {
    DeleteShortcut(group->packFolder, name);
    RemoveEmptyFolder(group->packFolder);
    if (IsFolderEmpty(group->makerFolder)) {
        RemoveEmptyFolder(group->makerFolder);
    }
}

void UninstallModeUpdate(const SetupState* s) {
    char key[kKeySize];
    if (UninstallKeyName(s, key, sizeof(key))) {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, key);
    }
    if (AppPathsKeyName(HeaderTextOf(s, kTextProductTitle), key, sizeof(key))) {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, key);
    }
    PackGroupFolders groups;
    FindPackGroupFolders(HeaderTextOf(s, kTextProgramGroup), &groups);
    char name[kPathSize];
    // Without the per-user Programs folder the common one is left as it is too.
    if (!groups.userProgramsFound || !ShortcutName(s, name, sizeof(name))) {
        return;
    }
    for (int i = 0; i < groups.count; ++i) {
        RemoveUninstallShortcut(&groups.folders[i], name);
    }
}

}  // namespace

int CopySelfAsUninstaller(const char* destination) {
    // The module's own path, not the command line: a program started as
    // "setup" from a prompt has no quoted path there.
    char self[kPathSize];
    const DWORD length = GetModuleFileNameA(nullptr, self, sizeof(self));
    if (length == 0 || length >= sizeof(self)) {
        return 0;
    }
    if (CopyFileA(self, destination, FALSE) != TRUE) {
        return 0;
    }
    SetFileAttributesA(destination, FILE_ATTRIBUTE_NORMAL);
    return 1;
}

int UninstallCommand(const char* installFolder, char* out, size_t size) {
    // Quoted, so that a folder with spaces starts this program and nothing else,
    // and the uninstaller finds the folder after the second quotation mark.
    char uninstaller[kPathSize];
    return JoinPath(uninstaller, sizeof(uninstaller), installFolder, kUninstallerName) &&
           CopyText(out, size, "\"") && AppendText(out, size, uninstaller) &&
           AppendText(out, size, "\" ") && AppendText(out, size, installFolder);
}

int UpdateUninstallEntry(SetupState* s) {
    if (s->data.uninstallMode) {
        UninstallModeUpdate(s);
        return 1;
    }
    return InstallModeUpdate(s);
}
