// File and folder operations on real files under Wine, and the folders the
// uninstall side refuses to delete.
#include "engine/file_utils.h"
#include "engine/protected_folders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/shortcuts.h"
#include "engine/shell_folders.h"
#include "tests/engine/test_support.h"

namespace {

// Holds the current user's shell folder paths. The Programs value is pointed at a scratch folder
// in the deletion test and then put back.
constexpr char kShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Zeroes the whole entry so that subFolder and other fields are empty. The three times have
// distinct low and high words, so a swapped or truncated time fails the comparison.
InstallEntry EntryWithTimes(uint32_t flags, uint32_t size) {
    InstallEntry entry;
    std::memset(&entry, 0, sizeof(entry));
    std::strcpy(entry.name, "brisa.dll");
    entry.flags = flags;
    entry.dataSize = size;
    entry.creationTime = {0x11112222u, 0x01C00000u};
    entry.lastAccessTime = {0x33334444u, 0x01C10000u};
    entry.lastWriteTime = {0x55556666u, 0x01C20000u};
    return entry;
}

// Packs the two 32-bit halves into one number so EXPECT_EQ can compare them: high 0x01C00000 with
// low 0x11112222 gives 0x01C0000011112222.
uint64_t Ticks(const FILETIME& time) {
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}
uint64_t Ticks(const StoredFileTime& time) {
    return (static_cast<uint64_t>(time.high) << 32) | time.low;
}

// Opens the file for reading with read sharing allowed, returns the creation time, and fills in
// the access and write times.
FILETIME Times(const std::string& path, FILETIME* accessed, FILETIME* written) {
    FILETIME created = {};
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    GetFileTime(file, &created, accessed, written);
    CloseHandle(file);
    return created;
}

// Whether the file system under the test keeps a creation time it is given
// (Wine on a Linux file system does not).
bool KeepsCreationTimes(const std::string& folder) {
    // Sets a known creation time on a fresh file and reads it back; any difference means the file
    // system dropped it.
    const std::string probe = folder + "\\creation-probe";
    WriteTextFile(probe, "x");
    HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const FILETIME old = {0x12345678u, 0x01B00000u};
    SetFileTime(file, &old, nullptr, nullptr);
    CloseHandle(file);
    FILETIME accessed, written;
    const FILETIME created = Times(probe, &accessed, &written);
    DeleteFileA(probe.c_str());
    return Ticks(created) == Ticks(old);
}

// Whether the platform refuses to write a read-only file (Wine run by root
// does not: the file system lets root write anything).
bool EnforcesReadOnly(const std::string& folder) {
    // Opening a read-only file for writing must fail where the flag is enforced.
    const std::string probe = folder + "\\read-only-probe";
    WriteTextFile(probe, "x");
    SetFileAttributesA(probe.c_str(), FILE_ATTRIBUTE_READONLY);
    HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool enforced = file == INVALID_HANDLE_VALUE;
    if (!enforced) {
        CloseHandle(file);
    }
    // The attribute is cleared before DeleteFileA, which does not delete a read-only file.
    SetFileAttributesA(probe.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(probe.c_str());
    return enforced;
}

// installed_ collects one UninstallRecord per written file. As used here, ArrayGet is 1-based, so
// Record(1) is the first record.
class FileUtils : public ::testing::Test {
protected:
    void SetUp() override { ArrayCreate(&installed_, sizeof(UninstallRecord)); }
    void TearDown() override { ArrayDestroy(&installed_); }
    uint32_t Recorded() const { return ArrayCount(&installed_); }
    const UninstallRecord* Record(uint32_t i) {
        return static_cast<const UninstallRecord*>(ArrayGet(&installed_, i));
    }
    ScratchFolder scratch_;
    DynamicArray installed_ = {};
};

// Each case gives the expected result and, when the result is 1, a folder that must then exist.
TEST_F(FileUtils, CreateFolderPathMakesEveryMissingFolder) {
    const std::string base = scratch_.path();
    WriteTextFile(scratch_ / "file", "x");
    const struct {
        std::string path;
        int result;
        std::string mustExist;
    } cases[] = {
        {"C:\\a", 0, ""},  // shorter than 5 characters
        {base + "\\ab", 1, base + "\\ab"},
        {base + "\\a\\b\\", 1, base + "\\a\\b"},
        {base + "\\a\\b", 1, base + "\\a\\b"},  // all there already
        {base + "\\x y\\z", 1, base + "\\x y\\z"},
        // A file in the way counts as an existing folder: 1, yet no folder.
        {base + "\\file", 1, ""},
        {base + "\\file\\sub", 0, ""},
        {base + "\\" + std::string(1100, 'l'), 0, ""},  // longer than 1023
        {"C:\\", 0, ""},
    };
    // substr keeps the message for the 1100-character case short.
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, CreateFolderPath(c.path.c_str())) << c.path.substr(0, 60);
        if (!c.mustExist.empty()) {
            EXPECT_TRUE(IsFolder(c.mustExist)) << c.mustExist;
        }
    }
    // The file in the way was neither replaced nor turned into a folder.
    EXPECT_FALSE(IsFolder(scratch_ / "file"));
    EXPECT_EQ(0, CreateFolderPath(nullptr));
}

