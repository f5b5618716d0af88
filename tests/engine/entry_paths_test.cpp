// Where payload entries may go: names and sub-folders from the data file must
// stay inside the folder they are joined to.
#include "engine/entry_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Zeroes every field, then copies with strcpy, so callers must pass strings that fit the name and
// subFolder arrays.
InstallEntry Entry(const char* name, const char* subFolder) {
    InstallEntry entry = {};
    std::strcpy(entry.name, name);
    std::strcpy(entry.subFolder, subFolder);
    return entry;
}

// 1 only for relative paths whose components are all real names. These are refused: ".", "..",
// "...", any component after either separator, a drive or a colon anywhere, the empty string, and
// a doubled separator, which makes an empty component. Dots inside a name are allowed.
TEST(EntryPaths, RelativePathsThatStayInside) {
    const struct {
        const char* text;
        int contained;
    } cases[] = {
        {"Presets", 1},   {"Docs\\Manual", 1}, {"Docs\\Manual\\", 1},
        {"a.b\\c", 1},    {"..", 0},           {".", 0},
        {"Docs\\..", 0},  {"Docs\\..\\..", 0}, {"Docs/../x", 0},
        {"\\Windows", 0}, {"/etc", 0},         {"C:\\", 0},
        {"C:x", 0},       {"x:stream", 0},     {"", 0},
        {"Docs\\\\x", 0}, {"...", 0},          {"Docs\\..\\x", 0},
        {".hidden", 1},   {"a..b", 1},
        // Device names open the device wherever they are joined.
        {"NUL.txt", 0},   {"con", 0},          {"Docs\\COM1.dll", 0},
        {"lpt9\\x", 0},   {"AUX .txt", 0},     {"Prn", 0},
        {"CONSOLE", 1},   {"COM10", 1},        {"nullify.txt", 1},
    };
    // Device names are matched case-insensitively on the part before the first dot or a trailing
    // space, in any component. CONSOLE and COM10 are not device names.
    for (const auto& c : cases) {
        EXPECT_EQ(c.contained, IsContainedRelativePath(c.text)) << c.text;
    }
}

TEST(EntryPaths, ComposesTheEntryPathUnderTheInstallationFolder) {
    char path[kPathSize];
    size_t folderEnd = 0;
    InstallEntry entry = Entry("hall.preset", "Presets");
    // Joins folder, sub-folder and name with single separators. folderEnd is the length of the
    // folder part: "C:\\Pack\\Presets" gives 15.
    ASSERT_EQ(1, ComposeEntryPath("C:\\Pack", &entry, path, sizeof(path), &folderEnd));
    EXPECT_STREQ("C:\\Pack\\Presets\\hall.preset", path);
    EXPECT_EQ(std::strlen("C:\\Pack\\Presets"), folderEnd);

    entry = Entry("readme.txt", "");
    // A folder that already ends in a separator does not get a second one.
    ASSERT_EQ(1, ComposeEntryPath("C:\\Pack\\", &entry, path, sizeof(path), &folderEnd));
    EXPECT_STREQ("C:\\Pack\\readme.txt", path);

    // A first byte that is not printable ASCII means no sub-folder at all.
    entry = Entry("readme.txt", "\x01junk");
    ASSERT_EQ(1, ComposeEntryPath("C:\\Pack", &entry, path, sizeof(path), nullptr));
    EXPECT_STREQ("C:\\Pack\\readme.txt", path);

    // The name must be a single contained component, and the sub-folder must be contained. On
    // refusal the output buffer is left as it was.
    for (const InstallEntry& bad : {Entry("..\\x.txt", ""), Entry("x.txt", ".."),
                                    Entry("Docs\\x.txt", ""), Entry("C:x.txt", "")}) {
        std::strcpy(path, "unchanged");
        EXPECT_EQ(0, ComposeEntryPath("C:\\Pack", &bad, path, sizeof(path), nullptr)) << bad.name;
        EXPECT_STREQ("unchanged", path);
    }
    // A folder of kPathSize-5 characters plus "\\readme.txt" cannot fit in the buffer, so the call
    // gives 0.
    const std::string longFolder(kPathSize - 5, 'f');
    entry = Entry("readme.txt", "");
    EXPECT_EQ(0, ComposeEntryPath(longFolder.c_str(), &entry, path, sizeof(path), nullptr));
}

// "USER_APPDATA" joins the sub-folder to the application data folder, and "APPDIR" joins it to the
// installation folder.
TEST(EntryPaths, FolderRecordsNameAFolderOfTheirOwn) {
    char path[kPathSize];
    InstallEntry entry = Entry("USER_APPDATA", "Orlanda\\Brisa");
    ASSERT_EQ(1, ComposeFolderRecordPath("C:\\Pack", "C:\\Users\\me\\AppData", &entry, path,
                                         sizeof(path)));
    EXPECT_STREQ("C:\\Users\\me\\AppData\\Orlanda\\Brisa", path);
    entry = Entry("APPDIR", "Presets");
    ASSERT_EQ(1, ComposeFolderRecordPath("C:\\Pack", "C:\\AppData", &entry, path, sizeof(path)));
    EXPECT_STREQ("C:\\Pack\\Presets", path);

    // These are refused: an empty sub-folder, which would name the base folder itself; unknown
    // names; names in the wrong case; and sub-folders that are not contained.
    for (const InstallEntry& bad :
         {Entry("APPDIR", ""), Entry("USER_APPDATA", ""), Entry("OTHER", "Presets"),
          Entry("APPDIR", ".."), Entry("appdir", "Presets")}) {
        EXPECT_EQ(0, ComposeFolderRecordPath("C:\\Pack", "C:\\AppData", &bad, path, sizeof(path)))
            << bad.name << " " << bad.subFolder;
    }
    entry = Entry("USER_APPDATA", "X");
    // An empty application data folder refuses USER_APPDATA records rather than joining to a
    // relative path.
    EXPECT_EQ(0, ComposeFolderRecordPath("C:\\Pack", "", &entry, path, sizeof(path)));
}

}  // namespace
