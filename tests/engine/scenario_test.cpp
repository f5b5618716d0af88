// The install and uninstall runs on a pack of real plug-in servers with every
// flag the runs act on, ending with a machine back as it was; and what the runs
// refuse: names that leave the installation folder, folder records without a
// folder, uninstall records outside the folders an install writes to. The
// install runs as the main window's install command runs it; the pages before
// and after the runs are not here.
#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/page_commands.h"
#include "app/program_state.h"
#include "app/progress_bar.h"
#include "archive/data_file.h"
#include "archive/payload_reader.h"
#include "engine/com_server.h"
#include "engine/entry_data.h"
#include "engine/file_utils.h"
#include "engine/host_folders.h"
#include "engine/install_run.h"
#include "engine/plugin_registry.h"
#include "engine/protected_folders.h"
#include "engine/shortcuts.h"
#include "engine/shell_folders.h"
#include "engine/uninstall_entry.h"
#include "engine/uninstall_run.h"
#include "engine/uninstall_scope.h"
#include "tests/archive/data_file_writer.h"
#include "tests/engine/test_support.h"
#include "toolkit/paths.h"
#include "toolkit/system.h"
#include "toolkit/text.h"
#include "toolkit/toolkit.h"

namespace {

const char kWaveLabKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WaveLab.exe";
const char kVstKey[] = "SOFTWARE\\VST";
const char kCubaseKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Cubase SX";
const char kWinampKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Winamp";
const char kVs3Root[] = "SOFTWARE\\Merging Technologies";
const char kVs3Key[] = "SOFTWARE\\Merging Technologies\\VS3\\Trimedia";
const char kVs3Effects[] = "SOFTWARE\\Merging Technologies\\VS3\\VS3Effects";
const char kUninstallKeys[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kAppPathsKeys[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
const char kParkedKey[] = "Orlanda_Software\\DisabledPlug";
const char kAppDataFolderName[] = "Orlanda Brisa Scenario";

std::vector<unsigned char> Fixture(const char* name) {
    const std::string text = ReadTextFile(FixturePlugin(name));
    return std::vector<unsigned char>(text.begin(), text.end());
}

TestEntry Plugin(const char* fixture, const char* subFolder, uint32_t flags) {
    return MakeEntry(std::string(fixture) + ".dll", subFolder, flags, Fixture(fixture));
}

// The runs post their next page command to the main window; this takes it.
int PostedPageCommand(HWND window) {
    MSG message;
    int command = 0;
    while (PeekMessageA(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
        command = LOWORD(message.wParam);
    }
    return command;
}

// Closes every page the run opens (the fatal-error page of a failed
// registration), as a user pressing Escape would, and counts them.
int g_pagesClosed = 0;

BOOL CALLBACK CloseIfPage(HWND window, LPARAM) {
    char name[16];
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof(name)) &&
        std::strcmp(name, "#32770") == 0) {
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        ++g_pagesClosed;
    }
    return TRUE;
}

void CALLBACK ClosePages(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), CloseIfPage, 0);
}

// Installs as the main window's install command does and gives the page
// command it posted (300 complete, 99 failed).
int InstallPack() {
    InitSpecialFolders();
    const UINT_PTR closer = SetTimer(nullptr, 0, 50, ClosePages);
    MainWindowProcedure(Program()->mainWindow, WM_COMMAND, kCommandInstall, 0);
    KillTimer(nullptr, closer);
    return PostedPageCommand(Program()->mainWindow);
}

void UninstallAll() {
    ScanPluginRegistry();
    const RunProgress progress = MainWindowProgress();
    RunUninstall(&Program()->setup, &progress);
}

std::string ProgramsFolder() {
    char programs[kPathSize];
    UserProgramsFolder(programs, sizeof(programs));
    return programs;
}

// What the pack may touch, file by file and key by key.
std::map<std::string, std::vector<std::string>> Snapshot(const std::string& root) {
    return {
        {"files", ListTree(root)},
        {"programs", ListTree(ProgramsFolder())},
        {"common programs", ListTree(CommonProgramsFolder())},
        {"appdata", ListTree(std::string(AppDataFolder()) + "\\" + kAppDataFolderName)},
        {"classes", SubKeys(HKEY_CLASSES_ROOT, "CLSID")},
        {"filters", SubKeys(HKEY_CLASSES_ROOT, "Filter")},
        {"parked", SubKeys(HKEY_CLASSES_ROOT, kParkedKey)},
        {"vs3 effects", ValueNames(HKEY_LOCAL_MACHINE, kVs3Effects)},
        {"shared dlls", ValueNames(HKEY_LOCAL_MACHINE, SharedDllsKey::Path())},
        {"uninstall", SubKeys(HKEY_LOCAL_MACHINE, kUninstallKeys)},
        {"app paths", SubKeys(HKEY_LOCAL_MACHINE, kAppPathsKeys)},
    };
}

