// Special folders from either shell function or the fallbacks, and the copies
// into the audio hosts' plug-in folders, against the real registry.
#include "engine/file_utils.h"
#include "engine/host_folders.h"
#include "engine/shell_folders.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <string>

#include "tests/engine/test_support.h"

namespace {

// Registry places where the hosts are found. CleanHosts deletes kVs3Root, the parent of kVs3Key,
// so the whole VS3 tree goes.
const char kWaveLabKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WaveLab.exe";
const char kVstKey[] = "SOFTWARE\\VST";
const char kCubaseKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Cubase SX";
const char kWinampKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Winamp";
const char kVs3Key[] = "SOFTWARE\\Merging Technologies\\VS3\\Trimedia";
const char kVs3Root[] = "SOFTWARE\\Merging Technologies";

// The reference value straight from the shell. It stays "" if the call fails, since the buffer
// starts empty.
std::string ShellFolder(int csidl) {
    char path[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, csidl, nullptr, 0, path);
    return path;
}

class SpecialFolders : public ::testing::Test {
protected:
    // Restores the usual libraries so that later tests see the real special folders.
    void TearDown() override { FillSpecialFolders("SHELL32.DLL", "SHFOLDER.DLL"); }
};

// Naming a first library that lacks the function must give the same folders, taken from
// SHFOLDER.DLL. The non-empty check keeps the Common Programs comparison meaningful.
TEST_F(SpecialFolders, ComeFromEitherShellFunction) {
    const std::string expected[] = {ShellFolder(CSIDL_PROGRAM_FILES), ShellFolder(CSIDL_PERSONAL),
                                    ShellFolder(CSIDL_APPDATA), ShellFolder(CSIDL_COMMON_PROGRAMS)};
    for (const char* shell : {"SHELL32.DLL", "KERNEL32.DLL"}) {  // the second lacks the function
        FillSpecialFolders(shell, "SHFOLDER.DLL");
        EXPECT_EQ(expected[0], ProgramFilesFolder()) << shell;
        EXPECT_EQ(expected[1], PersonalFolder()) << shell;
        EXPECT_EQ(expected[2], AppDataFolder()) << shell;
        EXPECT_EQ(expected[3], CommonProgramsFolder()) << shell;
        EXPECT_FALSE(expected[3].empty());
    }
}

TEST_F(SpecialFolders, FallBackToTheWindowsDriveAndTheCurrentDirectory) {
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    // The fallback is the drive of the Windows folder, its first two characters such as "C:", plus
    // "\\Program Files\\" with a trailing separator.
    const std::string programFiles = std::string(windows, 2) + "\\Program Files\\";
    // Neither function found; then a shell library that does not load, which
    // leaves everything to the fallbacks even when the second one would work.
    const std::pair<const char*, const char*> libraries[] = {
        {"KERNEL32.DLL", "orl_no_such_library.dll"},
        {"orl_no_such_library.dll", "SHFOLDER.DLL"},
    };
    // Both pairs must give the fallbacks: the Windows drive for Program Files, the current
    // directory for Personal and AppData, and "" for Common Programs.
    for (const auto& l : libraries) {
        FillSpecialFolders(l.first, l.second);
        EXPECT_EQ(programFiles, ProgramFilesFolder()) << l.first;
        EXPECT_STREQ(current, PersonalFolder()) << l.first;
        EXPECT_STREQ(current, AppDataFolder()) << l.first;
        EXPECT_STREQ("", CommonProgramsFolder()) << l.first;
    }
    // The product has no App Paths entry, so the folder is the fallback Program Files folder
    // joined to the default sub-path. Its trailing separator must not be doubled.
    char folder[kPathSize];
    ASSERT_EQ(1,
              ChooseInstallFolder("orl no such product", "Orlanda\\Brisa", folder, sizeof(folder)));
    EXPECT_EQ(programFiles + "Orlanda\\Brisa", folder) << "no second separator";
}

// App Paths keeps the folder of the earlier installation: a dot in its last
// name does not make it a file, only a file that is there does.
TEST(PreviousInstallFolder, IsTheRecordedFolderEvenWithADotInItsName) {
    const char product[] = "orl previous folder test";
    const std::string key =
        std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + product;
    ScratchFolder scratch;
    CreateFolderPath((scratch / "Orlanda\\Brisa 1.06").c_str());
    WriteTextFile(scratch / "prog.exe", "program");
    const struct {
        std::string value;
        std::string folder;
    } cases[] = {
        {scratch / "Orlanda\\Brisa 1.06", scratch / "Orlanda\\Brisa 1.06"},
        {scratch / "Orlanda\\Brisa 2.0", scratch / "Orlanda\\Brisa 2.0"},  // gone since
        {scratch / "prog.exe", scratch.path()},
    };
    // The Path value is used as a folder when it does not name an existing file, even with a dot
    // in its last name or when the folder is gone. An existing file gives its containing folder.
    for (const auto& c : cases) {
        SetString(HKEY_LOCAL_MACHINE, key, "Path", c.value);
        char folder[kPathSize] = "";
        ASSERT_EQ(1, ChooseInstallFolder(product, "Orlanda\\Brisa", folder, sizeof(folder)));
        EXPECT_EQ(c.folder, folder) << c.value;
    }
    DeleteTree(HKEY_LOCAL_MACHINE, key);
}

// Host keys are cleaned before and after each test. entry_ is a VST plug-in named brisa.dll whose
// dataSize is strlen("plug-in"), which is 7.
class HostFolders : public ::testing::Test {
protected:
    void SetUp() override {
        CleanHosts();
        ArrayCreate(&installed_, sizeof(UninstallRecord));
        std::memset(&entry_, 0, sizeof(entry_));
        std::strcpy(entry_.name, "brisa.dll");
        entry_.flags = kFlagVstPlugin;
        entry_.dataSize = static_cast<uint32_t>(std::strlen(kData));
    }
    void TearDown() override {
        ArrayDestroy(&installed_);
        CleanHosts();
    }
    static void CleanHosts() {
        for (const char* key : {kWaveLabKey, kVstKey, kCubaseKey, kWinampKey, kVs3Root}) {
            DeleteTree(HKEY_LOCAL_MACHINE, key);
        }
    }
    std::string Folder(const std::string& name) {
        const std::string folder = scratch_ / name;
        CreateFolderPath(folder.c_str());
        return folder;
    }
    // Reads the records from index 1 up to the count, since ArrayGet is used 1-based.
    std::vector<std::string> RecordedPaths() {
        std::vector<std::string> paths;
        for (uint32_t i = 1; i <= ArrayCount(&installed_); ++i) {
            paths.push_back(
                static_cast<UninstallRecord*>(ArrayGet(&installed_, i))->path);
        }
        return paths;
    }
    const EntryData* Data() const { return &data_; }

