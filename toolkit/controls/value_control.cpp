// Behaviour the knob and the slider share; see value_control.h.
#include "toolkit/controls/value_control.h"

#include "toolkit/controls/adjust_panel.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/controls/value_entry_dialog.h"
#include "toolkit/numbers.h"
#include "toolkit/text.h"
#include "toolkit/text_popup.h"
#include "toolkit/toolkit.h"
#include "toolkit/value_mapping.h"
#include "toolkit/value_tip.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// infoFlags keeps the tip's switch in its top bit, its flags in the top four bits and the corner
// (1 to 4) in the low four bits. The tip size is used to place the tip left of or above the
// control.
constexpr uint32_t kTipEnabled = 0x80000000u;
constexpr uint32_t kTipFlagBits = 0xF0000000u;
constexpr uint32_t kTipCornerBits = 0xF;
constexpr int kTipWidth = 80;
constexpr int kTipHeight = 20;
// The latency column offers 0 to 500 ms in steps of 100.
constexpr int kLatencyItemCount = 6;
constexpr int kLatencyItemStep = 100;
constexpr int kTipCornerCount = 4;
// Floor for a reciprocal's divisor, so a zero or negative value is never divided by: a current
// value of 0 shows as 1.0e8.
constexpr float kSmallestReciprocal = 1.0e-8f;
constexpr int kPanelOffset = 2;  // the panel opens this far up and left of the entry point

// Icons of the menu (icon table index).
enum MenuIcon : int {
    kNoIcon = -1,
    kIconFirstCorner = 3,
    kIconEdit = 7,
    kIconAdjust = 8,
    kIconOff = 9,
    kIconOn = 10,
    kIconLatency = 11,
    kIconExit = 12,
    kIconMaximum = 13,
    kIconDefault = 14,
    kIconMinimum = 15,
    kIconPredefined = 16,
};

// Indexed by corner minus 1, in the order of ValueTipCorner's corners.
const char* const kCornerTexts[kTipCornerCount] = {"Display on Left Top", "Display on Right Top",
                                                   "Display on Right Bottom",
                                                   "Display on Left Bottom"};

ToolkitParams* Settings() {
    return &ToolkitSettingsRecord()->params;
}

// The modal pop-ups and the owner's notifications can destroy the control, after which its record
// is gone; each caller checks this after them.
bool Alive(const ValueControl* control) {
    return IsWindow(control->window) != FALSE;
}

// The panel gets the control's value pointer, not a copy of the value.
AdjustPanelClient PanelClient(const ValueControl* control) {
    return {control->owner,  control->window, control->style,
            control->target, control->id,     control->value};
}

POINT EntryOnScreen(const ValueControl* control) {
    POINT point = control->entry;
    ClientToScreen(control->window, &point);
    return point;
}

// The tip belongs to the owner when there is one, else to the control's parent window.
HWND TipWindowOwner(const ValueControl* control) {
    return control->owner != nullptr ? control->owner : GetParent(control->window);
}

// Only the low byte holds the decimals and the higher bits stay: 0x1206 with 3 gives 0x1203.
void SetDecimals(ValueRecord* value, int decimals) {
    value->decimals = (value->decimals & ~0xFFu) | static_cast<uint32_t>(decimals);
}

}  // namespace

// Minus infinity (as the control shows silence, "- inf") is 0, not the 1 that
// its missing digits would give.
float LinearFromDecibelText(const char* text) {
    for (const char* p = text; p[0] != '\0'; ++p) {
        // Case-insensitive match of "inf": | 0x20 lowers ASCII letters. The && stops at a
        // terminator, since '\0' | 0x20 is a space.
        const bool infinity = (p[0] | 0x20) == 'i' && (p[1] | 0x20) == 'n' && (p[2] | 0x20) == 'f';
        if (infinity) {
            const char* minus = std::strchr(text, '-');
            // Only a minus before the "inf" means minus infinity; a bare "inf" falls through to
            // the number parse.
            if (minus != nullptr && minus < p) {
                return 0.0f;
            }
            break;
        }
    }
    // Any other text is parsed as decibels and turned into the linear value.
    return LinearOfDecibels(ParseNumber(text));
}

