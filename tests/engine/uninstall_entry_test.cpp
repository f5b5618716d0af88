// What an install leaves for its uninstaller, read back by the reader, and
// removed again in uninstall mode; the uninstaller copy and shortcuts.
#include "engine/uninstall_entry.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstring>
#include <string>

#include "engine/setup_state.h"
#include "archive/payload_reader.h"
#include "engine/file_utils.h"
#include "engine/shortcuts.h"
#include "engine/shell_folders.h"
#include "tests/archive/data_file_writer.h"
#include "tests/engine/test_support.h"
#include "toolkit/system.h"

namespace {

// The key name ends in the same text the test expects as DisplayName. Clean deletes it before and
// after every test, so a key left by an earlier run cannot satisfy the checks.
const std::string kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Brisa Test Pack";
// The App Paths key is named after kProductTitle, and Clean deletes it as well.
const std::string kAppPathsKey =
    std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + kProductTitle;

// Returns the Programs folder as UserProgramsFolder writes it into a kPathSize buffer. The
// shortcut group "Orlanda" lies below it.
std::string ProgramsFolder() {
    char programs[kPathSize];
    UserProgramsFolder(programs, sizeof(programs));
    return programs;
}

// The three shortcut fields the tests compare. All three stay empty when the link could not be
// created or loaded.
struct LinkFields {
    std::string target;
    std::string workingDirectory;
    std::string description;
};

// Loads a .LNK file through the shell link COM object and reads back its target, working directory
// and description. COM must be initialised on the calling thread (SetUp and the CreateShortcut
// test call CoInitialize); without it CoCreateInstance fails and every field comes back empty.
LinkFields ReadLink(const std::string& path) {
    LinkFields fields;
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link)))) {
        return fields;
    }
    IPersistFile* file = nullptr;
    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    WCHAR wide[MAX_PATH];
    // IPersistFile::Load takes a wide name, so the path is converted from the ANSI code page
    // first.
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    if (file != nullptr && SUCCEEDED(file->Load(wide, STGM_READ))) {
        // One buffer serves all three reads. Each result is copied into its std::string before the
        // next call overwrites the buffer.
        char text[MAX_PATH] = "";
        link->GetPath(text, MAX_PATH, nullptr, 0);
        fields.target = text;
        link->GetWorkingDirectory(text, MAX_PATH);
        fields.workingDirectory = text;
        link->GetDescription(text, MAX_PATH);
        fields.description = text;
    }
    if (file != nullptr) {
        file->Release();
    }
    link->Release();
    return fields;
}

// Returns the path of the running test program. The install copies the running program as
// uninst.exe, so the test compares that copy with this file.
std::string OwnProgram() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// Each test gets a scratch folder "Orlanda Brisa" as its install folder, the header texts from
// TestHeaderTexts, and an empty installedFiles array of UninstallRecord.
class UninstallEntry : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        // Tests change the current directory, so it is saved here and restored in TearDown.
        GetCurrentDirectoryA(MAX_PATH, original_);
        // Removes whatever a failed earlier run left in the registry or the Programs folder.
        Clean();
        SetupState* s = &setup_;
        ArrayCreate(&s->installedFiles, sizeof(UninstallRecord));
        const HeaderTexts texts = TestHeaderTexts();
        for (int i = 0; i < kHeaderTextCount; ++i) {
            std::strcpy(s->data.headerTexts[i], texts[i].c_str());
        }
        // With uninstallMode 0, UpdateUninstallEntry writes the entry. With 1, which loading the
        // data file from the uninstall command sets, the same call removes it.
        s->data.uninstallMode = 0;
        folder_ = scratch_ / "Orlanda Brisa";
        CreateDirectoryA(folder_.c_str(), nullptr);
        std::strcpy(s->installFolder, folder_.c_str());
    }
    void TearDown() override {
        ReleaseSetupState(&setup_);
        setup_.data.uninstallMode = 0;
        SetCurrentDirectoryA(original_);
        // The start directory is taken again after the restore. Otherwise the next test would
        // still see the scratch folder, which is deleted with scratch_.
        CaptureStartDirectory();
        Clean();
        CoUninitialize();
    }
    // Removes the registry keys and the shortcut group. These lie outside the scratch folder and
    // would otherwise outlive the test.
    static void Clean() {
        DeleteTree(HKEY_LOCAL_MACHINE, kUninstallKey);
        DeleteTree(HKEY_LOCAL_MACHINE, kAppPathsKey);
        RemoveTreeForTest(ProgramsFolder() + "\\Orlanda");
    }
    // Appends one zeroed UninstallRecord with the given flags and path. The path is copied with
    // strcpy, so it must fit record.path.
    void Record(uint32_t flags, const std::string& path) {
        UninstallRecord record;
        std::memset(&record, 0, sizeof(record));
        record.flags = flags;
        std::strcpy(record.path, path.c_str());
        ArrayAppend(&setup_.installedFiles, &record);
    }

    char original_[MAX_PATH];
    ScratchFolder scratch_;
    std::string folder_;
    SetupState setup_ = {};
};

