// Test data files; see data_file_writer.h.
#include "tests/archive/data_file_writer.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "archive/scramble.h"

namespace {

// Zero-fills the whole field, then copies at most N bytes. A text of N or more characters
// therefore fills the field with no terminator, which the refusal tests depend on.
template <size_t N>
void PutText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

// Low 32 bits first, then high: 0x0000000100000002 becomes {2, 1}.
StoredFileTime Stored(uint64_t time) {
    return {static_cast<uint32_t>(time), static_cast<uint32_t>(time >> 32)};
}

// The header is zeroed first so that unused text bytes are zero. The count is narrowed to 32 bits.
DataFileHeader Header(const char* signature, const HeaderTexts& texts, size_t count) {
    DataFileHeader header;
    std::memset(&header, 0, sizeof(header));
    std::memcpy(header.signature, signature, kSignatureSize);
    for (int i = 0; i < kHeaderTextCount; ++i) {
        PutText(header.texts[i], texts[i]);
    }
    header.recordCount = static_cast<uint32_t>(count);
    return header;
}

// Appends the raw in-memory bytes of the value, so the file takes the reader's own struct layout.
template <typename T>
void Append(std::vector<unsigned char>* bytes, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    bytes->insert(bytes->end(), p, p + sizeof(T));
}

}  // namespace

TestEntry MakeEntry(const std::string& name, const std::string& subFolder, uint32_t flags,
                    std::vector<unsigned char> data) {
    TestEntry entry;
    entry.name = name;
    entry.subFolder = subFolder;
    entry.flags = flags;
    entry.data = std::move(data);
    return entry;
}

// The first text is kProductTitle, which the header check compares exactly.
HeaderTexts TestHeaderTexts() {
    return {kProductTitle,         "Second text", "Brisa subtitle",
            "Orlanda\\Brisa Test", "Brisa Test",  "Brisa Test Pack"};
}

// Lays out the header, then one InstallEntry per entry, then every data block in entry order. Each
// offset is measured from the start of the file.
std::vector<unsigned char> BuildPayload(const HeaderTexts& texts,
                                        const std::vector<TestEntry>& entries) {
    std::vector<unsigned char> bytes;
    Append(&bytes, Header(kInstallSignature, texts, entries.size()));
    // The first block starts right after the table. Each later offset adds the bytes stored before
    // it, so with a first block of 13 bytes the second entry's offset is this value plus 13.
    size_t dataOffset = kRecordTableOffset + entries.size() * sizeof(InstallEntry);
    std::vector<unsigned char> blocks;
    for (const TestEntry& e : entries) {
        InstallEntry entry;
        std::memset(&entry, 0, sizeof(entry));
        PutText(entry.name, e.name);
        PutText(entry.subFolder, e.subFolder);
        PutText(entry.componentName, e.componentName);
        PutText(entry.description, e.description);
        entry.flags = e.flags;
        entry.componentNumber = e.componentNumber;
        entry.installCode = e.installCode;
        entry.creationTime = Stored(e.creationTime);
        entry.lastAccessTime = Stored(e.lastAccessTime);
        entry.lastWriteTime = Stored(e.lastWriteTime);
        std::vector<unsigned char> stored = e.data;
        // Its return value is ignored; the checksum is summed below over the scrambled bytes.
        DescrambleAndSum(stored.data(), stored.size());  // scrambles
        // Each stored byte is added as a signed char in unsigned arithmetic, so the sum wraps
        // instead of overflowing; a byte of 0xFF adds -1.
        int32_t sum = 0;
        for (unsigned char b : stored) {
            sum = static_cast<int32_t>(static_cast<uint32_t>(sum) +
                                       static_cast<uint32_t>(static_cast<signed char>(b)));
        }
        entry.dataSize = static_cast<uint32_t>(stored.size());
        entry.dataOffset = static_cast<uint32_t>(dataOffset + blocks.size());
        entry.checksum = sum;
        blocks.insert(blocks.end(), stored.begin(), stored.end());
        Append(&bytes, entry);
    }
    bytes.insert(bytes.end(), blocks.begin(), blocks.end());
    return bytes;
}

// Only the header and fixed-size records: uninstall data has no data blocks.
std::vector<unsigned char> BuildUninstallData(const HeaderTexts& texts,
                                              const std::vector<TestRecord>& records) {
    std::vector<unsigned char> bytes;
    Append(&bytes, Header(kUninstallSignature, texts, records.size()));
    for (const TestRecord& r : records) {
        UninstallRecord record;
        std::memset(&record, 0, sizeof(record));
        record.flags = r.flags;
        PutText(record.path, r.path);
        Append(&bytes, record);
    }
    return bytes;
}

std::vector<unsigned char> TextBytes(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Replaces the file. It returns 1 only when the stream is still good after the write.
int WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out.good() ? 1 : 0;
}

// Reads the whole file as bytes.
std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}
