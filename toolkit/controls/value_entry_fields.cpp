// The value-entry dialog's fields: creating them, and turning what the user
// types into one of them into the text of all the others.
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/i2p_control.h"
#include "toolkit/controls/value_entry_parts.h"
#include "toolkit/draw.h"
#include "toolkit/duration_units.h"
#include "toolkit/numbers.h"
#include "toolkit/toolkit.h"

#include <cstdio>

namespace {

constexpr int kFieldTextSize = 128;  // a field is read up to 127 characters
constexpr int kFieldMargin = 2;
constexpr int kEditHeight = 17;
constexpr uint16_t kApplyFont = kArial14;
constexpr int32_t kReadOnlyTempo = 1;  // bit of "EditOptions"
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY;

// Pairs a time field's control id with the unit FormatInUnit and SecondsFromUnit convert it
// through.
struct TimeField {
    int id;
    DurationUnit unit;
};

// The fields that show the duration itself, besides the position.
constexpr TimeField kTimeFields[] = {
    {kFieldSeconds, kUnitSeconds}, {kFieldMilliseconds, kUnitMilliseconds},
    {kFieldHertz, kUnitHertz},     {kFieldBeatsPerMinute, kUnitBeatsPerMinute},
    {kFieldMetres, kUnitMetres},   {kFieldSamples, kUnitSamples},
    {kFieldFrames, kUnitFrames},
};

// Where an edit sits in dialog client coordinates, and its width. The height is always
// kEditHeight.
struct EditPlace {
    int id;
    int x;
    int y;
    int width;
};

// In tab order, which follows the columns of the dialog.
constexpr EditPlace kUnitEdits[] = {
    {kFieldSeconds, 6, 28, 125}, {kFieldMilliseconds, 6, 48, 125},
    {kFieldHertz, 6, 68, 125},   {kFieldBeatsPerMinute, 6, 88, 125},
    {kFieldMetres, 6, 108, 125}, {kFieldSamples, 6, 128, 125},
};
// The tempo field's place; CreateTempoField uses it for the static as well as the edit.
constexpr EditPlace kTempoEdit = {kFieldTempo, 181, 126, 60};
constexpr EditPlace kPositionEdit = {kFieldPosition, 360, 25, 162};
constexpr EditPlace kTicksEdit = {kFieldTicks, 360, 58, 50};
constexpr EditPlace kFramesEdit = {kFieldFrames, 360, 155, 162};
constexpr EditPlace kFrameRateEdit = {kFieldFrameRate, 455, 185, 67};

// For a child window the control id goes in the menu argument, which is what GetDlgItem later
// finds it by. The font is set without an immediate redraw.
HWND CreateChild(ValueEntryRecord* record, DWORD exStyle, const char* className, DWORD style,
                 int id, int x, int y, int width, int height, const char* text, uint16_t font) {
    HWND child = CreateWindowExA(exStyle, className, text, style, x, y, width, height,
                                 record->dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 ToolkitInstance(), nullptr);
    if (child != nullptr) {
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(ToolkitFont(font)), FALSE);
    }
    return child;
}

// A two-pixel inner margin is set on both sides of the edit.
void CreateEdit(ValueEntryRecord* record, const EditPlace& place) {
    HWND edit = CreateChild(record, WS_EX_STATICEDGE, "edit", kEditStyle, place.id, place.x,
                            place.y, place.width, kEditHeight, "", StyleFont(record->style));
    if (edit != nullptr) {
        SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELONG(kFieldMargin, kFieldMargin));
    }
}

// With the read-only option, the tempo becomes a static under the same id. The focus, colour and
// accessibility code checks the class to tell the two apart.
void CreateTempoField(ValueEntryRecord* record) {
    if (ToolkitSettingsRecord()->params.editOptions & kReadOnlyTempo) {
        CreateChild(record, WS_EX_STATICEDGE, "static", WS_CHILD | WS_VISIBLE, kTempoEdit.id,
                    kTempoEdit.x, kTempoEdit.y, kTempoEdit.width, kEditHeight, "",
                    StyleFont(record->style));
    } else {
        CreateEdit(record, kTempoEdit);
    }
}

