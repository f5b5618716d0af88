// The sample pack through pack, verify, list and extract, and the payload read
// back the way the installer reads it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <cstring>

#include "archive/payload_format.h"
#include "archive/scramble.h"
#include "tests/tools/pack_test_support.h"
#include "tools/pack/manifest.h"

namespace {

namespace fs = std::filesystem;

// Packs the sample manifest into a fresh folder and returns the payload path. A failed pack is
// reported with the tool's stderr.
fs::path PackSample(const std::string& folderName) {
    const fs::path output = FreshFolder(folderName) / kDataFileName;
    const ToolRun run = RunTool({"pack", SampleManifest().string(), "-o", output.string()});
    EXPECT_EQ(0, run.status) << run.err;
    return output;
}

// Reads the sample manifest with the tool's own reader, so the tests compare against the same plan
// that pack uses. ReadManifest is expected to return 1 on success.
PackPlan SamplePlan() {
    PackPlan plan;
    std::string error;
    EXPECT_EQ(1, ReadManifest(SampleManifest(), &plan, &error)) << error;
    return plan;
}

// The licence as the installer must find it: lines ending in CR LF, two zero bytes.
std::vector<unsigned char> StoredLicence() {
    const std::vector<unsigned char> text = ReadBytes(SampleSourceFolder() / "license.txt");
    std::vector<unsigned char> stored;
    for (unsigned char c : text) {
        // Each LF gets a CR in front of it. Any other byte, including a CR already in the text, is
        // copied as it is.
        if (c == '\n') {
            stored.push_back('\r');
        }
        stored.push_back(c);
    }
    stored.push_back(0);
    stored.push_back(0);
    return stored;
}

// Gives the place where extract puts a record. The stored sub-folder uses backslashes, which are
// turned into '/' here so that it becomes nested folders on this host. An empty sub-folder means
// the target folder itself.
fs::path ExtractedPath(const fs::path& folder, const InstallEntry& record) {
    std::string subFolder = record.subFolder;
    for (char& c : subFolder) {
        c = c == '\\' ? '/' : c;
    }
    return (subFolder.empty() ? folder : folder / subFolder) / record.name;
}

// Gets the modification time with nanoseconds from POSIX stat.
struct timespec ModifiedTime(const fs::path& path) {
    struct stat status;
    EXPECT_EQ(0, stat(path.c_str(), &status)) << path;
    return status.st_mtim;
}

TEST(PackRoundTrip, ExtractGivesBackEverySourceWithItsTimeStamps) {
    const fs::path payload = PackSample("roundtrip");
    const ToolRun verify = RunTool({"verify", payload.string()});
    EXPECT_EQ(0, verify.status) << verify.out << verify.err;

    const fs::path folder = FreshFolder("roundtrip-extract");
    const ToolRun extract = RunTool({"extract", payload.string(), folder.string()});
    ASSERT_EQ(0, extract.status) << extract.err;

    // The manual's times are given in the manifest (read before reading the
    // file moves its access time).
    struct stat manual;
    ASSERT_EQ(0, stat((folder / "Docs" / "Manual" / "manual.txt").c_str(), &manual));
    EXPECT_EQ(1080924310, manual.st_mtim.tv_sec);  // 2004-04-02T16:45:10Z
    EXPECT_EQ(0, manual.st_mtim.tv_nsec);
    EXPECT_EQ(1083838830, manual.st_atim.tv_sec);  // 2004-05-06T10:20:30.5Z
    EXPECT_EQ(500000000, manual.st_atim.tv_nsec);

    // The licence is compared with its stored form, not with its source, because packing adds CRs
    // and two zero bytes.
    EXPECT_EQ(StoredLicence(), ReadBytes(folder / kLicenseEntryName));
    int files = 0;
    for (const PackEntry& entry : SamplePlan().entries) {
        // The licence and folder records have no source file to compare with.
        if (entry.isLicense || (entry.record.flags & kFlagFolderRecord) != 0) {
            continue;
        }
        const fs::path extracted = ExtractedPath(folder, entry.record);
        EXPECT_EQ(ReadBytes(entry.source), ReadBytes(extracted)) << extracted;
        // Only entries whose timeGiven[2] is unset are expected to carry the source's modification
        // time.
        if (!entry.timeGiven[2]) {
            const struct timespec source = ModifiedTime(entry.source);
            const struct timespec copy = ModifiedTime(extracted);
            EXPECT_EQ(source.tv_sec, copy.tv_sec) << extracted;
            // The times are compared in 100-nanosecond steps, so finer digits may differ. For
            // example, 123456789 and 123456700 both give 1234567.
            EXPECT_EQ(source.tv_nsec / 100, copy.tv_nsec / 100) << extracted;
        }
        ++files;
    }
    // Requires at least four ordinary files to have been compared, so the loop cannot pass by
    // skipping every entry.
    EXPECT_GE(files, 4);
}

TEST(PackRoundTrip, ListShowsTheHeaderAndEveryEntry) {
    const fs::path payload = PackSample("list");
    const ToolRun table = RunTool({"list", payload.string()});
    ASSERT_EQ(0, table.status) << table.err;
    EXPECT_NE(std::string::npos, table.out.find("Orlanda Brisa Pack VO3D60"));
    EXPECT_NE(std::string::npos, table.out.find("Docs\\Manual"));

    const ToolRun json = RunTool({"list", "--json", payload.string()});
    ASSERT_EQ(0, json.status) << json.err;
    const nlohmann::json listing = nlohmann::json::parse(json.out);
    EXPECT_EQ("payload", listing["kind"]);
    EXPECT_EQ("Brisa Pack", listing["texts"]["uninstall_name"]);
    const PackPlan plan = SamplePlan();
    ASSERT_EQ(plan.entries.size(), listing["entries"].size());
    EXPECT_EQ(plan.entries.size(), listing["count"]);
    for (size_t i = 0; i < plan.entries.size(); ++i) {
        const nlohmann::json& entry = listing["entries"][i];
        EXPECT_EQ(plan.entries[i].record.name, entry["name"]);
        EXPECT_EQ(plan.entries[i].record.componentNumber, entry["component_number"]);
    }
    // Index 6 is the manual in the sample's order, index 1 an entry with shortcuts, and index 2 a
    // folder record.
    const nlohmann::json& manual = listing["entries"][6];
    EXPECT_EQ("Docs\\Manual", manual["sub_folder"]);
    EXPECT_EQ("2004-03-01T09:00:00Z", manual["created"]);
    EXPECT_EQ("2004-05-06T10:20:30.5000000Z", manual["accessed"]);
    EXPECT_EQ(nlohmann::json::array({"shortcuts"}), listing["entries"][1]["flags"]);
    EXPECT_EQ(nlohmann::json::array({"folder_record"}), listing["entries"][2]["flags"]);
    // The licence opens component 0 and carries its name, which labels the row.
    EXPECT_EQ("Brisa core", listing["entries"][0]["component_name"]);
}

TEST(PackRoundTrip, PackingTwiceGivesTheSameBytes) {
    // Two packs into different folders must match byte for byte.
    const std::vector<unsigned char> first = ReadBytes(PackSample("twice-1"));
    const std::vector<unsigned char> second = ReadBytes(PackSample("twice-2"));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

// Read as the installer reads it, without the tool's reader: the header, the
// table, and each entry's data found by offset and size, descrambled, checked.
TEST(PackRoundTrip, TheInstallerReadsEveryEntryBack) {
    const std::vector<unsigned char> file = ReadBytes(PackSample("installer-view"));
    ASSERT_GE(file.size(), sizeof(DataFileHeader));
    DataFileHeader header;
    std::memcpy(&header, file.data(), sizeof header);
    EXPECT_EQ(0, std::memcmp(header.signature, kInstallSignature, kSignatureSize));
    EXPECT_EQ(0, std::memcmp(header.texts[kTextProductTitle], kProductTitle, sizeof kProductTitle));
    EXPECT_STREQ("Orlanda\\Brisa", header.texts[kTextDefaultFolder]);

    const PackPlan plan = SamplePlan();
    ASSERT_EQ(plan.entries.size(), header.recordCount);
    // Data starts right after the last table record. Each entry with data must start where the
    // previous entry's data ended, in table order.
    size_t expectedOffset = kRecordTableOffset + header.recordCount * sizeof(InstallEntry);
    for (size_t i = 0; i < plan.entries.size(); ++i) {
        InstallEntry entry;
        std::memcpy(&entry, file.data() + kRecordTableOffset + i * sizeof entry, sizeof entry);
        EXPECT_STREQ(plan.entries[i].record.name, entry.name);
        // In the sample, an entry with no data must be a folder record.
        if (entry.dataSize == 0) {
            EXPECT_NE(0u, entry.flags & kFlagFolderRecord) << entry.name;
            continue;
        }
        ASSERT_EQ(expectedOffset, entry.dataOffset) << entry.name;
        ASSERT_LE(entry.dataOffset + entry.dataSize, file.size());
        std::vector<unsigned char> data(file.begin() + entry.dataOffset,
                                        file.begin() + entry.dataOffset + entry.dataSize);
        // DescrambleAndSum works on the copy in place. Its sum must equal the stored checksum, and
        // the bytes left in data are then compared with the plain source.
        EXPECT_EQ(entry.checksum, DescrambleAndSum(data.data(), data.size())) << entry.name;
        const std::vector<unsigned char> expected =
            i == 0 ? StoredLicence() : ReadBytes(plan.entries[i].source);
        EXPECT_EQ(expected, data) << entry.name;
        expectedOffset += entry.dataSize;
    }
    // Nothing may follow the last entry's data.
    EXPECT_EQ(expectedOffset, file.size());
}

TEST(PackRoundTrip, TextsAreStoredInWindows1252) {
    const fs::path folder = FreshFolder("code-page");
    WriteText(folder / "a.bin", "data");
    // The manifest is UTF-8, and é, € and © must each become one Windows-1252 byte in the record.
    WriteText(folder / "manifest.toml",
              "[header]\n"
              "title = \"Orlanda Brisa Pack VO3D60\"\n"
              "default_folder = 'Orlanda\\Brisa'\n"
              "program_group = \"Brisa\"\n"
              "uninstall_name = \"Brisa Pack\"\n"
              "[[component]]\n"
              "number = 0\n"
              "[[component.entry]]\n"
              "name = \"r\xC3\xA9verb.txt\"\n"                // é
              "description = \"\xE2\x82\xAC 12 \xC2\xA9\"\n"  // € 12 ©
              "source = \"a.bin\"\n");
    const fs::path payload = folder / "out.bin";
    ASSERT_EQ(
        0, RunTool({"pack", (folder / "manifest.toml").string(), "-o", payload.string()}).status);
    const std::vector<unsigned char> file = ReadBytes(payload);
    InstallEntry entry;
    std::memcpy(&entry, file.data() + kRecordTableOffset, sizeof entry);
    EXPECT_STREQ("r\xE9verb.txt", entry.name);
    EXPECT_STREQ("\x80 12 \xA9", entry.description);

    const nlohmann::json listing =
        nlohmann::json::parse(RunTool({"list", "--json", payload.string()}).out);
    // list --json turns the stored bytes back into UTF-8.
    EXPECT_EQ("\xE2\x82\xAC 12 \xC2\xA9", listing["entries"][0]["description"]);
    ASSERT_EQ(0, RunTool({"extract", payload.string(), (folder / "x").string()}).status);
    // extract names the file in UTF-8 on this host.
    EXPECT_TRUE(fs::exists(folder / "x" / "r\xC3\xA9verb.txt"));
}

TEST(PackRoundTrip, CommandLineMistakesGiveStatus2) {
    // Usage mistakes give status 2, kept apart from the 1 used for bad files. --help succeeds with
    // 0.
    EXPECT_EQ(2, RunTool({}).status);
    EXPECT_EQ(2, RunTool({"unpack", "x"}).status);
    EXPECT_EQ(2, RunTool({"extract", "only-one-argument"}).status);
    EXPECT_EQ(0, RunTool({"--help"}).status);
}

}  // namespace