class Scenario : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        GetCurrentDirectoryA(MAX_PATH, original_);
        InitSpecialFolders();
        ResetFixtureCalls();
        // The hosts and the maker's parked-plug-in key are the machine's own.
        const std::string hosts = root_ / "Hosts";
        for (const char* folder : {"WaveLab\\System\\PlugIns", "Vstplugins",
                                   "Cubase SX\\vstplugins", "Winamp\\Plugins", "Trimedia"}) {
            CreateFolderPath((hosts + "\\" + folder).c_str());
        }
        SetString(HKEY_LOCAL_MACHINE, kWaveLabKey, "Path", hosts + "\\WaveLab");
        SetString(HKEY_LOCAL_MACHINE, kVstKey, "VSTPluginsPath", hosts + "\\Vstplugins");
        SetString(HKEY_LOCAL_MACHINE, kCubaseKey, "UninstallString",
                  hosts + "\\Cubase SX\\Uninstall Cubase SX.exe");
        SetString(HKEY_LOCAL_MACHINE, kWinampKey, "UninstallString",
                  "\"" + hosts + "\\Winamp\\UninstWA.exe\"");
        SetString(HKEY_LOCAL_MACHINE, kVs3Key, "Path", hosts + "\\Trimedia");
        SetString(HKEY_LOCAL_MACHINE, kVs3Effects, "{6F726C61-FFFF-4B10-9A00-00000000FFFF}",
                  "Another maker's effect");
        SetString(HKEY_CLASSES_ROOT, kParkedKey, "", "");
        CreateDirectoryA((root_ / "Setup").c_str(), nullptr);
        SetCurrentDirectoryA((root_ / "Setup").c_str());
        CaptureStartDirectory();
        ASSERT_EQ(1, CreatePluginRegistryList(GetModuleHandleA(nullptr)));
        ArrayCreate(&Program()->setup.installedFiles, sizeof(UninstallRecord));
        // The runs draw their progress bar on the main window and post to it.
        ToolkitInit(GetModuleHandleA(nullptr), "scenario_tests", nullptr);
        Program()->mainWindow = CreateWindowExA(0, "STATIC", "", WS_POPUP, 32, 32, 640, 480,
                                                nullptr, nullptr, nullptr, nullptr);
        Program()->progressPosition = -1;
        g_pagesClosed = 0;
    }
    void TearDown() override {
        DestroyWindow(Program()->mainWindow);
        Program()->mainWindow = nullptr;
        ToolkitEnd();
        DeleteTree(HKEY_CURRENT_USER, "Morek_Audio\\QM2CTL\\scenario_tests");
        DestroyPluginRegistryList();
        ReleaseProgramState();
        SetCurrentDirectoryA(original_);
        CaptureStartDirectory();
        for (const char* key : {kWaveLabKey, kVstKey, kCubaseKey, kWinampKey, kVs3Root}) {
            DeleteTree(HKEY_LOCAL_MACHINE, key);
        }
        DeleteTree(HKEY_CLASSES_ROOT, "Orlanda_Software");
        ResetFixtureCalls();
        CoUninitialize();
    }
    void OpenPack(const std::vector<TestEntry>& entries) {
        ASSERT_EQ(1, WriteBytes(root_ / "Setup\\data_vs360_brisa_V1060.bin",
                                BuildPayload(TestHeaderTexts(), entries)));
        ASSERT_EQ(1, OpenPayloadWithCommandLine(&Program()->setup.data, ""));
        // As if chosen on the folder page.
        std::strcpy(Program()->setup.installFolder, (root_ / "Orlanda Brisa").c_str());
    }

    // Runs the uninstaller started in the folder with the command line: in
    // the installation folder as its shortcut starts it, or elsewhere with the
    // folder on the command line as the Uninstall entry does.
    void UninstallFrom(const std::string& folder, const std::string& commandLine = "") {
        ReleaseProgramState();
        SetCurrentDirectoryA(folder.c_str());
        CaptureStartDirectory();
        ASSERT_EQ(1, OpenSetupData(&Program()->setup, commandLine.c_str()));
        SetCurrentDirectoryA(original_);
        UninstallAll();
    }

    // Removes what a complete install wrote outside the scratch folder.
    void RemoveInstallation() {
        DeleteTree(HKEY_LOCAL_MACHINE, std::string(kUninstallKeys) + "\\Brisa Test Pack");
        DeleteTree(HKEY_LOCAL_MACHINE, std::string(kAppPathsKeys) + "\\" + kProductTitle);
        for (const std::string& programs :
             {ProgramsFolder(), std::string(CommonProgramsFolder())}) {
            RemoveTreeForTest(programs + "\\Orlanda\\Brisa Test");
            RemoveDirectoryA((programs + "\\Orlanda").c_str());  // when no other group is left
        }
    }

    char original_[MAX_PATH];
    SharedDllsKey sharedDlls_;
    PendingRenames pendingRenames_;  // what the uninstall leaves for the next restart
    ScratchFolder root_;
};

