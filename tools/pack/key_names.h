// Names of the header texts and of the flag-word bits, as the manifest and the
// listings spell them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/payload_format.h"

extern const char* const kHeaderTextKeys[kHeaderTextCount];

struct FlagName {
    const char* name;
    uint32_t bit;
};

extern const FlagName kFlagNames[];
extern const int kFlagNameCount;

// 1 and the bit of a known name, else 0.
int FlagBitOfName(const std::string& name, uint32_t* bit);
// The names of the set bits in bit order; a bit without a name as "0x00000020".
std::vector<std::string> FlagNamesOf(uint32_t flags);
