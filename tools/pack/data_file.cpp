// Reading payload and uninstall data files; see data_file.h.
#include "tools/pack/data_file.h"

#include <algorithm>
#include <cstring>

#include "archive/scramble.h"
#include "tools/pack/entry_rules.h"
#include "tools/pack/key_names.h"
#include "tools/pack/text_encoding.h"

namespace {

// A whole number of scramble blocks, so each piece descrambles on its own.
constexpr size_t kPieceSize = 1024 * 1024;

// True when a NUL lies within the fixed-size field, so strlen or strcmp on it stays inside the
// field.
bool IsTerminated(const char* field, size_t size) {
    return std::memchr(field, '\0', size) != nullptr;
}

}  // namespace

// Only the pointer is stored, so the bytes must outlive the source; a null `file` does not mark
// the mode, a non-null `memory` does.
ByteSource MemorySource(const unsigned char* bytes, size_t size) {
    ByteSource source;
    source.memory = bytes;
    source.file = nullptr;
    source.size = size;
    return source;
}

// The size comes from the file system before the file is opened; the stream is the caller's and
// must outlive `source`, and on failure `source` is left untouched.
int OpenFileSource(const std::filesystem::path& path, std::ifstream* stream, ByteSource* source,
                   std::string* error) {
    std::error_code code;
    const uint64_t size = std::filesystem::file_size(path, code);
    if (code) {
        *error = "cannot read " + path.string() + ": " + code.message();
        return 0;
    }
    stream->open(path, std::ios::binary);
    if (!stream->is_open()) {
        *error = "cannot open " + path.string();
        return 0;
    }
    source->memory = nullptr;
    source->file = stream;
    source->size = size;
    return 1;
}

int ReadBytesAt(ByteSource* source, uint64_t offset, void* out, size_t length) {
    // Written as two comparisons so offset + length cannot overflow: with size 100, offset 90 and
    // length 20, 20 > 100 - 90 gives 0.
    if (offset > source->size || length > source->size - offset) {
        return 0;
    }
    if (source->memory != nullptr) {
        std::memcpy(out, source->memory + offset, length);
        return 1;
    }
    // Clears eof or fail left by an earlier short read; with such a flag set, seekg and read would
    // do nothing.
    source->file->clear();
    source->file->seekg(static_cast<std::streamoff>(offset));
    source->file->read(static_cast<char*>(out), static_cast<std::streamsize>(length));
    // A short read, as when the file shrank after its size was taken, gives 0.
    return source->file->gcount() == static_cast<std::streamsize>(length) ? 1 : 0;
}

// The signature is checked before the header length, so a short foreign file gets "unknown
// signature" rather than "ends inside its header".
int ReadDataFile(ByteSource* source, DataFile* file, std::string* error) {
    const uint64_t size = source->size;
    if (size < kSignatureSize) {
        *error = "too short for a data file (" + std::to_string(size) + " bytes)";
        return 0;
    }
    char signature[kSignatureSize];
    if (!ReadBytesAt(source, 0, signature, kSignatureSize)) {
        *error = "cannot read the signature";
        return 0;
    }
    file->kind = DataFileKindOf(signature);
    if (file->kind == kNotADataFile) {
        *error = "not a payload or uninstall data file (unknown signature)";
        return 0;
    }
    if (size < sizeof(DataFileHeader)) {
        *error = "the file ends inside its header (" + std::to_string(size) + " of " +
                 std::to_string(sizeof(DataFileHeader)) + " bytes)";
        return 0;
    }
    if (!ReadBytesAt(source, 0, &file->header, sizeof(DataFileHeader))) {
        *error = "cannot read the header";
        return 0;
    }
    // Every header text must hold a NUL within its field before any listing treats it as a C
    // string.
    for (int i = 0; i < kHeaderTextCount; ++i) {
        if (!IsTerminated(file->header.texts[i], kHeaderTextSize)) {
            *error = std::string("header text ") + kHeaderTextKeys[i] + " has no terminator";
            return 0;
        }
    }
    const uint32_t count = file->header.recordCount;
    const uint32_t most = MaxRecordCount(file->kind);
    // Each kind has its own upper bound, and zero records is refused as well.
    if (count == 0 || count > most) {
        *error = "record count " + std::to_string(count) + " is outside 1.." + std::to_string(most);
        return 0;
    }
    const size_t recordSize = RecordSize(file->kind);
    // The product is taken in 64 bits, so a count near 2^32 cannot wrap; the table must end inside
    // the file before either vector is resized, so a false count cannot cause a huge allocation.
    const uint64_t tableEnd = kRecordTableOffset + static_cast<uint64_t>(count) * recordSize;
    if (tableEnd > size) {
        *error = "the table of " + std::to_string(count) + " records ends at byte " +
                 std::to_string(tableEnd) + ", past the end of the file (" + std::to_string(size) +
                 " bytes)";
        return 0;
    }
    file->fileSize = size;
    // Both vectors are emptied so a DataFile can be reused; only the one matching the kind is then
    // filled.
    file->entries.clear();
    file->records.clear();
    int read;
    if (file->kind == kPayloadData) {
        file->entries.resize(count);
        // The table is read straight into the entry structs, so their layout must match the file's
        // record size.
        read = ReadBytesAt(source, kRecordTableOffset, file->entries.data(), count * recordSize);
    } else {
        file->records.resize(count);
        read = ReadBytesAt(source, kRecordTableOffset, file->records.data(), count * recordSize);
    }
    if (!read) {
        *error = "cannot read the record table";
        return 0;
    }
    return 1;
}

