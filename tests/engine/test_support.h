// What the engine and reader tests share under Wine: a scratch folder per
// test, registry and file helpers, and the paths of the fixture plug-ins.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/setup_state.h"

// What the program does with the data file when it starts: loads it with the
// given command line, then chooses the installation folder (ChooseSetupFolder).
// 1 when both worked.
int OpenSetupData(SetupState* setup, const char* commandLine);

// A fresh folder under the temporary folder, removed with everything in it
// (read-only files too) when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

void RemoveTreeForTest(const std::string& path);
bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);
void WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
// Relative paths of every file and folder below root (folders end with "\").
std::vector<std::string> ListTree(const std::string& root);

// Registry under any root; keys are created with their parents.
void SetString(HKEY root, const std::string& key, const char* name, const std::string& text);
void SetNumber(HKEY root, const std::string& key, const char* name, DWORD value);
bool KeyExists(HKEY root, const std::string& key);
bool ValueExists(HKEY root, const std::string& key, const char* name);
std::string GetString(HKEY root, const std::string& key, const char* name);
DWORD GetNumber(HKEY root, const std::string& key, const char* name);
void DeleteTree(HKEY root, const std::string& key);
void DeleteValue(HKEY root, const std::string& key, const char* name);
// Sub-key names, or value names, of a key (empty when it is missing).
std::vector<std::string> SubKeys(HKEY root, const std::string& key);
std::vector<std::string> ValueNames(HKEY root, const std::string& key);

// A Unix path of the build as Wine shows it (Z:\...).
std::string WindowsPath(const std::string& unixPath);
// The fixture plug-in DLL of that name ("orl_audio_filter"), as built.
std::string FixturePlugin(const std::string& name);
// How often the fixture's entry point ran ("register" or "unregister");
// ResetFixtureCalls forgets every count.
DWORD FixtureCalls(const std::string& name, const char* what);
void ResetFixtureCalls();

// The deletions and renames the system does at its next restart, as
// MoveFileEx records them: source and target paths in pairs ("\\??\\C:\\..."; an
// empty target deletes). The list as it was is put back when the object goes.
class PendingRenames {
public:
    PendingRenames();
    ~PendingRenames();
    PendingRenames(const PendingRenames&) = delete;
    PendingRenames& operator=(const PendingRenames&) = delete;
    static std::vector<std::string> Entries();
    // Where in Entries() the path's deletion at restart is, or -1.
    static int DeletionIndex(const std::string& path);

private:
    std::vector<unsigned char> saved_;
    bool existed_;
};

// The shared-DLL key, made to exist for the duration of a test that needs it
// (a fresh Wine prefix has none) and removed again if the test made it.
class SharedDllsKey {
public:
    SharedDllsKey();
    ~SharedDllsKey();
    static const char* Path();

private:
    bool created_;
};

// A machine without the shared-DLL key for the duration of a test (an
// earlier install may have made it): the key is moved aside and put back
// with all it held.
class NoSharedDllsKey {
public:
    NoSharedDllsKey();
    ~NoSharedDllsKey();
    NoSharedDllsKey(const NoSharedDllsKey&) = delete;
    NoSharedDllsKey& operator=(const NoSharedDllsKey&) = delete;

private:
    bool movedAside_;
};
