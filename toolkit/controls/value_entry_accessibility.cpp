// The value-entry dialog as a screen reader meets it, column by column: the
// titles, the real fields (the edits named by hidden labels, as the system
// names an edit by the label before it), the sample rate, the note values
// (value_entry_notes.cpp), the replace switch, the strip of chosen notes and
// the buttons.
#include "toolkit/controls/value_entry_parts.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/duration_units.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"

#include <oleacc.h>

#include <cstdio>
#include <cstring>

namespace {

// The kind of each reading-order entry; DescribeRoot switches on it to decide how the entry is
// filled in.
enum PartKind { kPartTitle, kPartField, kPartSampleRate, kPartNotes, kPartStrip };

// One entry of the reading order. For a title, index picks the entry of kTitles. For a field, it
// is the control id passed to GetDlgItem. The other kinds use 0.
struct Part {
    PartKind kind;
    int index;  // the title, or the field's id
};

// The parts the dialog holds, in reading order.
constexpr Part kParts[] = {
    {kPartTitle, 0},
    {kPartField, kFieldSeconds},
    {kPartField, kFieldMilliseconds},
    {kPartField, kFieldHertz},
    {kPartField, kFieldBeatsPerMinute},
    {kPartField, kFieldMetres},
    {kPartField, kFieldSamples},
    {kPartSampleRate, 0},
    {kPartField, IDOK},
    {kPartField, IDCANCEL},
    {kPartTitle, 1},
    {kPartNotes, 0},
    {kPartField, kFieldTempo},
    {kPartField, kFieldReplaceMode},
    {kPartStrip, 0},
    {kPartField, kButtonApply},
    {kPartTitle, 2},
    {kPartField, kFieldPosition},
    {kPartField, kFieldTicks},
    {kPartField, kFieldNumerator},
    {kPartField, kFieldDenominator},
    {kPartTitle, 3},
    {kPartField, kFieldFrames},
    {kPartField, kFieldFrameRate},
};
// The 24 entries of kParts are exposed as parts 1 to kRootCount, so part n describes kParts[n -
// 1]. Part 0 is the dialog itself.
constexpr int kRootCount = sizeof(kParts) / sizeof(kParts[0]);

// A painted heading. Its x and y are the top-left corner in dialog client coordinates, and its
// rectangle is measured from its text.
struct Title {
    int x;
    int y;
    const char* text;
};
// Indexed by the title parts' index 0 to 3. The first entry also names the dialog as a whole in
// ModelDescribe.
constexpr Title kTitles[] = {
    {5, 2, "Enter Time"},
    {180, 2, "Enter Musical Time"},
    {360, 2, "Enter Musical Position"},
    {360, 130, "Enter Video Frame"},
};
// The fonts the titles and the sample-rate line are measured with when their rectangles are built
// in TextRect.
constexpr uint16_t kTitleFont = kArial18Bold;
constexpr uint16_t kLabelFont = kArial14;
constexpr POINT kSampleRateAt = {8, 149};

// What the reader calls each field: its painted label, said in full.
struct FieldName {
    int id;
    const char* name;
};
// Two uses: DescribeField takes names from here, and NameValueEntryFields makes a hidden label for
// each id here. Ids missing from the list, such as IDOK, IDCANCEL and kButtonApply, get an empty
// name, and buttons then take their own window text.
constexpr FieldName kFieldNames[] = {
    {kFieldSeconds, "Seconds (s)"},
    {kFieldMilliseconds, "Milliseconds (ms)"},
    {kFieldHertz, "Frequency (Hz)"},
    {kFieldBeatsPerMinute, "Beats per minute (bpm)"},
    {kFieldMetres, "Metres travelled by sound (m)"},
    {kFieldSamples, "Samples (smp)"},
    {kFieldTempo, "Tempo"},
    {kFieldReplaceMode, "Replace mode"},
    {kFieldPosition, "Musical position (bar / beat / tick)"},
    {kFieldTicks, "Ticks per beat (tic)"},
    {kFieldNumerator, "Time Signature numerator"},
    {kFieldDenominator, "Time Signature denominator"},
    {kFieldFrames, "Video frames"},
    {kFieldFrameRate, "Frame per second"},
};
constexpr char kStripName[] = "Musical duration";
// The default action each button part reports.
constexpr char kPressAction[] = "Press";

ValueEntryRecord* RecordOfDialog(HWND dialog) {
    return static_cast<ValueEntryRecord*>(PageRecord(dialog));
}

// Linear search. It returns nullptr for an id not in kFieldNames, and DescribeField then prints an
// empty name.
const char* FieldNameOf(int id) {
    for (const FieldName& field : kFieldNames) {
        if (field.id == id) {
            return field.name;
        }
    }
    return nullptr;
}

// Joins the names of the chosen notes with " + "; for two notes named "A" and "B" the result is "A
// + B". Each name is cut to 47 characters. Once out is full, used is size - 1 and further snprintf
// calls write only the terminator, so the text is truncated and never overrun. size must be at
// least 1.
void ChosenNotes(char* out, size_t size) {
    const ValueEditorContext* context = EditedContext();
    out[0] = '\0';
    for (int i = 0; i < NoteCount(context); ++i) {
        char name[48];
        NoteName(context->notes[i], name, sizeof(name));
        const size_t used = std::strlen(out);
        std::snprintf(out + used, size - used, "%s%s", i > 0 ? " + " : "", name);
    }
}

// Case-insensitive class check. The name is read into 16 bytes, which is enough for "static",
// "listbox", "button" and "edit".
bool IsClass(HWND window, const char* name) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof(className));
    return lstrcmpiA(className, name) == 0;
}