// A time-signature list whose items are the values the mapping gives them.
void CreateList(ValueEntryRecord* record, int id, int x, int32_t (*valueOfItem)(int), int count) {
    HWND list = CreateChild(record, WS_EX_STATICEDGE, "listbox", kListStyle, id, x, 58, 50, 60, "",
                            StyleFont(record->style));
    for (int item = 0; list != nullptr && item < count; ++item) {
        char text[12];
        std::snprintf(text, sizeof(text), "%i", static_cast<int>(valueOfItem(item)));
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
}

void CreateButton(ValueEntryRecord* record, int id, DWORD kind, int x, int y, int width, int height,
                  const char* text, uint16_t font) {
    CreateChild(record, 0, "button", WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, id, x, y, width,
                height, text, font);
}

void SetFieldText(ValueEntryRecord* record, int id, const char* text) {
    SetDlgItemTextA(record->dialog, id, text);
}

// The position is formatted from the current seconds and the context's musical settings.
void WritePosition(ValueEntryRecord* record) {
    char text[kFieldTextSize];
    FormatPosition(text, sizeof(text), record->seconds, EditedContext());
    SetFieldText(record, kFieldPosition, text);
}

// format must take one double, as "%.3f" does.
void WriteNumber(ValueEntryRecord* record, int id, const char* format, double number) {
    char text[kFieldTextSize];
    std::snprintf(text, sizeof(text), format, number);
    SetFieldText(record, id, text);
}

// Padded to four digits; 480 ticks reads "0480".
void WriteTicks(ValueEntryRecord* record) {
    char text[kFieldTextSize];
    std::snprintf(text, sizeof(text), "%04i", static_cast<int>(EditedContext()->ticks));
    SetFieldText(record, kFieldTicks, text);
}

// Selects the list items matching the context's numerator and denominator.
void SelectTimeSignature(ValueEntryRecord* record) {
    const ValueEditorContext* context = EditedContext();
    SendDlgItemMessageA(record->dialog, kFieldNumerator, LB_SETCURSEL,
                        static_cast<WPARAM>(NumeratorItem(context->numerator)), 0);
    SendDlgItemMessageA(record->dialog, kFieldDenominator, LB_SETCURSEL,
                        static_cast<WPARAM>(DenominatorItem(context->denominator)), 0);
}

// The dialog's own writes must not be taken for typing.
class Guard {
public:
    explicit Guard(ValueEntryRecord* record) : record_(record), previous_(record->guard) {
        record_->guard = 1;
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { record_->guard = previous_; }

private:
    ValueEntryRecord* record_;
    int previous_;
};

// Returns nullptr for ids that are not plain time fields: position, tempo, ticks, frame rate and
// the lists.
const TimeField* TimeFieldOf(int id) {
    for (const TimeField& field : kTimeFields) {
        if (field.id == id) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace

// Creation order sets the tab order, column by column. The guard covers the initial writes, whose
// EN_CHANGE notifications would otherwise be taken as typing. The replace switch is set from the
// context with a float-encoded value.
void CreateValueEntryFields(ValueEntryRecord* record) {
    Guard guard(record);
    for (const EditPlace& place : kUnitEdits) {
        CreateEdit(record, place);
    }
    CreateTempoField(record);
    record->replaceSwitch = CreateSwitch(record->dialog, kFieldReplaceMode, 315, 126, 0);
    CreateEdit(record, kPositionEdit);
    CreateEdit(record, kTicksEdit);
    CreateList(record, kFieldNumerator, 420, NumeratorOfItem, kNumeratorItems);
    CreateList(record, kFieldDenominator, 475, DenominatorOfItem, kDenominatorItems);
    CreateEdit(record, kFramesEdit);
    CreateEdit(record, kFrameRateEdit);
    const uint16_t font = StyleFont(record->style);
    CreateButton(record, IDOK, BS_DEFPUSHBUTTON, 5, 185, 70, 25, "OK", font);
    CreateButton(record, IDCANCEL, BS_PUSHBUTTON, 80, 185, 70, 25, "Cancel", font);
    CreateButton(record, kButtonApply, BS_PUSHBUTTON, 275, 197, 67, 15, "Apply", kApplyFont);

    const ValueEditorContext* context = EditedContext();
    WriteTimeFields(record, kNoField);
    WriteNumber(record, kFieldTempo, "%.3f", context->tempo);
    WriteTicks(record);
    SelectTimeSignature(record);
    WriteNumber(record, kFieldFrameRate, "%.3f", context->frameRate);
    if (record->replaceSwitch != nullptr) {
        SendMessageA(record->replaceSwitch, WM_COMMAND, kCommandSetValue,
                     FloatParam(context->replaceMode == 1 ? 1.0f : 0.0f));
    }
}

// The field being typed into is skipped, so its text is not rewritten under the user. kNoField
// rewrites all of them, and the position is rewritten unless it is the one excepted.
void WriteTimeFields(ValueEntryRecord* record, int except) {
    Guard guard(record);
    char text[kFieldTextSize];
    for (const TimeField& field : kTimeFields) {
        if (field.id != except) {
            FormatInUnit(text, sizeof(text), field.unit, record->seconds, EditedContext());
            SetFieldText(record, field.id, text);
        }
    }
    if (except != kFieldPosition) {
        WritePosition(record);
    }
}

// Writing into a field sends EN_CHANGE again, so the guard check stops each write from recursing.
// Time fields and the position set the seconds directly. A tempo change keeps the notes and
// recomputes the seconds from them. Ticks change only the position's text, and a frame rate
// changes only the frames.
void OnFieldChanged(ValueEntryRecord* record, int id) {
    if (record->guard) {
        return;
    }
    Guard guard(record);
    char text[kFieldTextSize] = "";
    GetDlgItemTextA(record->dialog, id, text, sizeof(text));
    const double number = ParseNumber(text);
    ValueEditorContext* context = EditedContext();
    if (const TimeField* field = TimeFieldOf(id)) {
        record->seconds = SecondsFromUnit(field->unit, number, context);
        WriteTimeFields(record, id);
        return;
    }
    switch (id) {
        case kFieldPosition:
            record->seconds = SecondsFromPosition(text, context);
            WriteTimeFields(record, id);
            break;
        case kFieldTempo:
            context->tempo = TempoFromNumber(number);
            record->seconds = MusicalDuration(context);
            WriteTimeFields(record, kNoField);
            break;
        case kFieldTicks:
            context->ticks = TicksFromNumber(number);
            WritePosition(record);
            break;
        case kFieldFrameRate: {
            context->frameRate = FrameRateFromNumber(number);
            FormatInUnit(text, sizeof(text), kUnitFrames, record->seconds, context);
            SetFieldText(record, kFieldFrames, text);
            break;
        }
        default:
            break;
    }
}

// Nothing is written back when the mapping gives 0 for the selected item, and the context is left
// as it was. A valid change rewrites only the position, under a guard.
void OnListChanged(ValueEntryRecord* record, int id) {
    if (record->guard) {
        return;
    }
    const LRESULT item = SendDlgItemMessageA(record->dialog, id, LB_GETCURSEL, 0, 0);
    ValueEditorContext* context = EditedContext();
    if (id == kFieldNumerator && NumeratorOfItem(static_cast<int>(item)) != 0) {
        context->numerator = NumeratorOfItem(static_cast<int>(item));
    } else if (id == kFieldDenominator && DenominatorOfItem(static_cast<int>(item)) != 0) {
        context->denominator = DenominatorOfItem(static_cast<int>(item));
    } else {
        return;
    }
    Guard guard(record);
    WritePosition(record);
}
