// Writes the payload data file a manifest plan describes: the header, the
// InstallEntry table and each entry's data, scrambled and checksummed as the
// installer expects. The same plan and files always give the same bytes.
#pragma once

#include <filesystem>
#include <string>

#include "tools/pack/manifest.h"

// 1, or 0 with a message naming the manifest line (no output file is left then).
// Fills in each entry's size, offset, checksum and missing time stamps.
int WritePayload(PackPlan* plan, const std::filesystem::path& output, std::string* error);

// Scrambles plain data in place and gives the checksum the file stores for it.
int32_t ScrambleAndSum(unsigned char* data, size_t length);
