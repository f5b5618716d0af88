// Path cutting in place; see paths.h.
#include "toolkit/paths.h"

#include <cstring>

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

size_t DriveLength(const char* path) {
    return (path[0] != '\0' && path[1] == ':') ? 2 : 0;
}

}  // namespace

int JoinPath(char* out, size_t size, const char* folder, const char* name) {
    const size_t folderLength = std::strlen(folder);
    const size_t separator = folderLength > 0 && folder[folderLength - 1] == '\\' ? 0 : 1;
    const size_t nameLength = std::strlen(name);
    const size_t length = folderLength + separator + nameLength;
    if (length >= size) {
        return 0;
    }
    std::memmove(out, folder, folderLength);
    if (separator != 0) {
        out[folderLength] = '\\';
    }
    std::memmove(out + folderLength + separator, name, nameLength);
    out[length] = '\0';
    return 1;
}

void StripFileName(char* path) {
    const size_t drive = DriveLength(path);
    char* lastSeparator = nullptr;
    for (char* p = path + drive; *p != '\0'; ++p) {
        if (IsSeparator(*p)) {
            lastSeparator = p;
        }
    }
    char* name = lastSeparator != nullptr ? lastSeparator + 1 : path + drive;
    if (std::strrchr(name, '.') == nullptr) {
        return;  // no extension: not a file name
    }
    // Drive and folder, without the folder's trailing separator.
    *name = '\0';
    if (lastSeparator != nullptr) {
        *lastSeparator = '\0';
    }
}

void CutLastComponent(char* path) {
    char* last = std::strrchr(path, '\\');
    if (last != nullptr) {
        *last = '\0';
    }
}

void KeepLastComponent(char* path) {
    const char* last = std::strrchr(path, '\\');
    if (last != nullptr) {
        std::memmove(path, last + 1, std::strlen(last + 1) + 1);
    }
}

void KeepDrive(char* path) {
    path[DriveLength(path)] = '\0';
}