    static constexpr const char* kData = "plug-in";
    InstallEntry entry_;
    const EntryData data_ = EntryDataInMemory(reinterpret_cast<const unsigned char*>(kData));
    ScratchFolder scratch_;
    DynamicArray installed_ = {};
};

// Three hosts: WaveLab through its App Paths folder plus System\\PlugIns, the VST folder from
// VSTPluginsPath, and Cubase's vstplugins under the uninstaller's folder. Records follow that
// order.
TEST_F(HostFolders, VstPlugInsGoToEveryRegisteredHostAndOneSharedDllValue) {
    SharedDllsKey sharedDlls;
    const std::string waveLab = Folder("WaveLab");
    const std::string vst = Folder("Vstplugins");
    const std::string cubase = Folder("Cubase SX");
    Folder("WaveLab\\System\\PlugIns");
    Folder("Cubase SX\\vstplugins");
    SetString(HKEY_LOCAL_MACHINE, kWaveLabKey, "Path", waveLab);
    // A trailing separator on the VST path must not be doubled.
    SetString(HKEY_LOCAL_MACHINE, kVstKey, "VSTPluginsPath", vst + "\\");
    SetString(HKEY_LOCAL_MACHINE, kCubaseKey, "UninstallString", cubase + "\\Uninstall.exe");

    InstallToVstFolders(&entry_, Data(), &installed_);

    const std::vector<std::string> expected = {waveLab + "\\System\\PlugIns\\brisa.dll",
                                               vst + "\\brisa.dll",
                                               cubase + "\\vstplugins\\brisa.dll"};
    EXPECT_EQ(expected, RecordedPaths());
    for (const std::string& path : expected) {
        EXPECT_EQ(kData, ReadTextFile(path)) << path;
    }
    // Only the copy in the shared VST folder gets a SharedDlls value, set to 1. The host folders'
    // own copies get none.
    EXPECT_TRUE(
        ValueExists(HKEY_LOCAL_MACHINE, SharedDllsKey::Path(), (vst + "\\brisa.dll").c_str()));
    for (const std::string& path : {expected[0], expected[2]}) {
        EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, SharedDllsKey::Path(), path.c_str())) << path;
    }
    EXPECT_EQ(1u,
              GetNumber(HKEY_LOCAL_MACHINE, SharedDllsKey::Path(), (vst + "\\brisa.dll").c_str()));
    // Removes the value this test made in the real SharedDlls key.
    DeleteValue(HKEY_LOCAL_MACHINE, SharedDllsKey::Path(), (vst + "\\brisa.dll").c_str());
}

