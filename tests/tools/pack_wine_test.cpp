// The Windows build of the pack tool under Wine: pack.exe writes the same bytes
// as the Linux build, and extract sets all three time stamps.
#include <windows.h>

#include <gtest/gtest.h>

#include "archive/payload_format.h"
#include "tests/tools/pack_test_support.h"

namespace {

namespace fs = std::filesystem;

// Seconds from 1601 to 1970, and FILETIME ticks per second.
constexpr uint64_t kEpochDifference = 11644473600ULL;
// FILETIME counts in 100-nanosecond ticks, so one second is ten million of them.
constexpr uint64_t kTicksPerSecond = 10000000ULL;

// Joins the two 32-bit halves of a FILETIME into one 64-bit tick count, so times compare as single
// numbers.
uint64_t Ticks(const FILETIME& time) {
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Converts a Unix time to FILETIME ticks by shifting the epoch and then adding the sub-second
// ticks. For example, 1083838830 seconds and 5000000 ticks (half a second) give (1083838830 +
// 11644473600) * 10000000 + 5000000.
uint64_t TicksOfUnixTime(uint64_t seconds, uint64_t ticks) {
    return (seconds + kEpochDifference) * kTicksPerSecond + ticks;
}

// Turns every forward slash into a backslash, so "Z:/a/b" becomes "Z:\a\b" before it goes on a
// Windows command line.
std::string WindowsPath(std::string path) {
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

// Starts the command line as a separate process and waits for it to end, then returns its exit
// code. It returns 0xFFFFFFFF when the process cannot be started.
DWORD RunProgram(const std::string& commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a writable, NUL-terminated char buffer, so the string is copied into
    // one.
    std::vector<char> text(commandLine.begin(), commandLine.end());
    text.push_back('\0');
    if (!CreateProcessA(nullptr, text.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return 0xFFFFFFFF;
    }
    // There is no time-out, so a child process that never ends also stalls the test.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &status);
    // CreateProcessA hands back both a thread handle and a process handle, and each is closed
    // here.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

struct Times {
    uint64_t creation;
    uint64_t lastAccess;
    uint64_t lastWrite;
};

// Reads the creation, access and write times as tick counts. Failures are recorded as non-fatal
// expectations, so the caller's own checks still run.
Times FileTimesOf(const fs::path& path) {
    Times times = {};
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, file) << path;
    FILETIME creation, lastAccess, lastWrite;
    EXPECT_TRUE(GetFileTime(file, &creation, &lastAccess, &lastWrite));
    CloseHandle(file);
    times.creation = Ticks(creation);
    times.lastAccess = Ticks(lastAccess);
    times.lastWrite = Ticks(lastWrite);
    return times;
}

// Wine 8 keeps no creation time on a Linux file system (it reports the write
// time instead); Windows does.
bool KeepsCreationTimes(const fs::path& folder) {
    // Writes a probe file, sets a fixed creation time on it, and reads the time back. The result
    // is true only when the value survives the round trip.
    const fs::path probe = folder / "creation-probe";
    WriteText(probe, "x");
    HANDLE file =
        CreateFileW(probe.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const FILETIME creation = {0x12345670, 0x01C00000};
    // Only the creation time is set; the null arguments leave the access and write times as they
    // are.
    SetFileTime(file, &creation, nullptr, nullptr);
    CloseHandle(file);
    const bool kept = FileTimesOf(probe).creation == Ticks(creation);
    fs::remove(probe);
    return kept;
}

// Runs the Windows pack.exe as a separate process on the sample manifest. Its payload is then
// compared byte for byte with the one the native build left in its binary folder.
TEST(PackUnderWine, PackExeWritesTheSameBytesAsTheLinuxBuild) {
    const fs::path output = FreshFolder("wine-pack") / kDataFileName;
    const std::string commandLine = "\"" + WindowsPath("Z:" ORL_PACK_EXE) + "\" pack \"" +
                                    WindowsPath(SampleManifest().string()) + "\" -o \"" +
                                    WindowsPath(output.string()) + "\"";
    // A launch failure (0xFFFFFFFF) or a non-zero exit stops the test and prints the command line
    // that was used.
    ASSERT_EQ(0u, RunProgram(commandLine)) << commandLine;
    const std::vector<unsigned char> linuxBuild =
        ReadBytes(HostPath(ORL_NATIVE_BINARY_DIR "/pack-sample/" + std::string(kDataFileName)));
    // ReadBytes yields an empty vector for a missing file. This check makes a missing native
    // payload fail here, not as an unclear mismatch below.
    ASSERT_FALSE(linuxBuild.empty());
    EXPECT_EQ(linuxBuild, ReadBytes(output));
}

// Packs and extracts in-process through RunTool, then reads back the time stamps that extraction
// gave the files.
TEST(PackUnderWine, ExtractSetsAllThreeTimeStamps) {
    const fs::path payload = FreshFolder("wine-extract") / kDataFileName;
    ASSERT_EQ(0, RunTool({"pack", SampleManifest().string(), "-o", payload.string()}).status);
    const fs::path folder = payload.parent_path() / "x";
    const ToolRun extract = RunTool({"extract", payload.string(), folder.string()});
    ASSERT_EQ(0, extract.status) << extract.err;

    // Given in the manifest.
    const Times manual = FileTimesOf(folder / "Docs" / "Manual" / "manual.txt");
    // The creation time is checked only where the file system keeps it; the other two stamps are
    // checked everywhere.
    if (KeepsCreationTimes(folder)) {
        EXPECT_EQ(TicksOfUnixTime(1078131600, 0), manual.creation);  // 2004-03-01T09:00:00Z
    }
    EXPECT_EQ(TicksOfUnixTime(1083838830, 5000000), manual.lastAccess);  // 2004-05-06T10:20:30.5Z
    EXPECT_EQ(TicksOfUnixTime(1080924310, 0), manual.lastWrite);         // 2004-04-02T16:45:10Z

    // Taken from the source: its write time, for all three.
    const Times source = FileTimesOf(SampleSourceFolder() / "files" / "readme.txt");
    const Times readme = FileTimesOf(folder / "readme.txt");
    EXPECT_EQ(source.lastWrite, readme.lastWrite);
    EXPECT_EQ(source.lastWrite, readme.creation);
    EXPECT_EQ(source.lastWrite, readme.lastAccess);
    // Besides the time stamps, the extracted bytes must equal the source file.
    EXPECT_EQ(ReadBytes(SampleSourceFolder() / "files" / "readme.txt"),
              ReadBytes(folder / "readme.txt"));
}

// The Windows build reads data past 2 GiB too: its file positions are 64-bit.
TEST(PackUnderWine, DataFrom2GiBTo4GiBIsVerifiedAndExtracted) {
    const fs::path sample = FreshFolder("wine-high") / kDataFileName;
    ASSERT_EQ(0, RunTool({"pack", SampleManifest().string(), "-o", sample.string()}).status);
    const fs::path path = sample.parent_path() / "high.bin";
    // Entries 3 and 4 are indices into the sample's entry table. Verify and extract must then read
    // their data from offsets above 2 GiB.
    WriteHighOffsetPayload(sample, 3, 4, path);  // hall.preset and room.preset
    const ToolRun verify = RunTool({"verify", path.string()});
    EXPECT_EQ(0, verify.status) << verify.out << verify.err;
    const fs::path folder = path.parent_path() / "x";
    ASSERT_EQ(0, RunTool({"extract", path.string(), folder.string()}).status);
    for (const char* name : {"hall.preset", "room.preset"}) {
        EXPECT_EQ(ReadBytes(SampleSourceFolder() / "files" / "Presets" / name),
                  ReadBytes(folder / "Presets" / name))
            << name;
    }
    // Removes the sparse file, whose logical size reaches 4 GiB, so it does not stay in the build
    // tree.
    fs::remove(path);
}

}  // namespace