// The uninstaller path is quoted, and the folder follows unquoted as the argument. For "D:\Brisa\"
// the name joins without a doubled backslash, while the argument keeps its trailing backslash.
TEST(UninstallCommand, QuotesTheUninstallerPath) {
    const struct {
        const char* folder;
        const char* command;
    } cases[] = {
        {"C:\\Program Files\\Orlanda\\Brisa",
         "\"C:\\Program Files\\Orlanda\\Brisa\\uninst.exe\" C:\\Program Files\\Orlanda\\Brisa"},
        {"D:\\Brisa\\", "\"D:\\Brisa\\uninst.exe\" D:\\Brisa\\"},
    };
    for (const auto& c : cases) {
        // Leaves room for two paths plus the quotes, the space and the file name.
        char command[2 * kPathSize + 16];
        ASSERT_EQ(1, UninstallCommand(c.folder, command, sizeof(command)));
        EXPECT_STREQ(c.command, command);
    }
}

TEST_F(UninstallEntry, InstallLeavesWhatTheUninstallerNeedsAndUninstallRemovesIt) {
    // Odd i gives a COM server record and even i a folder record. So file3 is a COM server, which
    // is checked after reloading.
    for (int i = 0; i < 10; ++i) {
        Record(i % 2 ? kFlagComServer : kFlagFolderRecord, folder_ + "\\file" + std::to_string(i));
    }
    EXPECT_EQ(1, UpdateUninstallEntry(&setup_));

    const std::string uninstaller = folder_ + "\\uninst.exe";
    const std::string dataFile = folder_ + "\\" + kDataFileName;
    // The copy must match the running program byte for byte, with the whole file compared.
    EXPECT_EQ(ReadTextFile(OwnProgram()), ReadTextFile(uninstaller));
    const std::vector<unsigned char> data = ReadBytes(dataFile);
    // There are 12 records: the ten recorded here plus the uninstaller and the data file, which
    // the install appends with flags 0.
    ASSERT_EQ(808u + 12u * 2052u, data.size());
    UninstallRecord last[2];
    // RecordOffset(10) is where the eleventh record starts. Both appended records are copied out
    // in one go.
    std::memcpy(last, &data[RecordOffset(10)], sizeof(last));
    EXPECT_EQ(0u, last[0].flags);
    EXPECT_EQ(uninstaller, last[0].path);
    EXPECT_EQ(0u, last[1].flags);
    EXPECT_EQ(dataFile, last[1].path) << "the last record names the data file itself";

    // The command is built the same way UninstallCommand builds it: the quoted uninstaller, a
    // space, then the folder.
    const std::string command = "\"" + uninstaller + "\" " + folder_;
    EXPECT_EQ(command, GetString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"));
    EXPECT_EQ("Brisa Test Pack", GetString(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName"));
    EXPECT_EQ(folder_, GetString(HKEY_LOCAL_MACHINE, kAppPathsKey, "Path"));

    const std::string group = ProgramsFolder() + "\\Orlanda";
    // The shortcut sits in a subfolder named after the program group text, "Brisa Test", which is
    // checked as headerTexts[kTextProgramGroup] further down.
    const std::string link = group + "\\Brisa Test\\uninstall Brisa Test.LNK";
    const LinkFields fields = ReadLink(link);
    EXPECT_EQ(uninstaller, fields.target);
    EXPECT_EQ(folder_, fields.workingDirectory);
    EXPECT_EQ("uninstall Brisa Test", fields.description);

    // The uninstaller, started through the Uninstall entry from elsewhere,
    // finds and loads the data file.
    ReleaseSetupState(&setup_);
    // The run starts from the scratch folder, not the install folder. So finding the data file has
    // to rest on the folder given in the command line.
    SetCurrentDirectoryA(scratch_.path().c_str());
    CaptureStartDirectory();
    // Loading through the Uninstall command sets uninstallMode. It reads all 12 records, including
    // the two appended ones, and takes the install folder from where the data file lies.
    ASSERT_EQ(1, OpenSetupData(&setup_, command.c_str()));
    const LoadedDataFile* d = &setup_.data;
    ASSERT_EQ(1, d->uninstallMode);
    ASSERT_EQ(12u, d->count);
    EXPECT_EQ(folder_ + "\\file3", d->records[3].path);
    EXPECT_EQ(kFlagComServer, d->records[3].flags);
    EXPECT_STREQ("Brisa Test", d->headerTexts[kTextProgramGroup]);
    EXPECT_EQ(folder_, setup_.installFolder) << "where the data file lies";

    // Another product's shortcuts keep the maker's group folder.
    CreateFolderPath((group + "\\Other Product").c_str());
    // In uninstall mode the same call removes both keys and the program's shortcut folder. The
    // group folder stays while another product's folder is in it.
    UpdateUninstallEntry(&setup_);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kAppPathsKey));
    EXPECT_FALSE(PathExists(group + "\\Brisa Test"));
    EXPECT_TRUE(IsFolder(group + "\\Other Product"));
    RemoveDirectoryA((group + "\\Other Product").c_str());
    // Once the other folder is gone, a second call finds the group empty and removes it.
    UpdateUninstallEntry(&setup_);
    EXPECT_FALSE(PathExists(group)) << "an empty group folder goes";
}

TEST_F(UninstallEntry, AFolderWithATrailingBackslashKeepsItOnlyInAppPaths) {
    // The trailing backslash reaches App Paths and the command's argument unchanged. The record
    // path and the quoted uninstaller path get a single backslash.
    std::strcat(setup_.installFolder, "\\");
    UpdateUninstallEntry(&setup_);
    const std::vector<unsigned char> data = ReadBytes(folder_ + "\\" + kDataFileName);
    // Only two records are written, the uninstaller and the data file, because nothing was
    // recorded.
    ASSERT_EQ(808u + 2u * 2052u, data.size());
    UninstallRecord first;
    std::memcpy(&first, &data[RecordOffset(0)], sizeof(first));
    EXPECT_EQ(folder_ + "\\uninst.exe", first.path);
    EXPECT_EQ(folder_ + "\\", GetString(HKEY_LOCAL_MACHINE, kAppPathsKey, "Path"));
    EXPECT_EQ("\"" + folder_ + "\\uninst.exe\" " + folder_ + "\\",
              GetString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"));
}

// Installing into the folder of the payload: the open payload blocks the
// uninstall data file. Without it the Uninstall entry would start a copy that
// finds the payload, so none is written, nor App Paths or the shortcut.
TEST_F(UninstallEntry, APayloadOpenInTheFolderKeepsItsPlace) {
    // A one-entry payload is written under the data file's name and opened from the install
    // folder. While it is open, UpdateUninstallEntry returns 0 and leaves the file byte for byte
    // as it was.
    const std::vector<unsigned char> payload =
        BuildPayload(TestHeaderTexts(), {MakeEntry("a.txt", "", 0, TextBytes("a"))});
    ASSERT_EQ(1, WriteBytes(folder_ + "\\" + kDataFileName, payload));
    // The current and start directories point at the folder so that the empty command line finds
    // the payload there.
    SetCurrentDirectoryA(folder_.c_str());
    CaptureStartDirectory();
    ASSERT_EQ(1, OpenPayloadWithCommandLine(&setup_.data, ""));
    std::strcpy(setup_.installFolder, folder_.c_str());
    EXPECT_EQ(0, UpdateUninstallEntry(&setup_));
    EXPECT_EQ(payload, ReadBytes(folder_ + "\\" + kDataFileName));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kAppPathsKey));
    EXPECT_FALSE(PathExists(ProgramsFolder() + "\\Orlanda\\Brisa Test\\uninstall Brisa Test.LNK"));
}

