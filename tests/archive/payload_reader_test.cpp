// The data file reader under Wine: finding the file, its checks, the
// installation folder it proposes, and reading entries.
#include "archive/payload_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "engine/setup_state.h"
#include "engine/shell_folders.h"
#include "engine/uninstall_entry.h"
#include "tests/archive/data_file_writer.h"
#include "tests/engine/test_support.h"
#include "toolkit/system.h"

namespace {

// Registry key whose "Path" value OpenSetupData takes as an earlier installation's folder; SetUp
// and TearDown delete it so no test inherits a folder recorded by another.
const std::string kAppPathsKey =
    std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + kProductTitle;

// Three entries of the kinds the reader meets: a short text with no folder, a 2500-byte COM server
// whose data crosses two 1024-byte block edges, and a folder record with no data, for which
// ReadEntry gives null.
std::vector<TestEntry> SampleEntries() {
    TestEntry plugin =
        MakeEntry("brisa.dll", "Plug-Ins", kFlagComServer, std::vector<unsigned char>(2500));
    for (size_t i = 0; i < plugin.data.size(); ++i) {
        // With i * 7 neighbouring bytes differ (bytes 20 and 21 hold 140 and 147), so a misplaced,
        // unscrambled or swapped byte changes the comparison.
        plugin.data[i] = static_cast<unsigned char>(i * 7);
    }
    return {MakeEntry("license.txt", "", 0, TextBytes("The licence.\r\n")), plugin,
            MakeEntry("APPDIR", "Presets", kFlagFolderRecord)};
}

class PayloadReader : public ::testing::Test {
protected:
    // The App Paths key is removed so the default installation folder applies, and the start
    // directory becomes an empty scratch folder, so each test alone decides which data file sits
    // there.
    void SetUp() override {
        GetCurrentDirectoryA(MAX_PATH, original_);
        DeleteTree(HKEY_LOCAL_MACHINE, kAppPathsKey);
        StartIn(start_.path());
    }
    void TearDown() override {
        // Releasing first closes any data file still open; the original directory is then restored
        // and captured again, so no later test starts in this test's scratch folder.
        ReleaseSetupState(&setup_);
        SetCurrentDirectoryA(original_);
        CaptureStartDirectory();
        DeleteTree(HKEY_LOCAL_MACHINE, kAppPathsKey);
    }
    // The order matters: CaptureStartDirectory records the current directory, as the first test
    // shows by finding its file in start_ although its command line names another folder.
    static void StartIn(const std::string& folder) {
        SetCurrentDirectoryA(folder.c_str());
        CaptureStartDirectory();
    }
    std::string DataFile(const ScratchFolder& folder) const { return folder / kDataFileName; }

