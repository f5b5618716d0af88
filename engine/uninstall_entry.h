// What an install leaves behind so that it can be removed again: the
// uninstaller copy, the uninstall data file, the Uninstall and App Paths
// entries and the uninstaller's shortcut; and their removal at uninstall.
#pragma once

#include <cstddef>

#include "engine/setup_state.h"

constexpr char kUninstallerName[] = "uninst.exe";

// Copies the running program file to the destination (replacing a file there)
// and clears the copy's attributes. 1 when copied.
int CopySelfAsUninstaller(const char* destination);

// The command the Uninstall entry starts: the uninstaller's path in double
// quotes, a space and the installation folder. 0 when it does not fit.
int UninstallCommand(const char* installFolder, char* out, size_t size);

// Install mode: copies the uninstaller, appends its record and the uninstall
// data file's to the installed-file list, writes that file from the list,
// then, only when the file is complete, the registry entries and the
// shortcut; 0 when the list could not take the uninstaller's or the data
// file's record (they would never be uninstalled) or the file could not be
// written whole (nothing of the registry or the shortcut is written then).
// Uninstall mode: deletes the registry entries and the uninstaller's
// shortcuts and their folders; 1. Other failures (the copy, a registry value,
// the shortcut) are silent.
int UpdateUninstallEntry(SetupState* setup);
