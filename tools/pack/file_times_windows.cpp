// File time stamps through GetFileTime and SetFileTime; see file_times.h.
#include "tools/pack/file_times.h"

#include <windows.h>

namespace {

// Copies the two stored halves into the FILETIME halves unchanged.
FILETIME ToFileTime(const StoredFileTime& time) {
    FILETIME value;
    value.dwLowDateTime = time.low;
    value.dwHighDateTime = time.high;
    return value;
}

}  // namespace

int ReadLastWriteTime(const std::filesystem::path& path, StoredFileTime* time) {
    // Reading attributes is enough for GetFileTime. Backup semantics let a folder be opened too,
    // and the share modes allow files that others hold open.
    HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    FILETIME lastWrite;
    const BOOL read = GetFileTime(file, nullptr, nullptr, &lastWrite);
    // The handle is closed before the result is checked, so both paths close it.
    CloseHandle(file);
    if (!read) {
        return 0;
    }
    time->low = lastWrite.dwLowDateTime;
    time->high = lastWrite.dwHighDateTime;
    return 1;
}

int WriteFileTimes(const std::filesystem::path& path, const FileTimes& times) {
    // Writing attributes is the access SetFileTime needs; all three times are passed, creation
    // included.
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    const FILETIME creation = ToFileTime(times.creation);
    const FILETIME lastAccess = ToFileTime(times.lastAccess);
    const FILETIME lastWrite = ToFileTime(times.lastWrite);
    const BOOL written = SetFileTime(file, &creation, &lastAccess, &lastWrite);
    CloseHandle(file);
    return written ? 1 : 0;
}
