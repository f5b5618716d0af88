// Builds payload and uninstall data files for tests, from the same layout
// records the reader uses, so tests need no packing tool.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/payload_format.h"

using HeaderTexts = std::array<std::string, kHeaderTextCount>;

struct TestEntry {
    std::string name;
    std::string subFolder;
    uint32_t flags = 0;
    std::vector<unsigned char> data;  // plain; stored scrambled with its checksum
    int32_t installCode = 1;
    int32_t componentNumber = 0;
    std::string componentName;
    std::string description;
    uint64_t creationTime = 0;
    uint64_t lastAccessTime = 0;
    uint64_t lastWriteTime = 0;
};

TestEntry MakeEntry(const std::string& name, const std::string& subFolder = "", uint32_t flags = 0,
                    std::vector<unsigned char> data = {});

struct TestRecord {
    uint32_t flags;
    std::string path;
};

// Product title, texts and a program group and uninstall name for tests.
HeaderTexts TestHeaderTexts();

std::vector<unsigned char> BuildPayload(const HeaderTexts& texts,
                                        const std::vector<TestEntry>& entries);
std::vector<unsigned char> BuildUninstallData(const HeaderTexts& texts,
                                              const std::vector<TestRecord>& records);

std::vector<unsigned char> TextBytes(const std::string& text);
// Offset of entry i's record in a payload.
constexpr size_t EntryOffset(size_t i) {
    return kRecordTableOffset + i * sizeof(InstallEntry);
}
constexpr size_t RecordOffset(size_t i) {
    return kRecordTableOffset + i * sizeof(UninstallRecord);
}

int WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
std::vector<unsigned char> ReadBytes(const std::string& path);
