// `extract`: the entries of a payload written to a folder as the installer
// would write them (descrambled, checked, with their time stamps).
#pragma once

#include <filesystem>
#include <string>

#include "tools/pack/data_file.h"

// 1 and the number of files written, or 0 with a message. Nothing is written
// when any entry's name or sub-folder would leave the folder.
int ExtractPayload(ByteSource* source, const DataFile& file, const std::filesystem::path& folder,
                   size_t* written, std::string* error);
