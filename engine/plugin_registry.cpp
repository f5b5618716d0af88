// Plug-in registry scan and removals; see plugin_registry.h.
#include "engine/plugin_registry.h"

#include <cstring>

#include "engine/file_utils.h"
#include "toolkit/paths.h"
#include "toolkit/registry.h"
#include "toolkit/text.h"

namespace {

// Holds the plug-in list that the scans fill and the removals search. CreatePluginRegistryList
// zeroes it and must come first: until then ScanPluginRegistry does nothing.
struct PluginRegistryContext {
    HINSTANCE instance;
    DynamicArray list;
};

PluginRegistryContext g_plugins;

// Keys and names the scans read. The class keys sit below HKEY_CLASSES_ROOT and the VS3 effects
// key below HKEY_LOCAL_MACHINE. Each subkey or value name below them is taken as a CLSID text.
constexpr char kFilterKey[] = "Filter";
constexpr char kClassKey[] = "CLSID";
constexpr char kVs3EffectsKey[] = "SOFTWARE\\Merging Technologies\\VS3\\VS3Effects";
constexpr char kParkedKey[] = "Orlanda_Software\\DisabledPlug";
constexpr char kAudioTypeKey[] = "Types\\{73647561-0000-0010-8000-00AA00389B71}";
constexpr char kAcmWrapperClsid[] = "{6A08CF80-0E18-11CF-A24D-0020AFD79767}";
constexpr DWORD kMaxMerit = 0x200000;
constexpr DWORD kNameSize = 254;          // key and value names
constexpr DWORD kDisplayNameLimit = 254;  // bytes read for a display name
constexpr DWORD kServerPathLimit = 1023;  // bytes read for a server path
constexpr size_t kKeyPathSize = 1024;

// Read-only open. It gives null on any failure, so callers test only for null and must close any
// key it returns.
HKEY OpenKey(HKEY parent, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, name, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return nullptr;
    }
    return key;
}

// A REG_SZ value of at most limit bytes into out (limit + 1 bytes), terminated.
// A longer value is refused, not cut.
int QueryString(HKEY key, const char* name, char* out, DWORD limit) {
    // The local buffer holds the longest limit allowed plus its terminator. A limit above
    // kServerPathLimit is refused outright, not clamped.
    char buffer[kServerPathLimit + 1];
    if (limit > kServerPathLimit) {
        return 0;
    }
    DWORD type = 0;
    // Passing limit as the size makes a longer value fail the query rather than be cut. A stored
    // terminator counts in size, so the text may end up terminated twice.
    DWORD size = limit;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ || size > limit) {
        return 0;
    }
    buffer[size] = '\0';
    std::memcpy(out, buffer, size + 1);
    return 1;
}

// 1 when a 4-byte value was read.
int QueryDword(HKEY key, const char* name, DWORD* value, LONG* status) {
    // The type is not asked for. Any value exactly 4 bytes long is accepted, and any other size is
    // a failure even when the read worked. The status is handed back so a caller can tell a
    // missing value from an unreadable one.
    DWORD size = sizeof(*value);
    *status = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    return *status == ERROR_SUCCESS && size == sizeof(*value);
}

// The out buffer must hold kKeyPathSize bytes.
int KeyPath(const char* parent, const char* child, char* out) {
    return JoinPath(out, kKeyPathSize, parent, child);
}

// The default value of the key's "InprocServer32" and whether that file is there.
int ReadServer(HKEY classKey, PluginRecord* record) {
    HKEY server = OpenKey(classKey, "InprocServer32");
    if (server == nullptr) {
        return 0;
    }
    // The name and path fields were zeroed by StartRecord, so an unreadable server leaves the path
    // empty and serverPresent at 0.
    const int read = QueryString(server, nullptr, record->serverPath, kServerPathLimit);
    RegCloseKey(server);
    record->serverPresent = read && FileExists(record->serverPath) ? 1 : 0;
    return read;
}

