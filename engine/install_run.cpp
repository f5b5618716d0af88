// The install run; see install_run.h.
#include "engine/install_run.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "archive/data_file.h"
#include "archive/payload_reader.h"
#include "engine/com_server.h"
#include "engine/entry_data.h"
#include "engine/entry_paths.h"
#include "engine/file_utils.h"
#include "engine/host_folders.h"
#include "engine/shell_folders.h"
#include "engine/shortcuts.h"
#include "engine/uninstall_entry.h"
#include "toolkit/text.h"

const char kOleFailureMessage[] =
    "Can't Register OLE server...\nInstallation is not complete...\nYou must install Direct-X "
    "or OLE components and run again this setup program";
const char kVs3FailureMessage[] =
    "Can't install VS3 program...\nInstallation is not complete...\nYou must install VS3 "
    "Software based and run again this setup program";

namespace {

// Records the folder a folder record names, for the uninstall run to delete;
// creates nothing. A record that names no safe folder is left out. 0 when the
// list cannot take the record: the folder would never be uninstalled.
int RecordFolder(SetupState* setup, const InstallEntry* entry) {
    UninstallRecord record = {};
    record.flags = kFlagFolderRecord;
    if (!ComposeFolderRecordPath(setup->installFolder, AppDataFolder(), entry, record.path,
                                 sizeof(record.path))) {
        return 1;
    }
    return ArrayAppend(&setup->installedFiles, &record) != nullptr ? 1 : 0;
}

// In both Start-menu groups, per-user first; failures are ignored.
void CreateEntryShortcuts(const SetupState* setup, const char* target, const InstallEntry* entry) {
    PackGroupFolders groups;
    FindPackGroupFolders(setup->data.headerTexts[kTextProgramGroup], &groups);
    for (int i = 0; i < groups.count; ++i) {
        if (CreateFolderPath(groups.folders[i].packFolder)) {
            CreateShortcut(target, groups.folders[i].packFolder, entry->name);
        }
    }
}

// Creates the folder unless the entry before was written into it.
int CreateEntryFolder(const char* folder, InstallWork* work) {
    if (std::strcmp(folder, work->createdFolder) == 0) {
        return 1;
    }
    if (!CreateFolderPath(folder)) {
        return 0;
    }
    CopyText(work->createdFolder, sizeof(work->createdFolder), folder);
    return 1;
}

// Everything after the entry's data is loaded.
int InstallEntryData(SetupState* setup, const InstallEntry* entry, const EntryData* data,
                     InstallWork* work, const char** message) {
    char path[kPathSize];
    size_t folderEnd = 0;
    if (!ComposeEntryPath(setup->installFolder, entry, path, sizeof(path), &folderEnd)) {
        return 0;  // a name or sub-folder that would leave the installation folder
    }
    if (HasSubFolder(entry)) {
        char folder[kPathSize];
        CopyText(folder, sizeof(folder), path);
        folder[folderEnd] = '\0';
        if (!CreateEntryFolder(folder, work)) {
            return 0;
        }
    }
    DynamicArray* installed = &setup->installedFiles;
    if (!WriteInstalledFile(entry, data, path, installed)) {
        return 0;
    }
    if ((entry->flags & kFlagComServer) && !RegisterComServer(path)) {
        *message = kOleFailureMessage;
        return 0;
    }
    if (entry->flags & kFlagVstPlugin) {
        InstallToVstFolders(entry, data, installed);
    }
    if ((entry->flags & kFlagVs3Plugin) && !InstallToVs3Folder(entry, data, installed)) {
        *message = kVs3FailureMessage;
        return 0;
    }
    if (entry->flags & kFlagWinampPlugin) {
        InstallToWinampFolder(entry, data, installed);
    }
    if (entry->flags & kFlagShortcuts) {
        CreateEntryShortcuts(setup, path, entry);
    }
    return 1;
}

InstallOutcome Failed(InstallEntry* entry, const char* message) {
    InstallOutcome outcome = {};
    if (message != nullptr) {
        outcome.failedEntry = entry;
        outcome.message = message;
    }
    return outcome;
}

}  // namespace

int InstallOneEntry(SetupState* setup, uint32_t index, InstallWork* work, const char** message) {
    EntryData data;
    if (!LoadEntryData(&setup->data, index, work->buffer, work->bufferSize, &data)) {
        return 0;
    }
    return InstallEntryData(setup, &setup->data.entries[index], &data, work, message);
}

namespace {

// Every selected entry in table order; 0 at the first that fails, with the
// entry and its message in the outcome.
int InstallEntries(SetupState* setup, const RunProgress* progress, InstallWork* work,
                   InstallOutcome* outcome) {
    for (uint32_t i = 0; i < setup->data.count; ++i) {
        ReportStep(progress, i);
        InstallEntry* entry = &setup->data.entries[i];
        if (entry->flags & kFlagNotSelected) {
            continue;
        }
        if (entry->flags & kFlagFolderRecord) {
            if (!RecordFolder(setup, entry)) {
                return 0;
            }
            continue;
        }
        if (entry->installCode < 0) {
            continue;
        }
        const char* message = nullptr;
        if (!InstallOneEntry(setup, i, work, &message)) {
            *outcome = Failed(entry, message);
            return 0;
        }
    }
    return 1;
}

}  // namespace

InstallOutcome RunInstall(SetupState* setup, const RunProgress* progress) {
    if (!CreateFolderPath(setup->installFolder)) {
        return Failed(nullptr, nullptr);
    }
    // One buffer for the whole run, whatever the entries' sizes.
    InstallWork work = {};
    work.buffer = static_cast<unsigned char*>(std::malloc(kEntryBufferSize));
    work.bufferSize = kEntryBufferSize;
    if (work.buffer == nullptr) {
        return Failed(nullptr, nullptr);
    }
    InstallOutcome outcome = Failed(nullptr, nullptr);
    const int installed = InstallEntries(setup, progress, &work, &outcome);
    std::free(work.buffer);
    if (!installed) {
        return outcome;
    }
    ReportEnd(progress);
    if (!UpdateUninstallEntry(setup)) {
        return Failed(nullptr, nullptr);  // nothing could remove this install again
    }
    outcome = InstallOutcome{};
    outcome.completed = 1;
    return outcome;
}
