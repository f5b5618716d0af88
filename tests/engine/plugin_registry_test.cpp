// The scan of DirectShow filters, VS3 effects and parked plug-ins, and the
// removals by server path, against registrations written into the real
// registry for the test.
#include "engine/plugin_registry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/engine/test_support.h"

namespace {

const char kAudio[] = "{73647561-0000-0010-8000-00AA00389B71}";
const char kAcmWrapper[] = "{6A08CF80-0E18-11CF-A24D-0020AFD79767}";
// Clean deletes this whole key, so every VS3 value a test writes, and the effects key itself, goes
// with it.
const char kVs3Root[] = "SOFTWARE\\Merging Technologies";
const char kVs3Effects[] = "SOFTWARE\\Merging Technologies\\VS3\\VS3Effects";
const char kParked[] = "Orlanda_Software\\DisabledPlug";

// Test classes share this prefix, so that other registrations are ignored.
const char kTestPrefix[] = "{6F726C61-00A";
// Builds the class id for test number n. For n = 12 it gives
// "{6F726C61-00A2-4B10-9A00-000000000012}": n % 10 goes into the second group and %02d into the
// last two digits. Numbers 1 to 20 therefore all differ, and each one starts with kTestPrefix, so
// Listed keeps them.
std::string TestClsid(int n) {
    char text[64];
    std::snprintf(text, sizeof(text), "{6F726C61-00A%d-4B10-9A00-0000000000%02d}", n % 10, n);
    return text;
}
std::string ClassKey(const std::string& clsid) {
    return "CLSID\\" + clsid;
}

// One pin written under the filter's Pins key. direction is stored as the pin's "Direction" value.
// audio adds a Types subkey named by kAudio.
struct Pin {
    DWORD direction;
    bool audio;
};

// A null description leaves the class key's default value unset. The tests use this for classes
// that must be listed without a name.
void AddClass(const std::string& clsid, const char* description, const std::string& server) {
    if (description != nullptr) {
        SetString(HKEY_CLASSES_ROOT, ClassKey(clsid), nullptr, description);
    }
    SetString(HKEY_CLASSES_ROOT, ClassKey(clsid) + "\\InprocServer32", nullptr, server);
}

// Writes the class key, an optional Merit value, one PinN key per pin (numbered from 0), and a
// Filter\<clsid> key. The test builds the whole set for each filter. A null merit writes no Merit
// value at all; this is not the same as a merit of zero.
void AddFilter(const std::string& clsid, const std::string& server, const DWORD* merit,
               std::vector<Pin> pins) {
    AddClass(clsid, "Test Filter", server);
    if (merit != nullptr) {
        SetNumber(HKEY_CLASSES_ROOT, ClassKey(clsid), "Merit", *merit);
    }
    for (size_t i = 0; i < pins.size(); ++i) {
        const std::string pin = ClassKey(clsid) + "\\Pins\\Pin" + std::to_string(i);
        SetNumber(HKEY_CLASSES_ROOT, pin, "Direction", pins[i].direction);
        if (pins[i].audio) {
            SetString(HKEY_CLASSES_ROOT, pin + "\\Types\\" + kAudio, nullptr, "");
        }
    }
    SetString(HKEY_CLASSES_ROOT, "Filter\\" + clsid, nullptr, "Test Filter");
}

// The value's name is the class id and its data is the effect's name. With empty data, the scan
// takes the name from the class description instead (see ListsVs3EffectsWithTheirNames).
void AddEffect(const std::string& clsid, const std::string& data) {
    SetString(HKEY_LOCAL_MACHINE, kVs3Effects, clsid.c_str(), data);
}

// Writes a parked entry under kParked\<clsid> with a "name" and a "type" value. It also writes a
// saved copy of the class's InprocServer32 key beneath the entry. A null name skips the name
// value, and a null server skips the saved registration. The tests use both nulls to check records
// that are not listed.
void AddParked(const std::string& clsid, const char* name, DWORD type, const char* server) {
    const std::string key = std::string(kParked) + "\\" + clsid;
    if (name != nullptr) {
        SetString(HKEY_CLASSES_ROOT, key, "name", name);
    }
    SetNumber(HKEY_CLASSES_ROOT, key, "type", type);
    if (server != nullptr) {
        SetString(HKEY_CLASSES_ROOT, key + "\\CLSID\\" + clsid + "\\InprocServer32", nullptr,
                  server);
    }
}

const std::vector<Pin> kAudioInOut = {{0, true}, {1, true}};

// Flattens a record into one string so whole lists can be compared. A record of kind 2 that is
// parked, with name "E", server C:\e.dll and the file present, becomes "<clsid> kind 2 parked "E"
// C:\e.dll (present)". An unnamed record shows "" as its name.
std::string Describe(const PluginRecord& r) {
    return r.clsidText + std::string(" kind ") + std::to_string(r.kind) +
           (r.disabled ? " parked" : "") + " \"" + r.displayName + "\" " + r.serverPath +
           (r.serverPresent ? " (present)" : "");
}

// The listed test records, in list order.
std::vector<std::string> Listed() {
    // The registry list is indexed from 1 to ArrayCount inclusive. Only test classes and the ACM
    // wrapper are kept, so the machine's own registrations never change the expected lists.
    std::vector<std::string> out;
    DynamicArray* list = PluginRegistryList();
    for (uint32_t i = 1; i <= ArrayCount(list); ++i) {
        const auto* record = static_cast<const PluginRecord*>(ArrayGet(list, i));
        if (std::string(record->clsidText).rfind(kTestPrefix, 0) == 0 ||
            std::string(record->clsidText) == kAcmWrapper) {
            out.push_back(Describe(*record));
        }
    }
    return out;
}

class PluginRegistry : public ::testing::Test {
protected:
    // Before anything is written, records whether the ACM wrapper already had Pins and Filter
    // keys. Clean then deletes only what the tests added. Clean also runs before the list is
    // created, to remove leftovers from an earlier run that was stopped.
    void SetUp() override {
        acmHadPins_ = KeyExists(HKEY_CLASSES_ROOT, ClassKey(kAcmWrapper) + "\\Pins");
        acmWasFilter_ = KeyExists(HKEY_CLASSES_ROOT, std::string("Filter\\") + kAcmWrapper);
        Clean();
        ASSERT_EQ(1, CreatePluginRegistryList(GetModuleHandleA(nullptr)));
    }
    void TearDown() override {
        DestroyPluginRegistryList();
        Clean();
    }
    // n runs from 1 to 20 to cover every TestClsid number the tests use. Each one's class key and
    // Filter key is deleted whole.
    void Clean() {
        for (int n = 1; n <= 20; ++n) {
            DeleteTree(HKEY_CLASSES_ROOT, ClassKey(TestClsid(n)));
            DeleteTree(HKEY_CLASSES_ROOT, "Filter\\" + TestClsid(n));
        }
        DeleteTree(HKEY_LOCAL_MACHINE, kVs3Root);
        DeleteTree(HKEY_CLASSES_ROOT, "Orlanda_Software");
        if (!acmHadPins_) {
            DeleteTree(HKEY_CLASSES_ROOT, ClassKey(kAcmWrapper) + "\\Pins");
        }
        if (!acmWasFilter_) {
            DeleteTree(HKEY_CLASSES_ROOT, std::string("Filter\\") + kAcmWrapper);
        }
    }
    bool acmHadPins_ = false;
    bool acmWasFilter_ = false;
    ScratchFolder scratch_;
};

TEST_F(PluginRegistry, ListsAudioFiltersByMeritAndPins) {
    const std::string present = scratch_ / "present.dll";
    WriteTextFile(present, "x");
    // Filter 1 has merit 0x200000 and is listed. Filter 2 has merit 0x200001 and is not, so a
    // merit above 0x200000 drops a filter. Filter 3 has no Merit value and is still listed.
    const DWORD top = 0x200000;
    const DWORD above = 0x200001;
    AddFilter(TestClsid(1), present, &top, kAudioInOut);
    AddFilter(TestClsid(2), "C:\\f2.dll", &above, kAudioInOut);
    AddFilter(TestClsid(3), "C:\\f3.dll", nullptr, kAudioInOut);
    // Filter 4 has only a direction-1 audio pin, and filter 5 has pins with no audio type. Neither
    // is in the expected list.
    AddFilter(TestClsid(4), "C:\\f4.dll", nullptr, {{1, true}});
    AddFilter(TestClsid(5), "C:\\f5.dll", nullptr, {{0, false}, {1, false}});
    // The server path here is 1103 characters long. The record is still listed, with an empty
    // path.
    AddFilter(TestClsid(6), "C:\\" + std::string(1100, 'x'), nullptr, kAudioInOut);
    // A Filter key with no class key behind it is not listed.
    SetString(HKEY_CLASSES_ROOT, "Filter\\" + TestClsid(7), nullptr, "no class key");
    // The ACM wrapper gets audio pins in both directions and a Filter key, like a listed filter.
    // Listed keeps it, so its absence from the expected list checks that the scan leaves it out by
    // its class id.
    SetNumber(HKEY_CLASSES_ROOT, ClassKey(kAcmWrapper) + "\\Pins\\In", "Direction", 0);
    SetString(HKEY_CLASSES_ROOT, ClassKey(kAcmWrapper) + "\\Pins\\In\\Types\\" + kAudio, nullptr,
              "");
    SetNumber(HKEY_CLASSES_ROOT, ClassKey(kAcmWrapper) + "\\Pins\\Out", "Direction", 1);
    SetString(HKEY_CLASSES_ROOT, ClassKey(kAcmWrapper) + "\\Pins\\Out\\Types\\" + kAudio, nullptr,
              "");
    SetString(HKEY_CLASSES_ROOT, std::string("Filter\\") + kAcmWrapper, nullptr, "ACM Wrapper");

    ScanPluginRegistry();
    const std::vector<std::string> expected = {
        TestClsid(1) + " kind 1 \"Test Filter\" " + present + " (present)",
        TestClsid(3) + " kind 1 \"Test Filter\" C:\\f3.dll",
        // A server path too long for its buffer is refused, not cut.
        TestClsid(6) + " kind 1 \"Test Filter\" ",
    };
    EXPECT_EQ(expected, Listed());
    // A second scan gives the same list without duplicating any record.
    ScanPluginRegistry();
    EXPECT_EQ(expected, Listed()) << "a second scan gives the same list";
}

TEST_F(PluginRegistry, ListsVs3EffectsWithTheirNames) {
    // The effect's data is empty, so the name comes from the description: "CVS3Brisa Factory
    // Class" gives "Brisa".
    AddEffect(TestClsid(1), "");
    AddClass(TestClsid(1), "CVS3Brisa Factory Class", "C:\\e1.dll");
    // Non-empty data is used as the name, whatever the description says.
    AddEffect(TestClsid(2), "My Effect");
    AddClass(TestClsid(2), "CVS3Other Factory Class", "C:\\e2.dll");
    AddEffect(TestClsid(3), "");
    AddClass(TestClsid(3), "CVS3Brisa Class", "C:\\e3.dll");  // no "Factory"
    AddEffect(TestClsid(4), "");                              // no class key
    AddEffect(TestClsid(5), "");
    AddClass(TestClsid(5), nullptr, "C:\\e5.dll");  // no description: listed unnamed

    ScanPluginRegistry();
    EXPECT_EQ((std::vector<std::string>{
                  TestClsid(1) + " kind 2 \"Brisa\" C:\\e1.dll",
                  TestClsid(2) + " kind 2 \"My Effect\" C:\\e2.dll",
                  TestClsid(5) + " kind 2 \"\" C:\\e5.dll",
              }),
              Listed());
}

// Class 1 is both parked and enabled and is listed once, as the enabled filter. Parked entries
// without a name (3) or without a saved server (4) are left out. The one parked entry listed comes
// after both enabled records.
TEST_F(PluginRegistry, ListsParkedPlugInsAfterTheEnabledOnes) {
    AddParked(TestClsid(1), "Parked Filter", 1, "C:\\p1.dll");
    AddFilter(TestClsid(1), "C:\\p1.dll", nullptr, kAudioInOut);  // also enabled
    AddParked(TestClsid(2), "Parked Effect", 2, "C:\\p2.dll");
    AddParked(TestClsid(3), nullptr, 1, "C:\\p3.dll");  // no name
    AddParked(TestClsid(4), "No Server", 1, nullptr);   // no saved registration
    AddEffect(TestClsid(5), "Effect");
    AddClass(TestClsid(5), "CVS3E Factory Class", "C:\\e5.dll");

    ScanPluginRegistry();
    EXPECT_EQ((std::vector<std::string>{
                  TestClsid(1) + " kind 1 \"Test Filter\" C:\\p1.dll",
                  TestClsid(5) + " kind 2 \"Effect\" C:\\e5.dll",
                  TestClsid(2) + " kind 2 parked \"Parked Effect\" C:\\p2.dll",
              }),
              Listed());
}

// Class 1's server path is in lower case, and class 2's names the same file in mixed case. The
// scan therefore holds two records for one file, with the filter first.
TEST_F(PluginRegistry, RemovePluginByPathRemovesTheFirstMatchingRegistration) {
    AddFilter(TestClsid(1), "c:\\program files\\orlanda\\both.dll", nullptr, kAudioInOut);
    AddEffect(TestClsid(2), "Both");
    AddClass(TestClsid(2), "CVS3Both Factory Class", "C:\\Program Files\\Orlanda\\both.dll");
    AddEffect(TestClsid(3), "Alone");
    AddClass(TestClsid(3), "CVS3Alone Factory Class", "C:\\Program Files\\Orlanda\\alone.dll");
    AddParked(TestClsid(4), "Parked", 1, "C:\\Caf\xE9\\parked.dll");
    ScanPluginRegistry();
    ASSERT_EQ(4u, Listed().size());

    // Filter first: the VS3 registration of the same file stays, even on a
    // second call, which finds the same (kept) record again.
    EXPECT_EQ(1, RemovePluginByPath("C:\\PROGRAM FILES\\ORLANDA\\BOTH.DLL"));
    // Removing a filter deletes both its class key and its Filter key.
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ClassKey(TestClsid(1))));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "Filter\\" + TestClsid(1)));
    EXPECT_EQ(1, RemovePluginByPath("C:\\Program Files\\Orlanda\\both.dll"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, ClassKey(TestClsid(2))));
    EXPECT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, kVs3Effects, TestClsid(2).c_str()));

    // Removing a VS3 effect deletes its class key and its VS3Effects value. Class 2's value, under
    // the same key, stays.
    EXPECT_EQ(1, RemovePluginByPath("c:\\program files\\orlanda\\ALONE.dll"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ClassKey(TestClsid(3))));
    EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, kVs3Effects, TestClsid(3).c_str()));
    EXPECT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, kVs3Effects, TestClsid(2).c_str()));

    EXPECT_EQ(0, RemovePluginByPath("C:\\CAF\xC9\\PARKED.DLL")) << "accented letters keep case";
    EXPECT_EQ(1, RemovePluginByPath("C:\\CAF\xE9\\PARKED.DLL"));
    // Only the parked entry's own subkey goes; the parent kParked key stays.
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, std::string(kParked) + "\\" + TestClsid(4)));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, kParked));

    EXPECT_EQ(0, RemovePluginByPath("C:\\Program Files\\Orlanda\\other.dll"));
    // An empty path matches no record.
    EXPECT_EQ(0, RemovePluginByPath(""));
}

