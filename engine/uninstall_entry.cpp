// Uninstaller copy, uninstall data and entries; see uninstall_entry.h.
#include "engine/uninstall_entry.h"

#include <windows.h>

#include <cstring>

#include "app/setup_state.h"
#include "engine/file_utils.h"
#include "engine/protected_folders.h"
#include "engine/shortcuts.h"
#include "engine/shell_folders.h"
#include "toolkit/registry.h"
#include "toolkit/text.h"

namespace {

constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr char kAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr char kShortcutPrefix[] = "uninstall ";
constexpr size_t kKeySize = 512;

int FileInFolder(const char* folder, const char* name, char* out, size_t size) {
    return CopyText(out, size, folder) && AppendSeparator(out, size) && AppendText(out, size, name);
}

int KeyName(const char* parent, const char* name, char* out, size_t size) {
    return CopyText(out, size, parent) && AppendText(out, size, name);
}

// An empty display name would make the Uninstall key itself the entry.
int UninstallKeyName(const SetupState* s, char* out, size_t size) {
    const char* name = s->headerTexts[kTextUninstallName];
    return name[0] != '\0' && KeyName(kUninstallKey, name, out, size);
}

int ShortcutName(const SetupState* s, char* out, size_t size) {
    return CopyText(out, size, kShortcutPrefix) &&
           AppendText(out, size, s->headerTexts[kTextProgramGroup]);
}

void RecordFile(const char* path) {
    UninstallRecord record;
    std::memset(&record, 0, sizeof(record));
    CopyText(record.path, sizeof(record.path), path);
    ArrayAppend(&Setup()->installedFiles, &record);
}

void WriteAll(HANDLE file, const void* data, size_t size, bool* ok) {
    DWORD written = 0;
    *ok = *ok && WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) &&
          written == size;
}

void WriteUninstallData(const SetupState* s, const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    // Zero-filled, so each text is followed by zero bytes up to its field's end.
    DataFileHeader header;
    std::memset(&header, 0, sizeof(header));
    std::memcpy(header.signature, kUninstallSignature, kSignatureSize);
    for (int i = 0; i < kHeaderTextCount; ++i) {
        CopyText(header.texts[i], kHeaderTextSize, s->headerTexts[i]);
    }
    const uint32_t count = ArrayCount(&s->installedFiles);
    header.recordCount = count;
    bool ok = true;
    WriteAll(file, &header, sizeof(header), &ok);
    WriteAll(file, s->installedFiles.block, static_cast<size_t>(count) * sizeof(UninstallRecord),
             &ok);
    SetEndOfFile(file);
    CloseHandle(file);
}

void WriteRegistryEntries(const SetupState* s) {
    char key[kKeySize];
    char command[2 * kPathSize + 16];
    if (UninstallKeyName(s, key, sizeof(key)) &&
        UninstallCommand(s->installFolder, command, sizeof(command)) &&
        WriteMachineString(key, "UninstallString", command)) {
        WriteMachineString(key, "DisplayName", s->headerTexts[kTextUninstallName]);
    }
    if (KeyName(kAppPathsKey, s->headerTexts[kTextProductTitle], key, sizeof(key))) {
        WriteMachineString(key, "Path", s->installFolder);
    }
}

void CreateUninstallShortcut(const SetupState* s, const char* uninstaller) {
    char programs[kPathSize];
    char folder[kPathSize];
    char name[kPathSize];
    if (!UserProgramsFolder(programs, sizeof(programs)) ||
        !PackShortcutFolder(programs, s->headerTexts[kTextProgramGroup], folder, sizeof(folder)) ||
        !ShortcutName(s, name, sizeof(name)) || !CreateFolderPath(folder)) {
        return;
    }
    CreateShortcut(uninstaller, folder, name);
}

void InstallModeUpdate(SetupState* s) {
    char uninstaller[kPathSize] = "";
    if (FileInFolder(s->installFolder, kUninstallerName, uninstaller, sizeof(uninstaller))) {
        CopySelfAsUninstaller(uninstaller);
        RecordFile(uninstaller);
    }
    char dataFile[kPathSize];
    if (FileInFolder(s->installFolder, kDataFileName, dataFile, sizeof(dataFile))) {
        RecordFile(dataFile);
        WriteUninstallData(s, dataFile);
    }
    WriteRegistryEntries(s);
    if (uninstaller[0] != '\0') {
        CreateUninstallShortcut(s, uninstaller);
    }
}

void RemoveUninstallShortcut(const SetupState* s, const char* programs) {
    char group[kPathSize];
    char folder[kPathSize];
    char name[kPathSize];
    if (!MakerGroupFolder(programs, group, sizeof(group)) ||
        !PackShortcutFolder(programs, s->headerTexts[kTextProgramGroup], folder, sizeof(folder)) ||
        !ShortcutName(s, name, sizeof(name))) {
        return;
    }
    DeleteShortcut(folder, name);
    RemoveEmptyFolder(folder);
    if (IsFolderEmpty(group)) {
        RemoveEmptyFolder(group);
    }
}

void UninstallModeUpdate(const SetupState* s) {
    char key[kKeySize];
    if (UninstallKeyName(s, key, sizeof(key))) {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, key);
    }
    if (KeyName(kAppPathsKey, s->headerTexts[kTextProductTitle], key, sizeof(key))) {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, key);
    }
    char programs[kPathSize];
    if (!UserProgramsFolder(programs, sizeof(programs))) {
        return;
    }
    RemoveUninstallShortcut(s, programs);
    if (CommonProgramsFolder()[0] != '\0') {
        RemoveUninstallShortcut(s, CommonProgramsFolder());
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
    return FileInFolder(installFolder, kUninstallerName, uninstaller, sizeof(uninstaller)) &&
           CopyText(out, size, "\"") && AppendText(out, size, uninstaller) &&
           AppendText(out, size, "\" ") && AppendText(out, size, installFolder);
}

void UpdateUninstallEntry() {
    SetupState* s = Setup();
    if (s->uninstallMode) {
        UninstallModeUpdate(s);
    } else {
        InstallModeUpdate(s);
    }
}
