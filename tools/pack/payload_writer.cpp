// Writing a payload; see payload_writer.h.
#include "tools/pack/payload_writer.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "archive/scramble.h"
#include "tools/pack/file_times.h"

namespace {

// A whole number of scramble blocks, so each piece scrambles on its own.
constexpr size_t kPieceSize = 1024 * 1024;
constexpr uint64_t kMaxDataSize = 0xFFFFFFFFu;
// Offsets are unsigned 32-bit: a data file holds up to 4 GiB.
constexpr uint64_t kMaxFileSize = 0x100000000u;
// The installer zeroes the last two bytes of the licence before showing it.
constexpr size_t kLicenseTerminatorSize = 2;

struct Writer {
    PackPlan* plan;
    std::string* error;
    std::vector<unsigned char> licenseText;  // as stored, before scrambling
};

int Fail(Writer* writer, uint32_t line, const std::string& problem) {
    *writer->error = ManifestMessage(*writer->plan, line, problem);
    return 0;
}

std::string SourceName(const PackEntry& entry) {
    return "\"" + entry.source.u8string() + "\"";
}

// The licence as the licence page shows it: the edit box breaks lines only at
// CR LF, so lone LFs become CR LF; then the two bytes the installer zeroes.
int LoadLicenseText(Writer* writer, const PackEntry& entry) {
    std::ifstream stream(entry.source, std::ios::binary);
    if (!stream) {
        return Fail(writer, entry.sourceLine, "cannot read the licence text " + SourceName(entry));
    }
    const std::vector<char> text((std::istreambuf_iterator<char>(stream)),
                                 std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return Fail(writer, entry.sourceLine, "cannot read the licence text " + SourceName(entry));
    }
    std::vector<unsigned char>& stored = writer->licenseText;
    stored.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') {
            return Fail(writer, entry.sourceLine,
                        "the licence text " + SourceName(entry) +
                            " holds a zero byte; the licence page would end there");
        }
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            stored.push_back('\r');
        }
        stored.push_back(static_cast<unsigned char>(text[i]));
    }
    stored.insert(stored.end(), kLicenseTerminatorSize, 0);
    return 1;
}

// Size and time stamps of an entry's data; a time the manifest gives is kept.
int MeasureEntry(Writer* writer, PackEntry* entry) {
    InstallEntry* record = &entry->record;
    if (entry->source.empty()) {
        record->dataSize = 0;
        return 1;
    }
    uint64_t size;
    if (entry->isLicense) {
        if (!LoadLicenseText(writer, *entry)) {
            return 0;
        }
        size = writer->licenseText.size();
    } else {
        std::error_code code;
        size = std::filesystem::file_size(entry->source, code);
        if (code) {
            return Fail(writer, entry->sourceLine,
                        "cannot read the source " + SourceName(*entry) + ": " + code.message());
        }
    }
    if (size > kMaxDataSize) {
        return Fail(writer, entry->sourceLine,
                    "the source " + SourceName(*entry) + " is larger than an entry can be (4 GiB)");
    }
    record->dataSize = static_cast<uint32_t>(size);
    StoredFileTime lastWrite;
    if (!ReadLastWriteTime(entry->source, &lastWrite)) {
        return Fail(writer, entry->sourceLine,
                    "cannot read the time stamps of " + SourceName(*entry));
    }
    // Only the write time: the access time changes as we read, and creation
    // times are not kept alike by every system, but the output must not vary.
    StoredFileTime* times[3] = {&record->creationTime, &record->lastAccessTime,
                                &record->lastWriteTime};
    for (int i = 0; i < 3; ++i) {
        if (!entry->timeGiven[i]) {
            *times[i] = lastWrite;
        }
    }
    return 1;
}

