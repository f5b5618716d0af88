// Keeps the toolkit started for a whole control test program, as a program
// that uses the controls does around its message loop, with its settings
// under a key of the program's own that is removed at the end.
#include "toolkit/registry.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ProgramFileName() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof(path));
    const std::string full = path;
    const size_t slash = full.find_last_of("\\/");
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

// The test display has no window manager, and Wine would wait two seconds
// for one each time an activated window hides. Read when the first window is
// made, so it must be set before.
void DoNotWaitForAWindowManager() {
    const std::string key =
        "Software\\Wine\\AppDefaults\\" + ProgramFileName() + "\\X11 Driver";
    HKEY handle;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &handle, nullptr) == ERROR_SUCCESS) {
        RegSetValueExA(handle, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
        RegCloseKey(handle);
    }
}

class ToolkitSession : public ::testing::Environment {
public:
    void SetUp() override {
        DoNotWaitForAWindowManager();
        DeleteKeyTree(HKEY_CURRENT_USER, "Morek_Audio\\QM2CTL\\control_tests");
        ASSERT_EQ(1, ToolkitInit(GetModuleHandleA(nullptr), "control_tests", nullptr));
    }
    void TearDown() override {
        ToolkitEnd();
        DeleteKeyTree(HKEY_CURRENT_USER, "Morek_Audio\\QM2CTL\\control_tests");
    }
};

const ::testing::Environment* const kSession =
    ::testing::AddGlobalTestEnvironment(new ToolkitSession);

}  // namespace
