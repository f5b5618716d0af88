// Self-registration through the fixture servers' own entry points, and the
// shared-DLL values.
#include "engine/com_server.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <string>

#include "tests/engine/test_support.h"

namespace {

// Class key that the fixture filter server writes when it registers. TearDown deletes it and the
// matching Filter key, so that a failed test leaves no registration behind for the next one.
const char kFilterClass[] = "CLSID\\{6F726C61-0002-4B10-9A00-000000000002}";

class ComServer : public ::testing::Test {
protected:
    // Each test runs with COM initialized on its thread and the fixture call counters at zero, so
    // the counts checked below come from that test alone.
    void SetUp() override {
        CoInitialize(nullptr);
        ResetFixtureCalls();
    }
    // Registry cleanup and a second counter reset come first. CoUninitialize is last, pairing with
    // the CoInitialize in SetUp.
    void TearDown() override {
        DeleteTree(HKEY_CLASSES_ROOT, kFilterClass);
        DeleteTree(HKEY_CLASSES_ROOT, "Filter\\{6F726C61-0002-4B10-9A00-000000000002}");
        ResetFixtureCalls();
        CoUninitialize();
    }
};

TEST_F(ComServer, RegistersAndUnregistersThroughTheServersOwnEntryPoints) {
    const std::string filter = FixturePlugin("orl_audio_filter");
    // A result of 1 is success. The server's own register entry point must be reached exactly
    // once, and it must set the InprocServer32 default value (value name nullptr) to the DLL's
    // path.
    ASSERT_EQ(1, RegisterComServer(filter.c_str()));
    EXPECT_EQ(1u, FixtureCalls("orl_audio_filter", "register"));
    EXPECT_EQ(filter, GetString(HKEY_CLASSES_ROOT, std::string(kFilterClass) + "\\InprocServer32",
                                nullptr));
    EXPECT_EQ(nullptr, GetModuleHandleA(filter.c_str())) << "released after the call";

    // Unregistering goes through the server's own unregister entry point, once, and removes the
    // whole class key.
    ASSERT_EQ(1, UnregisterComServer(filter.c_str()));
    EXPECT_EQ(1u, FixtureCalls("orl_audio_filter", "unregister"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kFilterClass));
}

TEST_F(ComServer, ServersThatCannotRegisterGiveZero) {
    // Each path is paired with what UnregisterComServer returns for it. Only the refusing server
    // exports the entry point and answers 1, although registering it failed.
    const struct {
        std::string path;
        int unregisters;
    } cases[] = {
        {FixturePlugin("orl_refusing_server"), 1},  // answers S_FALSE
        {FixturePlugin("orl_no_exports"), 0},
        {FixturePlugin("orl_not_built_at_all"), 0},
    };
    for (const auto& c : cases) {
        // S_FALSE counts as failure, as do a DLL without the exports and a file that is not there.
        // In none of these cases may the module stay loaded.
        EXPECT_EQ(0, RegisterComServer(c.path.c_str())) << c.path;
        EXPECT_EQ(nullptr, GetModuleHandleA(c.path.c_str())) << c.path << " stays loaded";
        EXPECT_EQ(c.unregisters, UnregisterComServer(c.path.c_str())) << c.path;
    }
    // Only the refusing server is actually called, once, during the single loop pass that names
    // it.
    EXPECT_EQ(1u, FixtureCalls("orl_refusing_server", "register"));
}

// A second argument of 0 writes a count of 1 whatever was stored (5 gives 1, not 6). A second
// argument of 1 deletes the value.
TEST(SharedDllCount, IsSetToOneAndRemovedOutright) {
    SharedDllsKey key;
    const char* path = "C:\\Program Files\\Vstplugins\\orl-shared-test.dll";
    SetNumber(HKEY_LOCAL_MACHINE, SharedDllsKey::Path(), path, 5);
    SetSharedDllCount(path, 0);
    EXPECT_EQ(1u, GetNumber(HKEY_LOCAL_MACHINE, SharedDllsKey::Path(), path)) << "not incremented";
    SetSharedDllCount(path, 1);
    EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, SharedDllsKey::Path(), path));
    SetSharedDllCount(path, 1);  // a missing value is no error
}

// With the key absent, a call that would write a count must not create it.
TEST(SharedDllCount, NeverCreatesTheKey) {
    NoSharedDllsKey machineWithout;
    ASSERT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, SharedDllsKey::Path()));
    SetSharedDllCount("C:\\x.dll", 0);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, SharedDllsKey::Path()));
}

}  // namespace