TEST_F(Scenario, InstallThenUninstallLeavesTheMachineAsItWas) {
    TestEntry licence = MakeEntry("license.txt", "", 0, TextBytes("Licence.\r\n"));
    licence.installCode = -1;
    TestEntry deselected = MakeEntry("extra.txt", "", kFlagNotSelected, TextBytes("x"));
    OpenPack({
        licence,
        Plugin("orl_class_server", "Plug-Ins", kFlagComServer),
        Plugin("orl_audio_filter", "Plug-Ins", kFlagComServer | kFlagPluginList1),
        Plugin("orl_vs3_effect", "", kFlagComServer | kFlagPluginList2 | kFlagVs3Plugin),
        Plugin("orl_parked_plugin", "Plug-Ins", kFlagComServer | kFlagPluginList2),
        Plugin("orl_dropped_class", "Plug-Ins", kFlagComServer | kFlagDropClsid),
        MakeEntry("brisa_vst.dll", "Plug-Ins", kFlagVstPlugin, TextBytes("vst plug-in")),
        MakeEntry("brisa_winamp.dll", "", kFlagWinampPlugin, TextBytes("winamp plug-in")),
        MakeEntry("readme.txt", "Docs", kFlagShortcuts, TextBytes("Read me.")),
        MakeEntry("factory.preset", "Presets", 0, TextBytes("preset")),
        MakeEntry("APPDIR", "Presets", kFlagFolderRecord),
        MakeEntry("USER_APPDATA", kAppDataFolderName, kFlagFolderRecord),
        deselected,
    });
    const auto before = Snapshot(root_.path());

    ASSERT_EQ(300, InstallPack());
    const std::string folder = root_ / "Orlanda Brisa";
    const std::string hosts = root_ / "Hosts";
    EXPECT_TRUE(PathExists(folder + "\\uninst.exe"));
    EXPECT_TRUE(PathExists(folder + "\\Plug-Ins\\orl_audio_filter.dll"));
    EXPECT_FALSE(PathExists(folder + "\\extra.txt"));
    EXPECT_FALSE(PathExists(folder + "\\license.txt"));
    for (const std::string& copy :
         {hosts + "\\WaveLab\\System\\PlugIns\\brisa_vst.dll",
          hosts + "\\Vstplugins\\brisa_vst.dll", hosts + "\\Cubase SX\\vstplugins\\brisa_vst.dll",
          hosts + "\\Winamp\\Plugins\\brisa_winamp.dll",
          hosts + "\\Trimedia\\orl_vs3_effect.dll"}) {
        EXPECT_TRUE(PathExists(copy)) << copy;
    }
    EXPECT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, SharedDllsKey::Path(),
                            (hosts + "\\Vstplugins\\brisa_vst.dll").c_str()));
    EXPECT_TRUE(PathExists(ProgramsFolder() + "\\Orlanda\\Brisa Test\\readme.txt.LNK"));
    EXPECT_TRUE(
        PathExists(std::string(CommonProgramsFolder()) + "\\Orlanda\\Brisa Test\\readme.txt.LNK"));
    EXPECT_TRUE(PathExists(ProgramsFolder() + "\\Orlanda\\Brisa Test\\uninstall Brisa Test.LNK"));
    // A plug-in keeps its settings in its per-user folder once it runs.
    const std::string settings = std::string(AppDataFolder()) + "\\" + kAppDataFolderName;
    CreateFolderPath((settings + "\\Presets").c_str());
    WriteTextFile(settings + "\\Presets\\user.preset", "user preset");

    // The registrations the servers made are what the uninstaller scans.
    ScanPluginRegistry();
    std::vector<std::string> found;
    for (uint32_t i = 1; i <= ArrayCount(PluginRegistryList()); ++i) {
        const auto* r = static_cast<const PluginRecord*>(ArrayGet(PluginRegistryList(), i));
        if (std::strstr(r->serverPath, folder.c_str()) == r->serverPath && r->serverPresent) {
            found.push_back(std::string(r->displayName) + (r->disabled ? " (parked)" : ""));
        }
    }
    EXPECT_EQ((std::vector<std::string>{"Orlanda Brisa Filter", "Brisa",
                                        "Orlanda Brisa Parked (parked)"}),
              found);

    // The uninstaller starts from its shortcut, in the installation folder.
    ReleaseProgramState();
    SetCurrentDirectoryA(folder.c_str());
    CaptureStartDirectory();
    ASSERT_EQ(1, OpenSetupData(&Program()->setup, ("\"" + folder + "\\uninst.exe\"").c_str()));
    ASSERT_EQ(1, Program()->setup.data.uninstallMode);
    SetCurrentDirectoryA(original_);
    UninstallAll();
    EXPECT_EQ(Program()->setup.data.count - 1, static_cast<uint32_t>(Program()->progressPosition));

    // Removed through the registry list or the class key, not the entry point.
    EXPECT_EQ(0u, FixtureCalls("orl_audio_filter", "unregister"));
    EXPECT_EQ(0u, FixtureCalls("orl_parked_plugin", "unregister"));
    EXPECT_EQ(0u, FixtureCalls("orl_dropped_class", "unregister"));
    EXPECT_EQ(1u, FixtureCalls("orl_class_server", "unregister"));
    ResetFixtureCalls();

    EXPECT_FALSE(PathExists(settings)) << "the per-user folder record goes with its contents";
    auto after = Snapshot(root_.path());
    // The installation folder itself stays, empty: the run never removes it.
    EXPECT_TRUE(IsFolder(folder));
    EXPECT_TRUE(ListTree(folder).empty());
    auto& files = after["files"];
    files.erase(std::remove(files.begin(), files.end(), "Orlanda Brisa\\"), files.end());
    for (const auto& part : before) {
        EXPECT_EQ(part.second, after[part.first]) << part.first;
    }
}

