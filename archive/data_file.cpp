// Checks of a data file's header and tables; see data_file.h.
#include "archive/data_file.h"

#include <cstring>

namespace {

// True when a terminating zero lies within the field's N bytes, so it can be read as a string.
template <size_t N>
bool EndsInside(const char (&field)[N]) {
    return std::memchr(field, '\0', N) != nullptr;
}

// Forces the last byte to zero, turning any field into a terminated string, possibly cut short.
template <size_t N>
void CutToField(char (&field)[N]) {
    field[N - 1] = '\0';
}

}  // namespace

DataFileKind DataFileKindOf(const char* signature) {
    if (std::memcmp(signature, kInstallSignature, kSignatureSize) == 0) {
        return kPayloadData;
    }
    if (std::memcmp(signature, kUninstallSignature, kSignatureSize) == 0) {
        return kUninstallData;
    }
    return kNotADataFile;
}

uint32_t MaxRecordCount(DataFileKind kind) {
    switch (kind) {
        case kPayloadData:
            return kMaxRecordCount;
        case kUninstallData:
            return kMaxUninstallRecordCount;
        default:
            return 0;
    }
}

size_t RecordSize(DataFileKind kind) {
    return kind == kPayloadData ? sizeof(InstallEntry) : sizeof(UninstallRecord);
}

// Texts are cut first so the title comparison and later reads stay inside their fields; then
// signature, product title and a record count from 1 to the kind's maximum must all match, else
// kNotADataFile.
DataFileKind CheckDataFileHeader(DataFileHeader* header) {
    for (int i = 0; i < kHeaderTextCount; ++i) {
        CutToField(header->texts[i]);
    }
    const DataFileKind kind = DataFileKindOf(header->signature);
    if (kind == kNotADataFile) {
        return kNotADataFile;
    }
    if (std::memcmp(header->texts[kTextProductTitle], kProductTitle, sizeof(kProductTitle)) != 0) {
        return kNotADataFile;
    }
    if (header->recordCount == 0 || header->recordCount > MaxRecordCount(kind)) {
        return kNotADataFile;
    }
    return kind;
}

size_t RecordTableSize(DataFileKind kind, uint32_t count) {
    return static_cast<size_t>(count) * RecordSize(kind);
}

int HasSubFolder(const InstallEntry* entry) {
    // Only a first byte from 32 to 127 counts as a sub-folder.
    const unsigned char first = static_cast<unsigned char>(entry->subFolder[0]);
    return first >= 32 && first <= 127 ? 1 : 0;
}

int CheckInstallTable(InstallEntry* entries, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        InstallEntry* entry = &entries[i];
        // A sub-folder without such a first byte is cleared to zeros, which then passes the
        // terminator check; the name and a kept sub-folder must end inside their fields or the
        // whole table is refused, while the component name and description are only cut.
        if (!HasSubFolder(entry)) {
            std::memset(entry->subFolder, 0, sizeof(entry->subFolder));
        }
        if (!EndsInside(entry->name) || !EndsInside(entry->subFolder)) {
            return 0;
        }
        CutToField(entry->componentName);
        CutToField(entry->description);
    }
    return 1;
}

int CheckUninstallTable(const UninstallRecord* records, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (!EndsInside(records[i].path)) {
            return 0;
        }
    }
    return 1;
}
