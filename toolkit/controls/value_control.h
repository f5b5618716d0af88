// What the knob and the slider share: typed entry in its four kinds, the value
// tip's text and corner, the context menu's common sections and commands, the
// precision adjust panel's calls, stepping the value and step mode with its
// repeat acceleration. A control describes itself once as a ValueControl
// (pointers into its own record) and calls these.
#pragma once

#include "toolkit/controls/value_record.h"
#include "toolkit/notify.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

struct AccessiblePart;
struct PopupMenu;

// Style flags the knob and the slider give the same meaning.
constexpr uint32_t kValueTypedNumber = 0x100000;      // typed as a plain number
constexpr uint32_t kValueTypedInDialog = 0x200000;    // through the value-entry dialog
constexpr uint32_t kValueDecibels = 0x400000;         // shown and typed as 20 log10(value)
constexpr uint32_t kValueTypedReciprocal = 0x800000;  // the dialog on 1 / value
constexpr uint32_t kValueNoEditing = 0x4000000;       // no "Value Editing" menu section, no panel

// Menu and command ids the two controls share.
enum ValueCommand : uint16_t {
    kCommandCurrentValueItem = 50,  // the "Current :" line: does nothing
    kCommandFirstPredefined = 600,  // + index of the predefined value
    kCommandFirstLatency = 1000,    // + milliseconds of "Rot_Latency", to 1999
    kCommandToggleValueTip = 2000,
    kCommandFirstTipCorner = 2001,  // 2001..2004: corners 1..4 of the value tip
};

// Style of the typed-entry field and the value-entry dialog: black on colour 14, font 7.
constexpr uint32_t kValueEntryStyle = 2016;
constexpr int kValueEntryWidth = 100;
constexpr int kValueEntryHeight = 20;

// A value control as the shared code sees it.
struct ValueControl {
    HWND window;
    HWND owner;  // parent of the entry pop-ups and the panel; the tip is placed in its client area
    uint16_t id;
    uint32_t style;  // the kValue... flags
    int enabled;
    // The control takes typed entry now: the knob when enabled and editable,
    // the slider when enabled (its kValueNoEditing keeps typed entry).
    int typedEntryAllowed;
    const NotifyTarget* target;
    ValueRecord* value;
    int predefinedCount;
    const PredefinedValue* predefined;
    RECT place;   // the control in the owner's client area, for the value tip's corner
    POINT entry;  // client point of the control where typed entry and the panel open
    // Value steps per unit of movement, key or button step: 1, or -1 where
    // screen units run against the value.
    int stepSign;
    // The control's set-value rule: a value outside the range or equal to the
    // current one is ignored; otherwise it is stored and shown. 1 when stored.
    int (*setValue)(HWND window, float value);
};

// The fields every value control's record holds under the same names; the
// control adds its typed-entry rule, place, entry point, step sign and
// set-value rule.
template <typename Record>
ValueControl SharedValueControlFields(Record* record) {
    ValueControl control = {};
    control.window = record->window;
    control.owner = record->owner;
    control.id = record->id;
    control.style = record->style;
    control.enabled = record->enabled;
    control.target = &record->target;
    control.value = &record->value;
    control.predefinedCount = record->predefinedCount;
    control.predefined = record->predefined;
    return control;
}

// The menu key and Shift+F10 (WM_CONTEXTMENU at -1) open the menu where
// typed entry opens, in screen coordinates into at; false when the menu may
// not open now (disabled, during a drag, in step mode).
bool KeyboardMenuPoint(const ValueControl* control, int dragging, POINT* at);
// Key messages other than WM_KEYDOWN: to the owner when it asks for them;
// the menu key as a keyboard WM_CONTEXTMENU to the control (not every system
// turns it into one); the rest to default processing.
LRESULT OnValueControlKeyMessage(const ValueControl* control, UINT message, WPARAM wParam,
                                 LPARAM lParam);

// The value as the control shows it: decibels with kValueDecibels ("- inf"
// below the floor), else the plain number, with the decimals given.
void FormatControlValue(const ValueControl* control, float value, int decimals, char* out,
                        size_t size);

// A decibel text typed by the user as a linear value ("- inf" is 0).
float LinearFromDecibelText(const char* text);

// The value tip, when "infovalue" enables it: shown at its corner of the
// control, refreshed during a gesture, asked to hide at its end.
void ShowControlTip(const ValueControl* control);
void RefreshControlTip(const ValueControl* control);
void HideControlTip();
// Top-left of the tip for corner 1 (left top) to 4 (left bottom) of the
// rectangle; any other corner is taken as 3.
POINT ValueTipCorner(unsigned corner, const RECT* place);