// A server that fails to register stops the install there: what was written
// before stays, and nothing of the uninstaller is written.
TEST_F(Scenario, AServerThatFailsToRegisterStopsTheInstall) {
    OpenPack({
        Plugin("orl_class_server", "", kFlagComServer),
        Plugin("orl_refusing_server", "", kFlagComServer),
        MakeEntry("readme.txt", "", 0, TextBytes("Read me.")),
    });
    const std::string folder = root_ / "Orlanda Brisa";
    EXPECT_EQ(99, InstallPack());
    EXPECT_EQ(1, g_pagesClosed) << "the page with the registration message";
    EXPECT_TRUE(PathExists(folder + "\\orl_class_server.dll"));
    EXPECT_TRUE(PathExists(folder + "\\orl_refusing_server.dll")) << "written and recorded";
    EXPECT_EQ(2u, ArrayCount(&Program()->setup.installedFiles));
    EXPECT_FALSE(PathExists(folder + "\\readme.txt"));
    EXPECT_FALSE(PathExists(folder + "\\uninst.exe"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kUninstallKeys) + "\\Brisa Test Pack"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "CLSID\\{6F726C61-0001-4B10-9A00-000000000001}"));
    UnregisterComServer((folder + "\\orl_class_server.dll").c_str());
}

// The payload's own folder as the installation folder: the open payload
// keeps the uninstall data from being written, so the install is not
// complete and leaves no Uninstall entry behind.
TEST_F(Scenario, AnInstallWithoutItsUninstallDataEndsInTheFatalError) {
    OpenPack({MakeEntry("readme.txt", "", 0, TextBytes("Read me."))});
    std::strcpy(Program()->setup.installFolder, (root_ / "Setup").c_str());
    EXPECT_EQ(99, InstallPack());
    EXPECT_TRUE(PathExists(root_ / "Setup\\readme.txt"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kUninstallKeys) + "\\Brisa Test Pack"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kAppPathsKeys) + "\\" + kProductTitle));
    RemoveInstallation();
}

// Something in the way of the uninstaller's copy (here a folder of its name):
// an Uninstall entry would start nothing, so the install is not complete.
TEST_F(Scenario, AnInstallWithoutItsUninstallerEndsInTheFatalError) {
    OpenPack({MakeEntry("readme.txt", "", 0, TextBytes("Read me."))});
    const std::string folder = root_ / "Orlanda Brisa";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\uninst.exe").c_str(), nullptr));
    EXPECT_EQ(99, InstallPack());
    EXPECT_TRUE(PathExists(folder + "\\readme.txt"));
    EXPECT_FALSE(PathExists(folder + "\\" + kDataFileName));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kUninstallKeys) + "\\Brisa Test Pack"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kAppPathsKeys) + "\\" + kProductTitle));
    RemoveTreeForTest(folder);
}

// Names and sub-folders come from the data file: one that would leave the
// installation folder, or name a device, is a failed entry, and nothing is
// written outside.
TEST_F(Scenario, EntriesThatWouldLeaveTheInstallationFolderFailTheInstall) {
    const struct {
        const char* name;
        const char* subFolder;
    } escaping[] = {
        {"..\\escaped.txt", ""}, {"escaped.txt", ".."},         {"escaped.txt", "Docs\\..\\.."},
        {"escaped.txt", "C:\\"}, {"C:escaped.txt", ""},         {"escaped.txt", "\\Windows"},
        {"Docs\\x.txt", ""},     {"escaped.txt", "Docs/../.."}, {"file.txt:stream", ""},
        // Device names: the file would be the device.
        {"NUL.txt", ""},         {"com1.dll", ""},              {"x.txt", "Docs\\LPT1"},
    };
    for (const auto& e : escaping) {
        OpenPack({MakeEntry("first.txt", "", 0, TextBytes("first")),
                  MakeEntry(e.name, e.subFolder, 0, TextBytes("escaped"))});
        std::vector<std::string> expected = ListTree(root_.path());
        expected.insert(expected.end(), {"Orlanda Brisa\\", "Orlanda Brisa\\first.txt"});
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(99, InstallPack()) << e.name << " in " << e.subFolder;
        std::vector<std::string> after = ListTree(root_.path());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(expected, after) << e.name << " in " << e.subFolder;
        RemoveTreeForTest(root_ / "Orlanda Brisa");
        ReleaseProgramState();
        ArrayCreate(&Program()->setup.installedFiles, sizeof(UninstallRecord));
    }
}

// A folder record names a folder the uninstaller deletes whole: one that names
// no folder of its own is not recorded.
TEST_F(Scenario, FolderRecordsWithoutAFolderOfTheirOwnAreNotRecorded) {
    OpenPack({
        MakeEntry("readme.txt", "", 0, TextBytes("Read me.")),
        MakeEntry("APPDIR", "", kFlagFolderRecord),
        MakeEntry("USER_APPDATA", "", kFlagFolderRecord),
        MakeEntry("OTHERDIR", "Presets", kFlagFolderRecord),
        MakeEntry("APPDIR", "..", kFlagFolderRecord),
        MakeEntry("USER_APPDATA", kAppDataFolderName, kFlagFolderRecord),
    });
    ASSERT_EQ(300, InstallPack());
    std::vector<std::string> folders;
    const DynamicArray* list = &Program()->setup.installedFiles;
    for (uint32_t i = 1; i <= ArrayCount(list); ++i) {
        const auto* r =
            static_cast<const UninstallRecord*>(ArrayGet(const_cast<DynamicArray*>(list), i));
        if (r->flags == kFlagFolderRecord) {
            folders.push_back(r->path);
        }
    }
    EXPECT_EQ((std::vector<std::string>{std::string(AppDataFolder()) + "\\" + kAppDataFolderName}),
              folders);
    RemoveInstallation();
}

