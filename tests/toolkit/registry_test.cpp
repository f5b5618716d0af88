// Registry helpers against Wine's real registry.
#include "toolkit/registry.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The two keys differ only in case, which the registry ignores in key names. Each lives under the
// tree the fixture deletes.
const char kUserKey[] = "Software\\OrlandaTests\\Registry";
const char kMachineKey[] = "SOFTWARE\\OrlandaTests\\Registry";

// Writes through the raw API, so the helpers are tested against values they did not write
// themselves. A failing ASSERT here returns only from this helper, not from the test.
void SetValue(HKEY root, const char* key, const char* name, DWORD type, const void* data,
              DWORD size) {
    HKEY opened;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr));
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExA(opened, name, 0, type, static_cast<const BYTE*>(data), size));
    RegCloseKey(opened);
}

void SetString(HKEY root, const char* key, const char* name, const std::string& text) {
    // The size counts the terminating NUL.
    SetValue(root, key, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

bool KeyExists(HKEY root, const char* key) {
    HKEY opened;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(opened);
    return true;
}

// SetUp runs TearDown first, so leftovers of an earlier interrupted run are gone before each test.
// Deleting a tree that is missing just fails, and the result is ignored.
class Registry : public ::testing::Test {
protected:
    void SetUp() override { TearDown(); }
    void TearDown() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\OrlandaTests");
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\OrlandaTests");
    }
};

// Only REG_SZ is read, so REG_EXPAND_SZ and REG_DWORD values are refused. With the full buffer a
// 4049-character string fits and a 4050-character one does not. A value stored without its NUL
// still comes back terminated.
TEST_F(Registry, ReadsOnlyStringValuesThatFit) {
    SetString(HKEY_CURRENT_USER, kUserKey, "Text", "C:\\Plug-Ins");
    // 7 bytes: the six characters and the NUL.
    SetValue(HKEY_CURRENT_USER, kUserKey, "Expand", REG_EXPAND_SZ, "%TEMP%", 7);
    const DWORD number = 5;
    SetValue(HKEY_CURRENT_USER, kUserKey, "Number", REG_DWORD, &number, sizeof(number));
    SetString(HKEY_CURRENT_USER, kUserKey, "Longest", std::string(4049, 'x'));
    SetString(HKEY_CURRENT_USER, kUserKey, "TooLong", std::string(4050, 'y'));
    SetString(HKEY_CURRENT_USER, kUserKey, "Huge", std::string(5000, 'z'));
    SetValue(HKEY_CURRENT_USER, kUserKey, "Unterminated", REG_SZ, "abc", 3);

    static char out[kRegistryStringSize];
    EXPECT_EQ(1, ReadUserString(kUserKey, "Text", out, sizeof(out)));
    EXPECT_STREQ("C:\\Plug-Ins", out);
    EXPECT_EQ(1, ReadUserString(kUserKey, "Longest", out, sizeof(out)));
    EXPECT_EQ(4049u, std::string(out).size());
    EXPECT_EQ(1, ReadUserString(kUserKey, "Unterminated", out, sizeof(out)));
    EXPECT_STREQ("abc", out);

    const struct {
        const char* key;
        const char* name;
        size_t size;
    } refused[] = {
        {kUserKey, "Expand", sizeof(out)},
        {kUserKey, "Number", sizeof(out)},
        {kUserKey, "TooLong", sizeof(out)},
        {kUserKey, "Huge", sizeof(out)},
        {kUserKey, "Missing", sizeof(out)},
        {"Software\\OrlandaTests\\None", "Text", sizeof(out)},
        {kUserKey, "Text", 11},  // "C:\Plug-Ins" is 11 characters: no room for the end
    };
    for (const auto& r : refused) {
        // The buffer is refilled before each case, so a refused read that wrote anything would
        // show.
        std::memset(out, '#', sizeof(out));
        EXPECT_EQ(0, ReadUserString(r.key, r.name, out, r.size)) << r.name;
        EXPECT_EQ('#', out[0]) << r.name << ": a failed read leaves out untouched";
    }
}

TEST_F(Registry, WritesAndReadsMachineStrings) {
    // Written under HKEY_LOCAL_MACHINE, so the user-root read at the end finds nothing.
    EXPECT_EQ(1, WriteMachineString(kMachineKey, "Path", "C:\\Program Files\\Orlanda"));
    char out[kRegistryStringSize];
    EXPECT_EQ(1, ReadMachineString(kMachineKey, "Path", out, sizeof(out)));
    EXPECT_STREQ("C:\\Program Files\\Orlanda", out);
    // Stored terminated, as other readers expect.
    HKEY opened;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMachineKey, 0, KEY_READ, &opened));
    DWORD type = 0, size = 0;
    RegQueryValueExA(opened, "Path", nullptr, &type, nullptr, &size);
    RegCloseKey(opened);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    // sizeof of the literal counts its NUL, so the stored size includes the terminator.
    EXPECT_EQ(sizeof("C:\\Program Files\\Orlanda"), size);
    EXPECT_EQ(0, ReadUserString(kUserKey, "Path", out, sizeof(out)));  // other root
}

