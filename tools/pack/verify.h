// `verify`: everything the installer would trip over in a data file.
#pragma once

#include <string>
#include <vector>

#include "tools/pack/data_file.h"

// Checks the product title and every entry (texts, names, component numbers,
// flags, bounds and checksum) or record; gives one line per problem found.
std::vector<std::string> VerifyDataFile(ByteSource* source, const DataFile& file);