// A damaged or crafted uninstall data file: records outside the folders an
// install writes to are skipped, whatever their flags.
TEST_F(Scenario, UninstallTouchesNothingOutsideTheFoldersAnInstallWritesTo) {
    const std::string folder = root_ / "Orlanda Brisa";
    const std::string victim = root_ / "Victim";
    CreateFolderPath((victim + "\\Sub").c_str());
    WriteTextFile(victim + "\\keep.txt", "keep");
    WriteTextFile(victim + "\\Sub\\keep.dll", "keep");
    CreateFolderPath((folder + "\\Docs").c_str());
    WriteTextFile(folder + "\\Docs\\readme.txt", "installed");
    SetString(HKEY_LOCAL_MACHINE, std::string(kAppPathsKeys) + "\\" + kProductTitle, "Path",
              folder);
    // Another maker's folder in a host's plug-in folder, a file of the user's
    // own in the per-user folder: the install writes neither kind there.
    const std::string hostFolder = root_ / "Hosts\\Vstplugins\\Other Maker";
    CreateFolderPath(hostFolder.c_str());
    WriteTextFile(hostFolder + "\\other.dll", "keep");
    const std::string userFile = std::string(AppDataFolder()) + "\\orlanda-scope-test.txt";
    WriteTextFile(userFile, "keep");
    const std::vector<TestRecord> records = {
        {kFlagFolderRecord, hostFolder},      {0, userFile},
        {kFlagFolderRecord, victim},          {kFlagFolderRecord, folder + "\\..\\Victim"},
        {0, victim + "\\keep.txt"},           {kFlagComServer, victim + "\\Sub\\keep.dll"},
        {kFlagFolderRecord, AppDataFolder()}, {kFlagFolderRecord, folder},
        {0, folder + "\\Docs\\readme.txt"},
    };
    ASSERT_EQ(1, WriteBytes(folder + "\\data_vs360_brisa_V1060.bin",
                            BuildUninstallData(TestHeaderTexts(), records)));
    UninstallFrom(folder);

    EXPECT_TRUE(PathExists(victim + "\\keep.txt"));
    EXPECT_TRUE(PathExists(victim + "\\Sub\\keep.dll"));
    EXPECT_TRUE(IsFolder(AppDataFolder()));
    EXPECT_TRUE(PathExists(hostFolder + "\\other.dll"));
    EXPECT_TRUE(PathExists(userFile));
    DeleteFileA(userFile.c_str());
    EXPECT_FALSE(PathExists(folder + "\\Docs")) << "inside the installation: removed";
    EXPECT_TRUE(IsFolder(folder));

    // Uninstall data found in Program Files itself: that is no scope either.
    const std::string programFiles = ProgramFilesFolder();
    const std::string other = programFiles + "\\Orlanda Scope Test";
    const std::string dataFile = programFiles + "\\data_vs360_brisa_V1060.bin";
    CreateFolderPath(other.c_str());
    WriteTextFile(other + "\\keep.txt", "keep");
    ASSERT_EQ(1, WriteBytes(dataFile, BuildUninstallData(TestHeaderTexts(),
                                                         {{0, other + "\\keep.txt"},
                                                          {kFlagFolderRecord, other},
                                                          {0, dataFile}})));
    UninstallFrom(programFiles);
    EXPECT_TRUE(PathExists(other + "\\keep.txt"));
    EXPECT_TRUE(PathExists(dataFile));
    DeleteFileA(dataFile.c_str());
    RemoveTreeForTest(other);
}

// The uninstall acts in the folder where it found its data file, whatever App
// Paths says now: gone after a registry cleaner, or naming another folder.
TEST_F(Scenario, UninstallActsInTheFolderOfItsDataFile) {
    const std::string folder = root_ / "Orlanda Brisa";
    const std::string elsewhere = root_ / "Elsewhere";
    const std::string appPaths = std::string(kAppPathsKeys) + "\\" + kProductTitle;
    CreateFolderPath(elsewhere.c_str());
    WriteTextFile(elsewhere + "\\keep.txt", "keep");
    const struct {
        bool appPathsElsewhere;
        std::string start;
        std::string commandLine;
    } starts[] = {
        {false, folder, ""},  // from its shortcut
        {true, root_ / "Setup", "\"" + folder + "\\uninst.exe\" " + folder},  // Uninstall entry
    };
    for (const auto& s : starts) {
        if (s.appPathsElsewhere) {
            SetString(HKEY_LOCAL_MACHINE, appPaths, "Path", elsewhere);
        } else {
            DeleteTree(HKEY_LOCAL_MACHINE, appPaths);
        }
        CreateFolderPath((folder + "\\Docs").c_str());
        WriteTextFile(folder + "\\Docs\\readme.txt", "installed");
        ASSERT_EQ(1, WriteBytes(folder + "\\data_vs360_brisa_V1060.bin",
                                BuildUninstallData(TestHeaderTexts(),
                                                   {{0, folder + "\\Docs\\readme.txt"},
                                                    {0, elsewhere + "\\keep.txt"}})));
        UninstallFrom(s.start, s.commandLine);
        EXPECT_EQ(folder, Program()->setup.installFolder) << s.commandLine;
        EXPECT_FALSE(PathExists(folder + "\\Docs")) << s.commandLine;
        EXPECT_TRUE(PathExists(elsewhere + "\\keep.txt")) << s.commandLine;
    }
    DeleteTree(HKEY_LOCAL_MACHINE, appPaths);
}

