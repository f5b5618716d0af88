// Started by the tests the way a user starts a setup program from a command
// prompt: copies itself as the uninstaller to the path given.
#include <windows.h>

#include <cstring>

#include "engine/uninstall_entry.h"

int main(int argc, char** argv) {
    // The destination is everything after the first space: it may hold spaces.
    (void)argc;
    (void)argv;
    const char* commandLine = GetCommandLineA();
    const char* destination = std::strchr(commandLine, ' ');
    if (destination == nullptr) {
        return 2;
    }
    return CopySelfAsUninstaller(destination + 1) == 1 ? 0 : 1;
}
