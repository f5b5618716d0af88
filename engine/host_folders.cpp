// Host plug-in folder copies; see host_folders.h.
#include "engine/host_folders.h"

#include <cstring>

#include "archive/data_file.h"
#include "engine/com_server.h"
#include "engine/file_utils.h"
#include "engine/shell_folders.h"
#include "toolkit/paths.h"
#include "toolkit/registry.h"
#include "toolkit/text.h"

namespace {

constexpr char kWaveLabProgram[] = "WaveLab.exe";
constexpr size_t kKeySize = 512;
constexpr char kVstKey[] = "SOFTWARE\\VST";
constexpr char kCubaseKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Cubase SX";
constexpr char kWinampKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Winamp";
constexpr char kVs3Key[] = "SOFTWARE\\Merging Technologies\\VS3\\Trimedia";

// Each host's plug-in folder, ending with a separator, into a buffer of the
// given size; 0 when the host is not registered or its folder does not fit.
int WaveLabFolder(char* out, size_t size) {
    char key[kKeySize];
    return AppPathsKeyName(kWaveLabProgram, key, sizeof(key)) &&
           ReadMachineString(key, "Path", out, size) &&
           JoinPath(out, size, out, "System\\PlugIns\\");
}

int SharedVstFolder(char* out, size_t size) {
    return ReadMachineString(kVstKey, "VSTPluginsPath", out, size) && AppendSeparator(out, size);
}

int CubaseFolder(char* out, size_t size) {
    if (!ReadMachineString(kCubaseKey, "UninstallString", out, size)) {
        return 0;
    }
    StripFileName(out);
    return JoinPath(out, size, out, "vstplugins\\");
}

int WinampFolder(char* out, size_t size) {
    if (!ReadMachineString(kWinampKey, "UninstallString", out, size)) {
        return 0;
    }
    CutLastComponent(out);  // drops the uninstaller's file name
    if (std::strlen(out) < 3 || !JoinPath(out, size, out, "Plugins\\")) {
        return 0;
    }
    // The value is often quoted, but not always: only a quotation mark goes.
    if (out[0] == '"') {
        std::memmove(out, out + 1, std::strlen(out));
    }
    return 1;
}

int Vs3Folder(char* out, size_t size) {
    return ReadMachineString(kVs3Key, "Path", out, size) && AppendSeparator(out, size);
}

using FolderFunction = int (*)(char* out, size_t size);

// Writes the entry into the host folder; 0 when the host is missing, the path
// does not fit or the write fails.
int CopyToHost(FolderFunction folder, const InstallEntry* entry, const EntryData* data,
               char* path, DynamicArray* installedFiles) {
    return folder(path, kHostFolderSize) && AppendText(path, kHostFolderSize, entry->name) &&
           WriteInstalledFile(entry, data, path, installedFiles);
}

}  // namespace

void InstallToVstFolders(const InstallEntry* entry, const EntryData* data,
                         DynamicArray* installedFiles) {
    char path[kHostFolderSize];
    CopyToHost(WaveLabFolder, entry, data, path, installedFiles);
    // Only a copy that was written (and so recorded) gets the value, which
    // the uninstall removes with the copy's record.
    if (CopyToHost(SharedVstFolder, entry, data, path, installedFiles)) {
        SetSharedDllCount(path, 0);
    }
    CopyToHost(CubaseFolder, entry, data, path, installedFiles);
}

void InstallToWinampFolder(const InstallEntry* entry, const EntryData* data,
                           DynamicArray* installedFiles) {
    char path[kHostFolderSize];
    CopyToHost(WinampFolder, entry, data, path, installedFiles);
}

int InstallToVs3Folder(const InstallEntry* entry, const EntryData* data,
                       DynamicArray* installedFiles) {
    char path[kVs3FolderSize];
    if (!Vs3Folder(path, sizeof(path))) {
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
    return WriteInstalledFile(entry, data, path, installedFiles);
}

void FindHostPluginFolders(HostPluginFolders* folders) {
    const FolderFunction hosts[kHostPluginFolderCount] = {WaveLabFolder, SharedVstFolder,
                                                          CubaseFolder, WinampFolder, Vs3Folder};
    const size_t sizes[kHostPluginFolderCount] = {kHostFolderSize, kHostFolderSize, kHostFolderSize,
                                                  kHostFolderSize, kVs3FolderSize};
    folders->count = 0;
    for (int i = 0; i < kHostPluginFolderCount; ++i) {
        if (hosts[i](folders->paths[folders->count], sizes[i])) {
            ++folders->count;
        }
    }
}