// Every folder that became empty goes, up to the installation folder; the
// uninstaller that is running, and then the installation folder, go at the
// next restart.
TEST_F(Scenario, UninstallLeavesOnlyItsRunningCopyForTheNextRestart) {
    const std::string folder = root_ / "Orlanda Brisa";
    const std::string uninstaller = folder + "\\uninst.exe";
    const std::string dataFile = folder + "\\data_vs360_brisa_V1060.bin";
    CreateFolderPath((folder + "\\Docs\\Manual").c_str());
    CreateFolderPath((folder + "\\Plug-Ins").c_str());
    WriteTextFile(folder + "\\Docs\\Manual\\manual.txt", "manual");
    WriteTextFile(folder + "\\Plug-Ins\\brisa.dll", "plug-in");
    WriteTextFile(uninstaller, "the uninstaller");
    ASSERT_EQ(1, WriteBytes(dataFile, BuildUninstallData(
                                          TestHeaderTexts(),
                                          {{0, folder + "\\Docs\\Manual\\manual.txt"},
                                           {0, folder + "\\Plug-Ins\\brisa.dll"},
                                           {0, uninstaller},
                                           {0, dataFile}})));
    // Running, it cannot be deleted.
    HANDLE running = CreateFileA(uninstaller.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, running);
    UninstallFrom(folder);
    CloseHandle(running);

    EXPECT_EQ(std::vector<std::string>{"uninst.exe"}, ListTree(folder));
    const int uninstallerDeletion = PendingRenames::DeletionIndex(uninstaller);
    EXPECT_LE(0, uninstallerDeletion) << "the uninstaller is deleted at restart";
    EXPECT_LT(uninstallerDeletion, PendingRenames::DeletionIndex(folder))
        << "then the folder it emptied";
}

// A folder that only begins like the installation folder is not inside it:
// the host copy's folder "Audio Plugins" stays when "Audio" is installed.
TEST_F(Scenario, FoldersThatOnlyBeginLikeTheInstallationFolderStay) {
    const std::string folder = root_ / "Audio";
    const std::string hostFolder = root_ / "Audio Plugins";
    CreateFolderPath(folder.c_str());
    CreateFolderPath(hostFolder.c_str());
    SetString(HKEY_LOCAL_MACHINE, kVstKey, "VSTPluginsPath", hostFolder);
    WriteTextFile(hostFolder + "\\brisa.dll", "vst copy");
    ASSERT_EQ(1, WriteBytes(folder + "\\data_vs360_brisa_V1060.bin",
                            BuildUninstallData(TestHeaderTexts(),
                                               {{kFlagVstPlugin, hostFolder + "\\brisa.dll"}})));
    UninstallFrom(folder);
    EXPECT_FALSE(PathExists(hostFolder + "\\brisa.dll"));
    EXPECT_TRUE(IsFolder(hostFolder)) << "the host's own folder";
}

// One entry: the bar has no steps to divide by and goes straight to the end.
TEST_F(Scenario, ASingleEntryPackInstallsWithAFullBar) {
    OpenPack({MakeEntry("only.txt", "", 0, TextBytes("only"))});
    ShowWindow(Program()->mainWindow, SW_SHOWNA);
    ASSERT_EQ(300, InstallPack());
    EXPECT_EQ(0, Program()->progressPosition);
    HDC dc = GetDC(Program()->mainWindow);
    const COLORREF filled = GetPixel(dc, 600, 470);
    ReleaseDC(Program()->mainWindow, dc);
    EXPECT_EQ(ToolkitColor(1), filled) << "the red bar reaches the right end";
    RemoveInstallation();
}