namespace {

// One text entry: the value's text in an edit field; a non-empty answer is set.
// 0 when the control went away meanwhile.
int EnterAsText(const ValueControl* control, POINT at, bool decibels) {
    char text[64];
    const int decimals = ValueDecimals(control->value);
    // A decibel control fills the field the way it shows its value, "- inf" included; otherwise
    // the field holds the plain number.
    if (decibels) {
        FormatControlValue(control, control->value->current, decimals, text, sizeof(text));
    } else {
        FormatValue(control->value->current, text, sizeof(text), decimals, 0, 0);
    }
    char* typed = EditTextPopup(control->owner, kValueEntryStyle, at.x, at.y, kValueEntryWidth,
                                kValueEntryHeight, text);
    // The typed string is freed on every path, even when the control died during the pop-up.
    if (!Alive(control)) {
        std::free(typed);
        return 0;
    }
    // A cancelled or empty answer leaves the value alone but still counts as success.
    if (typed != nullptr && typed[0] != '\0') {
        const float value = decibels ? LinearFromDecibelText(typed) : ParseNumber(typed);
        SetControlValueAsGesture(control, value, 1);
    }
    std::free(typed);
    // Setting the value notifies the owner, which may destroy the control, so the control is
    // checked again.
    return Alive(control) ? 1 : 0;
}

// One dialog entry, on the value or on its reciprocal. 0 when the control went away.
int EnterInDialog(const ValueControl* control, POINT at, bool reciprocal) {
    const float current = control->value->current;
    // With reciprocal the dialog shows and takes 1 / value, each divisor floored at 1.0e-8: a
    // value of 0.25 shows as 4, and typing 8 sets 0.125.
    const float shown = reciprocal
                            ? 1.0f / (current > kSmallestReciprocal ? current : kSmallestReciprocal)
                            : current;
    const float typed = EnterValue(control->owner, kValueEntryStyle, at.x, at.y, shown);
    if (!Alive(control)) {
        return 0;
    }
    if (typed != kValueEntryCancelled) {
        const float value =
            reciprocal ? 1.0f / (typed > kSmallestReciprocal ? typed : kSmallestReciprocal) : typed;
        SetControlValueAsGesture(control, value, 1);
    }
    return Alive(control) ? 1 : 0;
}

// "Max :+1.000000", or with decibels "Max :+6.0 db".
void LimitText(char* out, size_t size, const char* title, float value, int decimals, bool decibels,
               const char* tail) {
    char number[64];
    FormatValue(decibels ? DecibelsOf(value) : value, number, sizeof(number), decimals, 0, 1);
    std::snprintf(out, size, "%s%s%s%s", title, number, decibels ? " db" : "", tail);
}

}  // namespace

void FormatControlValue(const ValueControl* control, float value, int decimals, char* out,
                        size_t size) {
    if (control->style & kValueDecibels) {
        const float level = DecibelsOf(value);
        // The test is a negated >=, so a NaN level also reads "- inf".
        if (!(level >= kDecibelFloor)) {
            CopyText(out, size, "- inf");
            return;
        }
        FormatValue(level, out, size, decimals, 0, 0);
        return;
    }
    FormatValue(value, out, size, decimals, 0, 0);
}

bool KeyboardMenuPoint(const ValueControl* control, int dragging, POINT* at) {
    // A non-zero vedoverorMode is step mode, where the buttons step the value.
    if (!control->enabled || dragging || Settings()->vedoverorMode != 0) {
        return false;
    }
    *at = control->entry;
    ClientToScreen(control->window, at);
    return true;
}

LRESULT OnValueControlKeyMessage(const ValueControl* control, UINT message, WPARAM wParam,
                                 LPARAM lParam) {
    // A key the owner takes is consumed here.
    if (ForwardKeyToOwner(control->target, control->owner, message, wParam, lParam)) {
        return 0;
    }
    // The menu key arrives as a WM_CONTEXTMENU whose lParam is -1, the mark of a keyboard request,
    // which KeyboardMenuPoint answers.
    if (message == WM_KEYUP && wParam == VK_APPS) {
        return SendMessageA(control->window, WM_CONTEXTMENU,
                            reinterpret_cast<WPARAM>(control->window), -1);
    }
    return DefWindowProcA(control->window, message, wParam, lParam);
}

