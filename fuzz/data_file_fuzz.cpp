// Fuzz target: the data-file reader behind `list` and `verify`, fed any bytes
// as a payload or uninstall data file. The regression test replays the saved
// inputs through this same function.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/pack/data_file.h"
#include "tools/pack/listing.h"
#include "tools/pack/verify.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteSource source = MemorySource(data, size);
    DataFile file;
    std::string error;
    if (!ReadDataFile(&source, &file, &error)) {
        return 0;
    }
    VerifyDataFile(&source, file);
    if (FirstLayoutProblem(file).empty()) {
        ListingText(file);
        ListingJson(file);
    }
    return 0;
}
