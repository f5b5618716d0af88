// The maker's manifest (TOML, described in README.md) read into a plan of the
// payload: header texts and one PackEntry per record, in table order. Every
// problem is reported as "manifest:line: what is wrong".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/payload_format.h"

struct PackEntry {
    InstallEntry record;           // everything but data size, offset and checksum
    std::filesystem::path source;  // empty for a folder record
    bool timeGiven[3];             // creation, last access, last write set by the manifest
    bool isLicense;
    uint32_t line;           // the entry's table, where messages about it point
    uint32_t sourceLine;     // its source key
    uint32_t componentLine;  // its component's number
};

struct PackPlan {
    std::string manifestName;  // as given, for messages
    DataFileHeader header;     // signature and texts; the count is filled in when written
    std::vector<PackEntry> entries;
};

// 1 and the plan, or 0 with a message. Checks the texts, names, flags, component
// numbers and the record count; the files are looked at when the payload is written.
int ReadManifest(const std::filesystem::path& manifest, PackPlan* plan, std::string* error);

// "manifest.toml:12: problem"
std::string ManifestMessage(const PackPlan& plan, uint32_t line, const std::string& problem);