POINT ValueTipCorner(unsigned corner, const RECT* place) {
    // The tip's top-left point for each corner of the rectangle. With place {10, 10, 60, 30},
    // corner 1 gives (-70, -10), above and to the left, and corner 3 gives (60, 30), below and to
    // the right.
    switch (corner) {
        case 1:
            return {place->left - kTipWidth, place->top - kTipHeight};
        case 2:
            return {place->right, place->top - kTipHeight};
        case 4:
            return {place->left - kTipWidth, place->bottom};
        default:
            return {place->right, place->bottom};
    }
}

void ShowControlTip(const ValueControl* control) {
    const uint32_t info = Settings()->infoFlags;
    if (!(info & kTipEnabled)) {
        return;
    }
    char text[64];
    FormatControlValue(control, control->value->current, ValueDecimals(control->value), text,
                       sizeof(text));
    // A corner field of 0 lands below and to the right, as corner 3 does.
    const POINT at = ValueTipCorner(info & kTipCornerBits, &control->place);
    ShowValueTip(TipWindowOwner(control), at.x, at.y, text);
}

void RefreshControlTip(const ValueControl* control) {
    if (!(Settings()->infoFlags & kTipEnabled)) {
        return;
    }
    char text[64];
    FormatControlValue(control, control->value->current, ValueDecimals(control->value), text,
                       sizeof(text));
    // Only new text is handed over here; no corner is computed.
    SetValueTipText(text);
}

void HideControlTip() {
    HideValueTip();
}

int StepControl(const ValueControl* control, int n) {
    // The step is n times stepSign, so a control whose screen units run against the value reverses
    // every step.
    const float stepped = SteppedValue(control->value, n * control->stepSign);
    // An unchanged value, as at a range end, returns 0 without calling setValue or notifying.
    if (stepped == control->value->current || !control->setValue(control->window, stepped)) {
        return 0;
    }
    NotifyStep(control->target, control->id, control->value->current);
    return 1;
}

int StepControlOnce(const ValueControl* control, int n) {
    if (!StepControl(control, n)) {
        return 0;
    }
    // When the target lacks kNotifyEveryStep, the owner still gets NotifyValue for this one step.
    if (!(control->target->flags & kNotifyEveryStep)) {
        NotifyValue(control->target, control->id, control->value->current);
    }
    return 1;
}

int SetControlValueAsGesture(const ValueControl* control, float value, int showInPanel) {
    if (!ValueInRange(control->value, value)) {
        return 0;
    }
    // setValue's result is ignored, so a value equal to the current one is still notified as a
    // gesture, with the value read back from the record.
    control->setValue(control->window, value);
    NotifyAsGesture(control->target, control->id, control->value->current);
    // A callback owner may have destroyed the control in between.
    if (showInPanel && Alive(control)) {
        ShowControlInPanel(control);
    }
    return 1;
}

// Each kind the style selects runs in turn, so a style with several flags opens several prompts
// one after another. The first prompt that finds the control destroyed stops the rest.
int RunTypedEntry(const ValueControl* control) {
    const POINT at = EntryOnScreen(control);
    if ((control->style & kValueDecibels) && !EnterAsText(control, at, true)) {
        return 0;
    }
    if ((control->style & kValueTypedNumber) && !EnterAsText(control, at, false)) {
        return 0;
    }
    if ((control->style & kValueTypedInDialog) && !EnterInDialog(control, at, false)) {
        return 0;
    }
    if ((control->style & kValueTypedReciprocal) && !EnterInDialog(control, at, true)) {
        return 0;
    }
    return 1;
}

void OpenControlPanel(const ValueControl* control) {
    const AdjustPanelClient client = PanelClient(control);
    const POINT at = EntryOnScreen(control);
    OpenAdjustPanel(&client, at.x - kPanelOffset, at.y - kPanelOffset);
}

void ShowControlInPanel(const ValueControl* control) {
    const AdjustPanelClient client = PanelClient(control);
    ShowInAdjustPanel(&client);
}

void UpdateControlPanelIfAttached(const ValueControl* control) {
    const AdjustPanelClient client = PanelClient(control);
    UpdateAdjustPanelIfAttached(&client);
}

