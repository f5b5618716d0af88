// Host plug-in folder copies; see host_folders.h.
#include "engine/host_folders.h"

#include <cstring>

#include "archive/data_file.h"
#include "engine/com_server.h"
#include "engine/file_utils.h"
#include "toolkit/paths.h"
#include "toolkit/registry.h"
#include "toolkit/text.h"

namespace {

constexpr char kWaveLabKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WaveLab.exe";
constexpr char kVstKey[] = "SOFTWARE\\VST";
constexpr char kCubaseKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Cubase SX";
constexpr char kWinampKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Winamp";
constexpr char kVs3Key[] = "SOFTWARE\\Merging Technologies\\VS3\\Trimedia";

// folder + separator + tail + file name, in place; 0 when it does not fit.
int AppendTarget(char* folder, size_t size, const char* tail, const char* fileName) {
    return AppendSeparator(folder, size) && AppendText(folder, size, tail) &&
           AppendText(folder, size, fileName);
}

void CopyToWaveLab(const InstallEntry* entry, const unsigned char* data) {
    char path[kHostFolderSize];
    if (ReadMachineString(kWaveLabKey, "Path", path, sizeof(path)) &&
        AppendTarget(path, sizeof(path), "System\\PlugIns\\", entry->name)) {
        WriteInstalledFile(entry, data, path);
    }
}

void CopyToSharedVstFolder(const InstallEntry* entry, const unsigned char* data) {
    char path[kHostFolderSize];
    if (ReadMachineString(kVstKey, "VSTPluginsPath", path, sizeof(path)) &&
        AppendTarget(path, sizeof(path), "", entry->name)) {
        WriteInstalledFile(entry, data, path);
        SetSharedDllCount(path, 0);
    }
}

void CopyToCubase(const InstallEntry* entry, const unsigned char* data) {
    char path[kHostFolderSize];
    if (!ReadMachineString(kCubaseKey, "UninstallString", path, sizeof(path))) {
        return;
    }
    StripFileName(path);
    if (AppendTarget(path, sizeof(path), "vstplugins\\", entry->name)) {
        WriteInstalledFile(entry, data, path);
    }
}

}  // namespace

void InstallToVstFolders(const InstallEntry* entry, const unsigned char* data) {
    CopyToWaveLab(entry, data);
    CopyToSharedVstFolder(entry, data);
    CopyToCubase(entry, data);
}

void InstallToWinampFolder(const InstallEntry* entry, const unsigned char* data) {
    char path[kHostFolderSize];
    if (!ReadMachineString(kWinampKey, "UninstallString", path, sizeof(path))) {
        return;
    }
    // Drops the uninstaller's file name.
    for (size_t i = std::strlen(path); i > 1; --i) {
        if (path[i - 1] == '\\') {
            path[i - 1] = '\0';
            break;
        }
    }
    if (std::strlen(path) < 3 || !AppendTarget(path, sizeof(path), "Plugins\\", entry->name)) {
        return;
    }
    // The value is often quoted, but not always: only a quotation mark goes.
    WriteInstalledFile(entry, data, path[0] == '"' ? path + 1 : path);
}

int InstallToVs3Folder(const InstallEntry* entry, const unsigned char* data) {
    char path[kVs3FolderSize];
    if (!ReadMachineString(kVs3Key, "Path", path, sizeof(path)) ||
        !AppendSeparator(path, sizeof(path))) {
        return 0;
    }
    const unsigned char first = static_cast<unsigned char>(entry->subFolder[0]);
    if (HasSubFolder(entry) && first != ' ') {
        if (!AppendText(path, sizeof(path), entry->subFolder) || !CreateFolderPath(path) ||
            !AppendSeparator(path, sizeof(path))) {
            return 0;
        }
    }
    if (!AppendText(path, sizeof(path), entry->name)) {
        return 0;
    }
    return WriteInstalledFile(entry, data, path);
}
