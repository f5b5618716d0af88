// Layout of the data file beside the setup program: a header of texts, then a
// table of InstallEntry records (payload) or UninstallRecords (uninstall data),
// then the payload's scrambled entry data. All integers little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr char kDataFileName[] = "data_vs360_brisa_V1060.bin";
constexpr char kProductTitle[] = "Orlanda Brisa Pack VO3D60";
constexpr char kLicenseEntryName[] = "license.txt";

constexpr size_t kSignatureSize = 36;
// 35 characters and a NUL; compared over all 36 bytes.
constexpr char kInstallSignature[kSignatureSize] = "1Q-Morek Data Installation Software";
constexpr char kUninstallSignature[kSignatureSize] = "1Q-Morek Data Uninstall... Software";

constexpr size_t kHeaderTextSize = 128;
constexpr int kHeaderTextCount = 6;
constexpr uint32_t kMaxRecordCount = 5000;
// An install records every file it writes, the entry's own and up to five host
// copies (three VST folders, VS3, Winamp), each folder record and two files of
// its own: its uninstall data may hold this many records, and the uninstaller
// must accept them all.
constexpr uint32_t kMaxUninstallRecordCount = kMaxRecordCount * 6 + 2;
constexpr size_t kPathSize = 2048;

// Indexes of the six header texts.
enum HeaderText {
    kTextProductTitle = 0,
    kTextSecond = 1,
    kTextSubtitle = 2,
    kTextDefaultFolder = 3,
    kTextProgramGroup = 4,
    kTextUninstallName = 5,
};

// Flag word of an InstallEntry, copied into the UninstallRecord of each file.
enum EntryFlag : uint32_t {
    kFlagComServer = 0x00000001,
    kFlagVstPlugin = 0x00000002,
    kFlagShortcuts = 0x00000004,
    kFlagVs3Plugin = 0x00000008,
    kFlagWinampPlugin = 0x00000010,
    kFlagFolderRecord = 0x01000000,
    kFlagPluginList1 = 0x10000000,  // with kFlagComServer: removed through the plug-in list
    kFlagPluginList2 = 0x20000000,  // with kFlagComServer: removed through the plug-in list
    kFlagDropClsid = 0x40000000,    // with kFlagComServer: drop the CLSID served by this file
    kFlagNotSelected = 0x80000000,  // set by the folder page; the install run skips the entry
};

// Windows FILETIME as stored: two 32-bit halves (the field is only 4-byte aligned).
struct StoredFileTime {
    uint32_t low;
    uint32_t high;
};

struct DataFileHeader {
    char signature[kSignatureSize];
    char texts[kHeaderTextCount][kHeaderTextSize];
    uint32_t recordCount;
};

struct InstallEntry {
    char name[256];  // file name, folder macro, or "license.txt" (entry 0)
    char subFolder[256];
    uint32_t flags;
    char componentName[256];
    int32_t componentNumber;  // non-decreasing through the table
    uint32_t dataSize;        // 0: no data
    uint32_t dataOffset;      // from the start of the file
    int32_t checksum;         // signed-byte sum of the data as stored
    StoredFileTime creationTime;
    StoredFileTime lastAccessTime;
    StoredFileTime lastWriteTime;
    char description[256];
    int32_t installCode;  // < 0 skipped; 0 installed, not listed; > 0 installed and listed
};

struct UninstallRecord {
    uint32_t flags;
    char path[kPathSize];
};

constexpr char kFolderMacroAppDir[] = "APPDIR";
constexpr char kFolderMacroUserAppData[] = "USER_APPDATA";

static_assert(sizeof(StoredFileTime) == 8, "FILETIME is 8 bytes");
static_assert(sizeof(DataFileHeader) == 808, "header is 808 bytes");
static_assert(offsetof(DataFileHeader, texts) == 36, "texts follow the signature");
static_assert(offsetof(DataFileHeader, recordCount) == 804, "count at 804");

static_assert(sizeof(InstallEntry) == 1072, "InstallEntry is 1072 bytes");
static_assert(offsetof(InstallEntry, subFolder) == 256, "layout");
static_assert(offsetof(InstallEntry, flags) == 512, "layout");
static_assert(offsetof(InstallEntry, componentName) == 516, "layout");
static_assert(offsetof(InstallEntry, componentNumber) == 772, "layout");
static_assert(offsetof(InstallEntry, dataSize) == 776, "layout");
static_assert(offsetof(InstallEntry, dataOffset) == 780, "layout");
static_assert(offsetof(InstallEntry, checksum) == 784, "layout");
static_assert(offsetof(InstallEntry, creationTime) == 788, "layout");
static_assert(offsetof(InstallEntry, lastAccessTime) == 796, "layout");
static_assert(offsetof(InstallEntry, lastWriteTime) == 804, "layout");
static_assert(offsetof(InstallEntry, description) == 812, "layout");
static_assert(offsetof(InstallEntry, installCode) == 1068, "layout");

static_assert(sizeof(UninstallRecord) == 2052, "UninstallRecord is 2052 bytes");
static_assert(offsetof(UninstallRecord, path) == 4, "layout");

// Both record tables start right after the header.
constexpr size_t kRecordTableOffset = sizeof(DataFileHeader);
