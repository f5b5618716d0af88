// The toolkit's user settings: how its controls follow the mouse, the value
// tip and the value editor's musical context, kept as binary registry values
// under "Morek_Audio\QM2CTL\" + the application name.
#pragma once

#include <cstddef>
#include <cstdint>

// The optional start-up record, twelve 32-bit slots in this order.
struct ToolkitParams {
    int32_t rotaryMode;     // "Rot_Mode": 0 up and down, 1 turn by right, 2 angular
    int32_t inputMode;      // "INp_Mode"
    int32_t rotaryMove;     // "Rot_Move" (0/1)
    int32_t rotaryLatency;  // "Rot_Latency", milliseconds 0..500
    int32_t reserved;       // stored and never read
    uint32_t infoFlags;     // "infovalue": bit 31 tip enabled, low four bits its corner
    int32_t keyboardType;   // "KeyboardType"
    int32_t aInputMode;     // "A_imode" (0/1)
    int32_t mouseCapture;   // "S_capture" (0/1)
    int32_t setToPosition;  // "S_settopos" (0/1)
    int32_t vedoverorMode;  // "VedoverorMode"
    int32_t editOptions;    // "EditOptions"
};
static_assert(sizeof(ToolkitParams) == 48, "twelve 32-bit slots");

constexpr size_t kValueEditorContextSize = 44;

struct ToolkitSettings {
    ToolkitParams params;
    uint8_t valueEditorContext[kValueEditorContextSize];  // "Dial_tCtx"
};

// Longest settings key, with its terminator.
constexpr size_t kSettingsKeySize = 300;

// The defaults, or the caller's record as it is (no range check); the value
// editor's context always starts from its default.
void StartSettings(ToolkitSettings* settings, const ToolkitParams* params);
// "Morek_Audio\QM2CTL\" + the application name; 0 when it does not fit.
int BuildSettingsKey(char* key, size_t size, const char* appName);
// Each value found as REG_BINARY of exactly its size replaces the setting,
// with the checks of the flags and the latency; anything else keeps it.
void ReadToolkitSettings(const char* key, ToolkitSettings* settings);
// Writes all twelve values, creating the key when needed; failures are ignored.
void WriteToolkitSettings(const char* key, const ToolkitSettings* settings);
