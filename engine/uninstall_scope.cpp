// The folders an uninstall may touch; see uninstall_scope.h.
#include "engine/uninstall_scope.h"

#include <windows.h>

#include <cstring>

#include "archive/payload_format.h"
#include "engine/entry_paths.h"
#include "engine/host_folders.h"
#include "engine/protected_folders.h"
#include "engine/shortcuts.h"
#include "engine/shell_folders.h"
#include "toolkit/text.h"

namespace {

constexpr int kMaxScopeFolders = 12;

// What the install writes into a folder: files (the installation folder, the
// host plug-in folders, the Start-menu group) and recorded folders (the
// installation folder and the per-user application-data folder).
enum ScopeUse : unsigned {
    kHoldsFiles = 1,
    kHoldsFolderRecords = 2,
};

struct ScopeFolders {
    int count;
    char folders[kMaxScopeFolders][kPathSize];  // each ends with a separator
    unsigned uses[kMaxScopeFolders];
};

ScopeFolders g_scope;
// The installation folder when it is a scope of its own, else empty.
char g_installFolder[kPathSize];

// Everything strictly inside the folder is in scope (the folder itself not).
void AddSubFoldersOf(const char* folder, unsigned uses) {
    if (folder[0] == '\0' || g_scope.count >= kMaxScopeFolders) {
        return;
    }
    char* slot = g_scope.folders[g_scope.count];
    if (CopyText(slot, kPathSize, folder) && AppendSeparator(slot, kPathSize)) {
        g_scope.uses[g_scope.count] = uses;
        ++g_scope.count;
    }
}

// A folder that must never be deleted (a drive root, Program Files, the
// Windows folder...) is no scope of its own: an installation folder taken from
// a crafted data file could otherwise be one.
void AddScopeFolder(const char* folder, unsigned uses) {
    if (folder[0] != '\0' && !IsProtectedFolder(folder)) {
        AddSubFoldersOf(folder, uses);
    }
}

}  // namespace

int IsInsideFolder(const char* path, const char* folder) {
    size_t length = std::strlen(folder);
    while (length > 0 && folder[length - 1] == '\\') {
        --length;
    }
    // Checked before comparing, so that nothing past the path's end is read.
    if (length == 0 || std::strlen(path) <= length + 1 || path[length] != '\\') {
        return 0;
    }
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, path, static_cast<int>(length), folder,
                          static_cast<int>(length)) == CSTR_EQUAL
               ? 1
               : 0;
}

void BeginUninstallScope(const char* installFolder, const char* groupName) {
    g_scope.count = 0;
    g_installFolder[0] = '\0';
    AddScopeFolder(installFolder, kHoldsFiles | kHoldsFolderRecords);
    if (g_scope.count == 1) {
        CopyText(g_installFolder, sizeof(g_installFolder), installFolder);
    }
    // The per-user folder is protected itself; only what lies in it is in scope.
    AddSubFoldersOf(AppDataFolder(), kHoldsFolderRecords);
    PackGroupFolders groups;
    FindPackGroupFolders(groupName, &groups);
    for (int i = 0; i < groups.count; ++i) {
        AddScopeFolder(groups.folders[i].packFolder, kHoldsFiles);
    }
    HostPluginFolders folders;
    FindHostPluginFolders(&folders);
    for (int i = 0; i < folders.count; ++i) {
        AddScopeFolder(folders.paths[i], kHoldsFiles);
    }
}

int IsInUninstallScope(const char* path, int isFolderRecord) {
    const unsigned use = isFolderRecord ? kHoldsFolderRecords : kHoldsFiles;
    // What follows the drive must be a contained relative path, so that no
    // "." or ".." component can lead back out of a scope folder.
    if (std::strlen(path) < 4 || path[1] != ':' || path[2] != '\\' ||
        !IsContainedRelativePath(path + 3) || std::strchr(path, '/') != nullptr) {
        return 0;
    }
    for (int i = 0; i < g_scope.count; ++i) {
        if ((g_scope.uses[i] & use) && IsInsideFolder(path, g_scope.folders[i])) {
            return 1;
        }
    }
    return 0;
}

int IsInsideInstallFolder(const char* path) {
    return g_installFolder[0] != '\0' && IsInsideFolder(path, g_installFolder);
}