// Bytes that differ from block to block, so a piece written in the wrong
// place shows.
std::vector<unsigned char> Pattern(size_t size, unsigned seed) {
    std::vector<unsigned char> bytes(size);
    // A plain congruential sequence; each seed starts it somewhere else.
    uint32_t state = seed * 40503u + 7u;
    for (size_t i = 0; i < size; ++i) {
        state = state * 69069u + 1u;
        bytes[i] = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

InstallEntry EntryOf(const std::vector<unsigned char>& payload, size_t index) {
    InstallEntry entry;
    std::memcpy(&entry, &payload[EntryOffset(index)], sizeof(entry));
    return entry;
}

// Takes all the address space the process can still get but one hole of
// `hole` bytes, so that nothing larger can be allocated at once; gives it
// back when the object goes. (Wine shows most of the free space as reserved
// for its own allocations, so the space is taken by asking for it, largest
// blocks first, rather than by walking it.)
class AddressSpaceHole {
public:
    explicit AddressSpaceHole(size_t hole) {
        reserved_.reserve(65536);  // no allocation while reserving
        void* kept = VirtualAlloc(nullptr, hole, MEM_RESERVE, PAGE_NOACCESS);
        for (size_t size = size_t{1} << 30; size >= kGranularity; size /= 2) {
            while (reserved_.size() < reserved_.capacity()) {
                void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
                if (block == nullptr) {
                    break;
                }
                reserved_.push_back(block);
            }
        }
        if (kept != nullptr) {
            VirtualFree(kept, 0, MEM_RELEASE);
        }
    }
    ~AddressSpaceHole() {
        for (void* reserved : reserved_) {
            VirtualFree(reserved, 0, MEM_RELEASE);
        }
    }

private:
    static constexpr size_t kGranularity = 64 * 1024;
    std::vector<void*> reserved_;
};

// An entry larger than all the memory the process can still get goes through
// the run's fixed buffer; loading it whole, as the licence is, fails.
TEST_F(Scenario, AnEntryLargerThanTheProcessCanAllocateInstalls) {
    constexpr size_t kEntrySize = 48u << 20;
    OpenPack({MakeEntry("samples.bin", "Library", 0, Pattern(kEntrySize, 1))});
    const std::string file = root_ / "Orlanda Brisa\\Library\\samples.bin";
    {
        const AddressSpaceHole hole(24u << 20);
        void* whole = std::malloc(kEntrySize);
        const bool allocated = whole != nullptr;
        std::free(whole);
        ASSERT_FALSE(allocated) << "the process can still allocate the entry at once";
        EXPECT_EQ(nullptr, ReadEntry(&Program()->setup.data, 0));
        EXPECT_EQ(300, InstallPack());
    }
    EXPECT_TRUE(ReadBytes(file) == Pattern(kEntrySize, 1)) << "the installed data differs";
    RemoveInstallation();
}

// A corrupted byte near the end of an entry is found before the file that
// was at its place is touched, whether the entry is read whole or streamed;
// nothing of it stays, not even a temporary file, and the run fails.
TEST_F(Scenario, ACorruptedEntryLeavesTheFileThatWasThere) {
    const std::string folder = root_ / "Orlanda Brisa";
    for (const size_t size : {size_t{3000}, kEntryBufferSize * 2 + 5000}) {
        std::vector<unsigned char> payload =
            BuildPayload(TestHeaderTexts(), {MakeEntry("readme.txt", "", 0, TextBytes("first")),
                                             MakeEntry("big.bin", "", 0, Pattern(size, 2))});
        const InstallEntry big = EntryOf(payload, 1);
        payload[big.dataOffset + big.dataSize - 100] ^= 0x40;
        ASSERT_EQ(1, WriteBytes(root_ / "Setup\\data_vs360_brisa_V1060.bin", payload));
        ASSERT_EQ(1, OpenPayloadWithCommandLine(&Program()->setup.data, ""));
        std::strcpy(Program()->setup.installFolder, folder.c_str());
        CreateFolderPath(folder.c_str());
        WriteTextFile(folder + "\\big.bin", "the file that was there");

        EXPECT_EQ(99, InstallPack()) << size;
        EXPECT_EQ("the file that was there", ReadTextFile(folder + "\\big.bin")) << size;
        std::vector<std::string> left = ListTree(folder);
        std::sort(left.begin(), left.end());
        EXPECT_EQ((std::vector<std::string>{"big.bin", "readme.txt"}), left) << size;
        EXPECT_EQ(1u, ArrayCount(&Program()->setup.installedFiles)) << "readme.txt only";
        RemoveTreeForTest(folder);
        ReleaseProgramState();
        ArrayCreate(&Program()->setup.installedFiles, sizeof(UninstallRecord));
    }
}

// The format's offsets are unsigned 32-bit: data past 2 GiB and up to the end
// of 4 GiB installs, a streamed entry's host copy too. The payload is sparse.
TEST_F(Scenario, EntriesFrom2GiBTo4GiBInstall) {
    const std::vector<unsigned char> streamed = Pattern(kEntryBufferSize + 3000, 3);
    const std::vector<unsigned char> last = Pattern(5000, 4);
    std::vector<unsigned char> payload = BuildPayload(
        TestHeaderTexts(), {MakeEntry("first.txt", "", 0, TextBytes("first")),
                            MakeEntry("brisa.dll", "Plug-Ins", kFlagVstPlugin, streamed),
                            MakeEntry("last.bin", "", 0, last)});
    const uint64_t offsets[] = {0x80000000u + 5, 0x100000000u - last.size()};
    std::vector<std::vector<unsigned char>> stored;
    for (size_t i = 1; i <= 2; ++i) {
        const InstallEntry entry = EntryOf(payload, i);
        stored.emplace_back(payload.begin() + entry.dataOffset,
                            payload.begin() + entry.dataOffset + entry.dataSize);
        const uint32_t offset = static_cast<uint32_t>(offsets[i - 1]);
        std::memcpy(&payload[EntryOffset(i) + offsetof(InstallEntry, dataOffset)], &offset, 4);
    }
    {
        std::ofstream out(root_ / "Setup\\data_vs360_brisa_V1060.bin",
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(payload.data()),
                  static_cast<std::streamsize>(payload.size()));
        for (size_t i = 0; i < 2; ++i) {
            out.seekp(static_cast<std::streamoff>(offsets[i]));
            out.write(reinterpret_cast<const char*>(stored[i].data()),
                      static_cast<std::streamsize>(stored[i].size()));
        }
        ASSERT_TRUE(out.good());
    }
    ASSERT_EQ(1, OpenPayloadWithCommandLine(&Program()->setup.data, ""));
    const std::string folder = root_ / "Orlanda Brisa";
    std::strcpy(Program()->setup.installFolder, folder.c_str());

    ASSERT_EQ(300, InstallPack());
    EXPECT_TRUE(ReadBytes(folder + "\\Plug-Ins\\brisa.dll") == streamed);
    EXPECT_TRUE(ReadBytes(root_ / "Hosts\\Vstplugins\\brisa.dll") == streamed);
    EXPECT_TRUE(ReadBytes(folder + "\\last.bin") == last);
    UninstallFrom(folder);
    RemoveInstallation();
    DeleteFileA((root_ / "Setup\\data_vs360_brisa_V1060.bin").c_str());
}

// An entry of data size 0 is an empty file: written (or emptied) with its
// times and recorded, without reading.
TEST_F(Scenario, AnEmptyFileIsWrittenWithoutReading) {
    TestEntry empty = MakeEntry("empty.txt", "Docs", 0, {});
    empty.lastWriteTime = 0x01C4000012345670ULL;
    empty.lastAccessTime = 0x01C4000012345680ULL;
    OpenPack({MakeEntry("readme.txt", "", 0, TextBytes("Read me.")), empty});
    const std::string file = root_ / "Orlanda Brisa\\Docs\\empty.txt";
    CreateFolderPath((root_ / "Orlanda Brisa\\Docs").c_str());
    WriteTextFile(file, "an older, longer file");

    ASSERT_EQ(300, InstallPack());
    EXPECT_EQ("", ReadTextFile(file));
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    ASSERT_TRUE(GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &attributes));
    EXPECT_EQ(empty.lastWriteTime, (static_cast<uint64_t>(attributes.ftLastWriteTime.dwHighDateTime)
                                    << 32) | attributes.ftLastWriteTime.dwLowDateTime);
    const auto* record =
        static_cast<const UninstallRecord*>(ArrayGet(&Program()->setup.installedFiles, 2));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(file, record->path);
    RemoveInstallation();
}

// The installed-file list as it is when it cannot grow: full, and no larger
// block to be had.
void MakeListUnableToGrow(DynamicArray* list) {
    list->capacity = UINT32_MAX - kArrayGrowthStep;
    list->free = 0;
}

// A folder, or the uninstaller's own files, that the list cannot take would
// never be uninstalled: the install fails instead, and no uninstall data or
// entry is written for it.
TEST_F(Scenario, RecordsTheListCannotTakeFailTheInstall) {
    TestEntry skipped = MakeEntry("skipped.txt", "", 0, TextBytes("x"));
    skipped.installCode = -1;
    const std::vector<TestEntry> packs[] = {
        {MakeEntry("APPDIR", "Presets", kFlagFolderRecord)},  // the folder record
        {skipped},                                            // the uninstaller's records
    };
    const std::string folder = root_ / "Orlanda Brisa";
    for (const auto& pack : packs) {
        OpenPack(pack);
        MakeListUnableToGrow(&Program()->setup.installedFiles);
        EXPECT_EQ(99, InstallPack()) << pack[0].name;
        EXPECT_FALSE(PathExists(folder + "\\data_vs360_brisa_V1060.bin")) << pack[0].name;
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kUninstallKeys) + "\\Brisa Test Pack"))
            << pack[0].name;
        RemoveTreeForTest(folder);
        ReleaseProgramState();
        ArrayCreate(&Program()->setup.installedFiles, sizeof(UninstallRecord));
    }
}

