// Reading the maker's manifest; see manifest.h and README.md.
#include "tools/pack/manifest.h"

// Parse errors come back as values, with the line they were found on.
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/pack/entry_rules.h"
#include "tools/pack/key_names.h"
#include "tools/pack/text_encoding.h"
#include "tools/pack/time_text.h"
#include "toolkit/text.h"

namespace {

// Must match the size of the record's componentName field: ReadEntry copies sizeof componentName
// bytes out of Component::name, and ReadComponent copies sizeof Component::name bytes into
// componentName.
constexpr size_t kEntryTextSize = 256;
// The licence is shown on its page; by default it is not also installed as a file.
constexpr int64_t kDefaultLicenseInstallCode = -1;

// State shared by every reader below. A non-empty error is how OptionalTable's callers tell a
// wrongly typed table from an absent one.
struct Reader {
    PackPlan* plan;
    std::filesystem::path folder;  // source paths are relative to the manifest's folder
    std::string* error;
};

// The number and name of the [[component]] being read. ReadEntry copies them into each of its
// entries. numberLine is where CheckComponentNumbers points its messages.
struct Component {
    int32_t number;
    char name[kEntryTextSize];
    uint32_t numberLine;
};

uint32_t LineOf(const toml::node& node) {
    return node.source().begin.line;
}

// Returns 0 so that callers can end with `return Fail(...)`. The message carries the manifest's
// name and the line.
int Fail(Reader* reader, uint32_t line, const std::string& problem) {
    *reader->error = ManifestMessage(*reader->plan, line, problem);
    return 0;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Unknown keys are refused: a misspelt key must not silently drop a value.
int CheckKeys(Reader* reader, const toml::table& table, const std::vector<std::string>& known) {
    // Only the first key in table order that is not in the known list is reported.
    for (auto&& [key, node] : table) {
        bool found = false;
        for (const std::string& name : known) {
            found = found || key.str() == name;
        }
        if (!found) {
            return Fail(reader, LineOf(node), "unknown key " + Quoted(std::string(key.str())));
        }
    }
    return 1;
}

// The line of `key`, or of its table when the key is absent.
uint32_t LineOfKey(const toml::table& table, const char* key) {
    // Used for checks made after a field has been read, when only the key name is at hand.
    const toml::node* node = table.get(key);
    return node != nullptr ? LineOf(*node) : LineOf(table);
}

// A text value as Windows-1252 into a field of `size` bytes; empty when absent.
int ReadText(Reader* reader, const toml::table& table, const char* key, bool required, char* field,
             size_t size) {
    // The field is zeroed first, so an absent optional key leaves an empty text and every byte
    // after the text is zero.
    std::memset(field, 0, size);
    const toml::node* node = table.get(key);
    if (node == nullptr) {
        return required ? Fail(reader, LineOf(table), "missing key " + Quoted(key)) : 1;
    }
    const toml::value<std::string>* value = node->as_string();
    if (value == nullptr) {
        return Fail(reader, LineOf(*node), std::string(key) + " must be a text");
    }
    std::string text;
    // The conversion happens before the length check, so the length counts stored bytes, not UTF-8
    // bytes.
    if (!Utf8ToWindows1252(value->get(), &text)) {
        return Fail(reader, LineOf(*node),
                    std::string(key) + " holds a character that Windows-1252 cannot store");
    }
    // The field is zero-terminated, so an embedded zero would silently cut the text short.
    if (text.find('\0') != std::string::npos) {
        return Fail(reader, LineOf(*node), std::string(key) + " holds a zero character");
    }
    // One byte is kept for the terminator. With a size of 256, for example, 255 characters pass
    // and 256 fail.
    if (text.size() >= size) {
        return Fail(reader, LineOf(*node),
                    std::string(key) + " is " + std::to_string(text.size()) +
                        " characters long; its field holds at most " + std::to_string(size - 1));
    }
    // An optional key that is present may be empty; a required key must hold at least one
    // character.
    if (required && text.empty()) {
        return Fail(reader, LineOf(*node), std::string(key) + " must not be empty");
    }
    CopyText(field, size, text.c_str());
    return 1;
}

int ReadInteger(Reader* reader, const toml::table& table, const char* key, bool required,
                int64_t fallback, int64_t* out) {
    const toml::node* node = table.get(key);
    // out gets the fallback even when a missing required key fails, so it is never left unset.
    if (node == nullptr) {
        *out = fallback;
        return required ? Fail(reader, LineOf(table), "missing key " + Quoted(key)) : 1;
    }
    const toml::value<int64_t>* value = node->as_integer();
    // A float, or an integer such as 3000000000 that is outside int32, is refused. That lets
    // callers cast to int32_t without losing the value.
    if (value == nullptr || value->get() < INT32_MIN || value->get() > INT32_MAX) {
        return Fail(reader, LineOf(*node), std::string(key) + " must be a 32-bit whole number");
    }
    *out = value->get();
    return 1;
}

int ReadTime(Reader* reader, const toml::table& table, const char* key, StoredFileTime* time,
             bool* given) {
    *given = false;
    const toml::node* node = table.get(key);
    if (node == nullptr) {
        return 1;
    }
    // A TOML date alone or a time alone is not a date_time node, so both are refused here.
    const toml::value<toml::date_time>* value = node->as_date_time();
    if (value == nullptr) {
        return Fail(reader, LineOf(*node),
                    std::string(key) + " must be a date and time, as 2004-05-06T10:20:30Z");
    }
    const toml::date_time& moment = value->get();
    CalendarTime calendar;
    calendar.year = moment.date.year;
    calendar.month = moment.date.month;
    calendar.day = moment.date.day;
    calendar.hour = moment.time.hour;
    calendar.minute = moment.time.minute;
    calendar.second = moment.time.second;
    calendar.nanosecond = moment.time.nanosecond;
    // A local date-time with no offset is taken as offset 0.
    calendar.offsetMinutes = moment.offset ? moment.offset->minutes : 0;
    if (!FileTimeFromCalendar(calendar, time)) {
        return Fail(reader, LineOf(*node), std::string(key) + " is not a time a file can have");
    }
    *given = true;
    return 1;
}

int ReadFlags(Reader* reader, const toml::table& table, uint32_t* flags) {
    *flags = 0;
    const toml::node* node = table.get("flags");
    if (node == nullptr) {
        return 1;
    }
    const toml::array* names = node->as_array();
    if (names == nullptr) {
        return Fail(reader, LineOf(*node), "flags must be a list of flag names");
    }
    // Each name's bit is ORed in, so repeating a name has no effect.
    for (const toml::node& element : *names) {
        const toml::value<std::string>* name = element.as_string();
        uint32_t bit = 0;
        // A non-string element gets the same message as an unknown name. The list of known names
        // is built only on this failure path.
        if (name == nullptr || !FlagBitOfName(name->get(), &bit)) {
            std::string known;
            for (int i = 0; i < kFlagNameCount; ++i) {
                known += (i > 0 ? ", " : "") + std::string(kFlagNames[i].name);
            }
            return Fail(reader, LineOf(element), "unknown flag (known flags: " + known + ")");
        }
        *flags |= bit;
    }
    return 1;
}

// Gives nullptr both when the key is absent and when it is not a table. The second case also sets
// the error, so callers test error->empty() to tell them apart.
const toml::table* OptionalTable(Reader* reader, const toml::table& root, const char* key) {
    const toml::node* node = root.get(key);
    if (node != nullptr && !node->is_table()) {
        Fail(reader, LineOf(*node), std::string(key) + " must be a table: write [" + key + "]");
    }
    return node != nullptr ? node->as_table() : nullptr;
}

int ReadHeader(Reader* reader, const toml::table& root) {
    const toml::table* table = OptionalTable(reader, root, "header");
    if (table == nullptr) {
        return reader->error->empty() ? Fail(reader, 1, "missing table [header]") : 0;
    }
    DataFileHeader* header = &reader->plan->header;
    if (!CheckKeys(reader, *table,
                   std::vector<std::string>(kHeaderTextKeys, kHeaderTextKeys + kHeaderTextCount))) {
        return 0;
    }
    for (int i = 0; i < kHeaderTextCount; ++i) {
        // Every header text is required except the second text and the subtitle.
        const bool required = i != kTextSecond && i != kTextSubtitle;
        if (!ReadText(reader, *table, kHeaderTextKeys[i], required, header->texts[i],
                      kHeaderTextSize)) {
            return 0;
        }
    }
    if (std::strcmp(header->texts[kTextProductTitle], kProductTitle) != 0) {
        return Fail(reader, LineOfKey(*table, "title"),
                    std::string("title must be \"") + kProductTitle +
                        "\": the installer refuses any other");
    }
    // The default folder and the program group must pass RelativeFolderProblem.
    for (int i : {kTextDefaultFolder, kTextProgramGroup}) {
        const char* problem = RelativeFolderProblem(header->texts[i]);
        if (problem != nullptr) {
            return Fail(reader, LineOfKey(*table, kHeaderTextKeys[i]),
                        std::string(kHeaderTextKeys[i]) + " " + problem);
        }
    }
    if (std::strchr(header->texts[kTextUninstallName], '\\') != nullptr) {
        return Fail(reader, LineOfKey(*table, "uninstall_name"),
                    "uninstall_name must not hold a backslash: it names one registry key");
    }
    return 1;
}

int AddEntry(Reader* reader, const PackEntry& entry) {
    // The count is checked before each push, so entries never grows past kMaxRecordCount.
    if (reader->plan->entries.size() >= kMaxRecordCount) {
        return Fail(reader, entry.line, "more than 5000 records: the installer reads at most 5000");
    }
    reader->plan->entries.push_back(entry);
    return 1;
}

PackEntry EmptyEntry(const toml::table& table) {
    PackEntry entry;
    // The record is zeroed, so the fields the writer fills in later (data size, offset, checksum)
    // start at zero. The three line fields point at the entry's table until a more exact key is
    // read.
    std::memset(&entry.record, 0, sizeof entry.record);
    entry.timeGiven[0] = entry.timeGiven[1] = entry.timeGiven[2] = false;
    entry.isLicense = false;
    entry.line = LineOf(table);
    entry.sourceLine = entry.line;
    entry.componentLine = entry.line;
    return entry;
}

// The source path as the file system spells it (UTF-8), relative to the manifest.
int ReadSource(Reader* reader, const toml::table& table, const char* key, PackEntry* entry) {
    const toml::node* node = table.get(key);
    if (node == nullptr) {
        return 1;
    }
    // sourceLine is set before the type check, so the message below points at the key.
    entry->sourceLine = LineOf(*node);
    const toml::value<std::string>* value = node->as_string();
    if (value == nullptr || value->get().empty()) {
        return Fail(reader, entry->sourceLine, std::string(key) + " must be the path of a file");
    }
    // The text is taken as UTF-8 and joined to the manifest's folder. Under std::filesystem's
    // operator/, an absolute path replaces the folder.
    entry->source = reader->folder / std::filesystem::u8path(value->get());
    return 1;
}

int ReadLicense(Reader* reader, const toml::table& root) {
    const toml::table* table = OptionalTable(reader, root, "license");
    if (table == nullptr) {
        // The licence is optional. 0 is returned only if OptionalTable found a wrong type.
        return reader->error->empty() ? 1 : 0;
    }
    if (!CheckKeys(reader, *table, {"file", "install_code"})) {
        return 0;
    }
    // The licence record always carries the fixed name kLicenseEntryName. Its component number
    // stays 0 from EmptyEntry.
    PackEntry entry = EmptyEntry(*table);
    entry.isLicense = true;
    CopyText(entry.record.name, sizeof entry.record.name, kLicenseEntryName);
    // Checked here because ReadSource accepts an absent key, and a licence without a file must
    // fail.
    if (table->get("file") == nullptr) {
        return Fail(reader, LineOf(*table), "missing key \"file\"");
    }
    int64_t installCode;
    if (!ReadInteger(reader, *table, "install_code", false, kDefaultLicenseInstallCode,
                     &installCode) ||
        !ReadSource(reader, *table, "file", &entry)) {
        return 0;
    }
    entry.record.installCode = static_cast<int32_t>(installCode);
    return AddEntry(reader, entry);
}

int ReadEntry(Reader* reader, const Component& component, const toml::table& table) {
    // Timestamps are the only keys here that ReadTime reads; the writer fills any that are absent.
    if (!CheckKeys(reader, table,
                   {"name", "sub_folder", "flags", "install_code", "description", "source",
                    "created", "accessed", "modified"})) {
        return 0;
    }
    PackEntry entry = EmptyEntry(table);
    InstallEntry* record = &entry.record;
    int64_t installCode;
    // The chain stops at the first failing read, so keys are checked in this order and only the
    // first problem is reported.
    if (!ReadText(reader, table, "name", true, record->name, sizeof record->name) ||
        !ReadText(reader, table, "sub_folder", false, record->subFolder,
                  sizeof record->subFolder) ||
        !ReadFlags(reader, table, &record->flags) ||
        !ReadInteger(reader, table, "install_code", false, 0, &installCode) ||
        !ReadText(reader, table, "description", false, record->description,
                  sizeof record->description) ||
        !ReadSource(reader, table, "source", &entry) ||
        !ReadTime(reader, table, "created", &record->creationTime, &entry.timeGiven[0]) ||
        !ReadTime(reader, table, "accessed", &record->lastAccessTime, &entry.timeGiven[1]) ||
        !ReadTime(reader, table, "modified", &record->lastWriteTime, &entry.timeGiven[2])) {
        return 0;
    }
    record->installCode = static_cast<int32_t>(installCode);
    record->componentNumber = component.number;
    // Every entry of a component carries that component's name in its own record.
    std::memcpy(record->componentName, component.name, sizeof record->componentName);
    entry.componentLine = component.numberLine;
    // Sub-folders are Windows paths.
    for (char* c = record->subFolder; *c != '\0'; ++c) {
        if (*c == '/') {
            *c = '\\';
        }
    }
    // The name is quoted with control characters escaped, for use in messages only.
    const std::string name = Quoted(EscapeControls(FieldText(record->name, sizeof record->name)));
    const uint32_t nameLine = LineOfKey(table, "name");
    // A folder record must not have a source, and a file record must have one. Each kind has its
    // own name check.
    if ((record->flags & kFlagFolderRecord) != 0) {
        const char* problem = FolderRecordProblem(record->name, record->subFolder);
        if (problem != nullptr) {
            return Fail(reader, nameLine, problem);
        }
        if (!entry.source.empty()) {
            return Fail(reader, entry.sourceLine, "a folder record has no source file");
        }
    } else {
        const char* problem = FileNameProblem(record->name);
        if (problem != nullptr) {
            return Fail(reader, nameLine, "name " + name + " " + problem);
        }
        if (entry.source.empty()) {
            // There is no source key to point at, so the message points at the entry's table.
            return Fail(reader, entry.line, "missing key \"source\"");
        }
    }
    const char* problem = SubFolderProblem(record->subFolder);
    if (problem != nullptr) {
        return Fail(reader, LineOfKey(table, "sub_folder"), std::string("sub_folder ") + problem);
    }
    problem = FlagsProblem(record->flags);
    if (problem != nullptr) {
        return Fail(reader, LineOfKey(table, "flags"), problem);
    }
    return AddEntry(reader, entry);
}

int ReadComponent(Reader* reader, const toml::table& table) {
    if (!CheckKeys(reader, table, {"number", "name", "entry"})) {
        return 0;
    }
    Component component;
    int64_t number;
    // number is required, but name may be absent or empty.
    if (!ReadInteger(reader, table, "number", true, 0, &number) ||
        !ReadText(reader, table, "name", false, component.name, sizeof component.name)) {
        return 0;
    }
    component.number = static_cast<int32_t>(number);
    component.numberLine = LineOfKey(table, "number");
    // The licence opens component 0, whose row the first entry labels.
    std::vector<PackEntry>& entries = reader->plan->entries;
    // entries holds only the licence when a [license] table was read and no component has yet
    // added entries. In that case, the first component, if it is number 0, lends its name to the
    // licence row. Any later component 0 leaves the licence unnamed.
    if (component.number == 0 && entries.size() == 1 && entries[0].isLicense) {
        std::memcpy(entries[0].record.componentName, component.name, sizeof component.name);
    }
    const toml::node* list = table.get("entry");
    if (list == nullptr) {
        return 1;
    }
    // After this check every element is a table, so as_table() below does not give nullptr.
    if (!list->is_array_of_tables()) {
        return Fail(reader, LineOf(*list),
                    "entry must be a list of tables: write [[component.entry]]");
    }
    for (const toml::node& element : *list->as_array()) {
        if (!ReadEntry(reader, component, *element.as_table())) {
            return 0;
        }
    }
    return 1;
}

// Having no components is allowed here. ReadManifest then fails if no licence was read either.
int ReadComponents(Reader* reader, const toml::table& root) {
    const toml::node* list = root.get("component");
    if (list == nullptr) {
        return 1;
    }
    if (!list->is_array_of_tables()) {
        return Fail(reader, LineOf(*list),
                    "component must be a list of tables: write [[component]]");
    }
    for (const toml::node& element : *list->as_array()) {
        if (!ReadComponent(reader, *element.as_table())) {
            return 0;
        }
    }
    return 1;
}

int CheckComponentNumbers(Reader* reader) {
    // Starts below any valid number. The check runs over entries, not components, so a component
    // with no entries is never checked. The licence, as component 0, is checked first when
    // present.
    int32_t previous = -1;
    for (const PackEntry& entry : reader->plan->entries) {
        const int32_t number = entry.record.componentNumber;
        const char* problem = ComponentNumberProblem(previous, number);
        if (problem != nullptr) {
            return Fail(reader, entry.componentLine,
                        "component number " + std::to_string(number) + " " + problem);
        }
        previous = number;
    }
    return 1;
}

}  // namespace

// For example "setup.toml:12: unknown key \"nmae\"".
std::string ManifestMessage(const PackPlan& plan, uint32_t line, const std::string& problem) {
    return plan.manifestName + ":" + std::to_string(line) + ": " + problem;
}

int ReadManifest(const std::filesystem::path& manifest, PackPlan* plan, std::string* error) {
    // The plan is reset first, so after any failure it holds the signature, zeroed texts and no
    // entries.
    plan->manifestName = manifest.string();
    std::memset(&plan->header, 0, sizeof plan->header);
    std::memcpy(plan->header.signature, kInstallSignature, kSignatureSize);
    plan->entries.clear();
    error->clear();
    // Read in binary so that the parser sees the file's bytes unchanged.
    std::ifstream stream(manifest, std::ios::binary);
    if (!stream) {
        *error = "cannot read the manifest " + plan->manifestName;
        return 0;
    }
    const std::string text((std::istreambuf_iterator<char>(stream)),
                           std::istreambuf_iterator<char>());
    toml::parse_result parsed = toml::parse(text, plan->manifestName);
    // The Reader is built before the parse result is checked, so a parse error goes through Fail
    // with the same message form.
    Reader reader = {plan, manifest.parent_path(), error};
    if (!parsed) {
        const toml::parse_error& failure = parsed.error();
        return Fail(&reader, failure.source().begin.line, std::string(failure.description()));
    }
    const toml::table& root = parsed.table();
    // This order matters. The licence must be pushed before any component entry, because the
    // licence-naming step in ReadComponent relies on it, and the order of entries is the order of
    // the records.
    if (!CheckKeys(&reader, root, {"header", "license", "component"}) ||
        !ReadHeader(&reader, root) || !ReadLicense(&reader, root) ||
        !ReadComponents(&reader, root)) {
        return 0;
    }
    if (plan->entries.empty()) {
        return Fail(&reader, 1, "no entries: the installer needs at least one record");
    }
    return CheckComponentNumbers(&reader);
}