// A program started as "setup" from a command prompt has no quoted path on
// its command line; it still finds itself, and the copy is not read-only.
TEST(CopySelfAsUninstaller, WorksWhateverTheCommandLineLooksLike) {
    ScratchFolder scratch;
    // The probe program is copied as setup.EXE and made read-only. It is then started with a bare
    // "setup" as the first word of its command line and the scratch folder as its directory.
    const std::string setup = scratch / "setup.EXE";
    ASSERT_TRUE(CopyFileA(WindowsPath(ORL_COPY_SELF_PROBE).c_str(), setup.c_str(), FALSE));
    SetFileAttributesA(setup.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string destination = scratch / "Brisa Folder\\uninst.exe";
    CreateDirectoryA((scratch / "Brisa Folder").c_str(), nullptr);

    std::string commandLine = "setup " + destination;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(setup.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                               scratch.path().c_str(), &startup, &process));
    // The wait is at most 30 seconds. A probe still running by then reports STILL_ACTIVE, so the
    // exit code check fails rather than the test hanging.
    WaitForSingleObject(process.hProcess, 30000);
    DWORD exitCode = 99;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    EXPECT_EQ(0u, exitCode);
    EXPECT_EQ(ReadTextFile(setup), ReadTextFile(destination));
    // The read-only attribute of the source must not carry over to the copy.
    EXPECT_EQ(0u, GetFileAttributesA(destination.c_str()) & FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA(setup.c_str(), FILE_ATTRIBUTE_NORMAL);

    // The destination folder does not exist, so the copy gives 0.
    EXPECT_EQ(0, CopySelfAsUninstaller((scratch / "missing\\uninst.exe").c_str()));
}

// The thread never calls CoInitialize. It returns CreateShortcut's HRESULT as its exit code.
DWORD WINAPI ShortcutWithoutCom(void* folder) {
    return static_cast<DWORD>(
        CreateShortcut("C:\\x.exe", static_cast<const char*>(folder), "no com"));
}

TEST(CreateShortcut, WritesALinkOrGivesTheFailingCode) {
    CoInitialize(nullptr);
    ScratchFolder scratch;
    const struct {
        std::string target;
        std::string workingDirectory;
    } cases[] = {
        {scratch / "Brisa\\readme.txt", scratch / "Brisa"},
        {scratch / "Brisa", scratch / "Brisa"},  // a folder is its own working directory
    };
    for (const auto& c : cases) {
        // Both cases write the same link name, so the second overwrites the first. For a file the
        // working directory is the file's folder; for a folder it is the folder itself.
        EXPECT_EQ(S_OK, CreateShortcut(c.target.c_str(), scratch.path().c_str(), "Brisa Link"));
        const LinkFields fields = ReadLink(scratch / "Brisa Link.LNK");
        EXPECT_EQ(c.target, fields.target);
        EXPECT_EQ(c.workingDirectory, fields.workingDirectory);
        EXPECT_EQ("Brisa Link", fields.description);
    }
    // A missing folder and a 2100-character folder path must both give a failing HRESULT.
    EXPECT_TRUE(FAILED(CreateShortcut("C:\\x.exe", (scratch / "missing").c_str(), "x")));
    EXPECT_TRUE(FAILED(CreateShortcut("C:\\x.exe", std::string(2100, 'f').c_str(), "x")));

    // On a thread without COM the object cannot be made: its code comes back.
    HANDLE thread = CreateThread(nullptr, 0, ShortcutWithoutCom,
                                 const_cast<char*>(scratch.path().c_str()), 0, nullptr);
    WaitForSingleObject(thread, 10000);
    DWORD result = 0;
    // The exit code is cast back to HRESULT. This works because the thread function returned it
    // unchanged.
    GetExitCodeThread(thread, &result);
    CloseHandle(thread);
    EXPECT_TRUE(FAILED(static_cast<HRESULT>(result)));
    EXPECT_FALSE(PathExists(scratch / "no com.LNK"));
    CoUninitialize();
}

}  // namespace