int RunSharedValueCommand(const ValueControl* control, unsigned command, int predefinedInPanel) {
    ToolkitParams* settings = Settings();
    if (command == kCommandResetDefault) {
        // Reset to default acts only when the control is enabled, yet returns 1 either way, so the
        // command counts as handled.
        if (control->enabled) {
            SetControlValueAsGesture(control, control->value->defaultValue, 1);
        }
        return 1;
    }
    if (command == kCommandSetMinimum || command == kCommandSetMaximum) {
        // Minimum and maximum are set without the enabled check.
        SetControlValueAsGesture(
            control,
            command == kCommandSetMinimum ? control->value->minimum : control->value->maximum, 1);
        return 1;
    }
    if (command >= kCommandFirstPredefined &&
        command < kCommandFirstPredefined + static_cast<unsigned>(kMaxPredefinedValues)) {
        const unsigned index = command - kCommandFirstPredefined;
        // An id inside the 600 range but past this control's predefined values is handled and does
        // nothing.
        if (index < static_cast<unsigned>(control->predefinedCount)) {
            SetControlValueAsGesture(control, control->predefined[index].value, predefinedInPanel);
        }
        return 1;
    }
    if (command >= kCommandFirstLatency && command < kCommandToggleValueTip) {
        // The id minus 1000 is the latency in milliseconds: command 1300 sets 300.
        settings->rotaryLatency = static_cast<int32_t>(command - kCommandFirstLatency);
        return 1;
    }
    if (command == kCommandToggleValueTip) {
        if (settings->infoFlags & kTipEnabled) {
            // Turning the tip off clears all four flag bits but keeps the corner; turning it on
            // sets only the top bit.
            settings->infoFlags &= ~kTipFlagBits;
        } else {
            settings->infoFlags |= kTipEnabled;
        }
        return 1;
    }
    if (command >= kCommandFirstTipCorner) {
        // The id minus 2000 becomes the corner and the flag bits are kept: command 2003 picks
        // corner 3 and leaves the tip on or off as it was.
        settings->infoFlags =
            (command - kCommandToggleValueTip) | (settings->infoFlags & kTipFlagBits);
        return 1;
    }
    return 0;
}

void AddValueEditingSection(PopupMenu* menu, const ValueControl* control) {
    if (control->style & kValueNoEditing) {
        return;
    }
    ValueRecord* value = control->value;
    const bool decibels = (control->style & kValueDecibels) != 0;
    constexpr int kLimitDecimals = 6;
    constexpr int kDecibelLimitDecimals = 1;
    constexpr int kDefaultDecimals = 3;
    if (decibels) {
        // A decibel control's stored decimals are overwritten with 3, so its "Current" line uses 3
        // from now on.
        SetDecimals(value, kDefaultDecimals);
    }
    // Limits show 1 decimal in decibels and 6 otherwise; the default always shows 3.
    const int limitDecimals = decibels ? kDecibelLimitDecimals : kLimitDecimals;
    char text[kMenuTextSize];
    AddValueMenuItem(menu, kMenuHeader, 0, "Value Editing", kNoIcon, 0);
    LimitText(text, sizeof(text), "Current : ", value->current, ValueDecimals(value), decibels, "");
    AddValueMenuItem(menu, kMenuItem, kCommandCurrentValueItem, text, kNoIcon, 0);
    LimitText(text, sizeof(text), "Max :", value->maximum, limitDecimals, decibels, "");
    // Each limit line is checked only when the current value equals that limit exactly.
    AddValueMenuItem(menu, kMenuItem, kCommandSetMaximum, text, kIconMaximum, 0,
                     value->current == value->maximum);
    LimitText(text, sizeof(text), "Default :", value->defaultValue, kDefaultDecimals, decibels,
              " [DBCLK]");
    AddValueMenuItem(menu, kMenuItem, kCommandResetDefault, text, kIconDefault, 0,
                     value->current == value->defaultValue);
    LimitText(text, sizeof(text), "Min : ", value->minimum, limitDecimals, decibels, "");
    AddValueMenuItem(menu, kMenuItem, kCommandSetMinimum, text, kIconMinimum, 0,
                     value->current == value->minimum);
    AddValueMenuItem(menu, kMenuItem, kCommandTypedEntry, "Edit [CTRL+CLK]", kIconEdit, 0);
    AddValueMenuItem(menu, kMenuItem, kCommandAdjustPanel, "Adjust [SHIFT+CLK]", kIconAdjust, 0);
}

