// Start-menu folders of the pack and shell-link shortcuts.
#pragma once

#include <windows.h>

#include <cstddef>

#include "archive/payload_format.h"

// The per-user Programs folder, as Explorer records it under the current
// user's "Shell Folders". 1 when the value was read.
int UserProgramsFolder(char* out, size_t size);
// programs\Orlanda\ (the maker's group folder); 0 when it does not fit.
int MakerGroupFolder(const char* programs, char* out, size_t size);
// programs\Orlanda\<group name>: where the pack's shortcuts go.
int PackShortcutFolder(const char* programs, const char* groupName, char* out, size_t size);

// The pack's Start-menu group in one Programs folder.
struct PackGroupFolder {
    char makerFolder[kPathSize];  // programs\Orlanda\ .
    char packFolder[kPathSize];   // programs\Orlanda\<group name>
};

// Where the pack's shortcuts live: the per-user Programs folder first (when
// its value can be read), then the common one (when it is known). A Programs
// folder whose group folders do not fit is left out.
struct PackGroupFolders {
    int userProgramsFound;  // 1 when the per-user Programs value was read
    int count;
    PackGroupFolder folders[2];
};
void FindPackGroupFolders(const char* groupName, PackGroupFolders* groups);

// folder\name.LNK, the file of a shortcut; 0 when it does not fit.
int ShortcutFilePath(const char* folder, const char* name, char* out, size_t size);
// Writes folder\name.LNK pointing at target, with the name as description and
// the target's folder as working directory. 0 (S_OK) on success, else the code
// of the call that failed.
HRESULT CreateShortcut(const char* target, const char* folder, const char* name);
