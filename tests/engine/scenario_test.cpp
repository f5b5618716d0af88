// What an install and then an uninstall do with the engine's operations, on a
// pack of real plug-in servers with every flag the runs act on, ending with a
// machine back as it was. The runs themselves (progress, pages) are not here:
// InstallPack and UninstallAll follow their steps without the window.
#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/setup_state.h"
#include "archive/data_file.h"
#include "archive/payload_reader.h"
#include "engine/com_server.h"
#include "engine/file_utils.h"
#include "engine/host_folders.h"
#include "engine/plugin_registry.h"
#include "engine/protected_folders.h"
#include "engine/shortcuts.h"
#include "engine/special_folders.h"
#include "engine/uninstall_entry.h"
#include "tests/archive/data_file_writer.h"
#include "tests/engine/test_support.h"
#include "toolkit/paths.h"
#include "toolkit/system.h"
#include "toolkit/text.h"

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

// The folder of a folder record, as the install run composes it.
int FolderRecordPath(const InstallEntry& entry, char* out, size_t size) {
    const char* base = nullptr;
    if (std::strcmp(entry.name, kFolderMacroAppDir) == 0) {
        base = ::Setup()->installFolder;
    } else if (std::strcmp(entry.name, kFolderMacroUserAppData) == 0) {
        base = AppDataFolder();
    }
    return base != nullptr && CopyText(out, size, base) && AppendSeparator(out, size) &&
           AppendText(out, size, entry.subFolder);
}

void ForEachProgramsFolder(void (*action)(const char* programs, const char* path),
                           const char* path) {
    char programs[kPathSize];
    if (UserProgramsFolder(programs, sizeof(programs))) {
        action(programs, path);
    }
    if (CommonProgramsFolder()[0] != '\0') {
        action(CommonProgramsFolder(), path);
    }
}

void MakeShortcut(const char* programs, const char* path) {
    char folder[kPathSize];
    char name[kPathSize];
    if (PackShortcutFolder(programs, ::Setup()->headerTexts[kTextProgramGroup], folder,
                           sizeof(folder)) &&
        CreateFolderPath(folder) && CopyText(name, sizeof(name), path)) {
        KeepLastComponent(name);
        CreateShortcut(path, folder, name);
    }
}

void RemoveShortcut(const char* programs, const char* path) {
    char folder[kPathSize];
    char name[kPathSize];
    if (PackShortcutFolder(programs, ::Setup()->headerTexts[kTextProgramGroup], folder,
                           sizeof(folder)) &&
        CopyText(name, sizeof(name), path)) {
        KeepLastComponent(name);
        DeleteShortcut(folder, name);
    }
}

// One entry's install steps, in the install run's order.
int InstallOne(const InstallEntry& entry, uint32_t index) {
    unsigned char* data = ReadEntry(index);
    char path[kPathSize];
    int ok = data != nullptr && CopyText(path, sizeof(path), ::Setup()->installFolder) &&
             AppendSeparator(path, sizeof(path));
    if (ok && HasSubFolder(&entry)) {
        ok = AppendText(path, sizeof(path), entry.subFolder) && CreateFolderPath(path) &&
             AppendSeparator(path, sizeof(path));
    }
    ok = ok && AppendText(path, sizeof(path), entry.name) && WriteInstalledFile(&entry, data, path);
    if (ok && (entry.flags & kFlagComServer)) {
        ok = RegisterComServer(path);
    }
    if (ok && (entry.flags & kFlagVstPlugin)) {
        InstallToVstFolders(&entry, data);
    }
    if (ok && (entry.flags & kFlagVs3Plugin)) {
        ok = InstallToVs3Folder(&entry, data);
    }
    if (ok && (entry.flags & kFlagWinampPlugin)) {
        InstallToWinampFolder(&entry, data);
    }
    if (ok && (entry.flags & kFlagShortcuts)) {
        ForEachProgramsFolder(MakeShortcut, path);
    }
    std::free(data);
    return ok;
}

