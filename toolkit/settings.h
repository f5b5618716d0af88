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

constexpr int kNoteListLength = 5;
constexpr uint16_t kNoteListEnd = 0xFFFF;

// The value-entry dialog's musical and video settings ("Dial_tCtx"), stored
// as these 44 bytes exactly.
struct ValueEditorContext {
    uint16_t notes[kNoteListLength];  // note symbols 0..14 of the duration; kNoteListEnd ends
    uint16_t padding;
    int32_t replaceMode;  // 1: a chosen note replaces the duration, 0: it is appended
    float tempo;          // beats per minute
    uint16_t focusField;  // id of the field that had the focus last
    uint16_t padding2;
    int32_t sampleRate;  // Hz
    int32_t ticks;       // per beat
    int32_t numerator;   // time signature
    int32_t denominator;  // 1, 2, 4, 8 or 16
    float frameRate;      // frames per second
};
constexpr size_t kValueEditorContextSize = 44;
static_assert(sizeof(ValueEditorContext) == kValueEditorContextSize, "the stored size");
static_assert(offsetof(ValueEditorContext, replaceMode) == 12 &&
                  offsetof(ValueEditorContext, focusField) == 20 &&
                  offsetof(ValueEditorContext, sampleRate) == 24 &&
                  offsetof(ValueEditorContext, frameRate) == 40,
              "the stored layout");

struct ToolkitSettings {
    ToolkitParams params;
    ValueEditorContext valueEditorContext;  // "Dial_tCtx"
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
