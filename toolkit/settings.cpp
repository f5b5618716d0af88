// Reading and writing the toolkit's settings; see settings.h.
#include "toolkit/settings.h"

#include "toolkit/registry.h"
#include "toolkit/text.h"

#include <cstring>

namespace {

// The settings key is this root followed by the application name, so each application keeps its
// own settings.
constexpr char kSettingsRoot[] = "Morek_Audio\\QM2CTL\\";
// A stored latency above this limit is read back as 0 rather than clamped: a stored 700 becomes 0,
// while 500 stays 500.
constexpr uint32_t kLatencyLimit = 500;

// The slots follow ToolkitParams' field order, so rotaryMode and mouseCapture start at 1,
// infoFlags has bit 31 set with corner 3, and the reserved slot holds 2.
constexpr ToolkitParams kDefaultParams = {1, 0, 0, 0, 2, 0x80000003u, 0, 0, 1, 0, 0, 0};

// A quarter note alone, replace mode, 120 bpm, focus on the seconds, 44100 Hz,
// 96 ticks, 4/4, 25 fps.
constexpr ValueEditorContext kDefaultContext = {
    {2, kNoteListEnd, kNoteListEnd, kNoteListEnd, kNoteListEnd},
    0, 1, 120.0f, 10, 0, 44100, 96, 4, 4, 25.0f};

// How a stored 4-byte value becomes the setting.
enum Check { kAsStored, kFlag, kLatency };

// One registry value: its name and the bytes of ToolkitSettings it fills, given by offset and
// size, so a single loop can read or write every setting.
struct SettingValue {
    const char* name;
    size_t offset;  // into ToolkitSettings
    size_t size;
    Check check;
};

// The size comes from the field's own type, so the 4-byte slots and the 44-byte context each move
// with their true size.
#define SETTING(name, field, check) \
    { name, offsetof(ToolkitSettings, field), sizeof(ToolkitSettings::field), check }

// The twelve entries cover every ToolkitParams field except reserved, plus the value editor's
// context.
constexpr SettingValue kReadOrder[] = {
    SETTING("Rot_Mode", params.rotaryMode, kAsStored),
    SETTING("INp_Mode", params.inputMode, kAsStored),
    SETTING("infovalue", params.infoFlags, kAsStored),
    SETTING("KeyboardType", params.keyboardType, kAsStored),
    SETTING("Rot_Move", params.rotaryMove, kFlag),
    SETTING("Rot_Latency", params.rotaryLatency, kLatency),
    SETTING("S_capture", params.mouseCapture, kFlag),
    SETTING("S_settopos", params.setToPosition, kFlag),
    SETTING("A_imode", params.aInputMode, kFlag),
    SETTING("Dial_tCtx", valueEditorContext, kAsStored),
    SETTING("VedoverorMode", params.vedoverorMode, kAsStored),
    SETTING("EditOptions", params.editOptions, kAsStored),
};

// The write order differs from the read order only in latency before move.
constexpr SettingValue kWriteOrder[] = {
    kReadOrder[0], kReadOrder[1], kReadOrder[2], kReadOrder[3], kReadOrder[5],  kReadOrder[4],
    kReadOrder[6], kReadOrder[7], kReadOrder[8], kReadOrder[9], kReadOrder[10], kReadOrder[11],
};

#undef SETTING

// Flags collapse to 0 or 1 (a stored 5 becomes 1), and a latency over the limit becomes 0. Every
// other value passes through unchanged.
uint32_t Checked(uint32_t stored, Check check) {
    switch (check) {
        case kFlag:
            return stored != 0 ? 1u : 0u;
        case kLatency:
            return stored > kLatencyLimit ? 0u : stored;
        case kAsStored:
            break;
    }
    return stored;
}

}  // namespace

void StartSettings(ToolkitSettings* settings, const ToolkitParams* params) {
    settings->params = params != nullptr ? *params : kDefaultParams;
    settings->valueEditorContext = kDefaultContext;
}

// The text is built in a local buffer first, so key is written only when the whole text fits. A
// null appName counts as empty and gives the bare root.
int BuildSettingsKey(char* key, size_t size, const char* appName) {
    char built[kSettingsKeySize];
    if (!CopyText(built, sizeof(built), kSettingsRoot) ||
        !AppendText(built, sizeof(built), appName != nullptr ? appName : "")) {
        return 0;
    }
    return CopyText(key, size, built);
}

// Each accepted value is copied straight into the settings' bytes at its offset, so the stored
// bytes must match the struct layout.
void ReadToolkitSettings(const char* key, ToolkitSettings* settings) {
    auto* bytes = reinterpret_cast<uint8_t*>(settings);
    for (const SettingValue& value : kReadOrder) {
        // The buffer is sized for the largest entry, the 44-byte context. Every other entry is 4
        // bytes.
        uint8_t stored[kValueEditorContextSize];
        // A shorter value would mix stored bytes with the default: keep the default.
        if (!ReadBinaryValueExact(key, value.name, stored, static_cast<DWORD>(value.size))) {
            continue;
        }
        // Only 4-byte entries carry a check, so just the first word is reread, checked and put
        // back.
        if (value.check != kAsStored) {
            uint32_t word;
            std::memcpy(&word, stored, sizeof(word));
            word = Checked(word, value.check);
            std::memcpy(stored, &word, sizeof(word));
        }
        std::memcpy(bytes + value.offset, stored, value.size);
    }
}

// Each write's result is dropped, so one failing value does not stop the others.
void WriteToolkitSettings(const char* key, const ToolkitSettings* settings) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(settings);
    for (const SettingValue& value : kWriteOrder) {
        WriteBinaryValue(key, value.name, bytes + value.offset, static_cast<DWORD>(value.size));
    }
}