void AddValueMenuItem(PopupMenu* menu, int32_t kind, int32_t id, const char* text, int icon,
                      int32_t column, bool checked) {
    HICON picture = icon >= 0 ? ToolkitIcon(static_cast<uint16_t>(icon)) : nullptr;
    // The check mark is set only on an item the menu accepted.
    if (MenuAdd(menu, kind, id, text, nullptr, picture, column) && checked) {
        MenuCheck(menu, id, 1);
    }
}

void AddValueTipItem(PopupMenu* menu) {
    AddValueMenuItem(menu, kMenuItem, kCommandToggleValueTip, "Enable Info Value Box",
                     (Settings()->infoFlags & kTipEnabled) ? kIconOn : kIconOff, 0);
}

void AddSettingsColumn(PopupMenu* menu) {
    const ToolkitParams* settings = Settings();
    char text[kMenuTextSize];
    AddValueMenuItem(menu, kMenuHeader, 0, "Mouse Reaction Rate", kNoIcon, 1);
    for (int i = 0; i < kLatencyItemCount; ++i) {
        // Item ids are 1000 plus the milliseconds, 1000 to 1500, which RunSharedValueCommand turns
        // back into the latency.
        const int milliseconds = i * kLatencyItemStep;
        std::snprintf(text, sizeof(text), "Latency %d ms", milliseconds);
        AddValueMenuItem(menu, kMenuItem, kCommandFirstLatency + milliseconds, text, kIconLatency,
                         1, settings->rotaryLatency == milliseconds);
    }
    AddValueMenuItem(menu, kMenuHeader, 0, "Display Value in Info Box", kNoIcon, 1);
    for (int corner = 1; corner <= kTipCornerCount; ++corner) {
        // Corner items take ids 2001 to 2004 and icons 3 to 6; an item is checked when the corner
        // bits equal its number.
        AddValueMenuItem(menu, kMenuItem, kCommandToggleValueTip + corner, kCornerTexts[corner - 1],
                         kIconFirstCorner + corner - 1, 1,
                         (settings->infoFlags & kTipCornerBits) == static_cast<uint32_t>(corner));
    }
    AddValueMenuItem(menu, kMenuExit, 0, "Exit Menu", kIconExit, 1);
}

void AddPredefinedColumn(PopupMenu* menu, const ValueControl* control) {
    // Capped at kMaxPredefinedValues, the id range RunSharedValueCommand accepts.
    const int count = control->predefinedCount < kMaxPredefinedValues ? control->predefinedCount
                                                                      : kMaxPredefinedValues;
    if (count <= 0) {
        return;
    }
    AddValueMenuItem(menu, kMenuHeader, 0, "Predefined value(s)", kNoIcon, 2);
    for (int i = 0; i < count; ++i) {
        // The creator's label may fill its buffer without a terminator.
        char label[kPredefinedLabelSize];
        std::memcpy(label, control->predefined[i].label, sizeof(label));
        label[sizeof(label) - 1] = '\0';
        AddValueMenuItem(menu, kMenuItem, kCommandFirstPredefined + i, label, kIconPredefined, 2,
                         control->value->current == control->predefined[i].value);
    }
}

void ShowValueMenu(PopupMenu* menu, const ValueControl* control, int screenX, int screenY) {
    // kMenuPostChoice posts the choice to the control's window rather than returning it here.
    MenuShow(control->window, kMenuPostChoice, screenX, screenY, menu);
}

void DismissValueMenu() {
    // After the toolkit's end MenuReset is not called, so no new menu is made.
    if (ToolkitRunning()) {
        MenuReset();
    }
}

void ArmMovesAfterLatency(HWND window, const MoveLatency* latency, int dragging) {
    const int milliseconds = Settings()->rotaryLatency;
    // Only a drag with a latency above 0 waits; a press outside a drag, or a latency of 0, arms
    // moves at once.
    if (dragging && milliseconds > 0) {
        *latency->armed = 0;
        // A timer that is already running is kept, not restarted, so a repeated press does not
        // extend the wait.
        if (*latency->timer == 0) {
            if (SetTimer(window, latency->timerId, static_cast<UINT>(milliseconds), nullptr) == 0) {
                // No timer to wait for: moves count at once rather than never.
                *latency->armed = 1;
                return;
            }
            *latency->timer = static_cast<uint32_t>(latency->timerId);
        }
        return;
    }
    *latency->armed = 1;
}

