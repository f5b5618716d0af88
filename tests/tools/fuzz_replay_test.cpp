// Every saved fuzz input (the starting corpus and the inputs that once crashed)
// through the fuzz target's entry function, under the sanitizers.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/tools/pack_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(DataFileFuzzReplay, SavedInputsRunCleanly) {
    const std::filesystem::path fuzz = HostPath(ORL_SOURCE_DIR) / "fuzz";
    int inputs = 0;
    for (const char* folder : {"corpus/data_file", "regressions"}) {
        for (const auto& item : std::filesystem::directory_iterator(fuzz / folder)) {
            if (!item.is_regular_file() || item.path().filename() == "README.md") {
                continue;
            }
            const std::vector<unsigned char> bytes = ReadBytes(item.path());
            SCOPED_TRACE(item.path().string());
            EXPECT_EQ(0, LLVMFuzzerTestOneInput(bytes.data(), bytes.size()));
            ++inputs;
        }
    }
    EXPECT_GE(inputs, 2);
}

}  // namespace