// Gives the index of the entry that failed, or -1 after a complete install.
int InstallPack() {
    SetupState* s = ::Setup();
    if (!CreateFolderPath(s->installFolder)) {
        return 0;
    }
    for (uint32_t i = 0; i < s->entryCount; ++i) {
        const InstallEntry& entry = s->entries[i];
        if (entry.flags & kFlagNotSelected) {
            continue;
        }
        if (entry.flags & kFlagFolderRecord) {
            UninstallRecord record;
            std::memset(&record, 0, sizeof(record));
            record.flags = kFlagFolderRecord;
            if (FolderRecordPath(entry, record.path, sizeof(record.path))) {
                ArrayAppend(&s->installedFiles, &record);
            }
            continue;
        }
        if (entry.installCode < 0) {
            continue;
        }
        if (!InstallOne(entry, i)) {
            return static_cast<int>(i);
        }
    }
    UpdateUninstallEntry();
    return -1;
}

bool HasDotInLastName(const char* path) {
    for (size_t i = std::strlen(path); i > 1; --i) {
        if (path[i - 1] == '.')
            return true;
        if (path[i - 1] == '\\')
            return false;
    }
    return false;
}

// One record's removal steps, in the uninstall run's order.
void UninstallOne(const UninstallRecord& record) {
    const uint32_t f = record.flags;
    const char* p = record.path;
    if (f & kFlagComServer) {
        bool handled = false;
        if ((f & kFlagPluginList1) && RemovePluginByPath(p)) {
            handled = true;
            DeleteFileA(p);
        }
        if ((f & kFlagPluginList2) && RemovePluginByPath(p)) {
            handled = true;
            DeleteFileA(p);
        }
        if ((f & kFlagDropClsid) && RemoveClsidByServerPath(p)) {
            DeleteFileA(p);
        } else if (!handled) {
            UnregisterComServer(p);
            DeleteFileA(p);
        }
    } else if (f & kFlagFolderRecord) {
        if (HasDotInLastName(p)) {
            DeleteFileA(p);
            if (IsFolderEmpty(p))
                RemoveEmptyFolder(p);
        } else {
            DeleteFolderTree(p);
        }
    } else {
        DeleteFileA(p);
    }
    if (f & kFlagVstPlugin) {
        SetSharedDllCount(p, 1);
    }
    const std::string folder = ::Setup()->installFolder;
    char parent[kPathSize];
    CopyText(parent, sizeof(parent), p);
    CutLastComponent(parent);
    if (!(f & kFlagFolderRecord) && std::strncmp(parent, folder.c_str(), folder.size()) == 0 &&
        folder != parent && IsFolderEmpty(parent)) {
        RemoveEmptyFolder(parent);
    }
    if (f & kFlagShortcuts) {
        ForEachProgramsFolder(RemoveShortcut, p);
    }
}

void UninstallAll() {
    ScanPluginRegistry();
    SetupState* s = ::Setup();
    for (uint32_t i = 0; i < s->entryCount; ++i) {
        UninstallOne(s->records[i]);
    }
    UpdateUninstallEntry();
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
        ArrayCreate(&::Setup()->installedFiles, sizeof(UninstallRecord));
    }
    void TearDown() override {
        DestroyPluginRegistryList();
        ReleaseSetupState();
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
        ASSERT_EQ(1, OpenPayloadWithCommandLine(""));
        // As if chosen on the folder page.
        std::strcpy(::Setup()->installFolder, (root_ / "Orlanda Brisa").c_str());
    }

    char original_[MAX_PATH];
    SharedDllsKey sharedDlls_;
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

    ASSERT_EQ(-1, InstallPack());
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
    ReleaseSetupState();
    SetCurrentDirectoryA(folder.c_str());
    CaptureStartDirectory();
    ASSERT_EQ(1, OpenPayloadWithCommandLine(("\"" + folder + "\\uninst.exe\"").c_str()));
    ASSERT_EQ(1, ::Setup()->uninstallMode);
    SetCurrentDirectoryA(original_);
    UninstallAll();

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
    EXPECT_EQ(1, InstallPack());
    EXPECT_TRUE(PathExists(folder + "\\orl_class_server.dll"));
    EXPECT_TRUE(PathExists(folder + "\\orl_refusing_server.dll")) << "written and recorded";
    EXPECT_EQ(2u, ArrayCount(&::Setup()->installedFiles));
    EXPECT_FALSE(PathExists(folder + "\\readme.txt"));
    EXPECT_FALSE(PathExists(folder + "\\uninst.exe"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kUninstallKeys) + "\\Brisa Test Pack"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "CLSID\\{6F726C61-0001-4B10-9A00-000000000001}"));
    UnregisterComServer((folder + "\\orl_class_server.dll").c_str());
}

}  // namespace
