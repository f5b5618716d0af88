// Time stamps of files on disk as Windows FILETIMEs (100 ns since 1601-01-01
// UTC), whatever system the tool runs on. One source file per system.
#pragma once

#include <filesystem>

#include "archive/payload_format.h"

struct FileTimes {
    StoredFileTime creation;
    StoredFileTime lastAccess;
    StoredFileTime lastWrite;
};

// 1 and the file's last-write time, or 0 when it cannot be read.
int ReadLastWriteTime(const std::filesystem::path& path, StoredFileTime* time);

// Sets what the system can keep: all three times on Windows; the access and
// write times elsewhere (there is no settable creation time). 1 on success.
int WriteFileTimes(const std::filesystem::path& path, const FileTimes& times);
