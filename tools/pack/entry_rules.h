// What the installer can use: the checks that `pack` applies to a manifest,
// `verify` to a data file and `extract` before writing. Each gives null when the
// value is usable, else a short description of the problem.
#pragma once

#include <cstdint>

// A name the installer appends to its folder: one file name, no path.
const char* FileNameProblem(const char* name);

// A sub-folder relative to the installation folder (empty: none). It must stay
// inside that folder.
const char* SubFolderProblem(const char* subFolder);

// A folder relative to a system folder (default folder, program group).
const char* RelativeFolderProblem(const char* folder);

// A folder record names a folder macro and a non-empty sub-folder.
const char* FolderRecordProblem(const char* name, const char* subFolder);

// Component numbers run 0, 1, 2 ... up to 9 through the table, without gaps:
// the folder page keeps ten rows and matches rows to numbers. `previous` is -1
// before the first entry.
const char* ComponentNumberProblem(int32_t previous, int32_t number);

// Flag bits that only act together with another one.
const char* FlagsProblem(uint32_t flags);

// 1 when the installer takes a sub-folder or component-name field as present:
// its first byte is printable ASCII (32 to 127).
int FieldIsPresent(const char* field);