// The box of a painted text, anchored at (x, y) and sized by MeasureLines with the given font.
RECT TextRect(HWND dialog, int x, int y, uint16_t font, const char* text) {
    int width = 0;
    int height = 0;
    MeasureLines(dialog, ToolkitFont(font), text, &width, &height);
    return RECT{x, y, x + width, y + height};
}

// The child's screen rectangle mapped into the dialog's client coordinates. The RECT is treated as
// two POINTs, top-left and bottom-right.
RECT ChildRect(HWND dialog, HWND child) {
    RECT rect = {};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A list is read with its chosen item as its value; the arrows of the list
// box itself change it.
void DescribeList(HWND list, AccessiblePart* out) {
    // The value is left untouched when nothing is selected (LB_GETCURSEL gives -1) or when the
    // item's text would not fit with its terminator. The strict < keeps room for that terminator.
    out->role = ROLE_SYSTEM_LIST;
    out->state = STATE_SYSTEM_FOCUSABLE;
    const LRESULT item = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (item >= 0 && SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0) <
                         static_cast<LRESULT>(sizeof(out->value))) {
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(item),
                     reinterpret_cast<LPARAM>(out->value));
    }
}

// Edits and the switch are read through their own objects (the edits named
// by their hidden labels); the lists and buttons are described here, since
// not every system names them or gives them their role.
void DescribeField(HWND dialog, int id, AccessiblePart* out) {
    // The name is written before the window lookup, so even an id with no control yields a named
    // text part with no rectangle.
    HWND field = GetDlgItem(dialog, id);
    const char* name = FieldNameOf(id);
    std::snprintf(out->name, sizeof(out->name), "%s", name != nullptr ? name : "");
    out->role = ROLE_SYSTEM_TEXT;
    if (field == nullptr) {
        return;
    }
    out->rect = ChildRect(dialog, field);
    if (IsClass(field, "static")) {
        // The read-only tempo: a static's own name would be its number.
        out->state = STATE_SYSTEM_READONLY;
        GetWindowTextA(field, out->value, sizeof(out->value));
    } else if (IsClass(field, "listbox")) {
        DescribeList(field, out);
    } else if (IsClass(field, "button")) {
        out->role = ROLE_SYSTEM_PUSHBUTTON;
        out->state = STATE_SYSTEM_FOCUSABLE;
        GetWindowTextA(field, out->name, sizeof(out->name));
        std::snprintf(out->defaultAction, sizeof(out->defaultAction), "%s", kPressAction);
    } else {
        // Any other class, meaning the edits and the switch, is passed on by window, so that
        // window's own object supplies its role and value.
        out->window = field;
    }
}

// Fills one root part. Titles and the sample-rate line are static text with measured rectangles.
// The notes are a grouping backed by the note picker window. The strip is read-only text whose
// value is the chosen notes.
void DescribeRoot(HWND dialog, const ValueEntryRecord* record, const Part& part,
                  AccessiblePart* out) {
    switch (part.kind) {
        case kPartTitle: {
            const Title& title = kTitles[part.index];
            out->role = ROLE_SYSTEM_STATICTEXT;
            out->state = STATE_SYSTEM_READONLY;
            out->rect = TextRect(dialog, title.x, title.y, kTitleFont, title.text);
            std::snprintf(out->name, sizeof(out->name), "%s", title.text);
            break;
        }
        case kPartField:
            DescribeField(dialog, part.index, out);
            break;
        case kPartSampleRate:
            out->role = ROLE_SYSTEM_STATICTEXT;
            out->state = STATE_SYSTEM_READONLY;
            // The sample rate is truncated to an int before it is printed; the rectangle is then
            // measured from this finished name.
            std::snprintf(out->name, sizeof(out->name), "Freq. Sample : %iHz",
                          static_cast<int>(EditedContext()->sampleRate));
            out->rect = TextRect(dialog, kSampleRateAt.x, kSampleRateAt.y, kLabelFont, out->name);
            break;
        case kPartNotes:
            out->role = ROLE_SYSTEM_GROUPING;
            // The grouping's box is the whole note grid: kNoteColumns by kNoteRows cells of
            // kNoteCell each, starting at the picture's top-left corner.
            out->rect = RECT{kPictureLeft, kPictureTop, kPictureLeft + kNoteColumns * kNoteCell,
                             kPictureTop + kNoteRows * kNoteCell};
            out->window = record->notePicker;
            break;
        case kPartStrip:
            out->role = ROLE_SYSTEM_TEXT;
            out->state = STATE_SYSTEM_READONLY;
            out->rect = kStripRect;
            std::snprintf(out->name, sizeof(out->name), "%s", kStripName);
            ChosenNotes(out->value, sizeof(out->value));
            break;
    }
}

