// Paint benchmark case of the open value-entry dialog: its tiled background,
// titles, labels and lines, the note picture and a strip of three tied notes,
// measured while it shows.
#include "bench/paint_bench.h"

#include "toolkit/controls/value_entry_dialog.h"
#include "toolkit/draw.h"
#include "toolkit/toolkit.h"

namespace {

// The fields as the knob and the slider ask for them.
constexpr DrawStyle kFieldStyle = MakeDrawStyle(kPaletteBlack, kPaletteGrey230, kArial16Bold);

MeasurePaint g_measure;
bool g_measured;

void CALLBACK MeasureOpenDialog(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = ToolkitPopupWindow(kValueEntryDialog);
    if (g_measured || dialog == nullptr || !IsWindowVisible(dialog)) {
        return;
    }
    g_measured = true;
    g_measure("value-entry dialog (3 tied notes)", dialog);
    PostMessageA(dialog, WM_CLOSE, 0, 0);
}

void ShowDialog(HWND host, MeasurePaint measure) {
    ValueEditorContext* context = &ToolkitSettingsRecord()->valueEditorContext;
    const ValueEditorContext kept = *context;
    const uint16_t notes[kNoteListLength] = {2, 3, 12, kNoteListEnd, kNoteListEnd};
    for (int i = 0; i < kNoteListLength; ++i) {
        context->notes[i] = notes[i];
    }
    g_measure = measure;
    g_measured = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, MeasureOpenDialog);
    EnterValue(host, kFieldStyle, 20, 20, 1.0f);
    KillTimer(nullptr, timer);
    *context = kept;
}

const PaintCase kCases[] = {
    {"value-entry dialog", nullptr, ShowDialog},
};

[[maybe_unused]] const int kRegistered =
    RegisterPaintCases(kCases, sizeof(kCases) / sizeof(kCases[0]));

}  // namespace
