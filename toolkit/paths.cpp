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

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(const char* text, size_t length, const char* name) {
    if (std::strlen(name) != length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (UpperAscii(text[i]) != name[i]) {
            return false;
        }
    }
    return true;
}

// The digits Windows takes after COM and LPT: 1 to 9 and, in the ANSI code
// page, the superscripts one, two and three.
bool IsPortDigit(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= '1' && u <= '9') || u == 0xB9 || u == 0xB2 || u == 0xB3;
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

int IsDeviceName(const char* component, size_t length) {
    // The device is named by what precedes the first dot, trailing spaces
    // ignored ("nul .txt" is NUL too).
    size_t base = 0;
    while (base < length && component[base] != '.') {
        ++base;
    }
    while (base > 0 && component[base - 1] == ' ') {
        --base;
    }
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices) {
        if (EqualsIgnoringCase(component, base, device)) {
            return 1;
        }
    }
    if (base == 4 && IsPortDigit(component[3]) &&
        (EqualsIgnoringCase(component, 3, "COM") || EqualsIgnoringCase(component, 3, "LPT"))) {
        return 1;
    }
    return 0;
}
