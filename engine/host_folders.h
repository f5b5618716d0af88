// Copies of a plug-in into the plug-in folders of the audio hosts found on the
// machine. Hosts are found only through the registry values they write; a
// value too long for its buffer with what is appended is refused, never cut.
#pragma once

#include <cstddef>

#include "archive/payload_format.h"
#include "engine/entry_data.h"
#include "toolkit/dynamic_array.h"

// Buffer sizes for the folders read from the hosts' registry values.
constexpr size_t kHostFolderSize = 4000;
constexpr size_t kVs3FolderSize = 2048;
constexpr int kHostPluginFolderCount = 5;

struct HostPluginFolders {
    int count;
    char paths[kHostPluginFolderCount][kHostFolderSize];
};

// Each copy is written from the same entry data as the entry's own file and
// appended to the installed-file list (WriteInstalledFile).
// WaveLab (App Paths "Path" + "System\PlugIns\"), the shared VST folder
// ("VSTPluginsPath", whose copy, once written, also gets the shared-DLL value)
// and Cubase SX (its uninstaller's folder + "vstplugins\"); each tried
// independently, silently.
void InstallToVstFolders(const InstallEntry* entry, const EntryData* data,
                         DynamicArray* installedFiles);
// The folder of Winamp's uninstaller + "Plugins\"; silent.
void InstallToWinampFolder(const InstallEntry* entry, const EntryData* data,
                           DynamicArray* installedFiles);
// The VS3 "Trimedia" folder, with the entry's sub-folder created in it. 1 when
// the file was written.
int InstallToVs3Folder(const InstallEntry* entry, const EntryData* data,
                       DynamicArray* installedFiles);

// The folders the three operations above copy into, for the hosts the
// registry names now, each ending with a separator (the VS3 folder without
// an entry's sub-folder).
void FindHostPluginFolders(HostPluginFolders* folders);
