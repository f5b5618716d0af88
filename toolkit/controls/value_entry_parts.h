// The value-entry dialog's own pieces, shared by its files: the dialog's
// record, its fields (value_entry_fields.cpp) and its painting and note
// picture (value_entry_paint.cpp).
#pragma once

#include "toolkit/settings.h"
#include "toolkit/window_drag.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Field ids.
enum ValueEntryField : int {
    kNoField = 0,
    kFieldSeconds = 10,
    kFieldMilliseconds = 11,
    kFieldHertz = 12,
    kFieldBeatsPerMinute = 13,
    kFieldTempo = 14,
    kFieldReplaceMode = 15,
    kFieldMetres = 50,
    kFieldSamples = 51,
    kFieldTicks = 60,
    kFieldNumerator = 61,
    kFieldDenominator = 62,
    kFieldPosition = 63,
    kFieldFrames = 70,
    kFieldFrameRate = 71,
    kButtonApply = 3,
};

constexpr int kValueEntryWidth = 544;  // client size
constexpr int kValueEntryHeight = 220;

// The note picture in the dialog and the strip that shows the chosen notes.
constexpr int kPictureLeft = 180;
constexpr int kPictureTop = 25;
constexpr int kNoteCell = 32;
constexpr RECT kStripRect = {179, 160, 341, 194};

struct ValueEntryRecord {
    HWND dialog;
    int guard;  // set while the dialog writes its own fields: no conversion, no painting
    float seconds;
    ValueEditorContext opened;  // the context as it was at the opening, for Cancel
    int pressedCell;            // -1: none
    WindowDrag drag;
    uint32_t style;  // ink, paper and font of the fields
    float result;
    int x;  // screen position asked by the opener
    int y;
    HWND replaceSwitch;  // null when no switch could be made
    HWND notePicker;     // the picture's keyboard stop; null when it could not be made
    int markedCell;      // the note the keyboard marks
};

// The context the dialog edits in place.
ValueEditorContext* EditedContext();

// Creates every field and button and fills them from the record.
void CreateValueEntryFields(ValueEntryRecord* record);
// EN_CHANGE of an edit field: converts its number to all the others.
void OnFieldChanged(ValueEntryRecord* record, int id);
// LBN_SELCHANGE of a time-signature list.
void OnListChanged(ValueEntryRecord* record, int id);
// Rewrites every time field (seconds to frames, and the position) except one.
void WriteTimeFields(ValueEntryRecord* record, int except);

// Chooses the note of the cell as a click on it does: the list of notes, the
// strip and every time field follow.
void ChooseNoteCell(ValueEntryRecord* record, int cell);

// The picture's keyboard stop (value_entry_notes.cpp): a window of no size
// in the Tab order after the time fields, whose arrows move a mark over the
// notes and whose Space chooses the marked one; screen readers meet it as a
// group of the notes. The mark is painted while the stop has the focus.
void CreateNotePicker(ValueEntryRecord* record);
void PaintNoteMark(const ValueEntryRecord* record, HDC dc);
// "Quarter note", "Eighth note triplet", "Dotted half note".
void NoteName(int symbol, char* out, size_t size);

// Screen readers (value_entry_accessibility.cpp). Once the fields exist:
// names the replace switch and gives each edit the hidden label just before
// it that the system names it by.
void NameValueEntryFields(ValueEntryRecord* record);
// WM_GETOBJECT: the dialog's titles, fields, notes and strip.
LRESULT AnswerValueEntryAccessible(HWND dialog, WPARAM wParam, LPARAM lParam);
// kAccessibleActionMessage: a button pressed by its default action.
void DoValueEntryAction(ValueEntryRecord* record, int part);
// The chosen notes changed: the strip's value.
void AnnounceNotesChanged(const ValueEntryRecord* record);

// The note cell under a client point strictly inside the picture, else -1.
int NoteCellAt(int x, int y);
RECT NoteCellRect(int cell);
void PaintValueEntry(const ValueEntryRecord* record, HDC dc);