// The CLSID text names a key: an empty name or one with a backslash would
// name another key than a class's own.
int StartRecord(PluginRecord* record, const char* clsidText, uint32_t kind, uint32_t disabled) {
    // Zeroing the record first means every field a scan does not set stays 0 or empty. That
    // includes the display name when its read fails.
    std::memset(record, 0, sizeof(*record));
    if (clsidText[0] == '\0' || std::strchr(clsidText, '\\') != nullptr ||
        !CopyText(record->clsidText, sizeof(record->clsidText), clsidText)) {
        return 0;
    }
    record->kind = kind;
    record->disabled = disabled;
    ParseClsidText(clsidText, record->clsid);
    return 1;
}

HKEY OpenClass(const char* clsidText) {
    char path[kKeyPathSize];
    return KeyPath(kClassKey, clsidText, path) ? OpenKey(HKEY_CLASSES_ROOT, path) : nullptr;
}

// A merit at or below kMaxMerit passes, and so does a filter with no Merit value at all. Any other
// read failure, such as a wrong size, rejects the filter.
bool MeritAccepted(HKEY classKey) {
    DWORD merit = 0;
    LONG status = ERROR_SUCCESS;
    if (QueryDword(classKey, "Merit", &merit, &status)) {
        return merit <= kMaxMerit;
    }
    return status == ERROR_FILE_NOT_FOUND;  // no merit at all is accepted
}

// Sets *input / *output when the filter has an audio pin of that direction.
void FindAudioPins(HKEY classKey, bool* input, bool* output) {
    *input = false;
    *output = false;
    HKEY pins = OpenKey(classKey, "Pins");
    if (pins == nullptr) {
        return;
    }
    // A pin counts only when it has a readable 4-byte Direction and the audio type subkey.
    // Direction 0 marks an input and 1 an output; other values mark neither. The callback returns
    // true to keep walking.
    ForEachSubKey(pins, kNameSize, [&](const char* name) {
        HKEY pin = OpenKey(pins, name);
        if (pin == nullptr) {
            return true;
        }
        DWORD direction = 0;
        LONG queried = ERROR_SUCCESS;
        if (QueryDword(pin, "Direction", &direction, &queried)) {
            HKEY audio = OpenKey(pin, kAudioTypeKey);
            if (audio != nullptr) {
                RegCloseKey(audio);
                *input = *input || direction == 0;
                *output = *output || direction == 1;
            }
        }
        RegCloseKey(pin);
        return true;
    });
    RegCloseKey(pins);
}

void ScanOneFilter(const char* clsidText, const unsigned char* acmWrapper) {
    HKEY classKey = OpenClass(clsidText);
    if (classKey == nullptr) {
        return;
    }
    PluginRecord record;
    bool input = false;
    bool output = false;
    // When the record cannot start or the merit is rejected, both flags stay false, so nothing is
    // listed.
    if (StartRecord(&record, clsidText, kDirectShowFilter, 0) && MeritAccepted(classKey)) {
        FindAudioPins(classKey, &input, &output);
    }
    // Only a filter with both an audio input and an audio output pin is listed. The one whose
    // CLSID matches kAcmWrapperClsid is always left out. A failed append is ignored.
    if (input && output) {
        ReadServer(classKey, &record);
        QueryString(classKey, nullptr, record.displayName, kDisplayNameLimit);
        if (std::memcmp(record.clsid, acmWrapper, kClsidSize) != 0) {
            ArrayAppend(&g_plugins.list, &record);
        }
    }
    RegCloseKey(classKey);
}

void ScanFilters() {
    unsigned char acmWrapper[kClsidSize];
    ParseClsidText(kAcmWrapperClsid, acmWrapper);
    HKEY filters = OpenKey(HKEY_CLASSES_ROOT, kFilterKey);
    if (filters == nullptr) {
        return;
    }
    ForEachSubKey(filters, kNameSize, [&](const char* name) {
        ScanOneFilter(name, acmWrapper);
        return true;
    });
    RegCloseKey(filters);
}

