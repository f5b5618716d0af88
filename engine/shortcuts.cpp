// Start-menu folders and shortcuts; see shortcuts.h.
#include "engine/shortcuts.h"

#include <objbase.h>
#include <shlobj.h>

#include "engine/shell_folders.h"
#include "toolkit/paths.h"
#include "toolkit/registry.h"
#include "toolkit/text.h"

namespace {

// Read under the current user, so it gives that user's Programs folder only.
constexpr char kShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// The trailing backslash lets PackShortcutFolder append the group name directly.
constexpr char kMakerFolder[] = "Orlanda\\";

// Returned by CreateShortcut when the link path or the working folder does not fit.
const HRESULT kPathTooLong = HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);

}  // namespace

int UserProgramsFolder(char* out, size_t size) {
    return ReadUserString(kShellFoldersKey, "Programs", out, size);
}

int MakerGroupFolder(const char* programs, char* out, size_t size) {
    char folder[kPathSize];
    // Joined in a local buffer first, and copied to out only when the join succeeded.
    return JoinPath(folder, sizeof(folder), programs, kMakerFolder) && CopyText(out, size, folder);
}

int PackShortcutFolder(const char* programs, const char* groupName, char* out, size_t size) {
    char folder[kPathSize];
    return MakerGroupFolder(programs, folder, sizeof(folder)) &&
           AppendText(folder, sizeof(folder), groupName) && CopyText(out, size, folder);
}

void FindPackGroupFolders(const char* groupName, PackGroupFolders* groups) {
    groups->count = 0;
    char userPrograms[kPathSize];
    groups->userProgramsFound = UserProgramsFolder(userPrograms, sizeof(userPrograms));
    // An unread per-user folder becomes an empty string, which the loop skips like an unknown
    // common folder.
    const char* programs[2] = {groups->userProgramsFound ? userPrograms : "",
                               CommonProgramsFolder()};
    for (const char* folder : programs) {
        // The slot at count is written before the check, so a Programs folder that fails is
        // overwritten by the next one and count stays at most 2.
        PackGroupFolder* group = &groups->folders[groups->count];
        if (folder[0] != '\0' &&
            MakerGroupFolder(folder, group->makerFolder, sizeof(group->makerFolder)) &&
            PackShortcutFolder(folder, groupName, group->packFolder, sizeof(group->packFolder))) {
            ++groups->count;
        }
    }
}

int ShortcutFilePath(const char* folder, const char* name, char* out, size_t size) {
    char link[kPathSize];
    return JoinPath(link, sizeof(link), folder, name) && AppendText(link, sizeof(link), ".LNK") &&
           CopyText(out, size, link);
}

HRESULT CreateShortcut(const char* target, const char* folder, const char* name) {
    char link[kPathSize];
    char workingFolder[kPathSize];
    if (!ShortcutFilePath(folder, name, link, sizeof(link)) ||
        !CopyText(workingFolder, sizeof(workingFolder), target)) {
        return kPathTooLong;
    }
    StripFileName(workingFolder);

    IShellLinkA* shellLink = nullptr;
    // CoCreateInstance needs COM initialized on this thread; otherwise its failure code is
    // returned.
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkA, reinterpret_cast<void**>(&shellLink));
    if (FAILED(result)) {
        return result;
    }
    shellLink->SetPath(target);
    shellLink->SetDescription(name);
    shellLink->SetWorkingDirectory(workingFolder);
    IPersistFile* persistFile = nullptr;
    result = shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persistFile));
    if (SUCCEEDED(result)) {
        WCHAR wideLink[kPathSize];
        // IPersistFile::Save takes a wide path, so the link name is converted from the ANSI code
        // page; a failed conversion reports GetLastError.
        if (MultiByteToWideChar(CP_ACP, 0, link, -1, wideLink, kPathSize) == 0) {
            result = HRESULT_FROM_WIN32(GetLastError());
        } else {
            result = persistFile->Save(wideLink, TRUE);
        }
        // Each interface is released once it is done, the persist file before the shell link, on
        // every path after creation.
        persistFile->Release();
    }
    shellLink->Release();
    return result;
}
