// Damaged and hostile data files: list, verify and extract refuse them with a
// clear message, and verify names each bad entry.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>

#include "archive/payload_format.h"
#include "tests/tools/pack_test_support.h"

namespace {

namespace fs = std::filesystem;

typedef std::vector<unsigned char> Bytes;

// Entry 3 of the sample pack is hall.preset, 3000 bytes in "Presets".
constexpr size_t kPresetEntry = 3;

// Packs the sample manifest with the tool and returns the payload bytes. Each damage case below
// starts from a copy of these bytes, and a failed pack is reported here with the tool's stderr.
Bytes SamplePayload() {
    const fs::path output = FreshFolder("sample-payload") / kDataFileName;
    const ToolRun run = RunTool({"pack", SampleManifest().string(), "-o", output.string()});
    EXPECT_EQ(0, run.status) << run.err;
    return ReadBytes(output);
}

// Byte position of one field of one record in the install table. Records follow each other from
// kRecordTableOffset, so entry 3's dataOffset lies at kRecordTableOffset + 3 *
// sizeof(InstallEntry) + offsetof(InstallEntry, dataOffset).
size_t EntryField(size_t index, size_t fieldOffset) {
    return kRecordTableOffset + index * sizeof(InstallEntry) + fieldOffset;
}

// Writes value in host byte order through memcpy, which needs no alignment at offset. The caller
// must keep offset + 4 inside the buffer.
void Put32(Bytes* bytes, size_t offset, uint32_t value) {
    std::memcpy(bytes->data() + offset, &value, sizeof value);
}

// Overwrites length bytes with c. The cases use it to remove the terminating zero from a
// fixed-size text field.
void Fill(Bytes* bytes, size_t offset, size_t length, char c) {
    std::memset(bytes->data() + offset, c, length);
}

// Copies text together with its terminating zero, so the field reads back as exactly text. The
// text must fit the field it lands in.
void PutText(Bytes* bytes, size_t offset, const char* text) {
    std::memcpy(bytes->data() + offset, text, std::strlen(text) + 1);
}

// Each case gets its own fresh folder named after it, so an extract target left by one case cannot
// affect another.
fs::path WriteCase(const std::string& name, const Bytes& bytes) {
    const fs::path path = FreshFolder("data-file-" + name) / "data.bin";
    WriteBytes(path, bytes);
    return path;
}

// Builds an uninstall data file by hand, without the tool. It writes a zeroed header with the
// uninstall signature, two texts and the record count, then one zeroed record per path, each
// flagged kFlagComServer. Paths must fit the record's path field, since strcpy does not check the
// length.
Bytes UninstallData(const std::vector<std::string>& paths) {
    // Zero-initialised, so every text and field left unset stays empty and terminated.
    DataFileHeader header = {};
    std::memcpy(header.signature, kUninstallSignature, kSignatureSize);
    std::strcpy(header.texts[kTextProductTitle], kProductTitle);
    std::strcpy(header.texts[kTextUninstallName], "Brisa Pack");
    header.recordCount = static_cast<uint32_t>(paths.size());
    Bytes bytes(reinterpret_cast<const unsigned char*>(&header),
                reinterpret_cast<const unsigned char*>(&header) + sizeof header);
    for (const std::string& path : paths) {
        UninstallRecord record = {};
        record.flags = kFlagComServer;
        std::strcpy(record.path, path.c_str());
        bytes.insert(bytes.end(), reinterpret_cast<const unsigned char*>(&record),
                     reinterpret_cast<const unsigned char*>(&record) + sizeof record);
    }
    return bytes;
}

// One damage case: what names the case and its folder, bytes is the damaged file, and message is a
// substring each command must print.
struct Damage {
    const char* what;
    Bytes bytes;
    const char* message;
};

TEST(DataFile, MalformedFilesGiveOneLineAndAFailure) {
    const Bytes sample = SamplePayload();
    // Start of the header's second text slot, which lies one kHeaderTextSize past the start of
    // texts.
    const size_t presetHeaderText = offsetof(DataFileHeader, texts) + kHeaderTextSize;
    // Cases built from sample start out undamaged. The statements after the list damage them by
    // index, so the order here must match those indices.
    std::vector<Damage> damages = {
        {"empty", Bytes(), "too short"},
        {"short", Bytes(sample.begin(), sample.begin() + 10), "too short"},
        {"inside-header", Bytes(sample.begin(), sample.begin() + 500), "ends inside its header"},
        {"signature", sample, "unknown signature"},
        {"count-0", sample, "outside 1..5000"},
        {"count-5001", sample, "outside 1..5000"},
        {"table-past-end", sample, "past the end of the file"},
        {"header-text-unterminated", sample, "has no terminator"},
        {"offset-past-end", sample, "runs past the end"},
        {"size-past-end", sample, "runs past the end"},
        {"name-unterminated", sample, "name has no terminator"},
        {"description-unterminated", sample, "description has no terminator"},
        {"uninstall-path-unterminated", UninstallData({"C:\\a.dll", "C:\\b.dll"}),
         "path has no terminator"},
        {"uninstall-table-past-end", UninstallData({"C:\\a.dll"}), "past the end"},
    };
    // Changes the file's first byte.
    damages[3].bytes[0] = 'X';
    Put32(&damages[4].bytes, offsetof(DataFileHeader, recordCount), 0);
    Put32(&damages[5].bytes, offsetof(DataFileHeader, recordCount), 5001);
    // 5000 is inside the allowed range, but a table of 5000 records does not fit in the sample
    // file.
    Put32(&damages[6].bytes, offsetof(DataFileHeader, recordCount), 5000);
    Fill(&damages[7].bytes, presetHeaderText, kHeaderTextSize, 'x');
    // Entry 3's data now starts exactly at the end of the file, so all of its 3000 bytes lie
    // outside the file.
    Put32(&damages[8].bytes, EntryField(kPresetEntry, offsetof(InstallEntry, dataOffset)),
          static_cast<uint32_t>(sample.size()));
    // A size near the 32-bit maximum. Offset plus size passes the end of the file, and the sum is
    // also larger than 32 bits can hold.
    Put32(&damages[9].bytes, EntryField(kPresetEntry, offsetof(InstallEntry, dataSize)),
          0xFFFFFFF0u);
    // Fills 256 bytes from the start of entry 1's name with 'x', leaving the name no terminating
    // zero.
    Fill(&damages[10].bytes, EntryField(1, offsetof(InstallEntry, name)), 256, 'x');
    Fill(&damages[11].bytes, EntryField(1, offsetof(InstallEntry, description)), 256, 'x');
    // Overwrites kPathSize bytes starting 4 bytes into the second uninstall record, so its path
    // has no terminator.
    Fill(&damages[12].bytes, kRecordTableOffset + sizeof(UninstallRecord) + 4, kPathSize, 'x');
    // Drops the last byte, so the single record's table ends one byte short.
    damages[13].bytes.resize(damages[13].bytes.size() - 1);

    // Every case must fail the same way in each command. list prints nothing on stdout and exactly
    // one stderr line holding the message. verify may put the message on either stream. extract
    // must not even create its target folder.
    for (const Damage& damage : damages) {
        const fs::path path = WriteCase(damage.what, damage.bytes);
        const ToolRun list = RunTool({"list", path.string()});
        EXPECT_EQ(1, list.status) << damage.what;
        EXPECT_EQ("", list.out) << damage.what;
        EXPECT_EQ(1u, LineCount(list.err)) << damage.what << ": " << list.err;
        EXPECT_NE(std::string::npos, list.err.find(damage.message))
            << damage.what << ": " << list.err;
        const ToolRun verify = RunTool({"verify", path.string()});
        EXPECT_EQ(1, verify.status) << damage.what;
        EXPECT_NE(std::string::npos, (verify.out + verify.err).find(damage.message))
            << damage.what << ": " << verify.out << verify.err;
        const ToolRun extract =
            RunTool({"extract", path.string(), (path.parent_path() / "x").string()});
        EXPECT_EQ(1, extract.status) << damage.what;
        EXPECT_FALSE(fs::exists(path.parent_path() / "x")) << damage.what;
    }
}

// The format's offsets are unsigned 32-bit: data past 2 GiB and up to the end
// of 4 GiB is listed, verified and extracted.
TEST(DataFile, DataFrom2GiBTo4GiBIsRead) {
    const fs::path folder = FreshFolder("data-file-high");
    WriteBytes(folder / "sample.bin", SamplePayload());
    const fs::path path = folder / "high.bin";
    // Builds high.bin from the sample, passing entries 3 and 4. The next line requires the result
    // to be exactly 4 GiB.
    WriteHighOffsetPayload(folder / "sample.bin", kPresetEntry, kPresetEntry + 1, path);
    ASSERT_EQ(0x100000000u, fs::file_size(path));
    const ToolRun verify = RunTool({"verify", path.string()});
    EXPECT_EQ(0, verify.status) << verify.out << verify.err;
    const ToolRun extract = RunTool({"extract", path.string(), (folder / "x").string()});
    ASSERT_EQ(0, extract.status) << extract.err;
    // Both preset files must come back byte for byte equal to their sources.
    for (const char* name : {"hall.preset", "room.preset"}) {
        EXPECT_EQ(ReadBytes(SampleSourceFolder() / "files" / "Presets" / name),
                  ReadBytes(folder / "x" / "Presets" / name))
            << name;
    }
    fs::remove(path);
}

TEST(DataFile, VerifyNamesTheCorruptedEntryOnly) {
    Bytes bytes = SamplePayload();
    // Read with memcpy from the byte buffer, which works whatever the field's alignment.
    uint32_t offset;
    std::memcpy(&offset,
                bytes.data() + EntryField(kPresetEntry, offsetof(InstallEntry, dataOffset)),
                sizeof offset);
    // Flips the low bit of byte 2000 of hall.preset's 3000 bytes. The byte lies inside that
    // entry's data, so only entry 3's checksum can fail.
    bytes[offset + 2000] ^= 0x01;
    const fs::path path = WriteCase("corrupted", bytes);
    const ToolRun verify = RunTool({"verify", path.string()});
    EXPECT_EQ(1, verify.status);
    EXPECT_EQ(2u, LineCount(verify.out)) << verify.out;  // the entry and the summary
    EXPECT_NE(std::string::npos, verify.out.find("entry 3 \"hall.preset\": checksum mismatch"))
        << verify.out;

    const fs::path folder = path.parent_path() / "x";
    const ToolRun extract = RunTool({"extract", path.string(), folder.string()});
    EXPECT_EQ(1, extract.status);
    EXPECT_NE(std::string::npos, extract.err.find("checksum mismatch")) << extract.err;
    // The entry whose checksum fails is not written out.
    EXPECT_FALSE(fs::exists(folder / "Presets" / "hall.preset"));
}

TEST(DataFile, ExtractRefusesNamesThatLeaveTheFolder) {
    struct Escape {
        const char* what;
        // Offset within InstallEntry of the field the text is written to.
        size_t field;
        const char* text;
    };
    // Climbing, absolute and drive-letter forms, written into entry 3's name or sub-folder.
    const Escape escapes[] = {
        {"name-climbs", offsetof(InstallEntry, name), "..\\..\\outside.txt"},
        {"name-absolute", offsetof(InstallEntry, name), "/tmp/outside.txt"},
        {"sub-folder-climbs", offsetof(InstallEntry, subFolder), "..\\..\\outside"},
        {"sub-folder-absolute", offsetof(InstallEntry, subFolder), "\\tmp"},
        {"sub-folder-drive", offsetof(InstallEntry, subFolder), "C:\\Windows"},
    };
    const Bytes sample = SamplePayload();
    for (const Escape& escape : escapes) {
        Bytes bytes = sample;
        PutText(&bytes, EntryField(kPresetEntry, escape.field), escape.text);
        const fs::path path = WriteCase(escape.what, bytes);
        // The target sits two levels below the case folder. Two '..' steps from it would land in
        // path.parent_path(), which is where the checks below look for outside and outside.txt.
        const fs::path folder = path.parent_path() / "deep" / "x";
        const ToolRun extract = RunTool({"extract", path.string(), folder.string()});
        EXPECT_EQ(1, extract.status) << escape.what;
        EXPECT_NE(std::string::npos, extract.err.find("entry 3")) << escape.what << extract.err;
        // The refusal comes before anything is created, not even the target folder.
        EXPECT_FALSE(fs::exists(folder)) << escape.what;
        EXPECT_FALSE(fs::exists(path.parent_path() / "outside")) << escape.what;
        EXPECT_FALSE(fs::exists(path.parent_path() / "outside.txt")) << escape.what;
        const ToolRun verify = RunTool({"verify", path.string()});
        EXPECT_EQ(1, verify.status) << escape.what;
        EXPECT_NE(std::string::npos, verify.out.find("entry 3")) << escape.what << verify.out;
    }
}

// A hostile file must not steer the terminal the listing is shown in.
TEST(DataFile, ListShowsControlCharactersAsEscapes) {
    Bytes bytes = SamplePayload();
    // The literal is split so that '1' is not read as part of the \x9d escape. A hex escape would
    // otherwise take in the following hex digit.
    PutText(&bytes, EntryField(1, offsetof(InstallEntry, description)),
            "\x1b[2J\x9d"
            "1m\n");
    const ToolRun list = RunTool({"list", WriteCase("control", bytes).string()});
    ASSERT_EQ(0, list.status) << list.err;
    // Neither the raw 0x1b byte nor 0x9d written as a two-byte UTF-8 sequence may reach stdout.
    EXPECT_EQ(std::string::npos, list.out.find('\x1b'));
    EXPECT_EQ(std::string::npos, list.out.find("\xC2\x9D"));
    // Each control byte, newline included, is shown as a backslash, x and two lowercase hex
    // digits, while printable bytes are shown as they are.
    EXPECT_NE(std::string::npos, list.out.find("\\x1b[2J\\x9d1m\\x0a")) << list.out;
}

TEST(DataFile, UninstallDataIsListedAndVerified) {
    const fs::path path =
        WriteCase("uninstall", UninstallData({"C:\\Program Files\\Orlanda\\Brisa\\brisa.dll",
                                              "C:\\Program Files\\Orlanda\\Brisa\\uninst.exe"}));
    const ToolRun table = RunTool({"list", path.string()});
    ASSERT_EQ(0, table.status) << table.err;
    EXPECT_NE(std::string::npos, table.out.find("Uninstall data file, 2 records"));
    EXPECT_NE(std::string::npos,
              table.out.find("com_server  C:\\Program Files\\Orlanda\\Brisa\\brisa.dll"))
        << table.out;

    const nlohmann::json listing =
        nlohmann::json::parse(RunTool({"list", "--json", path.string()}).out);
    EXPECT_EQ("uninstall", listing["kind"]);
    ASSERT_EQ(2u, listing["records"].size());
    EXPECT_EQ("C:\\Program Files\\Orlanda\\Brisa\\uninst.exe", listing["records"][1]["path"]);
    // UninstallData sets only kFlagComServer in each record. The JSON gives the whole flag word as
    // a number.
    EXPECT_EQ(1u, listing["records"][1]["flag_word"]);

    EXPECT_EQ(0, RunTool({"verify", path.string()}).status);
    const ToolRun extract =
        RunTool({"extract", path.string(), (path.parent_path() / "x").string()});
    // extract refuses an uninstall data file, with a message naming it as such.
    EXPECT_EQ(1, extract.status);
    EXPECT_NE(std::string::npos, extract.err.find("uninstall data")) << extract.err;
}

}  // namespace