int LayOutEntries(Writer* writer) {
    std::vector<PackEntry>& entries = writer->plan->entries;
    uint64_t offset = kRecordTableOffset + entries.size() * sizeof(InstallEntry);
    for (PackEntry& entry : entries) {
        if (!MeasureEntry(writer, &entry)) {
            return 0;
        }
        entry.record.dataOffset = 0;
        if (entry.record.dataSize == 0) {
            continue;
        }
        const uint64_t end = offset + entry.record.dataSize;
        if (end > kMaxFileSize) {
            return Fail(writer, entry.line,
                        "the data of this entry would end at byte " + std::to_string(end) +
                            ", beyond 4 GiB where the data file's offsets end");
        }
        entry.record.dataOffset = static_cast<uint32_t>(offset);
        offset = end;
    }
    return 1;
}

int WriteFileData(Writer* writer, PackEntry* entry, std::ofstream* out) {
    std::ifstream stream(entry->source, std::ios::binary);
    std::vector<unsigned char> piece(kPieceSize);
    uint32_t sum = 0;
    for (uint64_t done = 0; done < entry->record.dataSize;) {
        const size_t length = entry->record.dataSize - done < kPieceSize
                                  ? static_cast<size_t>(entry->record.dataSize - done)
                                  : kPieceSize;
        stream.read(reinterpret_cast<char*>(piece.data()), static_cast<std::streamsize>(length));
        if (stream.gcount() != static_cast<std::streamsize>(length)) {
            return Fail(
                writer, entry->sourceLine,
                "cannot read the source " + SourceName(*entry) + " (did it change while packing?)");
        }
        sum += static_cast<uint32_t>(ScrambleAndSum(piece.data(), length));
        out->write(reinterpret_cast<const char*>(piece.data()),
                   static_cast<std::streamsize>(length));
        done += length;
    }
    entry->record.checksum = static_cast<int32_t>(sum);
    return 1;
}

int WriteEntries(Writer* writer, std::ofstream* out) {
    std::vector<PackEntry>& entries = writer->plan->entries;
    DataFileHeader header = writer->plan->header;
    header.recordCount = static_cast<uint32_t>(entries.size());
    out->write(reinterpret_cast<const char*>(&header), sizeof header);
    // The table is written again once the checksums are known.
    const std::vector<char> table(entries.size() * sizeof(InstallEntry), 0);
    out->write(table.data(), static_cast<std::streamsize>(table.size()));
    for (PackEntry& entry : entries) {
        if (entry.record.dataSize == 0) {
            continue;
        }
        if (entry.isLicense) {
            std::vector<unsigned char> stored = writer->licenseText;
            entry.record.checksum = ScrambleAndSum(stored.data(), stored.size());
            out->write(reinterpret_cast<const char*>(stored.data()),
                       static_cast<std::streamsize>(stored.size()));
        } else if (!WriteFileData(writer, &entry, out)) {
            return 0;
        }
    }
    out->seekp(static_cast<std::streamoff>(kRecordTableOffset));
    for (const PackEntry& entry : entries) {
        out->write(reinterpret_cast<const char*>(&entry.record), sizeof entry.record);
    }
    return 1;
}

}  // namespace

int32_t ScrambleAndSum(unsigned char* data, size_t length) {
    // The format's routine flips the bytes but sums them as it finds them, and
    // the file stores the sum of the scrambled bytes: scramble, sum while
    // unscrambling, scramble again.
    DescrambleAndSum(data, length);
    const int32_t sum = DescrambleAndSum(data, length);
    DescrambleAndSum(data, length);
    return sum;
}

int WritePayload(PackPlan* plan, const std::filesystem::path& output, std::string* error) {
    Writer writer = {plan, error, {}};
    if (!LayOutEntries(&writer)) {
        return 0;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!out) {
        *error = "cannot create " + output.string();
        return 0;
    }
    int written = WriteEntries(&writer, &out);
    out.close();
    if (written && !out) {
        *error = "cannot write " + output.string();
        written = 0;
    }
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(output, ignored);
    }
    return written;
}