// Returns the 1-based part number of the first entry of the given kind, or -1 if there is none.
// kPartStrip sits at index 14, so its part is 15.
int FindPart(PartKind kind) {
    for (int i = 0; i < kRootCount; ++i) {
        if (kParts[i].kind == kind) {
            return i + 1;
        }
    }
    return -1;
}

// --- The model -------------------------------------------------------------------

int ModelPartCount(HWND) {
    // The count is fixed and does not depend on the dialog passed in.
    return kRootCount;
}

// Answers 0 when the dialog has no record yet, or when part is outside 0 to kRootCount. Part 0 is
// the dialog, named "Enter Time" from kTitles[0].
int ModelDescribe(HWND dialog, int part, AccessiblePart* out) {
    const ValueEntryRecord* record = RecordOfDialog(dialog);
    if (record == nullptr) {
        return 0;
    }
    if (part == 0) {
        out->role = ROLE_SYSTEM_DIALOG;
        std::snprintf(out->name, sizeof(out->name), "%s", kTitles[0].text);
        return 1;
    }
    if (part >= 1 && part <= kRootCount) {
        DescribeRoot(dialog, record, kParts[part - 1], out);
        return 1;
    }
    return 0;
}

// The part number is handed to PostAccessibleAction. The dialog procedure's
// kAccessibleActionMessage case passes it to DoValueEntryAction, which acts only on buttons.
int ModelDoDefaultAction(HWND dialog, int part) {
    return PostAccessibleAction(dialog, part);
}

// The field that holds the focus (the notes' stop too), or the dialog itself.
int ModelFocusedPart(HWND dialog) {
    HWND focus = GetFocus();
    const ValueEntryRecord* record = RecordOfDialog(dialog);
    for (int i = 0; i < kRootCount; ++i) {
        HWND field = kParts[i].kind == kPartField ? GetDlgItem(dialog, kParts[i].index)
                     : kParts[i].kind == kPartNotes && record != nullptr ? record->notePicker
                                                                         : nullptr;
        if (field != nullptr && (field == focus || IsChild(field, focus))) {
            return i + 1;
        }
    }
    return 0;
}

// The table AnswerAccessibleObject works from. Its fourth entry is left null.
const AccessibleModel kValueEntryModel = {ModelPartCount, ModelDescribe, ModelDoDefaultAction,
                                          nullptr, ModelFocusedPart};

// A hidden static just before the edit in the window order: the system
// names an edit by the label before it.
void LabelField(HWND dialog, int id, const char* name) {
    // Only real edits are labelled; a static tempo or a list gets no label. The label is a
    // zero-size static with no WS_VISIBLE. Inserting it after the field's previous sibling puts it
    // directly before the field in window order. When the field is first, HWND_TOP puts the label
    // ahead of it.
    HWND field = GetDlgItem(dialog, id);
    if (field == nullptr || !IsClass(field, "edit")) {
        return;
    }
    HWND label = CreateWindowExA(0, "static", name, WS_CHILD, 0, 0, 0, 0, dialog, nullptr,
                                 ToolkitInstance(), nullptr);
    if (label == nullptr) {
        return;
    }
    HWND before = GetWindow(field, GW_HWNDPREV);
    SetWindowPos(label, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
}

}  // namespace

// Needs the fields to exist already, so it runs after CreateValueEntryFields (OnInitDialog keeps
// that order). The replace switch is not an edit, so it is named through its window text instead.
void NameValueEntryFields(ValueEntryRecord* record) {
    for (const FieldName& field : kFieldNames) {
        LabelField(record->dialog, field.id, field.name);
    }
    if (record->replaceSwitch != nullptr) {
        SetWindowTextA(record->replaceSwitch, FieldNameOf(kFieldReplaceMode));
    }
}

// A zero answer means the request was not handled; the dialog procedure then returns FALSE.
LRESULT AnswerValueEntryAccessible(HWND dialog, WPARAM wParam, LPARAM lParam) {
    return AnswerAccessibleObject(dialog, wParam, lParam, &kValueEntryModel);
}

// Acts only on a field part whose control is of the button class: OK, Cancel or Apply. BM_CLICK
// sends the usual WM_COMMAND, so OnCommand handles it as a mouse click.
void DoValueEntryAction(ValueEntryRecord* record, int part) {
    if (part >= 1 && part <= kRootCount && kParts[part - 1].kind == kPartField) {
        HWND button = GetDlgItem(record->dialog, kParts[part - 1].index);
        if (button != nullptr && IsClass(button, "button")) {
            SendMessageA(button, BM_CLICK, 0, 0);
        }
    }
}

// Tells the reader that the strip's value (part 15) changed after a note was chosen.
void AnnounceNotesChanged(const ValueEntryRecord* record) {
    AnnounceAccessibleEvent(record->dialog, EVENT_OBJECT_VALUECHANGE, FindPart(kPartStrip));
}
