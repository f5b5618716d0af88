// Key and flag names; see key_names.h.
#include "tools/pack/key_names.h"

#include <cstdio>

#include "archive/payload_format.h"

// Indexed like the header's texts, so kHeaderTextKeys[i] names header.texts[i] in messages and in
// the JSON listing.
const char* const kHeaderTextKeys[kHeaderTextCount] = {
    "title", "text2", "subtitle", "default_folder", "program_group", "uninstall_name",
};

// Lookups in this table are linear, by name or by bit.
const FlagName kFlagNames[] = {
    {"com_server", kFlagComServer},       {"vst_plugin", kFlagVstPlugin},
    {"shortcuts", kFlagShortcuts},        {"vs3_plugin", kFlagVs3Plugin},
    {"winamp_plugin", kFlagWinampPlugin}, {"folder_record", kFlagFolderRecord},
    {"plugin_list_1", kFlagPluginList1},  {"plugin_list_2", kFlagPluginList2},
    {"drop_clsid", kFlagDropClsid},       {"not_selected", kFlagNotSelected},
};
// Derived from the array size, so adding a row needs no other change.
const int kFlagNameCount = sizeof kFlagNames / sizeof kFlagNames[0];

// The match is exact and case-sensitive; on no match `bit` is left unchanged.
int FlagBitOfName(const std::string& name, uint32_t* bit) {
    for (int i = 0; i < kFlagNameCount; ++i) {
        if (name == kFlagNames[i].name) {
            *bit = kFlagNames[i].bit;
            return 1;
        }
    }
    return 0;
}

std::vector<std::string> FlagNamesOf(uint32_t flags) {
    std::vector<std::string> names;
    // Bits are visited lowest first. If two rows shared a bit, the inner loop would keep the later
    // name.
    for (int shift = 0; shift < 32; ++shift) {
        const uint32_t bit = 1u << shift;
        if ((flags & bit) == 0) {
            continue;
        }
        const char* name = nullptr;
        for (int i = 0; i < kFlagNameCount; ++i) {
            if (kFlagNames[i].bit == bit) {
                name = kFlagNames[i].name;
            }
        }
        if (name != nullptr) {
            names.push_back(name);
        } else {
            // "0x" plus eight hex digits and the NUL take 11 of the 16 bytes.
            char text[16];
            std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(bit));
            names.push_back(text);
        }
    }
    return names;
}
