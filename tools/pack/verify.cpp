// Checks behind `verify`; see verify.h.
#include "tools/pack/verify.h"

#include <cstring>

#include "tools/pack/entry_rules.h"
#include "tools/pack/text_encoding.h"

namespace {

// `subject` names the field the problem text is about ("name"), or is empty.
void AddProblem(std::vector<std::string>* problems, const std::string& label, const char* subject,
                const char* problem) {
    // A null `problem` means the check passed and nothing is added. An empty `subject` gives
    // "label: problem" with no extra space.
    if (problem != nullptr) {
        problems->push_back(label + ": " + subject + (*subject != '\0' ? " " : "") + problem);
    }
}

// Only the first entry can be the licence.
bool IsLicenseEntry(size_t index, const InstallEntry& entry) {
    return index == 0 && std::memcmp(entry.name, kLicenseEntryName, sizeof kLicenseEntryName) == 0;
}

void VerifyEntryData(ByteSource* source, size_t index, const InstallEntry& entry,
                     const std::string& label, std::vector<std::string>* problems) {
    // Because of this early return, an empty licence entry draws no length complaint here.
    if (entry.dataSize == 0) {
        return;  // an empty file, or a folder record
    }
    if (IsLicenseEntry(index, entry) && entry.dataSize < 2) {
        problems->push_back(label + ": licence text is shorter than its two closing zero bytes");
    }
    int32_t checksum;
    // The checksum is recomputed from the data read and compared with the stored one.
    if (!ReadEntryData(source, entry, nullptr, nullptr, &checksum)) {
        problems->push_back(label + ": cannot read its data");
    } else if (checksum != entry.checksum) {
        problems->push_back(label + ": checksum mismatch: stored " +
                            std::to_string(entry.checksum) + ", data sums to " +
                            std::to_string(checksum));
    }
}

void VerifyEntry(ByteSource* source, const DataFile& file, size_t index, int32_t* previous,
                 std::vector<std::string>* problems) {
    const InstallEntry& entry = file.entries[index];
    const std::string label = EntryLabel(index, entry);
    const std::string component = "component number " + std::to_string(entry.componentNumber);
    // `previous` holds the highest component number seen so far, starting at -1.
    AddProblem(problems, label, component.c_str(),
               ComponentNumberProblem(*previous, entry.componentNumber));
    // It only ever rises, so after a number that falls back, later entries are still compared
    // against the highest one seen.
    if (entry.componentNumber >= *previous) {
        *previous = entry.componentNumber;
    }
    AddProblem(problems, label, "", FlagsProblem(entry.flags));
    const std::string layout = EntryLayoutProblem(entry, file.fileSize);
    // With bad bounds the remaining name and data checks are skipped, so no data is read from
    // outside the file.
    if (!layout.empty()) {
        problems->push_back(label + ": " + layout);
        return;
    }
    // Folder records get the folder check in place of the file-name check.
    if ((entry.flags & kFlagFolderRecord) != 0) {
        AddProblem(problems, label, "", FolderRecordProblem(entry.name, entry.subFolder));
    } else {
        AddProblem(problems, label, "name", FileNameProblem(entry.name));
    }
    AddProblem(problems, label, "sub-folder", SubFolderProblem(entry.subFolder));
    VerifyEntryData(source, index, entry, label, problems);
}

}  // namespace

std::vector<std::string> VerifyDataFile(ByteSource* source, const DataFile& file) {
    std::vector<std::string> problems;
    const char* title = file.header.texts[kTextProductTitle];
    if (std::strcmp(title, kProductTitle) != 0) {
        problems.push_back("header: product title \"" +
                           EscapeControls(FieldText(title, kHeaderTextSize)) + "\" is not \"" +
                           kProductTitle + "\", so the installer refuses the file");
    }
    int32_t previous = -1;
    for (size_t i = 0; i < file.entries.size(); ++i) {
        VerifyEntry(source, file, i, &previous, &problems);
    }
    // Records are checked only for layout, each on its own, and numbered from 0.
    for (size_t i = 0; i < file.records.size(); ++i) {
        const std::string layout = RecordLayoutProblem(file.records[i]);
        if (!layout.empty()) {
            problems.push_back("record " + std::to_string(i) + ": " + layout);
        }
    }
    return problems;
}
