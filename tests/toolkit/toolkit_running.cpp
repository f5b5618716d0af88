// Keeps the toolkit started for the whole test program, as the setup program
// does around its message loop.
#include "toolkit/registry.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

namespace {

// The test display has no window manager, and Wine would wait two seconds
// for one each time an activated window hides. Read when the first window is
// made, so it must be set before.
void DoNotWaitForAWindowManager() {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER,
                        "Software\\Wine\\AppDefaults\\toolkit_helper_tests.exe\\X11 Driver", 0,
                        nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
        RegCloseKey(key);
    }
}

class ToolkitRunningEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        DoNotWaitForAWindowManager();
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
