// Keeps the toolkit started for the whole test program, as the setup program
// does around its message loop.
#include "toolkit/registry.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

namespace {

class ToolkitRunningEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(1, ToolkitInit(GetModuleHandleA(nullptr), "toolkit_helper_tests", nullptr));
    }
    void TearDown() override {
        ToolkitEnd();
        DeleteKeyTree(HKEY_CURRENT_USER, "Morek_Audio");
    }
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ToolkitRunningEnvironment);

}  // namespace
