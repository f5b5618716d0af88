// Checks shared by pack, verify and extract; see entry_rules.h.
#include "tools/pack/entry_rules.h"

#include <cstring>

#include "archive/payload_format.h"
#include "toolkit/paths.h"

namespace {

// The highest of the ten component numbers, 0 to 9.
constexpr int32_t kMaxComponentNumber = 9;
constexpr char kDeviceProblem[] =
    "names a device (CON, PRN, AUX, NUL, COM1..9, LPT1..9), which Windows opens instead of a "
    "file";

// Both backslash and slash count, since Windows accepts either.
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Characters Windows refuses in file and folder names (besides separators).
bool IsForbiddenInName(char c) {
    // The cast keeps bytes of 0x80 and up from turning negative and counting as control
    // characters; callers never pass the terminator, which strchr would match.
    return static_cast<unsigned char>(c) < 0x20 || std::strchr("<>:\"|?*", c) != nullptr;
}

// "..", and what Windows reads as "..": more dots, or trailing spaces.
bool ClimbsUp(const char* part, size_t length) {
    // Trailing spaces are dropped first: ".. " leaves 2 dots and climbs, "..." climbs, and "."
    // alone (length 1) does not.
    while (length > 0 && part[length - 1] == ' ') {
        --length;
    }
    if (length < 2) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (part[i] != '.') {
            return false;
        }
    }
    return true;
}

// A leading separator or any colon is refused at once; then each part between separators is
// checked for forbidden characters, dot-only names and device names.
const char* RelativePathProblem(const char* path) {
    if (IsSeparator(path[0])) {
        return "is an absolute path";
    }
    if (std::strchr(path, ':') != nullptr) {
        return "names a drive";
    }
    const char* part = path;
    while (*part != '\0') {
        size_t length = 0;
        while (part[length] != '\0' && !IsSeparator(part[length])) {
            if (IsForbiddenInName(part[length])) {
                return "holds a character Windows does not allow in file names";
            }
            ++length;
        }
        if (ClimbsUp(part, length)) {
            return "climbs out of its folder with \"..\"";
        }
        if (IsDeviceName(part, length)) {
            return kDeviceProblem;
        }
        // The walk steps over the part and then one separator, stopping at the terminator.
        part += length;
        if (*part != '\0') {
            ++part;
        }
    }
    return nullptr;
}

}  // namespace

// An empty field (first byte 0) and one starting with a byte of 128 or more both count as absent.
int FieldIsPresent(const char* field) {
    const unsigned char first = static_cast<unsigned char>(field[0]);
    return first >= 32 && first <= 127 ? 1 : 0;
}

// The name must be NUL-terminated. A lone "." is tested on its own because ClimbsUp needs at least
// two dots.
const char* FileNameProblem(const char* name) {
    if (name[0] == '\0') {
        return "is empty";
    }
    if (std::strcmp(name, ".") == 0 || ClimbsUp(name, std::strlen(name))) {
        return "is not a file name";
    }
    if (IsDeviceName(name, std::strlen(name))) {
        return kDeviceProblem;
    }
    for (const char* p = name; *p != '\0'; ++p) {
        if (IsSeparator(*p)) {
            return "holds a folder separator (folders belong in the sub-folder)";
        }
        if (*p == ':') {
            return "names a drive";
        }
        if (IsForbiddenInName(*p)) {
            return "holds a character Windows does not allow in file names";
        }
    }
    return nullptr;
}

// An empty sub-folder means none; a field whose first byte is a control or a high byte is refused,
// since the installer would not read it.
const char* SubFolderProblem(const char* subFolder) {
    if (subFolder[0] == '\0') {
        return nullptr;
    }
    if (!FieldIsPresent(subFolder)) {
        return "does not start with a printable ASCII character, so the installer ignores it";
    }
    return RelativePathProblem(subFolder);
}

// Unlike a sub-folder, this folder may not be empty.
const char* RelativeFolderProblem(const char* folder) {
    if (folder[0] == '\0') {
        return "is empty";
    }
    return RelativePathProblem(folder);
}

// The name must equal one of the two folder macros exactly.
const char* FolderRecordProblem(const char* name, const char* subFolder) {
    if (std::strcmp(name, kFolderMacroAppDir) != 0 &&
        std::strcmp(name, kFolderMacroUserAppData) != 0) {
        return "folder record must be named \"APPDIR\" or \"USER_APPDATA\"";
    }
    if (subFolder[0] == '\0') {
        return "folder record needs a sub-folder (without one, uninstalling would delete the "
               "whole folder)";
    }
    return nullptr;
}

// Equal numbers pass, so several entries share a component. With previous -1, 0 passes and 1 must
// be 0; with previous 2, numbers 2 and 3 pass, 4 skips and 1 decreases.
const char* ComponentNumberProblem(int32_t previous, int32_t number) {
    if (number < 0 || number > kMaxComponentNumber) {
        return "is outside 0..9 (the folder page has ten rows)";
    }
    if (number < previous) {
        return "is smaller than the one before (component numbers must not decrease)";
    }
    if (number > previous + 1) {
        return previous < 0 ? "must be 0 for the first component"
                            : "skips a number (component numbers run 0, 1, 2 ... without gaps)";
    }
    return nullptr;
}

// Any of the three bits without the COM server bit is refused; with none of them set, the COM bit
// is free.
const char* FlagsProblem(uint32_t flags) {
    const uint32_t needsComServer = kFlagPluginList1 | kFlagPluginList2 | kFlagDropClsid;
    if ((flags & needsComServer) != 0 && (flags & kFlagComServer) == 0) {
        return "plugin_list_1, plugin_list_2 and drop_clsid only act with com_server";
    }
    return nullptr;
}
