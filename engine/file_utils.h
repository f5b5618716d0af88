// File and folder operations of the install and uninstall runs. Each shows
// nothing and reports only through its result (and the list it is given).
#pragma once

#include <cstddef>

#include "archive/payload_format.h"
#include "engine/entry_data.h"
#include "toolkit/dynamic_array.h"

// CreateFolderPath works on at most this many characters.
constexpr size_t kFolderPathLimit = 1023;

// 1 when the file can be opened for reading (with read sharing).
int FileExists(const char* path);
// Creates every missing folder of the path below its root (drive, or server
// and share). 1 unless a creation failed (an existing folder is no failure)
// or the path is shorter than 5 or longer than 1023 characters.
int CreateFolderPath(const char* path);
// 1 when the folder holds nothing but folders whose names begin with "."; a
// folder that cannot be searched counts as empty.
int IsFolderEmpty(const char* path);
// The same, with one file of that name (any case) allowed besides.
int HoldsNothingBut(const char* path, const char* fileName);
// Deletes the folder with everything in it, except folders whose names begin
// with "." (which then keep the folder too). Refuses protected folders
// (protected_folders.h). Always 1: a failed deletion leaves what it could not
// delete and the walk still ends.
int DeleteFolderTree(const char* path);
// Deletes folder\name.LNK; non-zero when it was deleted.
int DeleteShortcut(const char* folder, const char* name);
// Writes the entry's data to the path (the folder must exist), cutting a longer
// existing file, gives it the entry's three stored times and appends its
// UninstallRecord, with the entry's flag word, to the installed-file list. 1
// when written completely and recorded; a path the record cannot hold is
// refused before writing. A streamed entry goes through a temporary file
// (WriteStreamedFile), so a bad one leaves an existing file as it was.
int WriteInstalledFile(const InstallEntry* entry, const EntryData* data, const char* path,
                       DynamicArray* installedFiles);
