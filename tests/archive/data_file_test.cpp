// Header and table checks and the command-line argument, on both sides.
#include "archive/command_argument.h"
#include "archive/data_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/archive/data_file_writer.h"

namespace {

// Builds a complete one-record file with the test writer and copies its leading header bytes, so
// each case starts from a header the check accepts. The kind only chooses the builder and with it
// the signature.
DataFileHeader ValidHeader(DataFileKind kind) {
    const std::vector<unsigned char> bytes =
        kind == kPayloadData ? BuildPayload(TestHeaderTexts(), {MakeEntry("a.dll")})
                             : BuildUninstallData(TestHeaderTexts(), {{0, "C:\\a.dll"}});
    DataFileHeader header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    return header;
}

TEST(CheckDataFileHeader, AcceptsOnlyTheTwoSignaturesTheTitleAndTheirCounts) {
    // One header change with its expected verdict: change edits a fresh valid header of the given
    // kind, and expected is what CheckDataFileHeader must return afterwards.
    struct Case {
        const char* what;
        DataFileKind kind;
        std::function<void(DataFileHeader*)> change;
        DataFileKind expected;
    };
    // The accepted counts differ by kind: a payload allows 1 to 5000 records and uninstall data up
    // to 30002. A count of 0, or any count past its kind's limit, gives kNotADataFile.
    const Case cases[] = {
        {"payload", kPayloadData, [](DataFileHeader*) {}, kPayloadData},
        {"uninstall data", kUninstallData, [](DataFileHeader*) {}, kUninstallData},
        {"signature one letter off", kPayloadData, [](DataFileHeader* h) { h->signature[3] = 'm'; },
         kNotADataFile},
        {"signature without its zero", kUninstallData,
         [](DataFileHeader* h) { h->signature[35] = ' '; }, kNotADataFile},
        {"title one letter off", kPayloadData, [](DataFileHeader* h) { h->texts[0][0] = 'o'; },
         kNotADataFile},
        {"title with one more letter", kPayloadData,
         [](DataFileHeader* h) { std::strcat(h->texts[0], "X"); }, kNotADataFile},
        {"count 0", kPayloadData, [](DataFileHeader* h) { h->recordCount = 0; }, kNotADataFile},
        {"count 5000", kUninstallData, [](DataFileHeader* h) { h->recordCount = 5000; },
         kUninstallData},
        {"count 5001", kPayloadData, [](DataFileHeader* h) { h->recordCount = 5001; },
         kNotADataFile},
        // Host copies multiply an install's records: its uninstaller takes them.
        {"uninstall count 5001", kUninstallData, [](DataFileHeader* h) { h->recordCount = 5001; },
         kUninstallData},
        {"uninstall count 30002", kUninstallData, [](DataFileHeader* h) { h->recordCount = 30002; },
         kUninstallData},
        {"uninstall count 30003", kUninstallData, [](DataFileHeader* h) { h->recordCount = 30003; },
         kNotADataFile},
        {"count far above", kPayloadData, [](DataFileHeader* h) { h->recordCount = 0xFFFFFFFF; },
         kNotADataFile},
    };
    for (const Case& c : cases) {
        // A fresh header for each case keeps one case's change from carrying into the next.
        DataFileHeader header = ValidHeader(c.kind);
        c.change(&header);
        EXPECT_EQ(c.expected, CheckDataFileHeader(&header)) << c.what;
    }
}

TEST(CheckDataFileHeader, CutsAFullHeaderTextTo127Characters) {
    DataFileHeader header = ValidHeader(kPayloadData);
    // The whole subtitle field is filled with no terminator. The check still accepts the file, but
    // it edits the header in place and keeps 127 characters.
    std::memset(header.texts[kTextSubtitle], 'x', kHeaderTextSize);
    EXPECT_EQ(kPayloadData, CheckDataFileHeader(&header));
    EXPECT_EQ(std::string(127, 'x'), header.texts[kTextSubtitle]);
}

// An unterminated name or sub-folder refuses the whole table with 0. An overlong description or
// component name is cut to 255 characters instead, and the table is still accepted.
TEST(CheckInstallTable, RefusesUnterminatedNamesAndCutsDisplayTexts) {
    InstallEntry entry;
    // Restores one valid entry before each part so that only the field under test is bad.
    const auto reset = [&entry] {
        std::memset(&entry, 0, sizeof(entry));
        std::strcpy(entry.name, "brisa.dll");
        std::strcpy(entry.subFolder, "Presets");
    };
    reset();
    EXPECT_EQ(1, CheckInstallTable(&entry, 1));
    EXPECT_STREQ("Presets", entry.subFolder);

    reset();
    std::memset(entry.name, 'n', sizeof(entry.name));
    EXPECT_EQ(0, CheckInstallTable(&entry, 1)) << "a file name that runs past its field";

    reset();
    std::memset(entry.subFolder, 's', sizeof(entry.subFolder));
    EXPECT_EQ(0, CheckInstallTable(&entry, 1)) << "a sub-folder that runs past its field";

    // A sub-folder that does not begin with a printable byte is absent,
    // whatever follows; it reads as empty from then on.
    reset();
    // Unlike the 's' fill above, a field that starts with a non-printable byte counts as absent.
    // The table passes, and the check empties the field in place.
    std::memset(entry.subFolder, 0xCC, sizeof(entry.subFolder));
    EXPECT_EQ(1, CheckInstallTable(&entry, 1));
    EXPECT_EQ(0, HasSubFolder(&entry));
    EXPECT_STREQ("", entry.subFolder);

    reset();
    std::memset(entry.description, 'd', sizeof(entry.description));
    std::memset(entry.componentName, 'c', sizeof(entry.componentName));
    EXPECT_EQ(1, CheckInstallTable(&entry, 1));
    EXPECT_EQ(std::string(255, 'd'), entry.description);
    EXPECT_EQ(std::string(255, 'c'), entry.componentName);
}

// One record with an unterminated path is enough to refuse the whole table.
TEST(CheckUninstallTable, RefusesAPathThatRunsPastItsField) {
    std::vector<UninstallRecord> records(2);
    std::memset(records.data(), 0, records.size() * sizeof(UninstallRecord));
    std::strcpy(records[0].path, "C:\\a");
    std::strcpy(records[1].path, "C:\\b");
    EXPECT_EQ(1, CheckUninstallTable(records.data(), 2));
    std::memset(records[1].path, 'p', sizeof(records[1].path));
    EXPECT_EQ(0, CheckUninstallTable(records.data(), 2));
}

// Edits the command line in place. After a leading quoted path it drops exactly one character,
// whatever it is, and then removes the quotes around a quoted rest. Text with no leading quote, no
// closing quote, or at most one character after the quote is left as it was.
TEST(ExtractCommandArgument, KeepsWhatFollowsTheQuotedProgramPath) {
    const struct {
        const char* commandLine;
        const char* expected;
    } cases[] = {
        {"\"C:\\Program Files\\Orlanda\\Brisa\\uninst.exe\" C:\\Program Files\\Orlanda\\Brisa",
         "C:\\Program Files\\Orlanda\\Brisa"},
        {"\"C:\\setup.exe\"  D:\\Two", " D:\\Two"},
        {"\"C:\\setup.exe\"xD:\\Glued", "D:\\Glued"},  // the first character goes, whatever it is
        {"\"C:\\setup.exe\" x", "x"},
        {"\"C:\\uninst.exe\" \"C:\\Program Files\\Brisa\"", "C:\\Program Files\\Brisa"},
        {"\"C:\\uninst.exe\" \"\"", ""},
        {"\"C:\\setup.exe\" ", "\"C:\\setup.exe\" "},  // one character after: unchanged
        {"\"C:\\setup.exe\"", "\"C:\\setup.exe\""},
        {"C:\\setup.exe D:\\Folder", "C:\\setup.exe D:\\Folder"},  // no quotes
        {"\"C:\\setup.exe D:\\Folder", "\"C:\\setup.exe D:\\Folder"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.commandLine;
        // text[0] is writable even for an empty string, where it is the terminator.
        ExtractCommandArgument(&text[0]);
        // The result is read through c_str because the edit ends the text with a written
        // terminator and leaves the std::string's size as it was.
        EXPECT_EQ(c.expected, std::string(text.c_str())) << c.commandLine;
    }
}

// The checks as the reader applies them, on mutated files: any outcome is
// fine except a read outside the buffer, which the sanitizers report.
TEST(DataFileChecks, SurviveMutatedFiles) {
    // The three entries are a text file, a 3000-byte library and a folder record, so the mutations
    // meet stored data as well as the table.
    const std::vector<TestEntry> entries = {
        MakeEntry("license.txt", "", 0, TextBytes("licence text\n")),
        MakeEntry("brisa.dll", "Plug-Ins", kFlagComServer, std::vector<unsigned char>(3000, 7)),
        MakeEntry("APPDIR", "Presets", kFlagFolderRecord),
    };
    const std::vector<unsigned char> originals[] = {
        BuildPayload(TestHeaderTexts(), entries),
        BuildUninstallData(TestHeaderTexts(), {{1, "C:\\a.dll"}, {0x01000000, "C:\\b"}}),
    };
    // A fixed seed makes every round the same on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        // Even rounds mutate the payload and odd rounds mutate the uninstall data.
        std::vector<unsigned char> bytes = originals[round % 2];
        // Between 1 and 8 bytes are overwritten at random places.
        const int changes = 1 + static_cast<int>(random() % 8);
        for (int k = 0; k < changes; ++k) {
            bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
        }
        if (round % 7 == 0) {
            // Every seventh round also cuts the file, to a length from 0 up to one byte short of
            // its size.
            bytes.resize(random() % bytes.size());
        }
        DataFileHeader header;
        // Skipped in the same way as a file too short to hold a header.
        if (bytes.size() < sizeof(header)) {
            continue;
        }
        std::memcpy(&header, bytes.data(), sizeof(header));
        const DataFileKind kind = CheckDataFileHeader(&header);
        if (kind == kNotADataFile) {
            continue;
        }
        const size_t tableSize = RecordTableSize(kind, header.recordCount);
        // The size is at least the header size here, so the subtraction cannot wrap.
        if (bytes.size() - sizeof(header) < tableSize) {
            continue;
        }
        // The table is copied into a buffer of exactly its size, so a check that reads past the
        // table leaves the allocation.
        std::vector<unsigned char> table(bytes.begin() + sizeof(header),
                                         bytes.begin() + sizeof(header) + tableSize);
        const int sound =
            kind == kPayloadData
                ? CheckInstallTable(reinterpret_cast<InstallEntry*>(table.data()),
                                    header.recordCount)
                : CheckUninstallTable(reinterpret_cast<UninstallRecord*>(table.data()),
                                      header.recordCount);
        // Each check returns 0 or 1, so this counts the mutated files that passed every check.
        accepted += sound;
    }
    EXPECT_GT(accepted, 0) << "some mutations leave a sound file";
}

}  // namespace
