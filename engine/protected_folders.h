// Folders the uninstall side must never delete, whatever a damaged or crafted
// uninstall data file names: a drive root, the Windows folder, a Program Files
// folder, the per-user application-data and documents folders, a Programs
// (Start menu) folder, and any folder that holds one of them.
#pragma once

// 1 for such a folder, and for a path that cannot be resolved to a full one.
int IsProtectedFolder(const char* path);

// RemoveDirectoryA for a folder that is not protected; its result, or 0.
int RemoveEmptyFolder(const char* path);