// A missing folder counts as empty. Sub-folders whose names start with a dot are ignored, but any
// other sub-folder, or any file even with a dot name, makes it not empty.
TEST_F(FileUtils, IsFolderEmptyIgnoresOnlyDotFolders) {
    const std::string folder = scratch_ / "f";
    EXPECT_EQ(1, IsFolderEmpty(folder.c_str())) << "missing";
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\.hidden").c_str(), nullptr);
    EXPECT_EQ(1, IsFolderEmpty(folder.c_str()));
    EXPECT_EQ(1, IsFolderEmpty((folder + "\\").c_str()));
    CreateDirectoryA((folder + "\\sub").c_str(), nullptr);
    EXPECT_EQ(0, IsFolderEmpty(folder.c_str()));
    RemoveDirectoryA((folder + "\\sub").c_str());
    WriteTextFile(folder + "\\.file", "x");
    EXPECT_EQ(0, IsFolderEmpty(folder.c_str())) << "a file counts, whatever its name";
}

// A trailing separator is accepted, and the root folder itself goes too.
TEST_F(FileUtils, DeleteFolderTreeRemovesEverythingButDotFolders) {
    const std::string root = scratch_ / "tree";
    CreateFolderPath((root + "\\a\\b\\c").c_str());
    WriteTextFile(root + "\\one.txt", "1");
    WriteTextFile(root + "\\a\\two.txt", "2");
    WriteTextFile(root + "\\a\\b\\c\\three.txt", "3");
    EXPECT_EQ(1, DeleteFolderTree((root + "\\").c_str()));
    EXPECT_FALSE(PathExists(root));

    // A dot folder is neither entered nor deleted, so the root that holds it stays. A missing
    // folder still gives 1.
    CreateFolderPath((root + "\\.keep\\inner").c_str());
    WriteTextFile(root + "\\gone.txt", "x");
    EXPECT_EQ(1, DeleteFolderTree(root.c_str()));
    EXPECT_FALSE(PathExists(root + "\\gone.txt"));
    EXPECT_TRUE(IsFolder(root + "\\.keep\\inner")) << "dot folders are neither entered nor deleted";

    EXPECT_EQ(1, DeleteFolderTree((scratch_ / "missing").c_str()));
}