// name: the value name (CLSID text); data: its display name, possibly empty.
void ScanOneEffect(const char* name, char* data) {
    HKEY classKey = OpenClass(name);
    if (classKey == nullptr) {
        return;
    }
    PluginRecord record;
    bool listed = StartRecord(&record, name, kVs3Effect, 0);
    // An empty display name is replaced by the class key's default value, cut down by
    // DeriveVs3EffectName. When that default value cannot be read, the effect is still listed with
    // no name.
    if (listed && data[0] == '\0' && QueryString(classKey, nullptr, data, kServerPathLimit)) {
        listed = DeriveVs3EffectName(data) != 0;
    }
    if (listed) {
        // A name longer than the field stays empty: it only labels the record.
        CopyText(record.displayName, sizeof(record.displayName), data);
        ReadServer(classKey, &record);
        ArrayAppend(&g_plugins.list, &record);
    }
    RegCloseKey(classKey);
}

void ScanVs3Effects() {
    HKEY effects = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kVs3EffectsKey, 0, KEY_READ, &effects) != ERROR_SUCCESS) {
        return;
    }
    for (DWORD index = 0;; ++index) {
        char name[kNameSize];
        char data[kServerPathLimit + 1];
        // The buffer is zeroed with one byte more than dataSize allows. A value stored without a
        // terminator therefore still ends in one.
        std::memset(data, 0, sizeof(data));
        DWORD nameLength = kNameSize;
        DWORD dataSize = kServerPathLimit;
        DWORD type = 0;
        const LONG status = RegEnumValueA(effects, index, name, &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data), &dataSize);
        // Some enumeration statuses end the walk and others only skip that index. Skipped values
        // are not retried.
        const RegistryWalkStep step = RegistryWalkStepFor(status);
        if (step == kWalkEnd) {
            break;
        }
        if (step == kWalkSkipIndex) {
            continue;
        }
        // Data of another type is treated as no display name, which sends ScanOneEffect to the
        // class key for one.
        if (type != REG_SZ) {
            data[0] = '\0';
        }
        ScanOneEffect(name, data);
    }
    RegCloseKey(effects);
}

// Array indices run from 1 to count. Only enabled records count here, so a parked copy is hidden
// only by an enabled listing of the same CLSID.
bool ListedEnabled(const unsigned char* clsid) {
    const uint32_t count = ArrayCount(&g_plugins.list);
    for (uint32_t i = 1; i <= count; ++i) {
        const auto* record = static_cast<const PluginRecord*>(ArrayGet(&g_plugins.list, i));
        if (record->disabled == 0 && std::memcmp(record->clsid, clsid, kClsidSize) == 0) {
            return true;
        }
    }
    return false;
}

void ScanOneParked(HKEY parked, const char* name) {
    PluginRecord record;
    if (!StartRecord(&record, name, 0, 1)) {
        return;
    }
    HKEY plugin = OpenKey(parked, name);
    if (plugin == nullptr) {
        return;
    }
    DWORD kind = 0;
    LONG status = ERROR_SUCCESS;
    bool listed = QueryString(plugin, "name", record.displayName, kDisplayNameLimit) &&
                  QueryDword(plugin, "type", &kind, &status);
    // The kind is taken from "type" even when that read failed, when it stays 0.
    record.kind = kind;
    if (listed && (kind == kDirectShowFilter || kind == kVs3Effect)) {
        char path[kKeyPathSize];
        HKEY saved = nullptr;
        if (KeyPath(kClassKey, name, path)) {
            saved = OpenKey(plugin, path);
        }
        listed = saved != nullptr && ReadServer(saved, &record);
        if (saved != nullptr) {
            RegCloseKey(saved);
        }
    }
    RegCloseKey(plugin);
    if (listed && !ListedEnabled(record.clsid)) {
        ArrayAppend(&g_plugins.list, &record);
    }
}

// Runs after the filter and effect scans, so ListedEnabled can already see the enabled records.
void ScanParked() {
    HKEY parked = OpenKey(HKEY_CLASSES_ROOT, kParkedKey);
    if (parked == nullptr) {
        return;
    }
    ForEachSubKey(parked, kNameSize, [&](const char* name) {
        ScanOneParked(parked, name);
        return true;
    });
    RegCloseKey(parked);
}

