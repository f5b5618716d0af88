// The setup program's pages. Each runs modally under the owner (the main
// window) and gives 0 to go forward or accept, 1 to leave, 2 to go back.
#pragma once

#include <windows.h>

#include <cstdint>

#include "archive/payload_format.h"

INT_PTR ShowWelcomePage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count);
INT_PTR ShowComponentsPage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count,
                           HBITMAP picture);
INT_PTR ShowLicencePage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count,
                        const char* text);
// Rewrites the not-selected bit of every entry from the check boxes before it
// returns, whatever the result.
INT_PTR ShowFolderPage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count,
                       const char* installFolder);

INT_PTR ShowExitPage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count);
INT_PTR ShowUninstallConfirmPage(HINSTANCE instance, HWND owner);
// A null message shows the fatal error; a text (even empty) the installation error.
INT_PTR ShowFatalErrorPage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count,
                           const char* message);
INT_PTR ShowCompletePage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count);
INT_PTR ShowUninstallFinishedPage(HINSTANCE instance, HWND owner);
