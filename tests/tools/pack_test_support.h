// Shared by the pack tool tests: running the tool in-process, files and folders.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "archive/payload_format.h"
#include "tools/pack/pack_tool.h"

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

inline ToolRun RunTool(std::initializer_list<std::string> arguments) {
    std::vector<std::string> words = {"pack"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunPackTool(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(stream)),
                                      std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    WriteBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// A path of the build machine; under Wine its file system is drive Z:.
inline std::filesystem::path HostPath(const std::string& unixPath) {
#ifdef _WIN32
    return std::filesystem::path("Z:" + unixPath);
#else
    return std::filesystem::path(unixPath);
#endif
}

// An empty folder of the build tree for one test.
inline std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path folder = HostPath(ORL_BINARY_DIR) / "test-output" / "pack" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The sample pack without its plug-ins (their DLLs are Windows build outputs),
// and the folder of the example files its sources name.
inline std::filesystem::path SampleManifest() {
    return HostPath(ORL_SOURCE_DIR) / "tests" / "tools" / "pack-sample" / "manifest.toml";
}

inline std::filesystem::path SampleSourceFolder() {
    return HostPath(ORL_SOURCE_DIR) / "examples" / "sample-pack";
}

inline size_t LineCount(const std::string& text) {
    size_t lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// A copy of a payload with the data of entries `first` and `second` moved to
// the top of the range the format's unsigned 32-bit offsets reach: just past
// 2 GiB, and ending at 4 GiB. The file is sparse: nothing that large is written.
inline void WriteHighOffsetPayload(const std::filesystem::path& payload, size_t first,
                                   size_t second, const std::filesystem::path& output) {
    std::vector<unsigned char> bytes = ReadBytes(payload);
    InstallEntry* entries = reinterpret_cast<InstallEntry*>(bytes.data() + kRecordTableOffset);
    const std::vector<unsigned char> firstData(
        bytes.begin() + entries[first].dataOffset,
        bytes.begin() + entries[first].dataOffset + entries[first].dataSize);
    const std::vector<unsigned char> secondData(
        bytes.begin() + entries[second].dataOffset,
        bytes.begin() + entries[second].dataOffset + entries[second].dataSize);
    entries[first].dataOffset = 0x80000010u;
    entries[second].dataOffset = static_cast<uint32_t>(0x100000000u - entries[second].dataSize);
    const uint64_t firstOffset = entries[first].dataOffset;
    const uint64_t secondOffset = entries[second].dataOffset;
    std::ofstream stream(output, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    stream.seekp(static_cast<std::streamoff>(firstOffset));
    stream.write(reinterpret_cast<const char*>(firstData.data()),
                 static_cast<std::streamsize>(firstData.size()));
    stream.seekp(static_cast<std::streamoff>(secondOffset));
    stream.write(reinterpret_cast<const char*>(secondData.data()),
                 static_cast<std::streamsize>(secondData.size()));
}
