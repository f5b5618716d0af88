// `list`: the header texts and every record of a data file, as a table for
// people or as JSON for programs.
#pragma once

#include <string>

#include "tools/pack/data_file.h"

std::string ListingText(const DataFile& file);
std::string ListingJson(const DataFile& file);