    char original_[MAX_PATH];
    ScratchFolder start_;
    SetupState setup_ = {};
};

TEST_F(PayloadReader, LoadsAPayloadFromTheStartDirectoryAndKeepsItOpen) {
    ASSERT_EQ(1, WriteBytes(DataFile(start_), BuildPayload(TestHeaderTexts(), SampleEntries())));
    // The quoted program path names a folder that does not exist, so the data file can only come
    // from the start directory.
    ASSERT_EQ(1, OpenSetupData(&setup_, "\"Z:\\nowhere\\setup.exe\""));
    const LoadedDataFile* d = &setup_.data;
    EXPECT_EQ(0, d->uninstallMode);
    EXPECT_EQ(3u, d->count);
    // A payload keeps its file open because ReadEntry reads entry data from it later; uninstall
    // data, by contrast, is closed after loading.
    EXPECT_NE(nullptr, d->file);
    EXPECT_STREQ("brisa.dll", d->entries[1].name);
    EXPECT_STREQ(kProductTitle, d->headerTexts[kTextProductTitle]);
    EXPECT_STREQ("Brisa subtitle", d->headerTexts[kTextSubtitle]);
    // With no App Paths value, the proposed folder is the default under Program Files.
    EXPECT_EQ(std::string(ProgramFilesFolder()) + "\\Orlanda\\Brisa Test", setup_.installFolder);

    const std::vector<TestEntry> entries = SampleEntries();
    // Only entries 0 and 1 carry data; each buffer returned is the caller's to free with
    // std::free.
    for (uint32_t i = 0; i < 2; ++i) {
        unsigned char* data = ReadEntry(&setup_.data, i);
        ASSERT_NE(nullptr, data) << i;
        EXPECT_EQ(0, std::memcmp(entries[i].data.data(), data, entries[i].data.size())) << i;
        std::free(data);
    }
    EXPECT_EQ(nullptr, ReadEntry(&setup_.data, 2)) << "an entry without data";
    EXPECT_EQ(nullptr, ReadEntry(&setup_.data, 3)) << "past the table";
}

TEST_F(PayloadReader, ProposesTheFolderOfAnEarlierInstallation) {
    const struct {
        std::string recorded;
        std::string expected;
    } cases[] = {
        {"C:\\Tools\\Pack", "C:\\Tools\\Pack"},
        {"C:\\Tools\\Brisa 1.06", "C:\\Tools\\Brisa 1.06"},  // a folder, not a file
        // Too long for the 2048-byte buffer: refused, the default applies.
        {"C:\\" + std::string(2100, 'x'),
         std::string(ProgramFilesFolder()) + "\\Orlanda\\Brisa Test"},
    };
    ASSERT_EQ(1, WriteBytes(DataFile(start_), BuildPayload(TestHeaderTexts(), SampleEntries())));
    // Each round reopens the same data file with a new recorded value, and releasing between
    // rounds keeps one round's state from the next.
    for (const auto& c : cases) {
        SetString(HKEY_LOCAL_MACHINE, kAppPathsKey, "Path", c.recorded);
        ASSERT_EQ(1, OpenSetupData(&setup_, ""));
        EXPECT_EQ(c.expected, setup_.installFolder) << c.recorded.substr(0, 40);
        ReleaseSetupState(&setup_);
    }
}

TEST_F(PayloadReader, FindsUninstallDataThroughTheQuotedUninstallCommand) {
    ScratchFolder installFolder;
    const std::string folder = installFolder / "Brisa Test Folder";  // with spaces
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_EQ(1, WriteBytes(folder + "\\" + kDataFileName,
                            BuildUninstallData(TestHeaderTexts(),
                                               {{kFlagComServer, folder + "\\brisa.dll"},
                                                {0, folder + "\\uninst.exe"}})));
    // Room for two full paths plus a few characters for quotes and spaces.
    char command[2 * kPathSize + 16];
    ASSERT_EQ(1, UninstallCommand(folder.c_str(), command, sizeof(command)));

    // The quoted folder must be taken whole despite its spaces; the uninstall data is then read
    // from it.
    ASSERT_EQ(1, OpenPayloadWithCommandLine(&setup_.data, command));
    const LoadedDataFile* d = &setup_.data;
    EXPECT_EQ(1, d->uninstallMode);
    EXPECT_EQ(2u, d->count);
    EXPECT_EQ(nullptr, d->file) << "uninstall data is closed after loading";
    EXPECT_EQ(folder + "\\brisa.dll", d->records[0].path);
    EXPECT_EQ(kFlagComServer, d->records[0].flags);
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    EXPECT_STREQ(folder.c_str(), current) << "later steps look in the folder found";
}

TEST_F(PayloadReader, RefusesACommandLineLongerThanItsBufferInsteadOfCuttingIt) {
    // Cut at 2047 characters, this command line would name the folder that
    // holds a data file; whole, it names a folder that does not exist.
    ScratchFolder other;
    ASSERT_EQ(1, WriteBytes(DataFile(other), BuildPayload(TestHeaderTexts(), SampleEntries())));
    // Trace, with L the folder path's length: the opening quote and p's are cut to
    // kCommandLineBufferSize - 3 - L characters, then a closing quote, a space and the path bring
    // the total to kCommandLineBufferSize - 1, filling the buffer exactly with its terminator.
    std::string command = "\"" + std::string(kCommandLineBufferSize, 'p');
    command.resize(kCommandLineBufferSize - 1 - other.path().size() - 2);
    command += "\" " + other.path();
    ASSERT_EQ(kCommandLineBufferSize - 1, command.size());
    ASSERT_EQ(1, OpenPayloadWithCommandLine(&setup_.data, command.c_str())) << "fits: found";
    ReleaseSetupState(&setup_);
    // Five more characters make the line too long; cut back to the buffer's size it would name
    // other again and succeed, so only a refusal passes.
    EXPECT_EQ(0, OpenPayloadWithCommandLine(&setup_.data, (command + "\\more").c_str()));
}

TEST_F(PayloadReader, FailsWithoutADataFileInEitherPlace) {
    // Without quotes no folder is taken from the line, and the start directory holds no data file.
    EXPECT_EQ(0, OpenPayloadWithCommandLine(&setup_.data, "Z:\\no\\quotes\\setup.exe"));
    EXPECT_EQ(0, OpenPayloadWithCommandLine(&setup_.data, "\"Z:\\setup.exe\" Z:\\missing\\folder"));
    // OpenPayload reads the process's own command line, here the test runner's.
    EXPECT_EQ(0, OpenPayload(&setup_.data)) << "the test program's own command line names no folder";
}

TEST_F(PayloadReader, RejectsMalformedFiles) {
    const std::vector<unsigned char> payload = BuildPayload(TestHeaderTexts(), SampleEntries());
    const std::vector<unsigned char> uninstall =
        BuildUninstallData(TestHeaderTexts(), {{0, "C:\\a"}, {0, "C:\\b"}});
    using Bytes = std::vector<unsigned char>;
    const struct {
        const char* what;
        std::function<Bytes()> make;
    } cases[] = {
        {"empty file", [] { return Bytes(); }},
        {"35 bytes", [&] { return Bytes(payload.begin(), payload.begin() + 35); }},
        {"header cut short", [&] { return Bytes(payload.begin(), payload.begin() + 807); }},
        {"unknown signature",
         [&] {
             Bytes b = payload;
             b[0] = '2';
             return b;
         }},
        {"another product",
         [&] {
             Bytes b = payload;
             // One byte 43 bytes into the file is changed, which the reader takes as a different
             // product's data.
             b[36 + 7] = 'X';
             return b;
         }},
        {"count 0",
         [&] {
             Bytes b = payload;
             // Bytes 804 to 807 hold the entry count, as the 5001 case also relies on; the
             // 807-byte case ends just before the count's last byte.
             std::memset(&b[804], 0, 4);
             return b;
         }},
        // All 5001 entries are there: only the payload's limit refuses them
        // (uninstall data may hold more records).
        {"payload count 5001",
         [&] {
             Bytes b(payload.begin(), payload.begin() + kRecordTableOffset);
             const uint32_t count = 5001;
             std::memcpy(&b[804], &count, 4);
             // Zero-filled to the table's full length, so only the count's limit can refuse it.
             b.resize(EntryOffset(count), 0);
             return b;
         }},
        {"entry table shorter than its count",
         [&] { return Bytes(payload.begin(), payload.begin() + EntryOffset(2) + 100); }},
        {"record table shorter than its count",
         [&] { return Bytes(uninstall.begin(), uninstall.end() - 1); }},
        {"file name running past its field",
         [&] {
             Bytes b = payload;
             // 256 bytes of 'n' at the start of entry 1 leave its name without a terminating zero
             // inside the field.
             std::memset(&b[EntryOffset(1)], 'n', 256);
             return b;
         }},
        {"record path running past its field",
         [&] {
             Bytes b = uninstall;
             // The 4 bytes skipped hold the record's flags; filling all kPathSize bytes of the
             // path leaves no terminator.
             std::memset(&b[RecordOffset(1) + 4], 'p', kPathSize);
             return b;
         }},
    };
    for (const auto& c : cases) {
        // Each case replaces the file in the start directory, and the empty command line names no
        // other folder, so only that file is judged.
        ASSERT_EQ(1, WriteBytes(DataFile(start_), c.make()));
        EXPECT_EQ(0, OpenPayloadWithCommandLine(&setup_.data, "")) << c.what;
        ReleaseSetupState(&setup_);
    }
}

TEST_F(PayloadReader, ReadEntryRefusesDataThatFailsItsChecksumOrLiesOutsideTheFile) {
    const std::vector<unsigned char> good = BuildPayload(TestHeaderTexts(), SampleEntries());
    InstallEntry plugin;
    // The plugin's table slot is copied out of the built bytes to learn where its data lies and
    // how long it is.
    std::memcpy(&plugin, &good[EntryOffset(1)], sizeof(plugin));
    using Bytes = std::vector<unsigned char>;
    const struct {
        const char* what;
        std::function<void(Bytes*)> change;
    } cases[] = {
        {"one data byte changed", [&](Bytes* b) { (*b)[plugin.dataOffset + 100] ^= 0x20; }},
        {"data cut short", [&](Bytes* b) { b->resize(plugin.dataOffset + plugin.dataSize - 1); }},
        {"offset past the end",
         [&](Bytes* b) {
             // Written into the slot's offset field, 780 bytes in; 0xFFFFFF00 plus the 2500-byte
             // size goes past 2^32.
             const uint32_t offset = 0xFFFFFF00u;
             std::memcpy(&(*b)[EntryOffset(1) + 780], &offset, 4);
         }},
        {"size larger than memory allows",
         [&](Bytes* b) {
             const uint32_t size = 0xFFFFFFF0u;
             // Written into the slot's size field, 776 bytes in: close to 4 GiB.
             std::memcpy(&(*b)[EntryOffset(1) + 776], &size, 4);
         }},
    };
    for (const auto& c : cases) {
        Bytes bytes = good;
        c.change(&bytes);
        ASSERT_EQ(1, WriteBytes(DataFile(start_), bytes));
        // Opening still succeeds: the data checks belong to ReadEntry, one entry at a time, so
        // entry 0 must still read.
        ASSERT_EQ(1, OpenPayloadWithCommandLine(&setup_.data, "")) << c.what;
        EXPECT_EQ(nullptr, ReadEntry(&setup_.data, 1)) << c.what;
        unsigned char* licence = ReadEntry(&setup_.data, 0);
        EXPECT_NE(nullptr, licence) << c.what << ": other entries still read";
        std::free(licence);
        ReleaseSetupState(&setup_);
    }

    // Two swapped bytes keep the sum: the data reads, but differs.
    Bytes swapped = good;
    // Offsets 20 and 21 lie past the eight bytes flipped in the first block, so the plain bytes
    // 140 and 147 come back swapped with an unchanged sum.
    std::swap(swapped[plugin.dataOffset + 20], swapped[plugin.dataOffset + 21]);
    ASSERT_EQ(1, WriteBytes(DataFile(start_), swapped));
    ASSERT_EQ(1, OpenPayloadWithCommandLine(&setup_.data, ""));
    unsigned char* data = ReadEntry(&setup_.data, 1);
    ASSERT_NE(nullptr, data);
    EXPECT_NE(0, std::memcmp(SampleEntries()[1].data.data(), data, plugin.dataSize));
    std::free(data);
}

// A large entry goes through in one buffer, descrambled block by block.
TEST_F(PayloadReader, ReadsALargeEntryWhole) {
    // 32 MiB is 32768 blocks of 1024 bytes; i ^ (i >> 11) varies from block to block, so a block
    // read in the wrong place shows.
    TestEntry big = MakeEntry("big.bin", "", 0, std::vector<unsigned char>(32u << 20));
    for (size_t i = 0; i < big.data.size(); ++i) {
        big.data[i] = static_cast<unsigned char>(i ^ (i >> 11));
    }
    ASSERT_EQ(1, WriteBytes(DataFile(start_), BuildPayload(TestHeaderTexts(), {big})));
    ASSERT_EQ(1, OpenPayloadWithCommandLine(&setup_.data, ""));
    // The time is only printed, never checked, so a slow machine doesn't fail the test.
    const DWORD start = GetTickCount();
    unsigned char* data = ReadEntry(&setup_.data, 0);
    const DWORD elapsed = GetTickCount() - start;
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(0, std::memcmp(big.data.data(), data, big.data.size()));
    std::free(data);
    std::printf("ReadEntry of 32 MiB: %lu ms\n", static_cast<unsigned long>(elapsed));
}

}  // namespace