// Whole components decide, and nothing past a path's end is read: the path
// ends where readable memory ends.
TEST(UninstallScope, ComparesWholeComponentsOfThePathOnly) {
    ScratchFolder scratch;
    const std::string folder = scratch / "Audio";
    BeginUninstallScope(folder.c_str(), "Orlanda Scope Test Group");
    const struct {
        std::string path;
        int inScope;
    } cases[] = {
        {folder + "\\a.dll", 1},         {folder + "\\Sub\\a.dll", 1},
        {scratch / "AUDIO\\a.dll", 1},   {scratch / "Audio Plugins\\a.dll", 0},
        {scratch / "Audiox\\a.dll", 0},  {folder, 0},
        {folder + "\\", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.inScope, IsInUninstallScope(c.path.c_str(), 0)) << c.path;
    }
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const DWORD page = system.dwPageSize;
    char* memory = static_cast<char*>(
        VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(nullptr, memory);
    DWORD previous = 0;
    ASSERT_TRUE(VirtualProtect(memory + page, page, PAGE_NOACCESS, &previous));
    const char shortPath[] = "C:\\ab";
    char* atEnd = memory + page - sizeof(shortPath);
    std::memcpy(atEnd, shortPath, sizeof(shortPath));
    EXPECT_EQ(0, IsInUninstallScope(atEnd, 0));
    VirtualFree(memory, 0, MEM_RELEASE);
}

TEST(UninstallRun, FindsADotInTheLastNameOnly) {
    const struct {
        const char* path;
        int dot;
    } cases[] = {{"C:\\A\\b.txt", 1},
                 {"C:\\A.d\\b", 0},
                 {"C:\\A\\.hidden", 1},
                 {".x", 0},
                 {"x.", 1},
                 {"", 0},
                 {"a", 0},
                 {"C:\\A\\b", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.dot, HasDotInLastName(c.path)) << c.path;
    }
}

}  // namespace
