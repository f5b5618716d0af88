// Shared test helpers; see test_support.h.
#include "tests/engine/test_support.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/shell_folders.h"

namespace {

int g_scratchCounter = 0;

// Walks root\relative depth first and appends each path relative to root. A folder gets a trailing
// backslash and comes before its contents; a file is added bare. A folder that cannot be searched
// adds nothing.
void Collect(const std::string& root, const std::string& relative, std::vector<std::string>* out) {
    WIN32_FIND_DATAA found;
    const std::string folder = relative.empty() ? root : root + "\\" + relative;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::string name = found.cFileName;
        // Skipping the self and parent entries keeps the recursion from looping on the same folder
        // or climbing above root.
        if (name == "." || name == "..") {
            continue;
        }
        // At the top level relative is empty, so a file a.txt is recorded as "a.txt" and not
        // "\a.txt". Inside folder sub it becomes "sub\a.txt".
        const std::string path = relative.empty() ? name : relative + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out->push_back(path + "\\");
            Collect(root, path, out);
        } else {
            out->push_back(path);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// Returns nullptr on any failure, so callers test one value for "no key". They must close any
// handle that is not null.
HKEY Open(HKEY root, const std::string& key, REGSAM access) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, access, &opened) != ERROR_SUCCESS) {
        return nullptr;
    }
    return opened;
}

// Opens the key, creating it if needed. The status is ignored, so opened stays nullptr when the
// call fails.
HKEY Create(HKEY root, const std::string& key) {
    HKEY opened = nullptr;
    RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr);
    return opened;
}

constexpr char kFixtureCallsKey[] = "Software\\OrlandaFixtures";

}  // namespace

// Because && short-circuits, a setup folder is chosen only after the payload opens with the given
// command line. The result is 1 only when both steps succeed.
int OpenSetupData(SetupState* setup, const char* commandLine) {
    return OpenPayloadWithCommandLine(&setup->data, commandLine) && ChooseSetupFolder(setup);
}

ScratchFolder::ScratchFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    char name[64];
    // The process id plus the counter keeps names apart across test processes running at the same
    // time and across folders made within one process. For example, process 1234 makes
    // orl-test-1234-1 and then orl-test-1234-2.
    std::snprintf(name, sizeof(name), "orl-test-%lu-%d", GetCurrentProcessId(), ++g_scratchCounter);
    path_ = std::string(temp) + name;
    // Clearing first removes leftovers from an earlier run that reused the same process id and
    // counter, so the folder starts empty.
    RemoveTreeForTest(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    RemoveTreeForTest(path_);
}

// Children are removed before RemoveDirectoryA runs on path, because a folder must be empty to be
// removed. A path that does not exist just makes each call fail quietly.
void RemoveTreeForTest(const std::string& path) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") {
                continue;
            }
            const std::string child = path + "\\" + name;
            // Resetting attributes such as read-only first lets the later delete calls remove
            // entries they would otherwise refuse.
            SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTreeForTest(child);
            } else {
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
}

// Any attribute result counts, so this is true for files and folders alike; IsFolder narrows it to
// folders.
bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void WriteTextFile(const std::string& path, const std::string& text) {
    // Binary mode keeps "\n" from becoming "\r\n", so ReadTextFile returns exactly the bytes
    // written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ListTree(const std::string& root) {
    std::vector<std::string> out;
    Collect(root, "", &out);
    // Sorting makes the listing independent of the order in which the file system returns entries,
    // so tests can compare it with a fixed list. Because folders end in a backslash, "sub\" sorts
    // before "sub\a.txt".
    std::sort(out.begin(), out.end());
    return out;
}

void SetString(HKEY root, const std::string& key, const char* name, const std::string& text) {
    HKEY opened = Create(root, key);
    // The size counts the terminating zero, as REG_SZ expects, so "abc" is stored as 4 bytes.
    RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(opened);
}

void SetNumber(HKEY root, const std::string& key, const char* name, DWORD value) {
    HKEY opened = Create(root, key);
    RegSetValueExA(opened, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof(value));
    RegCloseKey(opened);
}

// This only checks that the key opens for reading, so a key that exists but cannot be read reports
// false.
bool KeyExists(HKEY root, const std::string& key) {
    HKEY opened = Open(root, key, KEY_READ);
    if (opened == nullptr) {
        return false;
    }
    RegCloseKey(opened);
    return true;
}

