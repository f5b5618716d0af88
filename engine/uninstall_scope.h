// The folders an install could have written to. The uninstall run touches a
// record only when its path lies strictly inside one of them, so a damaged or
// crafted uninstall data file cannot delete anything else.
#pragma once

// Collects the folders: the installation folder, the sub-folders of the
// per-user application-data folder, the host plug-in folders the registry
// names now, and the pack's Start-menu group folders (of the program-group
// name); a folder that must never be deleted (a drive root, Program Files
// itself...) is left out.
void BeginUninstallScope(const char* installFolder, const char* groupName);
// 1 when the path lies strictly inside a collected folder that the install
// writes that kind of record to (folder records: the installation folder and
// the per-user folder; files: the installation, host and Start-menu group
// folders), and holds no "." or ".." component, forward slash or second colon.
int IsInUninstallScope(const char* path, int isFolderRecord);

// 1 when the path lies strictly inside the installation folder that
// BeginUninstallScope was given, and that folder is a scope of its own (not a
// folder that must never be deleted).
int IsInsideInstallFolder(const char* path);

// 1 when the path lies strictly inside the folder (with or without its
// trailing backslash): the folder's whole components, ignoring case, then a
// backslash and at least one more character. "D:\Audio Plugins\x" is not
// inside "D:\Audio".
int IsInsideFolder(const char* path, const char* folder);