// Host folders are never created. A host whose plug-in folder is missing gets no copy and no
// record.
TEST_F(HostFolders, AMissingHostFolderOrHostIsSkippedSilently) {
    SharedDllsKey sharedDlls;
    SetString(HKEY_LOCAL_MACHINE, kWaveLabKey, "Path", Folder("WaveLab"));  // no System\PlugIns
    const std::string cubase = Folder("Cubase SX");
    Folder("Cubase SX\\vstplugins");
    // An UninstallString that names the folder itself is used as that folder.
    SetString(HKEY_LOCAL_MACHINE, kCubaseKey, "UninstallString", cubase);  // a folder, no file
    const std::string vst = scratch_ / "Vstplugins";  // registered, but not there
    SetString(HKEY_LOCAL_MACHINE, kVstKey, "VSTPluginsPath", vst);
    InstallToVstFolders(&entry_, Data(), &installed_);
    EXPECT_EQ(std::vector<std::string>{cubase + "\\vstplugins\\brisa.dll"}, RecordedPaths());
    EXPECT_FALSE(PathExists(scratch_ / "WaveLab\\System")) << "host folders are not created";
    // No copy, no record: a shared-DLL value that no uninstall would remove.
    const std::string copy = vst + "\\brisa.dll";
    EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, SharedDllsKey::Path(), copy.c_str()));
    // Removes any value left by a faulty run.
    DeleteValue(HKEY_LOCAL_MACHINE, SharedDllsKey::Path(), copy.c_str());
}

// Winamp's folder is the uninstaller's folder with surrounding quotes removed, plus Plugins. Each
// call adds its own record, so the same path is recorded twice.
TEST_F(HostFolders, WinampFolderFromAQuotedOrUnquotedUninstaller) {
    const std::string winamp = Folder("Program Files\\Winamp");
    Folder("Program Files\\Winamp\\Plugins");
    const std::string target = winamp + "\\Plugins\\brisa.dll";
    for (const std::string& value :
         {"\"" + winamp + "\\UninstWA.exe\"", winamp + "\\UninstWA.exe"}) {
        // The target is deleted first, so reading it back proves that this call wrote it.
        DeleteFileA(target.c_str());
        SetString(HKEY_LOCAL_MACHINE, kWinampKey, "UninstallString", value);
        InstallToWinampFolder(&entry_, Data(), &installed_);
        EXPECT_EQ(kData, ReadTextFile(target)) << value;
    }
    EXPECT_EQ((std::vector<std::string>{target, target}), RecordedPaths());

    // A value too short to hold a path gives no copy and no new record.
    SetString(HKEY_LOCAL_MACHINE, kWinampKey, "UninstallString", "C:");  // too short
    InstallToWinampFolder(&entry_, Data(), &installed_);
    EXPECT_EQ(2u, RecordedPaths().size());
}

TEST_F(HostFolders, Vs3CopyGoesIntoItsSubFolderAndReportsFailure) {
    const std::string trimedia = Folder("Trimedia");
    // Unlike the VST and Winamp copies, this one reports: 0 when VS3 is not registered.
    EXPECT_EQ(0, InstallToVs3Folder(&entry_, Data(), &installed_)) << "no VS3 on the machine";
    SetString(HKEY_LOCAL_MACHINE, kVs3Key, "Path", trimedia);
    const struct {
        const char* subFolder;
        std::string target;
    } cases[] = {
        {"Effects\\Brisa", trimedia + "\\Effects\\Brisa\\brisa.dll"},
        {"", trimedia + "\\brisa.dll"},
        {" Effects", trimedia + "\\brisa.dll"},  // beginning with a space: not used
    };
    // A sub-folder is used only when it is non-empty and does not start with a space; otherwise
    // the copy goes straight into the Trimedia folder.
    for (const auto& c : cases) {
        std::strcpy(entry_.subFolder, c.subFolder);
        DeleteFileA(c.target.c_str());
        EXPECT_EQ(1, InstallToVs3Folder(&entry_, Data(), &installed_)) << c.subFolder;
        EXPECT_EQ(kData, ReadTextFile(c.target)) << c.subFolder;
    }
    // A registered folder that does not exist gives 0.
    SetString(HKEY_LOCAL_MACHINE, kVs3Key, "Path", scratch_ / "gone");
    entry_.subFolder[0] = '\0';
    EXPECT_EQ(0, InstallToVs3Folder(&entry_, Data(), &installed_)) << "the folder does not exist";
}