bool ValueExists(HKEY root, const std::string& key, const char* name) {
    HKEY opened = Open(root, key, KEY_READ);
    if (opened == nullptr) {
        return false;
    }
    const bool exists =
        RegQueryValueExA(opened, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(opened);
    return exists;
}

std::string GetString(HKEY root, const std::string& key, const char* name) {
    HKEY opened = Open(root, key, KEY_READ);
    if (opened == nullptr) {
        // Separate marker strings let a test tell a missing key from a missing value with a single
        // comparison.
        return "<no key>";
    }
    std::vector<char> buffer(70000, 0);
    // Passing one byte less than the buffer holds leaves the final zero untouched. That keeps
    // buffer.data() terminated even if the stored data carries no zero of its own.
    DWORD size = static_cast<DWORD>(buffer.size() - 1);
    DWORD type = 0;
    const LONG status = RegQueryValueExA(opened, name, nullptr, &type,
                                         reinterpret_cast<BYTE*>(buffer.data()), &size);
    RegCloseKey(opened);
    return status == ERROR_SUCCESS ? std::string(buffer.data()) : "<no value>";
}

DWORD GetNumber(HKEY root, const std::string& key, const char* name) {
    HKEY opened = Open(root, key, KEY_READ);
    // This value is returned unchanged when the key cannot be opened. The query status is not
    // checked, so callers test ValueExists first, as FixtureCalls does.
    DWORD value = 0xDEADBEEF;
    if (opened != nullptr) {
        DWORD size = sizeof(value);
        RegQueryValueExA(opened, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(opened);
    }
    return value;
}

void DeleteTree(HKEY root, const std::string& key) {
    RegDeleteTreeA(root, key.c_str());
}

void DeleteValue(HKEY root, const std::string& key, const char* name) {
    HKEY opened = Open(root, key, KEY_SET_VALUE);
    if (opened != nullptr) {
        RegDeleteValueA(opened, name);
        RegCloseKey(opened);
    }
}

std::vector<std::string> SubKeys(HKEY root, const std::string& key) {
    std::vector<std::string> names;
    HKEY opened = Open(root, key, KEY_READ);
    if (opened == nullptr) {
        return names;
    }
    // Counts up from index zero until the enumeration reports anything but success, then sorts the
    // names so their order does not depend on the registry.
    for (DWORD i = 0;; ++i) {
        char name[1024];
        // length is reset on each pass because the call overwrites it with the length of the name
        // it returns.
        DWORD length = sizeof(name);
        const LONG status =
            RegEnumKeyExA(opened, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS) {
            break;
        }
        names.push_back(name);
    }
    RegCloseKey(opened);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ValueNames(HKEY root, const std::string& key) {
    std::vector<std::string> names;
    HKEY opened = Open(root, key, KEY_READ);
    if (opened == nullptr) {
        return names;
    }
    for (DWORD i = 0;; ++i) {
        std::vector<char> name(20000, 0);
        DWORD length = static_cast<DWORD>(name.size());
        const LONG status =
            RegEnumValueA(opened, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS) {
            break;
        }
        names.push_back(name.data());
    }
    RegCloseKey(opened);
    std::sort(names.begin(), names.end());
    return names;
}

std::string WindowsPath(const std::string& unixPath) {
    // Places the Unix path under drive Z: and flips the slashes, so "/tmp/x" becomes "Z:\tmp\x".
    std::string path = "Z:" + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string FixturePlugin(const std::string& name) {
    return WindowsPath(ORL_FIXTURE_DIR) + "\\" + name + ".dll";
}

DWORD FixtureCalls(const std::string& name, const char* what) {
    // Values under the fixture key are named "<plugin> <what>". A name missing from the key counts
    // as zero calls, not as the marker that GetNumber would return.
    const std::string value = name + " " + what;
    return ValueExists(HKEY_CURRENT_USER, kFixtureCallsKey, value.c_str())
               ? GetNumber(HKEY_CURRENT_USER, kFixtureCallsKey, value.c_str())
               : 0;
}

void ResetFixtureCalls() {
    // Removing the whole key clears every plugin's counters at once.
    DeleteTree(HKEY_CURRENT_USER, kFixtureCallsKey);
}

const char* SharedDllsKey::Path() {
    return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
}

// created_ records whether the key was absent at construction. The destructor therefore deletes
// only a key this object made and leaves one that already existed.
SharedDllsKey::SharedDllsKey() : created_(!KeyExists(HKEY_LOCAL_MACHINE, Path())) {
    if (created_) {
        RegCloseKey(Create(HKEY_LOCAL_MACHINE, Path()));
    }
}

SharedDllsKey::~SharedDllsKey() {
    if (created_) {
        DeleteTree(HKEY_LOCAL_MACHINE, Path());
    }
}

namespace {

constexpr char kSharedDllsAside[] = "SOFTWARE\\OrlandaTests\\SharedDLLs aside";

// Copies the key with everything in it to a fresh key.
bool CopyKey(const std::string& from, const std::string& to) {
    HKEY source = Open(HKEY_LOCAL_MACHINE, from, KEY_READ);
    if (source == nullptr) {
        return false;
    }
    // Deleting the target first makes the copy replace whatever an earlier run left there, instead
    // of merging with it.
    DeleteTree(HKEY_LOCAL_MACHINE, to);
    HKEY target = Create(HKEY_LOCAL_MACHINE, to);
    const bool copied = target != nullptr && RegCopyTreeA(source, nullptr, target) == ERROR_SUCCESS;
    if (target != nullptr) {
        RegCloseKey(target);
    }
    RegCloseKey(source);
    return copied;
}

}  // namespace

// The real key is deleted only after it has been copied aside. If the copy fails, the key stays in
// place and the destructor does nothing.
NoSharedDllsKey::NoSharedDllsKey()
    : movedAside_(KeyExists(HKEY_LOCAL_MACHINE, SharedDllsKey::Path()) &&
                  CopyKey(SharedDllsKey::Path(), kSharedDllsAside)) {
    if (movedAside_) {
        DeleteTree(HKEY_LOCAL_MACHINE, SharedDllsKey::Path());
    }
}

NoSharedDllsKey::~NoSharedDllsKey() {
    if (movedAside_) {
        // Copies the saved key back, then deletes the parent of the aside key, which removes the
        // copy as well.
        CopyKey(kSharedDllsAside, SharedDllsKey::Path());
        DeleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE\\OrlandaTests");
    }
}

namespace {

constexpr char kSessionManagerKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr wchar_t kPendingRenamesValue[] = L"PendingFileRenameOperations";

// The value's bytes, or false when there is none.
bool ReadPendingRenames(std::vector<unsigned char>* bytes) {
    HKEY key = Open(HKEY_LOCAL_MACHINE, kSessionManagerKey, KEY_READ);
    if (key == nullptr) {
        return false;
    }
    DWORD size = 0;
    // The first query passes no buffer and learns only the size in bytes. The second query reads
    // into a buffer of exactly that size.
    bool found = RegQueryValueExW(key, kPendingRenamesValue, nullptr, nullptr, nullptr, &size) ==
                 ERROR_SUCCESS;
    if (found) {
        bytes->assign(size, 0);
        found = RegQueryValueExW(key, kPendingRenamesValue, nullptr, nullptr, bytes->data(),
                                 &size) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return found;
}

}  // namespace

// Saves the value's bytes, and whether the value existed, so the destructor can either write them
// back or delete a value the test added.
PendingRenames::PendingRenames() : existed_(ReadPendingRenames(&saved_)) {}

PendingRenames::~PendingRenames() {
    HKEY key = Open(HKEY_LOCAL_MACHINE, kSessionManagerKey, KEY_SET_VALUE);
    if (key == nullptr) {
        return;
    }
    if (existed_) {
        RegSetValueExW(key, kPendingRenamesValue, 0, REG_MULTI_SZ, saved_.data(),
                       static_cast<DWORD>(saved_.size()));
    } else {
        RegDeleteValueW(key, kPendingRenamesValue);
    }
    RegCloseKey(key);
}

std::vector<std::string> PendingRenames::Entries() {
    std::vector<unsigned char> bytes;
    std::vector<std::string> entries;
    if (!ReadPendingRenames(&bytes)) {
        return entries;
    }
    const auto* text = reinterpret_cast<const wchar_t*>(bytes.data());
    const size_t length = bytes.size() / sizeof(wchar_t);
    // Each string ends with a zero; the list ends with one more.
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != L'\0') {
            continue;
        }
        // Each entry is converted into a fixed 4096-byte buffer. One byte is held back so the
        // converted text stays zero terminated.
        char narrow[4096] = "";
        WideCharToMultiByte(CP_ACP, 0, text + start, static_cast<int>(i - start), narrow,
                            sizeof(narrow) - 1, nullptr, nullptr);
        entries.push_back(narrow);
        start = i + 1;
    }
    // The closing zero makes one empty string too many after the last pair.
    if (entries.size() % 2 == 1 && entries.back().empty()) {
        entries.pop_back();
    }
    return entries;
}

int PendingRenames::DeletionIndex(const std::string& path) {
    const std::vector<std::string> entries = Entries();
    // The test i + 1 < size stops before a trailing entry that has no partner, so the loop never
    // reads past the end.
    for (size_t i = 0; i + 1 < entries.size(); i += 2) {
        if (lstrcmpiA(entries[i].c_str(), ("\\??\\" + path).c_str()) == 0 &&
            entries[i + 1].empty()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
