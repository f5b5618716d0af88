// Extracting a payload; see extract.h.
#include "tools/pack/extract.h"

#include <fstream>

#include "tools/pack/entry_rules.h"
#include "tools/pack/file_times.h"
#include "tools/pack/text_encoding.h"

namespace {

bool IsFolderRecord(const InstallEntry& entry) {
    return (entry.flags & kFlagFolderRecord) != 0;
}

// The entry's path below `folder`; stored texts are Windows-1252 with backslashes.
std::filesystem::path TargetPath(const std::filesystem::path& folder, const InstallEntry& entry) {
    // Backslashes become slashes so the sub-folder also splits into folders on non-Windows
    // systems. The name needs no such change, since FileNameProblem refuses separators in it.
    std::filesystem::path target = folder;
    if (FieldIsPresent(entry.subFolder)) {
        std::string subFolder = FieldText(entry.subFolder, sizeof entry.subFolder);
        for (char& c : subFolder) {
            if (c == '\\') {
                c = '/';
            }
        }
        // u8path reads FieldText's result as UTF-8.
        target /= std::filesystem::u8path(subFolder);
    }
    return target / std::filesystem::u8path(FieldText(entry.name, sizeof entry.name));
}

// The sub-folder is checked only when present, as TargetPath ignores an absent one.
const char* EscapeProblem(const InstallEntry& entry) {
    const char* problem = FileNameProblem(entry.name);
    if (problem == nullptr && FieldIsPresent(entry.subFolder)) {
        problem = SubFolderProblem(entry.subFolder);
    }
    return problem;
}

// The ConsumeData callback for extraction: the context is the open output stream, and a failed
// write stops ReadEntryData.
int WritePiece(void* context, const unsigned char* data, size_t length) {
    std::ofstream* out = static_cast<std::ofstream*>(context);
    out->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
    return out->good() ? 1 : 0;
}

// Creates the parent folders, truncates any existing file, streams the descrambled data into it,
// then sets the stored time stamps.
int ExtractEntry(ByteSource* source, size_t index, const InstallEntry& entry,
                 const std::filesystem::path& folder, std::string* error) {
    const std::filesystem::path target = TargetPath(folder, entry);
    const std::string label = EntryLabel(index, entry);
    std::error_code code;
    std::filesystem::create_directories(target.parent_path(), code);
    if (code) {
        *error =
            label + ": cannot create " + target.parent_path().u8string() + ": " + code.message();
        return 0;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        *error = label + ": cannot create " + target.u8string();
        return 0;
    }
    int32_t checksum = 0;
    const int read = ReadEntryData(source, entry, WritePiece, &out, &checksum);
    // Closing first flushes the stream, so write errors show in `out` before it is checked.
    out.close();
    // A failed read, a failed write or a wrong checksum removes the partial file; the message
    // names the first of these in that order.
    if (!read || !out || checksum != entry.checksum) {
        std::filesystem::remove(target, code);
        *error = label + (!read  ? ": cannot read its data"
                          : !out ? ": cannot write " + target.u8string()
                                 : ": checksum mismatch: stored " + std::to_string(entry.checksum) +
                                       ", data sums to " + std::to_string(checksum));
        return 0;
    }
    // Set after the file is closed, so no later write can change the last-write time.
    const FileTimes times = {entry.creationTime, entry.lastAccessTime, entry.lastWriteTime};
    if (!WriteFileTimes(target, times)) {
        *error = label + ": cannot set the time stamps of " + target.u8string();
        return 0;
    }
    return 1;
}

}  // namespace

// Works in three passes: the layout of every entry, then the name and sub-folder of every entry,
// then the writing. A refused entry therefore stops everything before any file exists.
int ExtractPayload(ByteSource* source, const DataFile& file, const std::filesystem::path& folder,
                   size_t* written, std::string* error) {
    *written = 0;
    if (file.kind != kPayloadData) {
        *error = "an uninstall data file holds no entry data to extract";
        return 0;
    }
    *error = FirstLayoutProblem(file);
    if (!error->empty()) {
        return 0;
    }
    for (size_t i = 0; i < file.entries.size(); ++i) {
        const InstallEntry& entry = file.entries[i];
        const char* problem = IsFolderRecord(entry) ? nullptr : EscapeProblem(entry);
        if (problem != nullptr) {
            *error = EntryLabel(i, entry) + ": refused, its name or sub-folder " + problem;
            return 0;
        }
    }
    // Folder records hold no file and are not counted. When a later entry fails, the files already
    // written stay, and `written` tells how many.
    for (size_t i = 0; i < file.entries.size(); ++i) {
        if (IsFolderRecord(file.entries[i])) {
            continue;
        }
        if (!ExtractEntry(source, i, file.entries[i], folder, error)) {
            return 0;
        }
        ++*written;
    }
    return 1;
}