// Steps the value by n units (times stepSign), kept in range; stored through
// the set-value rule and, with kNotifyEveryStep, notified. 1 when it changed.
int StepControl(const ValueControl* control, int n);
// A step of its own (a key or a wheel turn): the owner hears of the change
// even without kNotifyEveryStep, once.
int StepControlOnce(const ValueControl* control, int n);
// A value set at once (default, limits, predefined, typed): when inside the
// range it is stored, notified as a gesture (begin, value, end) and, when
// asked, shown in the panel. 1 when it was inside the range.
int SetControlValueAsGesture(const ValueControl* control, float value, int showInPanel);

// Screen readers (value_control_accessibility.cpp). The control as a slider
// named by its window text, whose value reads as the control shows it.
void DescribeValueControl(const ValueControl* control, AccessiblePart* out);
// A value typed through the reader, where typed entry is allowed: read as
// the control shows it (decibels, "- inf"), set by the control's set-value
// rule and notified as a typed entry is. 0 when typed entry is not allowed,
// the text holds no value or the value lies outside the range.
int SetValueControlFromText(const ValueControl* control, const char* text);

// Typed entry: each kind the style selects, in order (decibels, number,
// dialog, reciprocal), at the entry point. Returns 0 when the control was
// destroyed meanwhile (its record is gone), else 1.
int RunTypedEntry(const ValueControl* control);

// The precision adjust panel for this control: opened (or moved to it) at
// the entry point minus 2 pixels, or shown after a change.
void OpenControlPanel(const ValueControl* control);
void ShowControlInPanel(const ValueControl* control);
void UpdateControlPanelIfAttached(const ValueControl* control);

// Commands the knob and the slider treat alike: 100 (when enabled), 101,
// 102, 600 + i, 1000 to 1999, 2000 and 2001 and above. With
// predefinedInPanel a predefined value is also shown in the panel. 1 when
// the command was one of them.
int RunSharedValueCommand(const ValueControl* control, unsigned command, int predefinedInPanel);

// The context menu's common parts. The "Value Editing" section (column 0,
// not with kValueNoEditing; a decibel control's decimals become 3 for good);
// the "Enable Info Value Box" item; column 1 (latency, tip corner, exit) and
// column 2 (predefined values). Then the menu shown at the screen point, the
// choice posted back to the control.
void AddValueEditingSection(PopupMenu* menu, const ValueControl* control);
// One menu entry with an icon of the icon table (-1: none), checked when asked.
void AddValueMenuItem(PopupMenu* menu, int32_t kind, int32_t id, const char* text, int icon,
                      int32_t column, bool checked = false);
void AddValueTipItem(PopupMenu* menu);
void AddSettingsColumn(PopupMenu* menu);
void AddPredefinedColumn(PopupMenu* menu, const ValueControl* control);
void ShowValueMenu(PopupMenu* menu, const ValueControl* control, int screenX, int screenY);
// WM_DESTROY: no menu of a destroyed control stays open (and after the
// toolkit's end, when there is no menu, none is made).
void DismissValueMenu();

// The latency before a drag's moves count ("Rot_Latency"), on the control's
// own timer; its state lives in the control's record.
struct MoveLatency {
    UINT_PTR timerId;
    uint32_t* timer;
    int32_t* armed;
};
// A press: with a drag running and a latency set, moves stay disarmed until
// the timer fires; otherwise they are armed at once.
void ArmMovesAfterLatency(HWND window, const MoveLatency* latency, int dragging);
// The timer fired: moves count from now on.
void ArmMovesNow(HWND window, const MoveLatency* latency);

// Step mode ("VedoverorMode" not 0): the left button lowers, the right one
// raises, and holding repeats with acceleration. The repeat's state lives in
// the control's record.
struct StepRepeat {
    UINT_PTR timerId;
    uint32_t* timer;
    int32_t* count;
    int32_t* step;
};
constexpr UINT kStepRepeatMilliseconds = 50;
// The direction a button message starts in step mode, or 0 when it starts nothing.
int StepModeDirection(UINT message, int mode);
// 1 when the message ends the repeat in that mode.
int StepModeEnds(UINT message, int mode);
// A mouse button in step mode: starts or ends the repeat as the message says.
// 0 when the message is left to default processing (the middle button).
int RunStepModeButton(const ValueControl* control, const StepRepeat* repeat, UINT message,
                      int mode);
void BeginStepRepeat(const ValueControl* control, const StepRepeat* repeat, int direction);
void StepRepeatTick(const ValueControl* control, const StepRepeat* repeat);
// Ends a running repeat: timer, capture, tip and the owner's notifications.
void EndStepRepeat(const ValueControl* control, const StepRepeat* repeat);
