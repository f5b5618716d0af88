// File and folder operations; see file_utils.h.
#include "engine/file_utils.h"

#include <windows.h>

#include <cstring>

#include "engine/protected_folders.h"
#include "engine/shortcuts.h"
#include "toolkit/paths.h"
#include "toolkit/text.h"

namespace {

constexpr char kSearchPattern[] = "*.*";

bool IsDotFolder(const WIN32_FIND_DATAA& found) {
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && found.cFileName[0] == '.';
}

// folder\*.* into search; 0 when it does not fit.
int BuildSearchPath(const char* folder, char* search, size_t size) {
    return JoinPath(search, size, folder, kSearchPattern);
}

int CreateOneFolder(const char* path) {
    return CreateDirectoryA(path, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// End of the root: the drive ("C:"), or server and share of a network path.
size_t RootEnd(const char* path) {
    size_t i = 2;
    while (path[i] != '\0' && path[i] != '\\') {
        ++i;
    }
    if (path[0] == '\\' && path[1] == '\\' && path[i] != '\0') {
        ++i;
        while (path[i] != '\0' && path[i] != '\\') {
            ++i;
        }
    }
    return i;
}

// The next entry of the folder to delete, stepping over "." folders and the
// first skip entries (those that could not be deleted before).
bool FindEntryToDelete(const char* folder, DWORD skip, WIN32_FIND_DATAA* found) {
    char search[kPathSize];
    if (!BuildSearchPath(folder, search, sizeof(search))) {
        return false;
    }
    HANDLE handle = FindFirstFileA(search, found);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool have = false;
    do {
        if (IsDotFolder(*found)) {
            continue;
        }
        if (skip > 0) {
            --skip;
            continue;
        }
        have = true;
        break;
    } while (FindNextFileA(handle, found));
    FindClose(handle);
    return have;
}

// Empties and removes the folder held in path (a kPathSize buffer, restored
// on return). Each round either deletes an entry or counts one more entry to
// step over, so the walk ends even when something cannot be deleted.
bool RemoveTree(char* path) {
    const size_t length = std::strlen(path);
    DWORD failures = 0;
    WIN32_FIND_DATAA found;
    while (FindEntryToDelete(path, failures, &found)) {
        bool deleted = false;
        if (JoinPath(path, kPathSize, path, found.cFileName)) {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                // A folder link goes, never what it points to.
                deleted = RemoveDirectoryA(path) != 0;
            } else if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                deleted = RemoveTree(path);
            } else {
                deleted = DeleteFileA(path) != 0;
            }
        }
        path[length] = '\0';
        if (!deleted) {
            ++failures;
        }
    }
    return RemoveDirectoryA(path) != 0;
}

// The entry's data from memory in one write; null data only for an empty entry.
int WriteWholeFile(const InstallEntry* entry, const unsigned char* data, const char* path) {
    static const unsigned char kNoData = 0;
    if (data == nullptr && entry->dataSize != 0) {
        return 0;
    }
    HANDLE file =
        CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    // Only a file that was there before can hold bytes past the new end.
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    DWORD written = 0;
    if (!WriteFile(file, data != nullptr ? data : &kNoData, entry->dataSize, &written, nullptr) ||
        written != entry->dataSize) {
        CloseHandle(file);
        return 0;
    }
    if (existed) {
        SetEndOfFile(file);
    }
    SetStoredTimes(file, entry);
    CloseHandle(file);
    return 1;
}

}  // namespace

int FileExists(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    CloseHandle(file);
    return 1;
}

int CreateFolderPath(const char* path) {
    if (path == nullptr) {
        return 0;
    }
    char work[kFolderPathLimit + 1];
    if (!CopyText(work, sizeof(work), path) || std::strlen(work) < 5) {
        return 0;
    }
    size_t i = RootEnd(work);
    if (work[i] == '\0' || work[i + 1] == '\0') {
        return 1;
    }
    ++i;
    size_t lastSeparator = i - 1;
    for (; work[i] != '\0'; ++i) {
        if (work[i] != '\\') {
            continue;
        }
        lastSeparator = i;
        work[i] = '\0';
        const int created = CreateOneFolder(work);
        work[i] = '\\';
        if (!created) {
            return 0;
        }
    }
    if (work[lastSeparator + 1] != '\0' && !CreateOneFolder(work)) {
        return 0;
    }
    return 1;
}

int IsFolderEmpty(const char* path) {
    return HoldsNothingBut(path, nullptr);
}

int HoldsNothingBut(const char* path, const char* fileName) {
    char search[kPathSize];
    if (!BuildSearchPath(path, search, sizeof(search))) {
        return 1;
    }
    WIN32_FIND_DATAA found;
    HANDLE handle = FindFirstFileA(search, &found);
    if (handle == INVALID_HANDLE_VALUE) {
        return 1;
    }
    do {
        const bool isTheFile = fileName != nullptr &&
                               (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
                               lstrcmpiA(found.cFileName, fileName) == 0;
        if (!IsDotFolder(found) && !isTheFile) {
            FindClose(handle);
            return 0;
        }
    } while (FindNextFileA(handle, &found));
    FindClose(handle);
    return 1;
}

int DeleteFolderTree(const char* path) {
    char folder[kPathSize];
    if (!CopyText(folder, sizeof(folder), path) || IsProtectedFolder(folder)) {
        return 1;
    }
    RemoveTree(folder);
    return 1;
}

int DeleteShortcut(const char* folder, const char* name) {
    char link[kPathSize];
    if (!ShortcutFilePath(folder, name, link, sizeof(link))) {
        return 0;
    }
    return DeleteFileA(link);
}

int WriteInstalledFile(const InstallEntry* entry, const EntryData* data, const char* path,
                       DynamicArray* installedFiles) {
    UninstallRecord record;
    std::memset(&record, 0, sizeof(record));
    record.flags = entry->flags;
    if (!CopyText(record.path, sizeof(record.path), path)) {
        return 0;
    }
    const int written = data->payload != nullptr ? WriteStreamedFile(entry, data, path)
                                                 : WriteWholeFile(entry, data->bytes, path);
    if (!written) {
        return 0;
    }
    // A file the uninstall data does not list would be left behind: report it.
    return ArrayAppend(installedFiles, &record) != nullptr ? 1 : 0;
}