// The class key is deleted with all its subkeys, Extra\Deeper included. A class served by another
// file stays, and a second call finds nothing.
TEST_F(PluginRegistry, RemoveClsidByServerPathDropsTheClassServedByTheFile) {
    AddClass(TestClsid(1), "Dropped", "C:\\Program Files\\Orlanda\\drop.dll");
    SetString(HKEY_CLASSES_ROOT, ClassKey(TestClsid(1)) + "\\Extra\\Deeper", nullptr, "x");
    AddClass(TestClsid(2), "Kept", "C:\\Program Files\\Orlanda\\keep.dll");

    // Elapsed time is only printed, next to the size of the CLSID key that was searched; nothing
    // asserts on it.
    const DWORD start = GetTickCount();
    EXPECT_EQ(1, RemoveClsidByServerPath("c:\\PROGRAM FILES\\orlanda\\DROP.DLL"));
    const DWORD elapsed = GetTickCount() - start;
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ClassKey(TestClsid(1))));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, ClassKey(TestClsid(2))));
    EXPECT_EQ(0, RemoveClsidByServerPath("C:\\Program Files\\Orlanda\\drop.dll"));
    std::printf("RemoveClsidByServerPath over %zu classes: %lu ms\n",
                SubKeys(HKEY_CLASSES_ROOT, "CLSID").size(), static_cast<unsigned long>(elapsed));
}

}  // namespace
