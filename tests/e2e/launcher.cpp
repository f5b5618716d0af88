// Starts a program the way the shell does and reports how it ended, for the
// end-to-end tests: the command line is passed to CreateProcess as it stands.
//   launcher WORKING_DIRECTORY --uninstall-entry NAME
//       runs the UninstallString of the product's Uninstall entry, as the
//       system's program list does;
//   launcher WORKING_DIRECTORY --program PATH
//       runs "PATH" with no arguments, as a double click does.
// Prints "process id: N" once the program runs and "exit code: N" (signed)
// once it has ended.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kUninstallKeys[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

bool ReadUninstallString(const char* name, std::string* command) {
    const std::string key = std::string(kUninstallKeys) + name;
    char value[4096];
    DWORD size = sizeof(value);
    if (RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), "UninstallString", RRF_RT_REG_SZ, nullptr,
                     value, &size) != ERROR_SUCCESS) {
        return false;
    }
    *command = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: launcher DIR --uninstall-entry NAME | --program PATH\n");
        return 2;
    }
    std::string command;
    if (std::strcmp(argv[2], "--uninstall-entry") == 0) {
        if (!ReadUninstallString(argv[3], &command)) {
            std::fprintf(stderr, "no UninstallString for %s\n", argv[3]);
            return 2;
        }
    } else if (std::strcmp(argv[2], "--program") == 0) {
        command = std::string("\"") + argv[3] + "\"";
    } else {
        return 2;
    }
    std::printf("command: %s\n", command.c_str());
    std::fflush(stdout);

    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, argv[1],
                        &startup, &process)) {
        std::fprintf(stderr, "CreateProcess failed: %lu\n", GetLastError());
        return 2;
    }
    std::printf("process id: %lu\n", process.dwProcessId);
    std::fflush(stdout);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("exit code: %ld\n", static_cast<long>(static_cast<LONG>(code)));
    return 0;
}
