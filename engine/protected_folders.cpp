// Folders that are never deleted; see protected_folders.h.
#include "engine/protected_folders.h"

#include <windows.h>

#include <cstring>

#include "archive/payload_format.h"
#include "engine/shortcuts.h"
#include "engine/shell_folders.h"

namespace {

// Full, long, upper-case form without trailing backslashes ("C:" for a drive
// root), so that other spellings of a folder compare equal.
int NormalizeFolder(const char* path, char* out, DWORD size) {
    // Device-namespace paths are refused, and IsProtectedFolder counts a refusal as protected.
    if (path[0] == '\0' || std::strncmp(path, "\\\\?\\", 4) == 0 ||
        std::strncmp(path, "\\\\.\\", 4) == 0) {
        return 0;
    }
    DWORD length = GetFullPathNameA(path, size, out, nullptr);
    // A length not below size means out was too small and holds no path.
    if (length == 0 || length >= size) {
        return 0;
    }
    char longer[kPathSize];
    const DWORD longLength = GetLongPathNameA(out, longer, sizeof(longer));
    // GetLongPathNameA fails for a path that does not exist; the full short form is then kept.
    if (longLength != 0 && longLength < size && longLength < sizeof(longer)) {
        std::memcpy(out, longer, longLength + 1);
        length = longLength;
    }
    // Trailing separators go, so "C:\" becomes "C:" and "C:\APP\" becomes "C:\APP".
    while (length > 0 && (out[length - 1] == '\\' || out[length - 1] == '/')) {
        out[--length] = '\0';
    }
    CharUpperBuffA(out, length);
    return length > 0;
}

bool IsRoot(const char* folder) {
    if (folder[0] != '\0' && folder[1] == ':' && folder[2] == '\0') {
        return true;
    }
    // \\SRV\SHARE has one separator after the server and is a root; \\SRV\SHARE\DIR has two and is
    // not.
    if (folder[0] == '\\' && folder[1] == '\\') {
        int separators = 0;  // \\server\share has one after the server
        for (const char* p = folder + 2; *p != '\0'; ++p) {
            separators += *p == '\\' || *p == '/';
        }
        return separators <= 1;
    }
    return false;
}

// 1 when folder is the protected folder or one of the folders above it.
bool Holds(const char* folder, const char* protectedPath) {
    if (protectedPath[0] == '\0') {
        return false;
    }
    char normalized[kPathSize];
    if (!NormalizeFolder(protectedPath, normalized, sizeof(normalized))) {
        return false;
    }
    const size_t length = std::strlen(folder);
    // A prefix match must end at a separator or the end: folder C:\DATA holds C:\DATA\DOCS, but
    // C:\DAT does not, since the next byte there is A.
    return std::strncmp(normalized, folder, length) == 0 &&
           (normalized[length] == '\0' || normalized[length] == '\\');
}

bool HoldsEnvironmentFolder(const char* folder, const char* variable) {
    char value[kPathSize];
    const DWORD length = GetEnvironmentVariableA(variable, value, sizeof(value));
    // An unset variable gives length 0 and protects nothing.
    return length != 0 && length < sizeof(value) && Holds(folder, value);
}

}  // namespace

int IsProtectedFolder(const char* path) {
    char folder[kPathSize];
    // A path that cannot be normalized is treated as protected, so it is never deleted.
    if (!NormalizeFolder(path, folder, sizeof(folder)) || IsRoot(folder)) {
        return 1;
    }
    // The getters below read the table InitSpecialFolders fills; an empty entry protects nothing,
    // since Holds returns false for it.
    InitSpecialFolders();
    char windows[kPathSize];
    const UINT windowsLength = GetWindowsDirectoryA(windows, sizeof(windows));
    if (windowsLength != 0 && windowsLength < sizeof(windows) && Holds(folder, windows)) {
        return 1;
    }
    char userPrograms[kPathSize];
    if (UserProgramsFolder(userPrograms, sizeof(userPrograms)) && Holds(folder, userPrograms)) {
        return 1;
    }
    if (Holds(folder, ProgramFilesFolder()) || Holds(folder, AppDataFolder()) ||
        Holds(folder, PersonalFolder()) || Holds(folder, CommonProgramsFolder())) {
        return 1;
    }
    // A 32-bit program on 64-bit Windows sees one Program Files; both are kept.
    return HoldsEnvironmentFolder(folder, "ProgramFiles") ||
                   HoldsEnvironmentFolder(folder, "ProgramW6432") ||
                   HoldsEnvironmentFolder(folder, "ProgramFiles(x86)")
               ? 1
               : 0;
}

int RemoveEmptyFolder(const char* path) {
    // The check runs before deletion, so a protected or unresolvable path never reaches
    // RemoveDirectoryA.
    if (IsProtectedFolder(path)) {
        return 0;
    }
    return RemoveDirectoryA(path) ? 1 : 0;
}