TEST_F(Registry, BinaryValuesKeepTheirTypeAndSize) {
    const unsigned char data[6] = {1, 2, 3, 4, 5, 6};
    // The keys Deep and Er do not exist yet, so the write must create the whole path; the read
    // then finds the value under the same path.
    EXPECT_EQ(1, WriteBinaryValue("Software\\OrlandaTests\\Deep\\Er", "Blob", data, 6));
    unsigned char buffer[8] = {};
    // A buffer larger than the value is accepted, and only the 6 value bytes are compared.
    EXPECT_EQ(1, ReadBinaryValue("Software\\OrlandaTests\\Deep\\Er", "Blob", buffer, 8));
    EXPECT_EQ(0, std::memcmp(data, buffer, 6));

    unsigned char small[4] = {9, 9, 9, 9};
    EXPECT_EQ(0, ReadBinaryValue("Software\\OrlandaTests\\Deep\\Er", "Blob", small, 4));
    EXPECT_EQ(9, small[0]) << "a value larger than the buffer is refused untouched";

    const DWORD number = 500;
    SetValue(HKEY_CURRENT_USER, kUserKey, "Number", REG_DWORD, &number, sizeof(number));
    DWORD read = 7;
    // A REG_DWORD is refused even though its 4 bytes fit, so the helper checks the type; read
    // keeps its 7.
    EXPECT_EQ(0, ReadBinaryValue(kUserKey, "Number", &read, sizeof(read)));
    EXPECT_EQ(7u, read);
    EXPECT_EQ(0, ReadBinaryValue(kUserKey, "Missing", &read, sizeof(read)));
}

