// The uninstall run; see uninstall_run.h.
#include "engine/uninstall_run.h"

#include <windows.h>

#include <cstring>

#include "engine/com_server.h"
#include "engine/file_utils.h"
#include "engine/plugin_registry.h"
#include "engine/protected_folders.h"
#include "engine/shortcuts.h"
#include "engine/uninstall_entry.h"
#include "engine/uninstall_scope.h"
#include "toolkit/paths.h"
#include "toolkit/text.h"

int HasDotInLastName(const char* path) {
    const size_t length = std::strlen(path);
    if (length < 2) {
        return 0;
    }
    for (size_t i = length - 1; i >= 1; --i) {
        if (path[i] == '.') {
            return 1;
        }
        if (path[i] == '\\') {
            return 0;
        }
    }
    return 0;
}

namespace {

// Plug-ins removed through the registry list or by their class key are
// deleted without calling their unregistration; the others are unregistered.
void RemoveComServer(uint32_t flags, const char* path) {
    int handled = 0;
    if ((flags & kFlagPluginList1) && RemovePluginByPath(path)) {
        handled = 1;
        DeleteFileA(path);
    }
    if ((flags & kFlagPluginList2) && RemovePluginByPath(path)) {
        handled = 1;
        DeleteFileA(path);
    }
    if ((flags & kFlagDropClsid) && RemoveClsidByServerPath(path)) {
        DeleteFileA(path);
        return;
    }
    if (!handled) {
        UnregisterComServer(path);
        DeleteFileA(path);
    }
}

void RemoveFolderRecord(const char* path) {
    if (HasDotInLastName(path)) {
        DeleteFileA(path);
        if (IsFolderEmpty(path)) {
            RemoveEmptyFolder(path);
        }
    } else {
        DeleteFolderTree(path);
    }
}

// Every folder above the file that became empty, up to the installation
// folder (which stays: the running uninstaller is in it).
void RemoveEmptyParents(const char* path) {
    char parent[kPathSize];
    if (!CopyText(parent, sizeof(parent), path)) {
        return;
    }
    do {
        CutLastComponent(parent);
    } while (IsInsideInstallFolder(parent) && IsFolderEmpty(parent) && RemoveEmptyFolder(parent));
}

// The running uninstaller cannot delete itself: it goes at the next restart,
// which the finished page asks for, and the installation folder with it when
// nothing else is left there.
void RemoveAtRestart(const char* installFolder) {
    char uninstaller[kPathSize];
    if (!JoinPath(uninstaller, sizeof(uninstaller), installFolder, kUninstallerName) ||
        !IsInsideInstallFolder(uninstaller)) {
        return;
    }
    if (GetFileAttributesA(uninstaller) != INVALID_FILE_ATTRIBUTES) {
        MoveFileExA(uninstaller, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
    if (HoldsNothingBut(installFolder, kUninstallerName)) {
        MoveFileExA(installFolder, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
}

// In both Start-menu groups, per-user first.
void DeleteRecordShortcuts(const SetupState* setup, const char* path) {
    char name[kPathSize];
    CopyText(name, sizeof(name), path);
    KeepLastComponent(name);
    PackGroupFolders groups;
    FindPackGroupFolders(setup->data.headerTexts[kTextProgramGroup], &groups);
    for (int i = 0; i < groups.count; ++i) {
        DeleteShortcut(groups.folders[i].packFolder, name);
    }
}

// The record's steps; the empty-parent step only when checkParent is set.
void UninstallRecordSteps(const SetupState* setup, const UninstallRecord* record,
                          bool checkParent) {
    const uint32_t flags = record->flags;
    const char* path = record->path;
    // A damaged or crafted uninstall data file must not reach anything the
    // install could not have written.
    if (!IsInUninstallScope(path, (flags & kFlagFolderRecord) != 0)) {
        return;
    }
    if (flags & kFlagComServer) {
        RemoveComServer(flags, path);
    } else if (flags & kFlagFolderRecord) {
        RemoveFolderRecord(path);
    } else {
        DeleteFileA(path);
    }
    if (flags & kFlagVstPlugin) {
        SetSharedDllCount(path, 1);
    }
    if (!(flags & kFlagFolderRecord) && checkParent) {
        RemoveEmptyParents(path);
    }
    if (flags & kFlagShortcuts) {
        DeleteRecordShortcuts(setup, path);
    }
}

// Length of the folder part of a path (up to its last backslash).
size_t ParentLength(const char* path) {
    const char* last = std::strrchr(path, '\\');
    return last != nullptr ? static_cast<size_t>(last - path) : 0;
}

// Files of one folder follow each other in the records. Nothing an uninstall
// does refills a folder, so its emptiness is checked once, after the last
// file of such a run: the folder goes as it would after every file, without
// listing it again for each one.
bool LastFileOfItsFolder(const UninstallRecord* records, uint32_t count, uint32_t i) {
    if (i + 1 >= count || (records[i + 1].flags & kFlagFolderRecord)) {
        return true;
    }
    const size_t length = ParentLength(records[i].path);
    return length != ParentLength(records[i + 1].path) ||
           std::strncmp(records[i].path, records[i + 1].path, length) != 0;
}

}  // namespace

void UninstallOneRecord(const SetupState* setup, const UninstallRecord* record) {
    UninstallRecordSteps(setup, record, true);
}

void RunUninstall(SetupState* setup, const RunProgress* progress) {
    BeginUninstallScope(setup->installFolder, setup->data.headerTexts[kTextProgramGroup]);
    const UninstallRecord* records = setup->data.records;
    const uint32_t count = setup->data.count;
    for (uint32_t i = 0; i < count; ++i) {
        ReportStep(progress, i);
        UninstallRecordSteps(setup, &records[i], LastFileOfItsFolder(records, count, i));
    }
    ReportEnd(progress);
    UpdateUninstallEntry(setup);
    RemoveAtRestart(setup->installFolder);
}
