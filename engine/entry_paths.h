// Where an entry of the payload goes. Names and sub-folders come from the data
// file, so nothing they say may lead outside the folder they are joined to.
#pragma once

#include <cstddef>

#include "archive/payload_format.h"

// 1 when the text is a relative path that stays inside whatever folder it is
// joined to: not empty, no leading separator, no drive or other colon, no
// component made of dots only or naming a device, no empty component. Both
// separators count.
int IsContainedRelativePath(const char* text);

// installation folder \ [sub-folder \] name. 0 when the name or the sub-folder
// could escape the folder, the name holds a separator, or the path does not
// fit. folderEnd (may be null) receives the length of the part up to the
// sub-folder, which the caller creates.
int ComposeEntryPath(const char* installFolder, const InstallEntry* entry, char* out, size_t size,
                     size_t* folderEnd);

// The folder a folder record names: the per-user application-data folder or
// the installation folder, a separator and the entry's sub-folder. 0 for a
// record that must not be recorded: a name that is neither macro, an absent or
// empty sub-folder (the record would name the whole base folder), a sub-folder
// that could escape, or a path that does not fit.
int ComposeFolderRecordPath(const char* installFolder, const char* appDataFolder,
                            const InstallEntry* entry, char* out, size_t size);