void DeleteClassKeyTree(const char* parent, const char* clsidText) {
    char path[kKeyPathSize];
    if (KeyPath(parent, clsidText, path)) {
        DeleteKeyTree(HKEY_CLASSES_ROOT, path);
    }
}

// A parked record loses only its subtree under the parked key. An enabled one loses its CLSID key,
// and also its Filter key or its VS3 effects value as its kind asks. Failures are ignored.
void RemoveRegistration(const PluginRecord* record) {
    if (record->disabled) {
        HKEY parked = nullptr;
        if (RegOpenKeyA(HKEY_CLASSES_ROOT, kParkedKey, &parked) == ERROR_SUCCESS) {
            DeleteKeyTree(parked, record->clsidText);
            RegCloseKey(parked);
        }
        return;
    }
    DeleteClassKeyTree(kClassKey, record->clsidText);
    if (record->kind == kDirectShowFilter) {
        DeleteClassKeyTree(kFilterKey, record->clsidText);
    } else if (record->kind == kVs3Effect) {
        HKEY effects = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kVs3EffectsKey, 0, KEY_WRITE, &effects) ==
            ERROR_SUCCESS) {
            RegDeleteValueA(effects, record->clsidText);
            RegCloseKey(effects);
        }
    }
}

}  // namespace

int CreatePluginRegistryList(HINSTANCE instance) {
    std::memset(&g_plugins, 0, sizeof(g_plugins));
    g_plugins.instance = instance;
    return ArrayCreate(&g_plugins.list, sizeof(PluginRecord));
}

void DestroyPluginRegistryList() {
    ArrayDestroy(&g_plugins.list);
}

// This points into the shared context. Its records are replaced at the next scan and freed by
// DestroyPluginRegistryList.
DynamicArray* PluginRegistryList() {
    return &g_plugins.list;
}

void ScanPluginRegistry() {
    // Empties the list before refilling it, so records from an earlier scan never stay.
    if (!ArrayReset(&g_plugins.list)) {
        return;  // the list was never created
    }
    ScanFilters();
    ScanVs3Effects();
    ScanParked();
}

// Only the first record whose server path matches loses its registration. That record stays in the
// list until the next scan.
int RemovePluginByPath(const char* path) {
    const uint32_t count = ArrayCount(&g_plugins.list);
    for (uint32_t i = 1; i <= count; ++i) {
        const auto* record = static_cast<const PluginRecord*>(ArrayGet(&g_plugins.list, i));
        if (SameServerPath(path, record->serverPath)) {
            RemoveRegistration(record);
            return 1;
        }
    }
    return 0;
}

// Walks every class under CLSID, whether or not the list holds it. It reads each InprocServer32
// default value and deletes the tree of the first class whose server matches the path.
int RemoveClsidByServerPath(const char* path) {
    HKEY classes = OpenKey(HKEY_CLASSES_ROOT, kClassKey);
    if (classes == nullptr) {
        return 0;
    }
    char found[kKeyPathSize] = "";
    ForEachSubKey(classes, kNameSize, [&](const char* name) {
        char serverKey[kKeyPathSize];
        // The subkey path is relative to the CLSID key. A class without InprocServer32 is skipped.
        HKEY server =
            KeyPath(name, "InprocServer32", serverKey) ? OpenKey(classes, serverKey) : nullptr;
        if (server == nullptr) {
            return true;
        }
        char serverPath[kServerPathLimit + 1];
        if (QueryString(server, nullptr, serverPath, kServerPathLimit) &&
            SameServerPath(serverPath, path)) {
            KeyPath(kClassKey, name, found);
        }
        RegCloseKey(server);
        return found[0] == '\0';  // the first class served by the file
    });
    RegCloseKey(classes);
    if (found[0] == '\0') {
        return 0;
    }
    // 1 only when the deletion of the found tree succeeded.
    return DeleteKeyTree(HKEY_CLASSES_ROOT, found) ? 1 : 0;
}
