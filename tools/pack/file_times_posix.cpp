// File time stamps through stat and utimensat; see file_times.h.
#include "tools/pack/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDifference = 11644473600LL;
// FILETIME counts 100 ns ticks, 10,000,000 in each second.
constexpr int64_t kTicksPerSecond = 10000000;

// A time of 0 seconds since 1970 gives 11644473600 × 10^7 ticks. Times before 1601 give 0, and
// nanoseconds are cut down to whole 100 ns ticks.
int FileTimeFromTimespec(const timespec& value, StoredFileTime* time) {
    const int64_t seconds = static_cast<int64_t>(value.tv_sec) + kEpochDifference;
    if (seconds < 0) {
        return 0;
    }
    const uint64_t ticks = static_cast<uint64_t>(seconds) * kTicksPerSecond +
                           static_cast<uint64_t>(value.tv_nsec / 100);
    // The 64-bit tick count is split into the stored low and high 32-bit halves.
    time->low = static_cast<uint32_t>(ticks);
    time->high = static_cast<uint32_t>(ticks >> 32);
    return 1;
}

// The reverse of FileTimeFromTimespec: the halves are joined, whole seconds are shifted to the
// 1970 epoch, and the remaining ticks × 100 become nanoseconds. It makes no range check.
timespec TimespecFromFileTime(const StoredFileTime& time) {
    const uint64_t ticks = (static_cast<uint64_t>(time.high) << 32) | time.low;
    timespec value;
    value.tv_sec =
        static_cast<time_t>(static_cast<int64_t>(ticks / kTicksPerSecond) - kEpochDifference);
    value.tv_nsec = static_cast<long>((ticks % kTicksPerSecond) * 100);
    return value;
}

}  // namespace

// st_mtim is the last modification time with nanoseconds.
int ReadLastWriteTime(const std::filesystem::path& path, StoredFileTime* time) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        return 0;
    }
    return FileTimeFromTimespec(status.st_mtim, time);
}

// utimensat takes only access and write times, so `times.creation` goes unused. Flag 0 follows
// symbolic links, and AT_FDCWD resolves relative paths from the working directory.
int WriteFileTimes(const std::filesystem::path& path, const FileTimes& times) {
    const timespec values[2] = {TimespecFromFileTime(times.lastAccess),
                                TimespecFromFileTime(times.lastWrite)};
    return utimensat(AT_FDCWD, path.c_str(), values, 0) == 0 ? 1 : 0;
}
