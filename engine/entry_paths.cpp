// Where an entry of the payload goes; see entry_paths.h.
#include "engine/entry_paths.h"

#include <cstring>

#include "archive/data_file.h"
#include "toolkit/paths.h"
#include "toolkit/text.h"

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// A component is the text between separators. "." and ".." step out of
// place, and Windows strips trailing dots, so any run of dots alone is refused.
bool IsDotComponent(const char* start, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (start[i] != '.') {
            return false;
        }
    }
    return length > 0;
}

bool HoldsSeparator(const char* text) {
    return std::strchr(text, '\\') != nullptr || std::strchr(text, '/') != nullptr;
}

}  // namespace

int IsContainedRelativePath(const char* text) {
    if (text[0] == '\0' || IsSeparator(text[0]) || std::strchr(text, ':') != nullptr) {
        return 0;
    }
    const char* start = text;
    for (const char* p = text;; ++p) {
        if (*p == '\0' || IsSeparator(*p)) {
            const size_t length = static_cast<size_t>(p - start);
            if (IsDotComponent(start, length) || IsDeviceName(start, length)) {
                return 0;
            }
            if (length == 0 && *p != '\0') {
                return 0;  // "a\\b": an empty component
            }
            if (*p == '\0') {
                return 1;
            }
            start = p + 1;
        }
    }
}

int ComposeEntryPath(const char* installFolder, const InstallEntry* entry, char* out, size_t size,
                     size_t* folderEnd) {
    if (!IsContainedRelativePath(entry->name) || HoldsSeparator(entry->name)) {
        return 0;
    }
    // The entry's folder: the installation folder and its sub-folder, or the
    // installation folder with its separator.
    const char* subFolder = HasSubFolder(entry) ? entry->subFolder : "";
    if (subFolder[0] != '\0' && !IsContainedRelativePath(subFolder)) {
        return 0;
    }
    char folder[kPathSize];
    char path[kPathSize];
    if (!JoinPath(folder, sizeof(folder), installFolder, subFolder) ||
        !JoinPath(path, sizeof(path), folder, entry->name)) {
        return 0;
    }
    if (folderEnd != nullptr) {
        *folderEnd = std::strlen(folder);
    }
    return CopyText(out, size, path);
}

int ComposeFolderRecordPath(const char* installFolder, const char* appDataFolder,
                            const InstallEntry* entry, char* out, size_t size) {
    const char* base = nullptr;
    if (std::strcmp(entry->name, kFolderMacroUserAppData) == 0) {
        base = appDataFolder;
    } else if (std::strcmp(entry->name, kFolderMacroAppDir) == 0) {
        base = installFolder;
    }
    if (base == nullptr || base[0] == '\0' || !HasSubFolder(entry) ||
        !IsContainedRelativePath(entry->subFolder)) {
        return 0;
    }
    char path[kPathSize];
    return JoinPath(path, sizeof(path), base, entry->subFolder) && CopyText(out, size, path);
}
