// System folders and the installation folder; see shell_folders.h.
#include "engine/shell_folders.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>

#include "archive/payload_format.h"
#include "toolkit/paths.h"
#include "toolkit/registry.h"
#include "toolkit/text.h"

namespace {

// Indexes into kFolders and g_folders; kFolderCount sizes both.
enum FolderIndex { kProgramFiles, kPersonal, kAppData, kCommonPrograms, kFolderCount };

struct FolderDefinition {
    int csidl;
    BOOL create;
};

// In the order the shell is asked.
const FolderDefinition kFolders[kFolderCount] = {
    {CSIDL_PROGRAM_FILES, FALSE},
    {CSIDL_PERSONAL, TRUE},
    {CSIDL_APPDATA, TRUE},
    {CSIDL_COMMON_PROGRAMS, TRUE},
};

// Filled by FillSpecialFolders; the getters return pointers into it, so a later FillSpecialFolders
// call overwrites what they pointed at.
char g_folders[kFolderCount][kPathSize];
bool g_filled = false;

// Ends in a backslash so the program name is appended directly.
constexpr char kAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr char kProgramFilesTail[] = "\\Program Files\\";
constexpr DWORD kWindowsFolderBufferSize = 2000;
constexpr DWORD kCurrentDirectoryBufferSize = kPathSize - 1;

using SpecialFolderPathFunction = BOOL(WINAPI*)(HWND, LPSTR, int, BOOL);
using FolderPathFunction = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);

// 1 when the second shell function should be asked: the first one is
// missing or could not tell every folder. A shell library that does not load
// leaves everything to the fallbacks.
int AskSpecialFolderPath(const char* library) {
    HMODULE module = LoadLibraryA(library);
    if (module == nullptr) {
        return 0;
    }
    auto function = reinterpret_cast<SpecialFolderPathFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "SHGetSpecialFolderPathA")));
    // askNext starts at 1, so a library lacking the function still hands every folder to the
    // second library.
    int askNext = 1;
    if (function != nullptr) {
        askNext = 0;
        for (int i = 0; i < kFolderCount; ++i) {
            // A folder the shell cannot tell is emptied, which marks it for AskFolderPath and the
            // fallbacks.
            if (function(nullptr, g_folders[i], kFolders[i].csidl, kFolders[i].create) != TRUE) {
                g_folders[i][0] = '\0';
                askNext = 1;
            }
        }
    }
    // The library is freed once all folders are copied into the table; nothing from it is used
    // later.
    FreeLibrary(module);
    return askNext;
}

void AskFolderPath(const char* library) {
    HMODULE module = LoadLibraryA(library);
    if (module == nullptr) {
        return;
    }
    auto function = reinterpret_cast<FolderPathFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "SHGetFolderPathA")));
    if (function != nullptr) {
        for (int i = 0; i < kFolderCount; ++i) {
            // Only folders still empty are asked, so answers from the first library are kept.
            if (g_folders[i][0] == '\0' &&
                function(nullptr, kFolders[i].csidl, nullptr, 0, g_folders[i]) != S_OK) {
                g_folders[i][0] = '\0';
            }
        }
    }
    FreeLibrary(module);
}

void ApplyFallbacks() {
    if (g_folders[kProgramFiles][0] == '\0') {
        char windows[kWindowsFolderBufferSize];
        const UINT length = GetWindowsDirectoryA(windows, kWindowsFolderBufferSize);
        // A result that is zero, too long, or whose length disagrees with the text falls back to
        // drive C:.
        if (length != 0 && length < kWindowsFolderBufferSize && length == std::strlen(windows)) {
            KeepDrive(windows);
        } else {
            CopyText(windows, sizeof(windows), "C:");
        }
        // With the fallback C: the folder becomes C:\Program Files\, trailing backslash included.
        AppendText(windows, sizeof(windows), kProgramFilesTail);
        CopyText(g_folders[kProgramFiles], kPathSize, windows);
    }
    if (g_folders[kPersonal][0] == '\0') {
        // A length not below the buffer size means the directory did not fit, and the entry stays
        // empty.
        const DWORD length =
            GetCurrentDirectoryA(kCurrentDirectoryBufferSize, g_folders[kPersonal]);
        if (length == 0 || length >= kCurrentDirectoryBufferSize) {
            g_folders[kPersonal][0] = '\0';
        }
    }
    if (g_folders[kAppData][0] == '\0') {
        // Application data falls back to whatever Personal now holds, possibly empty; the common
        // Programs folder gets no fallback.
        CopyText(g_folders[kAppData], kPathSize, g_folders[kPersonal]);
    }
}

}  // namespace

void InitSpecialFolders() {
    if (g_filled) {
        return;
    }
    FillSpecialFolders("SHELL32.DLL", "SHFOLDER.DLL");
}

void FillSpecialFolders(const char* shellLibrary, const char* folderLibrary) {
    // g_filled is set first, so InitSpecialFolders never refills after an explicit call.
    g_filled = true;
    // Cleared so each entry starts empty, which is how the asking steps and fallbacks tell an
    // unknown folder.
    std::memset(g_folders, 0, sizeof(g_folders));
    // The second library is loaded only when the first left a folder unknown.
    if (AskSpecialFolderPath(shellLibrary)) {
        AskFolderPath(folderLibrary);
    }
    ApplyFallbacks();
}

const char* ProgramFilesFolder() {
    return g_folders[kProgramFiles];
}
const char* PersonalFolder() {
    return g_folders[kPersonal];
}
const char* AppDataFolder() {
    return g_folders[kAppData];
}
const char* CommonProgramsFolder() {
    return g_folders[kCommonPrograms];
}

int AppPathsKeyName(const char* name, char* out, size_t size) {
    return CopyText(out, size, kAppPathsKey) && AppendText(out, size, name);
}

int FindPreviousInstallFolder(const char* productTitle, char* out, size_t size) {
    char key[kPathSize];
    if (!AppPathsKeyName(productTitle, key, sizeof(key))) {
        return 0;
    }
    char folder[kPathSize];
    // No recorded Path means no earlier installation, and ChooseInstallFolder then uses the
    // default.
    if (!ReadMachineString(key, "Path", folder, sizeof(folder))) {
        return 0;
    }
    // The install writes the folder itself, whose last name may hold a dot
    // ("Brisa 1.06"): only a file that is there is cut to its folder.
    const DWORD attributes = GetFileAttributesA(folder);
    // A folder, or a path that no longer exists, is kept whole; only an existing file is cut.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        StripFileName(folder);
    }
    return CopyText(out, size, folder);
}

int ChooseInstallFolder(const char* productTitle, const char* defaultFolderName, char* out,
                        size_t size) {
    if (FindPreviousInstallFolder(productTitle, out, size)) {
        return 1;
    }
    // The table is filled before ProgramFilesFolder is read, since the getters only return what it
    // holds.
    InitSpecialFolders();
    char folder[kPathSize];
    return JoinPath(folder, sizeof(folder), ProgramFilesFolder(), defaultFolderName) &&
           CopyText(out, size, folder);
}
