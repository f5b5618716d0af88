// The install run; see install_run.h.
#include "engine/install_run.h"

#include <windows.h>

#include <cstdlib>

#include "app/page_commands.h"
#include "app/setup_state.h"
#include "archive/data_file.h"
#include "archive/payload_reader.h"
#include "engine/com_server.h"
#include "engine/entry_paths.h"
#include "engine/file_utils.h"
#include "engine/host_folders.h"
#include "engine/progress.h"
#include "engine/shortcuts.h"
#include "engine/shell_folders.h"
#include "engine/uninstall_entry.h"
#include "pages/pages.h"
#include "toolkit/text.h"

const char kOleFailureMessage[] =
    "Can't Register OLE server...\nInstallation is not complete...\nYou must install Direct-X "
    "or OLE components and run again this setup program";
const char kVs3FailureMessage[] =
    "Can't install VS3 program...\nInstallation is not complete...\nYou must install VS3 "
    "Software based and run again this setup program";

namespace {

// Records the folder a folder record names, for the uninstall run to delete;
// creates nothing. A record that names no safe folder is left out.
void RecordFolder(const InstallEntry* entry) {
    SetupState* setup = Setup();
    UninstallRecord record = {};
    record.flags = kFlagFolderRecord;
    if (ComposeFolderRecordPath(setup->installFolder, AppDataFolder(), entry, record.path,
                                sizeof(record.path))) {
        ArrayAppend(&setup->installedFiles, &record);
    }
}

void CreateShortcutIn(const char* programs, const char* target, const InstallEntry* entry) {
    char folder[kPathSize];
    if (programs[0] != '\0' &&
        PackShortcutFolder(programs, Setup()->headerTexts[kTextProgramGroup], folder,
                           sizeof(folder)) &&
        CreateFolderPath(folder)) {
        CreateShortcut(target, folder, entry->name);
    }
}

// Per-user Start menu first, then the common one; failures are ignored.
void CreateEntryShortcuts(const char* target, const InstallEntry* entry) {
    char userPrograms[kPathSize];
    if (UserProgramsFolder(userPrograms, sizeof(userPrograms))) {
        CreateShortcutIn(userPrograms, target, entry);
    }
    CreateShortcutIn(CommonProgramsFolder(), target, entry);
}

int FailWithMessage(InstallEntry* entry, const char* message) {
    SetupState* setup = Setup();
    ShowFatalErrorPage(setup->instance, setup->mainWindow, entry, 1, message);
    return 0;
}

// Everything after the entry's data is read; the caller frees the data.
int InstallEntryData(InstallEntry* entry, const unsigned char* data) {
    char path[kPathSize];
    size_t folderEnd = 0;
    if (!ComposeEntryPath(Setup()->installFolder, entry, path, sizeof(path), &folderEnd)) {
        return 0;  // a name or sub-folder that would leave the installation folder
    }
    if (HasSubFolder(entry)) {
        char folder[kPathSize];
        CopyText(folder, sizeof(folder), path);
        folder[folderEnd] = '\0';
        if (!CreateFolderPath(folder)) {
            return 0;
        }
    }
    if (!WriteInstalledFile(entry, data, path)) {
        return 0;
    }
    if ((entry->flags & kFlagComServer) && !RegisterComServer(path)) {
        return FailWithMessage(entry, kOleFailureMessage);
    }
    if (entry->flags & kFlagVstPlugin) {
        InstallToVstFolders(entry, data);
    }
    if ((entry->flags & kFlagVs3Plugin) && !InstallToVs3Folder(entry, data)) {
        return FailWithMessage(entry, kVs3FailureMessage);
    }
    if (entry->flags & kFlagWinampPlugin) {
        InstallToWinampFolder(entry, data);
    }
    if (entry->flags & kFlagShortcuts) {
        CreateEntryShortcuts(path, entry);
    }
    return 1;
}

}  // namespace

int InstallOneEntry(InstallEntry* entry, uint32_t index) {
    unsigned char* data = ReadEntry(index);
    if (data == nullptr) {
        return 0;
    }
    const int installed = InstallEntryData(entry, data);
    std::free(data);
    return installed;
}

void RunInstall() {
    SetupState* setup = Setup();
    if (!CreateFolderPath(setup->installFolder)) {
        PostPageCommand(kCommandFatalError);
        return;
    }
    for (uint32_t i = 0; i < setup->entryCount; ++i) {
        setup->progressPosition = static_cast<int32_t>(i);
        PaintProgressIfChanged();
        InstallEntry* entry = &setup->entries[i];
        if (entry->flags & kFlagNotSelected) {
            continue;
        }
        if (entry->flags & kFlagFolderRecord) {
            RecordFolder(entry);
            continue;
        }
        if (entry->installCode < 0) {
            continue;
        }
        if (!InstallOneEntry(entry, i)) {
            PostPageCommand(kCommandFatalError);
            return;
        }
    }
    PaintProgress();
    UpdateUninstallEntry();
    PostPageCommand(kCommandComplete);
}