// The sub-folder and component name are checked only when FieldIsPresent, as the installer reads
// them; the name and description always are.
std::string EntryLayoutProblem(const InstallEntry& entry, uint64_t fileSize) {
    if (!IsTerminated(entry.name, sizeof entry.name)) {
        return "name has no terminator";
    }
    if (FieldIsPresent(entry.subFolder) && !IsTerminated(entry.subFolder, sizeof entry.subFolder)) {
        return "sub-folder has no terminator";
    }
    if (FieldIsPresent(entry.componentName) &&
        !IsTerminated(entry.componentName, sizeof entry.componentName)) {
        return "component name has no terminator";
    }
    if (!IsTerminated(entry.description, sizeof entry.description)) {
        return "description has no terminator";
    }
    // Entries without data, such as folder records, skip the offset check, so their offset may
    // hold any value.
    if (entry.dataSize == 0) {
        return std::string();
    }
    // Summed in 64 bits so offset plus size cannot wrap past the file size.
    const uint64_t end = static_cast<uint64_t>(entry.dataOffset) + entry.dataSize;
    if (end > fileSize) {
        return "data (offset " + std::to_string(entry.dataOffset) + ", " +
               std::to_string(entry.dataSize) + " bytes) runs past the end of the file (" +
               std::to_string(fileSize) + " bytes)";
    }
    return std::string();
}

std::string RecordLayoutProblem(const UninstallRecord& record) {
    if (!IsTerminated(record.path, sizeof record.path)) {
        return "path has no terminator";
    }
    return std::string();
}

// Entries are checked before records; after ReadDataFile only one of the two vectors holds
// anything.
std::string FirstLayoutProblem(const DataFile& file) {
    for (size_t i = 0; i < file.entries.size(); ++i) {
        const std::string problem = EntryLayoutProblem(file.entries[i], file.fileSize);
        if (!problem.empty()) {
            return EntryLabel(i, file.entries[i]) + ": " + problem;
        }
    }
    for (size_t i = 0; i < file.records.size(); ++i) {
        const std::string problem = RecordLayoutProblem(file.records[i]);
        if (!problem.empty()) {
            return "record " + std::to_string(i) + ": " + problem;
        }
    }
    return std::string();
}

// strnlen bounds the length even when the name has no terminator; only the first 64 bytes are
// converted, so a 100-byte name shows 64 bytes followed by ...".
std::string EntryLabel(size_t index, const InstallEntry& entry) {
    // A damaged name can be 256 bytes of anything; enough of it to recognise.
    constexpr size_t kShownLength = 64;
    const size_t length = strnlen(entry.name, sizeof entry.name);
    const std::string name =
        EscapeControls(Windows1252ToUtf8(entry.name, std::min(length, kShownLength)));
    return "entry " + std::to_string(index) + " \"" + name +
           (length > kShownLength ? "...\"" : "\"");
}

int ReadEntryData(ByteSource* source, const InstallEntry& entry, ConsumeData consume, void* context,
                  int32_t* checksum) {
    uint32_t sum = 0;
    // The buffer is the smaller of the data size and a piece, so zero-size data allocates nothing,
    // skips the loop and gives checksum 0.
    std::vector<unsigned char> piece(entry.dataSize < kPieceSize ? entry.dataSize : kPieceSize);
    for (uint64_t done = 0; done < entry.dataSize;) {
        // Data of 2.5 MiB is read as pieces of 1 MiB, 1 MiB and 0.5 MiB.
        const size_t length = entry.dataSize - done < kPieceSize
                                  ? static_cast<size_t>(entry.dataSize - done)
                                  : kPieceSize;
        if (!ReadBytesAt(source, entry.dataOffset + done, piece.data(), length)) {
            return 0;
        }
        // The sum is kept unsigned so it wraps without undefined behaviour, and it is turned into
        // a signed value only at the end.
        sum += static_cast<uint32_t>(DescrambleAndSum(piece.data(), length));
        // A null `consume` makes this a checksum pass only; a consumer giving 0 stops the read.
        if (consume != nullptr && !consume(context, piece.data(), length)) {
            return 0;
        }
        done += length;
    }
    *checksum = static_cast<int32_t>(sum);
    return 1;
}
