// The picture of the machine's DirectShow audio filters, VS3 effects and
// parked plug-ins with the server file behind each, taken before an
// uninstall, and the removal of the registrations that point at a file.
#pragma once

#include <windows.h>

#include <cstdint>

#include "toolkit/dynamic_array.h"
#include "engine/plugin_text.h"

enum PluginKind : uint32_t {
    kDirectShowFilter = 1,
    kVs3Effect = 2,
};

struct PluginRecord {
    uint32_t kind;      // PluginKind; for a parked plug-in its "type" value
    uint32_t disabled;  // 1 for a plug-in parked under "DisabledPlug"
    unsigned char clsid[kClsidSize];
    char displayName[256];
    char clsidText[256];  // the key or value name as found, with its braces
    char serverPath[1024];
    uint32_t serverPresent;
};

// Creates the list (empty); 1 when it is ready. The instance is kept with it.
int CreatePluginRegistryList(HINSTANCE instance);
void DestroyPluginRegistryList();
// The list of PluginRecord, 1-based.
DynamicArray* PluginRegistryList();

// Empties the list and fills it again: filters, then VS3 effects, then parked
// plug-ins whose class is not also registered enabled.
void ScanPluginRegistry();
// Removes the registration of the first listed record whose server is the
// file; 1 when one matched.
int RemovePluginByPath(const char* path);
// Deletes the first class key under HKCR "CLSID" whose in-process server is
// the file; 1 when one was found and deleted.
int RemoveClsidByServerPath(const char* path);
