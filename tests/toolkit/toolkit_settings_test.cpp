// The toolkit's settings in Wine's registry: defaults, the start-up record,
// the checks applied when reading, and the values written back at the end.
#include "toolkit/toolkit.h"
#include "toolkit/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kAppName[] = "toolkit_settings_test";
// The settings key for kAppName: the start-up name is the last part of this path, so values put
// here by Store are what ToolkitInit reads with kAppName and what ToolkitEnd writes back to.
const char kKey[] = "Morek_Audio\\QM2CTL\\toolkit_settings_test";

HINSTANCE Instance() {
    return GetModuleHandleA(nullptr);
}

// Creates the key if it is missing and writes one value with the given type and raw bytes; an
// ASSERT failure returns from this helper only, so the calling test goes on and fails later on the
// missing value.
void Store(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE,
                                             nullptr, &key, nullptr));
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size));
    RegCloseKey(key);
}

// Four bytes of REG_BINARY in memory order, the form in which the reader takes a setting.
void StoreWord(const char* name, int32_t value) {
    Store(name, REG_BINARY, &value, 4);
}

// The settings a start-up reads, taken before its end writes them back.
ToolkitSettings StartAndRead(const ToolkitParams* params) {
    // EXPECT rather than ASSERT, since the helper returns a value; the record is copied while the
    // toolkit is started, and only the copy is used after ToolkitEnd.
    EXPECT_EQ(1, ToolkitInit(Instance(), kAppName, params));
    const ToolkitSettings settings = *ToolkitSettingsRecord();
    ToolkitEnd();
    return settings;
}

class ToolkitSettingsTest : public ::testing::Test {
protected:
    // The whole tree is cleared on both sides of each test because ToolkitEnd writes all twelve
    // values back, and a later start-up would otherwise read them.
    void SetUp() override { DeleteKeyTree(HKEY_CURRENT_USER, "Morek_Audio"); }
    void TearDown() override { DeleteKeyTree(HKEY_CURRENT_USER, "Morek_Audio"); }
};

// The 44 bytes expected in valueEditorContext when nothing is stored, as eleven 32-bit words;
// memcmp compares bytes, so any float fields are given here by bit pattern.
const uint32_t kDefaultContext[11] = {0xFFFF0002u, 0xFFFFFFFFu, 0x0000FFFFu, 1u, 0x42F00000u, 10u,
                                      44100u,      96u,         4u,          4u, 0x41C80000u};

TEST_F(ToolkitSettingsTest, DefaultsWithoutRecordOrRegistry) {
    const ToolkitSettings settings = StartAndRead(nullptr);
    const ToolkitParams& p = settings.params;
    EXPECT_EQ(1, p.rotaryMode);
    EXPECT_EQ(0, p.inputMode);
    EXPECT_EQ(0, p.rotaryMove);
    EXPECT_EQ(0, p.rotaryLatency);
    EXPECT_EQ(2, p.reserved);
    EXPECT_EQ(0x80000003u, p.infoFlags);
    EXPECT_EQ(0, p.keyboardType);
    EXPECT_EQ(0, p.aInputMode);
    EXPECT_EQ(1, p.mouseCapture);
    EXPECT_EQ(0, p.setToPosition);
    EXPECT_EQ(0, p.vedoverorMode);
    EXPECT_EQ(0, p.editOptions);
    EXPECT_EQ(0, std::memcmp(kDefaultContext, &settings.valueEditorContext, 44));
}

// A latency of 900 is above the 500 that a stored Rot_Latency may have, so an unchanged 900 shows
// the record skips the read checks, while the stored Rot_Mode of 0 replaces the record's
// rotaryMode.
TEST_F(ToolkitSettingsTest, RecordIsCopiedAsItIsAndTheRegistryOverridesIt) {
    ToolkitParams record = {2, 3, 4, 900, 7, 0x12, 5, 6, 0, 1, 8, 9};
    StoreWord("Rot_Mode", 0);
    const ToolkitSettings settings = StartAndRead(&record);
    ToolkitParams expected = record;
    expected.rotaryMode = 0;
    EXPECT_EQ(0, std::memcmp(&expected, &settings.params, sizeof(expected)))
        << "latency 900 kept unchecked, Rot_Mode from the registry";
}