TEST_F(Registry, ExactBinaryReadsTakeOnlyTheirOwnSize) {
    const unsigned char data[6] = {1, 2, 3, 4, 5, 6};
    SetValue(HKEY_CURRENT_USER, kUserKey, "Blob", REG_BINARY, data, sizeof(data));
    unsigned char exact[6] = {};
    EXPECT_EQ(1, ReadBinaryValueExact(kUserKey, "Blob", exact, sizeof(exact)));
    EXPECT_EQ(0, std::memcmp(data, exact, sizeof(data)));
    unsigned char larger[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // Unlike ReadBinaryValue, the exact form also refuses a buffer larger than the value.
    EXPECT_EQ(0, ReadBinaryValueExact(kUserKey, "Blob", larger, sizeof(larger)));
    EXPECT_EQ(9, larger[0]) << "a shorter value is refused untouched";
    EXPECT_EQ(0, ReadBinaryValueExact(kUserKey, "Missing", exact, sizeof(exact)));
}

// Sub-keys in index order; a name too long for the buffer it is read into is
// stepped over, and the visitor can stop the walk.
TEST_F(Registry, WalksSubKeysThatFitUntilTheVisitorStops) {
    const std::string parent = "Software\\OrlandaTests\\Walk";
    for (const std::string& name : {std::string("A"), std::string("Long"), std::string("Z")}) {
        SetString(HKEY_CURRENT_USER, (parent + "\\" + name).c_str(), "v", "1");
    }
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, parent.c_str(), 0, KEY_READ, &key));
    std::vector<std::string> visited;
    // A 4-byte buffer holds three characters plus the NUL. So Long, which needs 5 bytes, is
    // skipped while the walk goes on to Z.
    ForEachSubKey(key, 4, [&](const char* name) {
        visited.push_back(name);
        return true;
    });
    EXPECT_EQ((std::vector<std::string>{"A", "Z"}), visited);
    visited.clear();
    ForEachSubKey(key, kSubKeyNameBufferSize, [&](const char* name) {
        visited.push_back(name);
        // Returning false after the second name ends the walk before Z.
        return visited.size() < 2;
    });
    EXPECT_EQ((std::vector<std::string>{"A", "Long"}), visited);
    RegCloseKey(key);
}

TEST_F(Registry, DeletesAWholeTree) {
    SetString(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Tree\\A\\A1\\A11", "v", "1");
    SetString(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Tree\\A\\A2", "v", "2");
    SetString(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Tree\\B", "v", "3");
    SetString(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Tree", "v", "4");
    // The values on the tree's root and at every depth go with it, but the parent stays; a second
    // call on the missing tree gives 0.
    EXPECT_EQ(1, DeleteKeyTree(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Tree"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Tree"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\OrlandaTests"));
    EXPECT_EQ(0, DeleteKeyTree(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Tree"));
}

// A sub-key whose security denies deletion: the walk must end, give 0 and
// still delete what it can.
TEST_F(Registry, EndsWithZeroAtASubKeyItCannotDelete) {
    const char* tree = "Software\\OrlandaTests\\Locked";
    SetString(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Locked\\A", "v", "1");
    SetString(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Locked\\Keep", "v", "2");
    SetString(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Locked\\Z", "v", "3");

    PSECURITY_DESCRIPTOR denyDelete = nullptr;
    // The DACL denies Everyone the standard delete right and grants full key access. The deny
    // entry comes first, so deletion is refused while other access stays open.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(
        "D:(D;;SD;;;WD)(A;;KA;;;WD)", SDDL_REVISION_1, &denyDelete, nullptr));
    HKEY keep;
    // WRITE_DAC is the only access needed to change the key's DACL.
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Locked\\Keep", 0, WRITE_DAC,
                            &keep));
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeySecurity(keep, DACL_SECURITY_INFORMATION, denyDelete));
    RegCloseKey(keep);
    LocalFree(denyDelete);

    // A and Z, on either side of Keep, are both gone, so the walk goes past the key it cannot
    // delete rather than stopping there.
    EXPECT_EQ(0, DeleteKeyTree(HKEY_CURRENT_USER, tree));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Locked\\Keep"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Locked\\A"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Locked\\Z"));

    // Allow deletion again so that the fixture can clean up.
    PSECURITY_DESCRIPTOR allowAll = nullptr;
    // A DACL with only the allow entry lets DeleteKeyTree remove Keep and the whole tree, and the
    // call now returns 1.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(
        "D:(A;;KA;;;WD)", SDDL_REVISION_1, &allowAll, nullptr));
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\OrlandaTests\\Locked\\Keep", 0, WRITE_DAC,
                            &keep));
    RegSetKeySecurity(keep, DACL_SECURITY_INFORMATION, allowAll);
    RegCloseKey(keep);
    LocalFree(allowAll);
    EXPECT_EQ(1, DeleteKeyTree(HKEY_CURRENT_USER, tree));
}

}  // namespace
