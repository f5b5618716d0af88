// Checks of a data file's header and record tables as read from disk, before
// anything else uses them. No file access here, so the checks also run (and
// are fuzzed) on the Linux side.
#pragma once

#include <cstddef>
#include <cstdint>

#include "archive/payload_format.h"

// What a data file holds, as its signature says; the reader and the pack
// tool tell files apart by it.
enum DataFileKind {
    kNotADataFile = 0,
    kPayloadData = 1,
    kUninstallData = 2,
};

// The kind the signature (kSignatureSize bytes, compared whole) names.
DataFileKind DataFileKindOf(const char* signature);
// The most records a data file of the kind may hold.
uint32_t MaxRecordCount(DataFileKind kind);
// Bytes of one record of the kind's table.
size_t RecordSize(DataFileKind kind);

// Terminates each header text at its last byte (a full field is cut to 127
// characters), then checks the signature, the product title and the record
// count (1 to MaxRecordCount). Gives the kind of file, or kNotADataFile.
DataFileKind CheckDataFileHeader(DataFileHeader* header);

// Bytes of the record table that follows a checked header.
size_t RecordTableSize(DataFileKind kind, uint32_t count);

// Makes a loaded entry table safe to use: texts shown to the user are cut to
// their field like the header texts, an absent sub-folder is emptied. Gives 0
// when a file name or a sub-folder does not end inside its field, since
// cutting one would name a different file.
int CheckInstallTable(InstallEntry* entries, uint32_t count);

// Gives 0 when a record's path does not end inside its field.
int CheckUninstallTable(const UninstallRecord* records, uint32_t count);

// A sub-folder is present when its first byte is printable ASCII (32 to 127).
int HasSubFolder(const InstallEntry* entry);
