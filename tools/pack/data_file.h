// Reading a payload or uninstall data file for list, verify and extract. The
// file is read through a ByteSource (an open file or a block of memory) and
// checked before anything is allocated from its numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/data_file.h"
#include "archive/payload_format.h"

struct ByteSource {
    const unsigned char* memory;  // the bytes, or null when reading `file`
    std::ifstream* file;
    uint64_t size;
};

ByteSource MemorySource(const unsigned char* bytes, size_t size);
// 1 with `source` reading the open `stream`, or 0 with a message.
int OpenFileSource(const std::filesystem::path& path, std::ifstream* stream, ByteSource* source,
                   std::string* error);
// 1 when all `length` bytes at `offset` were read.
int ReadBytesAt(ByteSource* source, uint64_t offset, void* out, size_t length);

struct DataFile {
    DataFileKind kind;  // kPayloadData or kUninstallData
    DataFileHeader header;
    std::vector<InstallEntry> entries;     // payload
    std::vector<UninstallRecord> records;  // uninstall data
    uint64_t fileSize;
};

// Reads and checks the header and the record table: 1, or 0 with a one-line message.
int ReadDataFile(ByteSource* source, DataFile* file, std::string* error);

// What makes an entry or record unreadable (a text without terminator, data
// outside the file); empty when it is sound.
std::string EntryLayoutProblem(const InstallEntry& entry, uint64_t fileSize);
std::string RecordLayoutProblem(const UninstallRecord& record);
// The first such problem of the file, with the entry named; empty when none.
std::string FirstLayoutProblem(const DataFile& file);

// "entry 3 "brisa.dll"": how messages name an entry.
std::string EntryLabel(size_t index, const InstallEntry& entry);

// Reads an entry's stored data in pieces of whole scramble blocks and hands each
// piece, descrambled, to `consume`; gives 1 and the checksum of the stored bytes,
// or 0 when the data cannot be read or `consume` gives 0.
typedef int (*ConsumeData)(void* context, const unsigned char* data, size_t length);
int ReadEntryData(ByteSource* source, const InstallEntry& entry, ConsumeData consume, void* context,
                  int32_t* checksum);
