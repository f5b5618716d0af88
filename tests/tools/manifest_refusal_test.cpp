// Manifests the installer could not use are refused with the line at fault,
// and no payload is written for them.
#include <gtest/gtest.h>

#include "tests/tools/pack_test_support.h"

namespace {

namespace fs = std::filesystem;

// A valid header of five lines. The expected line of every refusal case is counted from the end of
// these five lines.
const std::string kHeader =
    "[header]\n"                               // 1
    "title = \"Orlanda Brisa Pack VO3D60\"\n"  // 2
    "default_folder = 'Orlanda\\Brisa'\n"      // 3
    "program_group = \"Brisa\"\n"              // 4
    "uninstall_name = \"Brisa Pack\"\n";       // 5

// A component with one entry for a.bin: 5 lines.
std::string Component(int number) {
    // The number key is the component's second line. With the header first, the number lines fall
    // on 7, 12 and 17 for the first three components, which are the lines the component cases
    // expect.
    return "[[component]]\nnumber = " + std::to_string(number) +
           "\n[[component.entry]]\nname = \"a.bin\"\nsource = \"a.bin\"\n";
}

// Component 0 and the start of an entry (lines 6 to 8); the case adds the keys.
const std::string kEntry = kHeader + "[[component]]\nnumber = 0\n[[component.entry]]\n";

// One refusal: the manifest text, the line the error must name, and a substring of the message. An
// empty message matches any text.
struct Refusal {
    const char* what;
    std::string manifest;
    int line;
    const char* message;
};

// Source files the cases point at: a.bin with data, an empty file, and zero.txt, whose middle byte
// is zero, for the licence case.
fs::path RefusalFolder() {
    const fs::path folder = FreshFolder("refusals");
    WriteText(folder / "a.bin", "some data");
    WriteText(folder / "empty.bin", "");
    WriteBytes(folder / "zero.txt", {'L', 0, 'X'});
    return folder;
}

// Writes the manifest, packs it and checks the whole refusal. The status must be 1, and stderr
// must start with "pack: <manifest path>:<line>: ", hold the message and be exactly one line. No
// output file may be left behind.
void ExpectRefused(const fs::path& folder, const std::string& what, const std::string& manifest,
                   int line, const std::string& message) {
    const fs::path manifestPath = folder / (what + ".toml");
    const fs::path output = folder / (what + ".bin");
    WriteText(manifestPath, manifest);
    const ToolRun run = RunTool({"pack", manifestPath.string(), "-o", output.string()});
    EXPECT_EQ(1, run.status) << what;
    const std::string prefix = "pack: " + manifestPath.string() + ":" + std::to_string(line) + ": ";
    // find returning 0 means the prefix starts stderr, not merely that it appears somewhere in it.
    EXPECT_EQ(0u, run.err.find(prefix)) << what << ": " << run.err;
    EXPECT_NE(std::string::npos, run.err.find(message)) << what << ": " << run.err;
    EXPECT_EQ(1u, LineCount(run.err)) << what << ": " << run.err;
    EXPECT_FALSE(fs::exists(output)) << what;
}

TEST(ManifestRefusal, NamesTheLineAndTheProblem) {
    // 128 characters is one over the 127 allowed for a header text. Doubled, it is 256, one over
    // the 255 allowed for a description.
    const std::string longText(128, 'x');
    const Refusal refusals[] = {
        {"missing-header", Component(0), 1, "missing table [header]"},
        {"other-title",
         "[header]\ntitle = \"Orlanda Brisa Pack VO3D61\"\ndefault_folder = \"B\"\n"
         "program_group = \"B\"\nuninstall_name = \"B\"\n" +
             Component(0),
         2, "installer refuses any other"},
        {"header-text-128", kHeader + "subtitle = \"" + longText + "\"\n" + Component(0), 6,
         "at most 127"},
        {"description-256",
         kEntry + "name = \"a.bin\"\nsource = \"a.bin\"\ndescription = \"" + longText + longText +
             "\"\n",
         11, "at most 255"},
        {"not-windows-1252",
         kEntry + "name = \"a.bin\"\nsource = \"a.bin\"\ndescription = \"\xE2\x9C\x93\"\n", 11,
         "Windows-1252"},
        {"default-folder-escapes",
         "[header]\ntitle = \"Orlanda Brisa Pack VO3D60\"\ndefault_folder = '..\\Windows'\n"
         "program_group = \"B\"\nuninstall_name = \"B\"\n" +
             Component(0),
         3, "climbs out"},
        {"toml-syntax", kEntry + "name = \"a.bin\nsource = \"a.bin\"\n", 9, ""},
        {"unknown-key", kEntry + "name = \"a.bin\"\nsource = \"a.bin\"\nsubfolder = \"x\"\n", 11,
         "unknown key \"subfolder\""},
        {"unknown-flag",
         kEntry + "name = \"a.bin\"\nsource = \"a.bin\"\nflags = [\"com-server\"]\n", 11,
         "unknown flag"},
        {"flag-needs-com-server",
         kEntry + "name = \"a.bin\"\nsource = \"a.bin\"\nflags = [\"plugin_list_1\"]\n", 11,
         "only act with com_server"},
        {"first-component-1", kHeader + Component(1), 7, "must be 0 for the first component"},
        {"components-decrease", kHeader + Component(0) + Component(1) + Component(0), 17,
         "decrease"},
        {"component-gap", kHeader + Component(0) + Component(2), 12, "skip"},
        {"component-10", kHeader + Component(0) + Component(10), 12, "outside 0..9"},
        {"component-negative", kHeader + Component(-1), 7, "outside 0..9"},
        {"name-dot-dot", kEntry + "name = \"..\"\nsource = \"a.bin\"\n", 9, "not a file name"},
        {"name-with-drive", kEntry + "name = \"C:a.bin\"\nsource = \"a.bin\"\n", 9, "drive"},
        {"name-with-folder", kEntry + "name = 'x\\a.bin'\nsource = \"a.bin\"\n", 9,
         "folder separator"},
        {"name-device", kEntry + "name = \"NUL.txt\"\nsource = \"a.bin\"\n", 9, "device"},
        {"sub-folder-device",
         kEntry + "name = \"a.bin\"\nsub_folder = 'Docs\\com1'\nsource = \"a.bin\"\n", 10,
         "device"},
        {"sub-folder-climbs",
         kEntry + "name = \"a.bin\"\nsub_folder = '..\\..\\Windows'\nsource = \"a.bin\"\n", 10,
         "climbs out"},
        {"sub-folder-climbs-dots",
         kEntry + "name = \"a.bin\"\nsub_folder = 'x\\...'\nsource = \"a.bin\"\n", 10,
         "climbs out"},
        {"sub-folder-absolute",
         kEntry + "name = \"a.bin\"\nsub_folder = \"/Windows\"\nsource = \"a.bin\"\n", 10,
         "absolute"},
        {"sub-folder-drive",
         kEntry + "name = \"a.bin\"\nsub_folder = 'C:\\Windows'\nsource = \"a.bin\"\n", 10,
         "drive"},
        {"folder-record-name",
         kEntry + "name = \"WINDIR\"\nsub_folder = \"x\"\nflags = [\"folder_record\"]\n", 9,
         "\"APPDIR\" or \"USER_APPDATA\""},
        {"folder-record-without-sub-folder",
         kEntry + "name = \"APPDIR\"\nflags = [\"folder_record\"]\n", 9, "needs a sub-folder"},
        {"folder-record-with-source",
         kEntry + "name = \"APPDIR\"\nsub_folder = \"x\"\nflags = [\"folder_record\"]\n"
                  "source = \"a.bin\"\n",
         12, "no source file"},
        {"missing-source", kEntry + "name = \"a.bin\"\n", 8, "missing key \"source\""},
        {"source-not-found", kEntry + "name = \"a.bin\"\nsource = \"nothing.bin\"\n", 10,
         "cannot read the source"},
        {"license-with-zero-byte", kHeader + "[license]\nfile = \"zero.txt\"\n" + Component(0), 7,
         "zero byte"},
    };
    // All cases share this folder. Each case writes its own <what>.toml and <what>.bin in it.
    const fs::path folder = RefusalFolder();
    for (const Refusal& refusal : refusals) {
        ExpectRefused(folder, refusal.what, refusal.manifest, refusal.line, refusal.message);
    }
}

// The installer writes an empty file without reading it.
TEST(ManifestRefusal, AnEmptySourceIsPackedAsAnEmptyFile) {
    const fs::path folder = RefusalFolder();
    WriteText(folder / "empty.toml", kEntry + "name = \"a.bin\"\nsource = \"empty.bin\"\n");
    // Named apart from the source empty.bin, which sits in the same folder and would otherwise be
    // overwritten by the output.
    const fs::path payload = folder / "empty.bin.payload";
    const ToolRun run = RunTool({"pack", (folder / "empty.toml").string(), "-o", payload.string()});
    ASSERT_EQ(0, run.status) << run.err;
    const ToolRun verify = RunTool({"verify", payload.string()});
    EXPECT_EQ(0, verify.status) << verify.out << verify.err;
    const ToolRun extract = RunTool({"extract", payload.string(), (folder / "x").string()});
    ASSERT_EQ(0, extract.status) << extract.err;
    EXPECT_TRUE(fs::exists(folder / "x" / "a.bin"));
    EXPECT_EQ(0u, fs::file_size(folder / "x" / "a.bin"));
}

TEST(ManifestRefusal, MoreThan5000RecordsNameTheFirstOneTooMany) {
    // Each entry is a folder record, which needs no source file, so 5001 records cost only
    // manifest text.
    std::string manifest = kHeader + "[[component]]\nnumber = 0\n";
    int line = 7;
    for (int i = 0; i < 5001; ++i) {
        manifest +=
            "[[component.entry]]\nname = \"APPDIR\"\nsub_folder = \"x\"\n"
            "flags = [\"folder_record\"]\n";
        line += 4;
    }
    // After the loop, line is 7 + 4 * 5001 = 20011. The 5001st entry's [[component.entry]] line is
    // 20011 - 3 = 20008, the first record over the limit.
    ExpectRefused(RefusalFolder(), "5001-records", manifest, line - 3, "more than 5000 records");
}

// Offsets are unsigned 32-bit, so data may start beyond 2 GiB but not end
// beyond 4 GiB. Sparse sources: the refusal comes before anything is written.
TEST(ManifestRefusal, DataEndingBeyond4GiBIsRefused) {
    const fs::path folder = RefusalFolder();
    for (const char* name : {"big1.bin", "big2.bin"}) {
        { std::ofstream big(folder / name, std::ios::binary); }
        // 0x80000000 bytes is 2 GiB. big1's data fills 2 GiB after the table, which pushes a.bin's
        // start past 2 GiB, and big2's 2 GiB would then end beyond 4 GiB.
        fs::resize_file(folder / name, 0x80000000u);
    }
    const std::string manifest = kEntry +
                                 "name = \"big1.bin\"\nsource = \"big1.bin\"\n"  // 9, 10
                                 "[[component.entry]]\n"                         // 11
                                 "name = \"a.bin\"\nsource = \"a.bin\"\n"         // 12, 13: past 2 GiB
                                 "[[component.entry]]\n"                         // 14
                                 "name = \"big2.bin\"\nsource = \"big2.bin\"\n";
    ExpectRefused(folder, "4-gib", manifest, 14, "beyond 4 GiB");
}

}  // namespace
