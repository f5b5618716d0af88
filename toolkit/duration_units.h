// A duration in seconds and the other units a user may give it in:
// milliseconds, a frequency, a tempo whose beat lasts it, metres travelled by
// sound, samples, video frames and a sum of note values at a tempo. The
// musical and video settings come from the value editor's context.
#pragma once

#include "toolkit/settings.h"

#include <cstddef>
#include <cstdint>

enum DurationUnit {
    kUnitSeconds,
    kUnitMilliseconds,
    kUnitHertz,
    kUnitBeatsPerMinute,
    kUnitMetres,
    kUnitSamples,
    kUnitFrames,
};

// Seconds from a number given in the unit. A negative number counts as 0,
// periods of no time give 0 instead of dividing by zero, and the result is
// never beyond the largest float.
float SecondsFromUnit(DurationUnit unit, double number, const ValueEditorContext* context);
// The duration in the unit: 0 Hz and 0 bpm for no time, whole samples.
double SecondsToUnit(DurationUnit unit, float seconds, const ValueEditorContext* context);
// The duration in the unit as text: "%.6f" for seconds, "%.0f" for samples,
// "%.3f" for the others. The text is cut to fit out.
void FormatInUnit(char* out, size_t outSize, DurationUnit unit, float seconds,
                  const ValueEditorContext* context);
// The bar / beat / tick position of the duration under the context's tempo,
// ticks and time signature.
void FormatPosition(char* out, size_t outSize, float seconds, const ValueEditorContext* context);
float SecondsFromPosition(const char* text, const ValueEditorContext* context);

// The note symbols: a picture of 5 columns (whole to sixteenth) and 3 rows
// (plain, triplet, dotted); symbol = row * 5 + column.
constexpr int kNoteColumns = 5;
constexpr int kNoteRows = 3;
constexpr int kNoteSymbolCount = kNoteColumns * kNoteRows;

// Beats of a symbol (a quarter note is 1); 0 for a number that is no symbol.
double NoteBeats(int symbol);
// The symbols of the context's list before its end mark (or anything that is
// no symbol, as a damaged stored context may hold).
int NoteCount(const ValueEditorContext* context);
// The listed symbols' beats at the context's tempo, in seconds; 0 without a
// positive tempo.
float MusicalDuration(const ValueEditorContext* context);
// Replace mode 1: the symbol alone. Otherwise it is appended, and a full list
// starts again with it.
void ChooseNote(ValueEditorContext* context, int symbol);

// The tempo field's number as the context's tempo: 20 to 400 bpm.
float TempoFromNumber(double number);
// The ticks field's number as ticks per beat: 1 to 99999.
int32_t TicksFromNumber(double number);
// The frame-rate field's number: negative counts as 0.
float FrameRateFromNumber(double number);

// The time-signature lists: the numerators 64 down to 1, the denominators 16,
// 8, 4, 2, 1. An item is -1 for a value the list does not hold; a value is 0
// for an item outside the list.
constexpr int kNumeratorItems = 64;
constexpr int kDenominatorItems = 5;
int NumeratorItem(int32_t numerator);
int32_t NumeratorOfItem(int item);
int DenominatorItem(int32_t denominator);
int32_t DenominatorOfItem(int item);
