// Listings of a data file; see listing.h.
#include "tools/pack/listing.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tools/pack/entry_rules.h"
#include "tools/pack/key_names.h"
#include "tools/pack/text_encoding.h"
#include "tools/pack/time_text.h"

namespace {

// One table line as cells; rows may differ in length.
typedef std::vector<std::string> Row;

// Parallel to kHeaderTextKeys: the same index gives the label for the text listing and the key for
// JSON.
const char* const kHeaderTextLabels[kHeaderTextCount] = {
    "Product title", "Text 2", "Subtitle", "Default folder", "Program group", "Uninstall name",
};

// The bound comes from the array type, so it always matches the field's size.
template <size_t N>
std::string Field(const char (&field)[N]) {
    return FieldText(field, N);
}

// The sub-folder and component name count only when the installer reads them.
template <size_t N>
std::string UsedField(const char (&field)[N]) {
    // An absent field gives an empty cell in the text listing and "" in JSON.
    return FieldIsPresent(field) ? FieldText(field, N) : std::string();
}

// A zero time means none was stored (folder records).
std::string TimeText(const StoredFileTime& time) {
    return time.low == 0 && time.high == 0 ? "-" : FormatFileTime(time);
}

// Names are joined with commas; a word with no bits set shows as "-".
std::string JoinedFlags(uint32_t flags) {
    std::string text;
    for (const std::string& name : FlagNamesOf(flags)) {
        text += (text.empty() ? "" : ",") + name;
    }
    return text.empty() ? "-" : text;
}

// Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), that is, code points: "é" takes 2
// bytes and width 1.
size_t DisplayWidth(const std::string& text) {
    size_t width = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++width;
        }
    }
    return width;
}

// The first pass finds each column's widest cell over all rows; the second pads every cell but a
// row's last to that width plus two spaces. With "#" and "10" in the first column, "#" gets 3
// spaces after it, and no line gets trailing spaces.
std::string Table(const std::vector<Row>& rows) {
    std::vector<size_t> widths;
    for (const Row& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], DisplayWidth(row[i]));
        }
    }
    std::string out;
    for (const Row& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size()) {
                line.append(widths[i] - DisplayWidth(row[i]) + 2, ' ');
            }
        }
        out += line + "\n";
    }
    return out;
}

std::string HeaderSection(const DataFile& file) {
    // The count printed is the header's record count, which ReadDataFile has matched to the table
    // it read.
    std::string out = file.kind == kPayloadData ? "Payload data file, " : "Uninstall data file, ";
    out += std::to_string(file.header.recordCount) +
           (file.kind == kPayloadData ? " entries\n" : " records\n");
    std::vector<Row> rows;
    for (int i = 0; i < kHeaderTextCount; ++i) {
        rows.push_back({std::string("  ") + kHeaderTextLabels[i],
                        EscapeControls(Field(file.header.texts[i]))});
    }
    return out + Table(rows) + "\n";
}

std::string EntriesText(const DataFile& file) {
    // The text listing shows only the last-write time; the JSON listing gives all three.
    std::vector<Row> rows = {{"#", "Name", "Sub-folder", "Flags", "Component", "Code", "Size",
                              "Offset", "Checksum", "Modified (UTC)", "Description"}};
    for (size_t i = 0; i < file.entries.size(); ++i) {
        const InstallEntry& entry = file.entries[i];
        const std::string component = std::to_string(entry.componentNumber) + " " +
                                      EscapeControls(UsedField(entry.componentName));
        rows.push_back({std::to_string(i), EscapeControls(Field(entry.name)),
                        EscapeControls(UsedField(entry.subFolder)), JoinedFlags(entry.flags),
                        component, std::to_string(entry.installCode),
                        std::to_string(entry.dataSize), std::to_string(entry.dataOffset),
                        std::to_string(entry.checksum), TimeText(entry.lastWriteTime),
                        EscapeControls(Field(entry.description))});
    }
    return Table(rows);
}

std::string RecordsText(const DataFile& file) {
    std::vector<Row> rows = {{"#", "Flags", "Path"}};
    for (size_t i = 0; i < file.records.size(); ++i) {
        const UninstallRecord& record = file.records[i];
        rows.push_back(
            {std::to_string(i), JoinedFlags(record.flags), EscapeControls(Field(record.path))});
    }
    return Table(rows);
}

}  // namespace

std::string ListingText(const DataFile& file) {
    return HeaderSection(file) +
           (file.kind == kPayloadData ? EntriesText(file) : RecordsText(file));
}

// ordered_json keeps keys in insertion order. Texts are not escaped here, since the JSON dump
// escapes control characters itself. Zero times are formatted as they are, unlike the "-" of the
// text listing.
std::string ListingJson(const DataFile& file) {
    nlohmann::ordered_json json;
    json["kind"] = file.kind == kPayloadData ? "payload" : "uninstall";
    nlohmann::ordered_json texts;
    for (int i = 0; i < kHeaderTextCount; ++i) {
        texts[kHeaderTextKeys[i]] = Field(file.header.texts[i]);
    }
    json["texts"] = texts;
    json["count"] = file.header.recordCount;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < file.entries.size(); ++i) {
        const InstallEntry& entry = file.entries[i];
        nlohmann::ordered_json item;
        item["index"] = i;
        item["name"] = Field(entry.name);
        item["sub_folder"] = UsedField(entry.subFolder);
        item["flags"] = FlagNamesOf(entry.flags);
        item["flag_word"] = entry.flags;
        item["component_number"] = entry.componentNumber;
        item["component_name"] = UsedField(entry.componentName);
        item["install_code"] = entry.installCode;
        item["size"] = entry.dataSize;
        item["offset"] = entry.dataOffset;
        item["checksum"] = entry.checksum;
        item["created"] = FormatFileTime(entry.creationTime);
        item["accessed"] = FormatFileTime(entry.lastAccessTime);
        item["modified"] = FormatFileTime(entry.lastWriteTime);
        item["description"] = Field(entry.description);
        list.push_back(item);
    }
    // Both loops run, but only the vector matching the kind holds anything, and the kind picks the
    // key the list goes under.
    for (size_t i = 0; i < file.records.size(); ++i) {
        const UninstallRecord& record = file.records[i];
        nlohmann::ordered_json item;
        item["index"] = i;
        item["flags"] = FlagNamesOf(record.flags);
        item["flag_word"] = record.flags;
        item["path"] = Field(record.path);
        list.push_back(item);
    }
    json[file.kind == kPayloadData ? "entries" : "records"] = list;
    return json.dump(2) + "\n";
}