void ArmMovesNow(HWND window, const MoveLatency* latency) {
    // The timer is killed, so it fires only once per press.
    if (*latency->timer != 0) {
        KillTimer(window, latency->timerId);
        *latency->timer = 0;
    }
    *latency->armed = 1;
}

int StepModeDirection(UINT message, int mode) {
    // Mode 0 is no step mode, and no button starts a repeat.
    if (mode == 0) {
        return 0;
    }
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return -1;
        case WM_RBUTTONDOWN:
            return 1;
        case WM_RBUTTONDBLCLK:
            // A right double-click raises only in mode 1; in other modes it starts nothing.
            return mode == 1 ? 1 : 0;
        default:
            return 0;
    }
}

int StepModeEnds(UINT message, int mode) {
    switch (message) {
        case WM_LBUTTONUP:
        case WM_CANCELMODE:
        case WM_CAPTURECHANGED:
            return 1;
        case WM_RBUTTONUP:
            // The right button's release ends the repeat only in mode 1. In other modes, a repeat
            // started by the right button runs until the left button's release, a cancel or a
            // capture change.
            return mode == 1 ? 1 : 0;
        default:
            return 0;
    }
}

int RunStepModeButton(const ValueControl* control, const StepRepeat* repeat, UINT message,
                      int mode) {
    const int direction = StepModeDirection(message, mode);
    if (direction != 0) {
        BeginStepRepeat(control, repeat, direction);
    } else if (StepModeEnds(message, mode)) {
        EndStepRepeat(control, repeat);
    }
    // Only the middle button's press goes on to default processing; every other message counts as
    // handled.
    return message == WM_MBUTTONDOWN ? 0 : 1;
}

void BeginStepRepeat(const ValueControl* control, const StepRepeat* repeat, int direction) {
    if (!control->enabled || direction == 0) {
        return;
    }
    // Read before the step, so a second press during a repeat changes direction without another
    // NotifyBegin.
    const bool running = *repeat->step != 0;
    // The capture brings the button's release even when the pointer has left the control.
    SetCapture(control->window);
    if (!running) {
        NotifyBegin(control->target, control->id);
    }
    StepControl(control, direction);
    ShowControlTip(control);
    *repeat->step = direction;
    *repeat->count = 0;
    // A timer starts only once per repeat, while the count reset above restarts acceleration on
    // each press. If SetTimer fails, the timer stays 0 and only this first step happens.
    if (*repeat->timer == 0 &&
        SetTimer(control->window, repeat->timerId, kStepRepeatMilliseconds, nullptr) != 0) {
        *repeat->timer = static_cast<uint32_t>(repeat->timerId);
    }
}

void StepRepeatTick(const ValueControl* control, const StepRepeat* repeat) {
    // The multiplier comes from the tick count, so a tick can step by several units or, at 0, by
    // none. The count grows on every tick.
    const int multiplier = StepRepeatMultiplier(*repeat->count);
    if (multiplier != 0) {
        StepControl(control, *repeat->step * multiplier);
        RefreshControlTip(control);
    }
    ++*repeat->count;
}

void EndStepRepeat(const ValueControl* control, const StepRepeat* repeat) {
    // Read before the step is cleared, so notifications go out only when a repeat was running; a
    // stray release or capture change just hides the tip.
    const bool running = *repeat->step != 0;
    if (*repeat->timer != 0) {
        KillTimer(control->window, repeat->timerId);
        *repeat->timer = 0;
    }
    *repeat->step = 0;
    // Cleared first: releasing the capture comes back here as WM_CAPTURECHANGED.
    if (GetCapture() == control->window) {
        ReleaseCapture();
    }
    HideControlTip();
    if (running) {
        // As a drag's release: the owner hears the value even without every step.
        NotifyValue(control->target, control->id, control->value->current);
        NotifyEnd(control->target, control->id);
    }
}