TEST_F(HostFolders, HostPluginFoldersAreWhereTheCopiesGo) {
    HostPluginFolders folders;
    // Folders come from the registry only, so none are found before any host is set.
    FindHostPluginFolders(&folders);
    EXPECT_EQ(0, folders.count) << "no host registered";

    const std::string hosts = scratch_.path();
    SetString(HKEY_LOCAL_MACHINE, kWaveLabKey, "Path", hosts + "\\WaveLab");
    SetString(HKEY_LOCAL_MACHINE, kVstKey, "VSTPluginsPath", hosts + "\\Vst");
    SetString(HKEY_LOCAL_MACHINE, kCubaseKey, "UninstallString", hosts + "\\Cubase\\u.exe");
    SetString(HKEY_LOCAL_MACHINE, kWinampKey, "UninstallString", hosts + "\\Winamp\\u.exe");
    SetString(HKEY_LOCAL_MACHINE, kVs3Key, "Path", hosts + "\\Trimedia\\");
    FindHostPluginFolders(&folders);
    // Order: WaveLab, VST, Cubase, Winamp, VS3. Each ends in a separator, and VS3's own trailing
    // separator is not doubled.
    const std::vector<std::string> expected = {
        hosts + "\\WaveLab\\System\\PlugIns\\", hosts + "\\Vst\\", hosts + "\\Cubase\\vstplugins\\",
        hosts + "\\Winamp\\Plugins\\", hosts + "\\Trimedia\\"};
    ASSERT_EQ(5, folders.count);
    for (int i = 0; i < folders.count; ++i) {
        EXPECT_EQ(expected[i], folders.paths[i]);
        // The folders are created here because the copies go only into existing folders.
        CreateFolderPath(folders.paths[i]);
    }
    SharedDllsKey sharedDlls;
    InstallToVstFolders(&entry_, Data(), &installed_);
    InstallToWinampFolder(&entry_, Data(), &installed_);
    EXPECT_EQ(1, InstallToVs3Folder(&entry_, Data(), &installed_));
    std::vector<std::string> copies;
    for (const std::string& folder : expected) {
        copies.push_back(folder + "brisa.dll");
    }
    // The copies land in exactly the reported folders, in the same order.
    EXPECT_EQ(copies, RecordedPaths());
    DeleteValue(HKEY_LOCAL_MACHINE, SharedDllsKey::Path(), copies[1].c_str());
}

// A host value is outside data: one too long for its buffer together with
// what is appended is refused, and nothing is written or recorded for it.
TEST_F(HostFolders, HostValuesTooLongForTheirBuffersAreRefused) {
    SharedDllsKey sharedDlls;
    // The value names before the test, to show that no SharedDlls value is added for a refused
    // copy.
    const std::vector<std::string> sharedBefore =
        ValueNames(HKEY_LOCAL_MACHINE, SharedDllsKey::Path());
    const std::string base = scratch_.path() + "\\";
    // Fits the 4000-byte buffer alone, not with "\brisa.dll" appended.
    const std::string nearlyFull = base + std::string(3995 - base.size(), 'v');
    SetString(HKEY_LOCAL_MACHINE, kVstKey, "VSTPluginsPath", nearlyFull);
    // WaveLab's value alone exceeds the buffer.
    SetString(HKEY_LOCAL_MACHINE, kWaveLabKey, "Path", base + std::string(4100, 'w'));
    SetString(HKEY_LOCAL_MACHINE, kCubaseKey, "UninstallString", nearlyFull + "\\u.exe");
    // 3985 characters plus "\\Plugins\\brisa.dll" (18) is 4003, over the 4000-byte buffer once the
    // quotes are removed.
    const std::string winamp = base + std::string(3985 - base.size(), 'a');
    SetString(HKEY_LOCAL_MACHINE, kWinampKey, "UninstallString", "\"" + winamp + "\\u.exe\"");
    SetString(HKEY_LOCAL_MACHINE, kVs3Key, "Path", base + std::string(2040 - base.size(), 't'));
    InstallToVstFolders(&entry_, Data(), &installed_);
    InstallToWinampFolder(&entry_, Data(), &installed_);
    // The VS3 value is refused for its own buffer, which reports 0 like any other failure.
    EXPECT_EQ(0, InstallToVs3Folder(&entry_, Data(), &installed_));
    EXPECT_TRUE(RecordedPaths().empty());
    EXPECT_EQ(sharedBefore, ValueNames(HKEY_LOCAL_MACHINE, SharedDllsKey::Path()));
    // No folder or file was made anywhere under the scratch folder.
    EXPECT_TRUE(ListTree(scratch_.path()).empty());
}

}  // namespace
