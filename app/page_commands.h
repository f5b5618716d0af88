// The page commands the main window posts to itself, one step of the flow
// each, and the helper that posts them.
#pragma once

#include <windows.h>

enum PageCommand {
    kNoCommand = 0,
    kCommandFatalError = 99,
    kCommandWelcome = 100,
    kCommandComponents = 105,
    kCommandLicence = 110,
    kCommandFolder = 120,
    kCommandFolderAgain = 130,
    kCommandInstall = 200,
    kCommandComplete = 300,
    kCommandUninstallConfirm = 1000,
    kCommandUninstall = 1001,
    kCommandIntroduction = 32000,
};

// PostMessageA(main window, WM_COMMAND, command, lParam).
void PostPageCommand(int command, LPARAM lParam = 0);