TEST_F(ToolkitSettingsTest, StoredValuesAreCheckedWhenRead) {
    struct Case {
        const char* name;
        DWORD type;
        std::vector<uint8_t> bytes;
        int32_t ToolkitParams::*field;
        int32_t expected;
    };
    auto word = [](int32_t v) {
        std::vector<uint8_t> b(4);
        std::memcpy(b.data(), &v, 4);
        return b;
    };
    // The rules these cases pin down: Rot_Latency is kept from 0 to 500 and becomes 0 outside that
    // range; Rot_Move, S_settopos and A_imode with 7, -5 and 2 come back as 1; the other settings
    // keep the stored number, even -3.
    const Case cases[] = {
        {"Rot_Latency", REG_BINARY, word(500), &ToolkitParams::rotaryLatency, 500},
        {"Rot_Latency", REG_BINARY, word(501), &ToolkitParams::rotaryLatency, 0},
        {"Rot_Latency", REG_BINARY, word(-1), &ToolkitParams::rotaryLatency, 0},
        {"Rot_Move", REG_BINARY, word(7), &ToolkitParams::rotaryMove, 1},
        {"Rot_Mode", REG_BINARY, word(7), &ToolkitParams::rotaryMode, 7},
        {"S_capture", REG_BINARY, word(0), &ToolkitParams::mouseCapture, 0},
        {"S_settopos", REG_BINARY, word(-5), &ToolkitParams::setToPosition, 1},
        {"A_imode", REG_BINARY, word(2), &ToolkitParams::aInputMode, 1},
        {"KeyboardType", REG_BINARY, word(-3), &ToolkitParams::keyboardType, -3},
        {"VedoverorMode", REG_BINARY, word(4), &ToolkitParams::vedoverorMode, 4},
        {"EditOptions", REG_BINARY, word(1), &ToolkitParams::editOptions, 1},
        {"INp_Mode", REG_BINARY, word(2), &ToolkitParams::inputMode, 2},
        // Only REG_BINARY of the setting's own size counts; otherwise the default stays.
        {"S_capture", REG_DWORD, word(0), &ToolkitParams::mouseCapture, 1},
        {"Rot_Mode", REG_BINARY, {0, 0}, &ToolkitParams::rotaryMode, 1},
        {"Rot_Mode", REG_BINARY, {0, 0, 0, 0, 0, 0, 0, 0}, &ToolkitParams::rotaryMode, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(c.type) + " size " +
                     std::to_string(c.bytes.size()));
        // The previous StartAndRead's ToolkitEnd has written every value back, and those values
        // would mask the one under test.
        DeleteKeyTree(HKEY_CURRENT_USER, "Morek_Audio");
        Store(c.name, c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
        EXPECT_EQ(c.expected, StartAndRead(nullptr).params.*c.field);
    }
    DeleteKeyTree(HKEY_CURRENT_USER, "Morek_Audio");
    // The four bytes are read as a little-endian word, so 01 00 00 40 gives 0x40000001; only four
    // bytes are passed, so the literal's closing null is not stored.
    Store("infovalue", REG_BINARY, "\x01\x00\x00\x40", 4);
    EXPECT_EQ(0x40000001u, StartAndRead(nullptr).params.infoFlags);
}

TEST_F(ToolkitSettingsTest, ValueEditorContextIsTakenWhole) {
    // The bytes run 1, 4, 7 and so on up to 130, all different, so a shifted or partial copy shows
    // in the comparison.
    uint8_t context[44];
    for (int i = 0; i < 44; ++i) {
        context[i] = static_cast<uint8_t>(i * 3 + 1);
    }
    Store("Dial_tCtx", REG_BINARY, context, 44);
    const ToolkitSettings whole = StartAndRead(nullptr);
    EXPECT_EQ(0, std::memcmp(context, &whole.valueEditorContext, 44));

    Store("Dial_tCtx", REG_BINARY, context, 40);  // a shorter one is not taken at all
    // The other values written back by the first run are still in the key; only Dial_tCtx has
    // changed, and the context falls back to the default.
    const ToolkitSettings shorter = StartAndRead(nullptr);
    EXPECT_EQ(0, std::memcmp(kDefaultContext, &shorter.valueEditorContext, 44));
}

TEST_F(ToolkitSettingsTest, EndWritesAllTwelveValues) {
    // Two fields are changed in the live record between start and end, so both the write-back and
    // the next start-up's read are checked against non-default values.
    ASSERT_EQ(1, ToolkitInit(Instance(), kAppName, nullptr));
    ToolkitSettingsRecord()->params.rotaryLatency = 300;
    ToolkitSettingsRecord()->valueEditorContext.frameRate = 29.97f;
    ToolkitEnd();

    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key));
    std::vector<std::string> names;
    // The loop stops when RegEnumValueA fails past the last value; nameLength and size are reset
    // each round because the call overwrites them.
    for (DWORD index = 0;; ++index) {
        char name[64];
        DWORD nameLength = sizeof(name);
        DWORD type = 0;
        BYTE data[64];
        DWORD size = sizeof(data);
        if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, data, &size) !=
            ERROR_SUCCESS) {
            break;
        }
        names.push_back(name);
        EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type) << name;
        EXPECT_EQ(std::strcmp(name, "Dial_tCtx") == 0 ? 44u : 4u, size) << name;
    }
    RegCloseKey(key);
    // Wine enumerates values sorted by name, so only the set can be seen here.
    std::sort(names.begin(), names.end());
    const std::vector<std::string> all = {
        "A_imode",  "Dial_tCtx", "EditOptions", "INp_Mode",   "KeyboardType",  "Rot_Latency",
        "Rot_Mode", "Rot_Move",  "S_capture",   "S_settopos", "VedoverorMode", "infovalue"};
    EXPECT_EQ(all, names);

    // 300 lies within the 0 to 500 that Rot_Latency is checked against, so it survives the read.
    const ToolkitSettings again = StartAndRead(nullptr);
    EXPECT_EQ(300, again.params.rotaryLatency);
    EXPECT_EQ(29.97f, again.valueEditorContext.frameRate);
}

TEST_F(ToolkitSettingsTest, NameTooLongForAKeyKeepsTheDefaults) {
    // 400 characters is more than a registry key name may hold; start-up still returns 1 and keeps
    // the default rotaryMode of 1.
    const std::string longName(400, 'n');
    StoreWord("Rot_Mode", 0);
    ASSERT_EQ(1, ToolkitInit(Instance(), longName.c_str(), nullptr));
    EXPECT_EQ(1, ToolkitSettingsRecord()->params.rotaryMode);
    ToolkitEnd();
}

}  // namespace