// Entries that cannot be deleted are stepped over: the walk ends, deletes
// everything else and leaves those entries and their folders.
TEST_F(FileUtils, DeleteFolderTreeEndsAtEntriesItCannotDelete) {
    const std::string root = scratch_ / "tree";
    CreateFolderPath((root + "\\sub").c_str());
    for (const char* name : {"a.txt", "b.txt", "m.txt", "z.txt"}) {
        WriteTextFile(root + "\\" + name, name);
        WriteTextFile(root + "\\sub\\" + name, name);
    }
    // Two kinds of entry that cannot be deleted: a read-only file, and a file held open without
    // delete sharing.
    SetFileAttributesA((root + "\\b.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    HANDLE locked = CreateFileA((root + "\\sub\\m.txt").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);

    // The result is 1 even though entries remain. The handle is closed only afterwards, so m.txt
    // is still locked while the tree is deleted.
    EXPECT_EQ(1, DeleteFolderTree(root.c_str()));
    CloseHandle(locked);
    // Only the undeletable files are left, plus sub, which cannot go while m.txt is inside it.
    // Folders are listed with a trailing separator.
    EXPECT_EQ((std::vector<std::string>{"b.txt", "sub\\", "sub\\m.txt"}), ListTree(root));
    SetFileAttributesA((root + "\\b.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The name is given without extension and only the ".LNK" file goes. Success is nonzero; 0 when
// there is nothing left to delete.
TEST_F(FileUtils, DeleteShortcutDeletesTheLnkFile) {
    WriteTextFile(scratch_ / "uninstall X.LNK", "link");
    WriteTextFile(scratch_ / "uninstall X.txt", "other");
    EXPECT_NE(0, DeleteShortcut(scratch_.path().c_str(), "uninstall X"));
    EXPECT_FALSE(PathExists(scratch_ / "uninstall X.LNK"));
    EXPECT_TRUE(PathExists(scratch_ / "uninstall X.txt"));
    EXPECT_EQ(0, DeleteShortcut(scratch_.path().c_str(), "uninstall X"));
}

// Existence here means "can be opened for reading". A handle held without read sharing makes an
// existing file report 0.
TEST_F(FileUtils, FileExistsNeedsAFileItCanOpenForReading) {
    const std::string file = scratch_ / "f.txt";
    EXPECT_EQ(0, FileExists(file.c_str()));
    WriteTextFile(file, "x");
    EXPECT_EQ(1, FileExists(file.c_str()));
    HANDLE exclusive =
        CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(0, FileExists(file.c_str())) << "held without read sharing";
    CloseHandle(exclusive);
}

TEST_F(FileUtils, WriteInstalledFileWritesTheDataWithItsTimesAndRecordsIt) {
    const std::string path = scratch_ / "brisa.dll";
    // The older file is longer than the new data, so leftover bytes would show up if the write did
    // not truncate.
    WriteTextFile(path, std::string(5000, 'o'));  // an older, longer file
    const std::string data = "new plug-in data";
    const InstallEntry entry =
        EntryWithTimes(kFlagComServer | kFlagVstPlugin, static_cast<uint32_t>(data.size()));
    const EntryData bytes = EntryDataInMemory(reinterpret_cast<const unsigned char*>(data.data()));
    // The data comes from memory, its length being dataSize from the entry.
    ASSERT_EQ(1, WriteInstalledFile(&entry, &bytes, path.c_str(), &installed_));
    // The times first: reading the data would move the access time.
    FILETIME accessed, written;
    const FILETIME created = Times(path, &accessed, &written);
    EXPECT_EQ(Ticks(entry.lastAccessTime), Ticks(accessed));
    EXPECT_EQ(Ticks(entry.lastWriteTime), Ticks(written));
    // The creation time is compared only where the file system keeps it, as checked by the probe.
    if (KeepsCreationTimes(scratch_.path())) {
        EXPECT_EQ(Ticks(entry.creationTime), Ticks(created));
    } else {
        std::printf("creation times are not kept by this file system: not compared\n");
    }
    EXPECT_EQ(data, ReadTextFile(path));

    // Exactly one record, holding the entry's flags and the full path written.
    ASSERT_EQ(1u, Recorded());
    EXPECT_EQ(kFlagComServer | kFlagVstPlugin, Record(1)->flags);
    EXPECT_EQ(path, Record(1)->path);

    // Size 0 with no data still succeeds, leaves an empty file, and adds a second record.
    const InstallEntry empty = EntryWithTimes(0, 0);
    const EntryData none = EntryDataInMemory(nullptr);
    EXPECT_EQ(1, WriteInstalledFile(&empty, &none, path.c_str(), &installed_));
    EXPECT_EQ("", ReadTextFile(path)) << "size 0 empties the file";
    EXPECT_EQ(2u, Recorded());
}

// Every failure leaves the old contents and adds no record.
TEST_F(FileUtils, WriteInstalledFileFailsWithoutRecordingAndLeavesTheFileAlone) {
    const std::string readOnly = scratch_ / "read-only.dll";
    const bool readOnlyEnforced = EnforcesReadOnly(scratch_.path());
    WriteTextFile(readOnly, "old");
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string locked = scratch_ / "locked.dll";
    WriteTextFile(locked, "old");
    HANDLE holder =
        CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Far longer than any path buffer here.
    const std::string longPath = scratch_.path() + "\\" + std::string(2100, 'n');

    const std::string data = "new";
    const InstallEntry entry = EntryWithTimes(0, 3);
    // A locked file, a missing parent folder (which is not created) and a too-long path are always
    // tried. The read-only file is tried only where the platform enforces it.
    std::vector<std::string> refused = {locked, scratch_ / "missing folder\\x.dll", longPath};
    if (readOnlyEnforced) {
        refused.push_back(readOnly);
    } else {
        std::printf("read-only files are writable here (run as root): not tried\n");
    }
    for (const std::string& path : refused) {
        const EntryData bytes =
            EntryDataInMemory(reinterpret_cast<const unsigned char*>(data.data()));
        EXPECT_EQ(0, WriteInstalledFile(&entry, &bytes, path.c_str(), &installed_))
            << path.substr(0, 80);
    }
    CloseHandle(holder);
    EXPECT_EQ("old", ReadTextFile(readOnly));
    EXPECT_EQ("old", ReadTextFile(locked));
    EXPECT_EQ(0u, Recorded());
    // Clears read-only so the scratch file can be deleted afterwards.
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(ProtectedFolders, CoverSystemFoldersTheFoldersAboveThemAndOtherSpellings) {
    // The special folders must be filled before IsProtectedFolder and the folder accessors are
    // used.
    InitSpecialFolders();
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    char programs[kPathSize];
    ASSERT_EQ(1, UserProgramsFolder(programs, sizeof(programs)));
    const std::string appData = AppDataFolder();
    // Cuts at the last backslash: "C:\\Users\\me\\AppData\\Roaming" gives
    // "C:\\Users\\me\\AppData".
    const std::string appDataParent = appData.substr(0, appData.rfind('\\'));
    const std::string programFiles = ProgramFilesFolder();
    ScratchFolder scratch;
    const struct {
        std::string path;
        int refused;
    } cases[] = {
        {"C:\\", 1},
        {"C:", 1},
        {"c:\\\\", 1},
        {"Z:\\", 1},
        {"\\\\server\\share\\", 1},
        {"", 1},
        {"\\\\?\\C:\\anything", 1},
        {windows, 1},
        {std::string(windows) + "\\system32\\..", 1},
        {"c:/WINDOWS/", 1},
        {programFiles, 1},
        {programFiles + "\\", 1},
        {"C:\\Program Files", 1},  // the other Program Files of a 64-bit system
        {appData, 1},
        {appData + "\\", 1},  // "USER_APPDATA" with an empty sub-folder
        {appDataParent, 1},
        {"C:\\users", 1},
        {programs, 1},
        {CommonProgramsFolder(), 1},
        {programFiles + "\\Orlanda\\Brisa", 0},
        {appData + "\\Orlanda", 0},
        {std::string(programs) + "\\Orlanda", 0},
        {std::string(windows) + "2", 0},  // shares a prefix, holds nothing
        {scratch.path(), 0},
        {scratch / "missing", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.refused, IsProtectedFolder(c.path.c_str())) << c.path;
    }
}

// Deleting a protected folder is refused like a failed deletion. The Programs
// folder is moved to a scratch folder for the test, so that a fault would
// only cost scratch files.
TEST(ProtectedFolders, DeletionsRefuseThemAndTheirParents) {
    // Saves the user's Programs value, which must exist, so it can be restored at the end.
    const std::string saved = GetString(HKEY_CURRENT_USER, kShellFoldersKey, "Programs");
    ASSERT_EQ(1, ValueExists(HKEY_CURRENT_USER, kShellFoldersKey, "Programs"));
    ScratchFolder scratch;
    const std::string programs = scratch / "Start Menu\\Programs";
    CreateFolderPath((programs + "\\Orlanda\\Brisa").c_str());
    WriteTextFile(programs + "\\Other.LNK", "another program's shortcut");
    SetString(HKEY_CURRENT_USER, kShellFoldersKey, "Programs", programs);

    // The Programs folder itself, its parent in another case, and a ".." spelling of it. Each
    // gives 1, as a failed deletion would, yet the other program's shortcut survives.
    EXPECT_EQ(1, DeleteFolderTree(programs.c_str()));
    EXPECT_EQ(1, DeleteFolderTree((scratch / "START MENU").c_str()));
    EXPECT_EQ(1, DeleteFolderTree((programs + "\\Orlanda\\..").c_str()));
    EXPECT_TRUE(PathExists(programs + "\\Other.LNK"));

    CreateDirectoryA((scratch / "Start Menu\\Empty").c_str(), nullptr);
    SetString(HKEY_CURRENT_USER, kShellFoldersKey, "Programs", scratch / "Start Menu\\Empty");
    // Even an empty folder is kept while it is the Programs folder.
    EXPECT_EQ(0, RemoveEmptyFolder((scratch / "Start Menu\\Empty").c_str()));
    EXPECT_TRUE(IsFolder(scratch / "Start Menu\\Empty"));
    SetString(HKEY_CURRENT_USER, kShellFoldersKey, "Programs", programs);

    // Once Programs points elsewhere, the formerly protected Empty folder can be removed, and the
    // sub-folders of Programs can always be deleted.
    EXPECT_EQ(1, DeleteFolderTree((programs + "\\Orlanda").c_str())) << "below it is allowed";
    EXPECT_FALSE(PathExists(programs + "\\Orlanda"));
    EXPECT_EQ(1, RemoveEmptyFolder((scratch / "Start Menu\\Empty").c_str()));

    SetString(HKEY_CURRENT_USER, kShellFoldersKey, "Programs", saved);
}

}  // namespace
