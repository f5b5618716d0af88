// The system folders the installer needs, found once at start-up, and the
// choice of the installation folder.
#pragma once

#include <cstddef>

// Fills the folder table on the first call only.
void InitSpecialFolders();
// Fills the table again from the given shell libraries (normally "SHELL32.DLL"
// and "SHFOLDER.DLL"), then applies the fallbacks; for checking each way.
void FillSpecialFolders(const char* shellLibrary, const char* folderLibrary);

// Each may be empty; the common Programs folder has no fallback.
const char* ProgramFilesFolder();
const char* PersonalFolder();
const char* AppDataFolder();
const char* CommonProgramsFolder();

// The App Paths key of a program or product under HKLM: "SOFTWARE\...\App
// Paths\" and the name. 0 when it does not fit.
int AppPathsKeyName(const char* name, char* out, size_t size);

// The "Path" recorded under App Paths for the product title by an earlier
// installation, reduced to its folder only when it names a file that exists.
// 1 when found and it fits out.
int FindPreviousInstallFolder(const char* productTitle, char* out, size_t size);

// The previous installation's folder, else the Program Files folder, a
// separator and the default folder name. 0 when the result does not fit.
int ChooseInstallFolder(const char* productTitle, const char* defaultFolderName, char* out,
                        size_t size);
