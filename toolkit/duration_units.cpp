// Duration conversions; see duration_units.h.
#include "toolkit/duration_units.h"

#include "toolkit/numbers.h"

#include <cfloat>
#include <cstdio>

namespace {

constexpr double kSpeedOfSound = 330.0;           // metres per second
// This is close to 1/330 but not exact, so a trip through metres may change the last digits: 330 m
// gives 330 * 0.003030303 = 0.99999999 s.
constexpr double kSecondsPerMetre = 0.003030303;  // as the field has always read it
constexpr float kSlowestTempo = 20.0f;
constexpr float kFastestTempo = 400.0f;
constexpr int32_t kFewestTicks = 1;
constexpr int32_t kMostTicks = 99999;
constexpr int kSecondsDecimals = 6;
constexpr int kOtherDecimals = 3;

// Whole to sixteenth; triplets last two thirds, dotted notes half again.
constexpr double kPlainBeats[kNoteColumns] = {4.0, 2.0, 1.0, 0.5, 0.25};
// Beats are column value times row factor. For example, symbol 7 (row 1, column 2) is 1.0 * 2/3 =
// 0.667 beats, and symbol 13 is 0.5 * 1.5 = 0.75 beats.
constexpr double kRowFactor[kNoteRows] = {1.0, 2.0 / 3.0, 1.5};

// A float the callers can use: nothing negative, no NaN, no infinity.
float NonNegativeFloat(double number) {
    // The negated comparison also catches NaN, since every comparison with NaN is false.
    if (!(number > 0.0)) {
        return 0.0f;
    }
    // A large result is clamped to FLT_MAX instead of becoming infinity in the cast.
    return number > FLT_MAX ? FLT_MAX : static_cast<float>(number);
}

double Reciprocal(double numerator, double value) {
    return value == 0.0 ? 0.0 : numerator / value;
}

bool IsSymbol(uint16_t symbol) {
    return symbol < kNoteSymbolCount;
}

}  // namespace

float SecondsFromUnit(DurationUnit unit, double number, const ValueEditorContext* context) {
    // Negative numbers and NaN count as 0 before any conversion.
    const double x = number > 0.0 ? number : 0.0;
    switch (unit) {
        case kUnitSeconds:
            return NonNegativeFloat(x);
        case kUnitMilliseconds:
            return NonNegativeFloat(x * 0.001);
        case kUnitHertz:
            return NonNegativeFloat(Reciprocal(1.0, x));
        case kUnitBeatsPerMinute:
            return NonNegativeFloat(Reciprocal(60.0, x));
        case kUnitMetres:
            return NonNegativeFloat(x * kSecondsPerMetre);
        // Only the samples and frames cases read context; a rate that is not positive gives 0.
        case kUnitSamples:
            return context->sampleRate > 0
                       ? NonNegativeFloat(RoundHalfDown(x) / context->sampleRate)
                       : 0.0f;
        case kUnitFrames:
            return context->frameRate > 0.0f ? NonNegativeFloat(x / context->frameRate) : 0.0f;
    }
    return 0.0f;
}

double SecondsToUnit(DurationUnit unit, float seconds, const ValueEditorContext* context) {
    const double s = seconds;
    switch (unit) {
        case kUnitSeconds:
            return s;
        case kUnitMilliseconds:
            return s * 1000.0;
        case kUnitHertz:
            return Reciprocal(1.0, s);
        case kUnitBeatsPerMinute:
            return Reciprocal(60.0, s);
        case kUnitMetres:
            // This direction uses 330 m/s, so 2 s gives 660 m.
            return s * kSpeedOfSound;
        case kUnitSamples:
            return RoundHalfDown(s * context->sampleRate);
        case kUnitFrames:
            return s * context->frameRate;
    }
    return 0.0;
}

void FormatInUnit(char* out, size_t outSize, DurationUnit unit, float seconds,
                  const ValueEditorContext* context) {
    if (outSize == 0) {
        return;
    }
    const int decimals = unit == kUnitSeconds   ? kSecondsDecimals
                         : unit == kUnitSamples ? 0
                                                : kOtherDecimals;
    std::snprintf(out, outSize, "%.*f", decimals, SecondsToUnit(unit, seconds, context));
}

void FormatPosition(char* out, size_t outSize, float seconds, const ValueEditorContext* context) {
    // Seconds near FLT_MAX times 1000 exceed the float range, so the product is clamped before it
    // is narrowed.
    const double milliseconds = static_cast<double>(seconds) * 1000.0;
    const float shown = milliseconds > FLT_MAX    ? FLT_MAX
                        : milliseconds < -FLT_MAX ? -FLT_MAX
                                                  : static_cast<float>(milliseconds);
    FormatMusicalPosition(out, outSize, shown, context->tempo, context->ticks, context->numerator,
                          context->denominator);
}

float SecondsFromPosition(const char* text, const ValueEditorContext* context) {
    const float milliseconds = ParseMusicalPosition(text, context->tempo, context->ticks,
                                                    context->numerator, context->denominator);
    // A negative or NaN parse result gives 0 seconds.
    return NonNegativeFloat(milliseconds * 0.001);
}

double NoteBeats(int symbol) {
    if (symbol < 0 || symbol >= kNoteSymbolCount) {
        return 0.0;
    }
    return kPlainBeats[symbol % kNoteColumns] * kRowFactor[symbol / kNoteColumns];
}

int NoteCount(const ValueEditorContext* context) {
    int count = 0;
    // The count stops at the first entry that is not a symbol, or at kNoteListLength when no such
    // entry appears.
    while (count < kNoteListLength && IsSymbol(context->notes[count])) {
        ++count;
    }
    return count;
}

float MusicalDuration(const ValueEditorContext* context) {
    if (!(context->tempo > 0.0f)) {
        return 0.0f;
    }
    double beats = 0.0;
    for (int i = 0; i < NoteCount(context); ++i) {
        beats += NoteBeats(context->notes[i]);
    }
    // For example, symbols 2, 2, 1 (two quarters and a half, 4 beats) at 120 bpm give 4 / 120 * 60
    // = 2 s.
    return NonNegativeFloat(beats / context->tempo * 60.0);
}

void ChooseNote(ValueEditorContext* context, int symbol) {
    if (symbol < 0 || symbol >= kNoteSymbolCount) {
        return;
    }
    // Replace mode 1 writes slot 0. Otherwise the slot after the last note is used, or slot 0 when
    // the list is full.
    int slot = context->replaceMode == 1 ? 0 : NoteCount(context);
    if (slot >= kNoteListLength) {
        slot = 0;
    }
    context->notes[slot] = static_cast<uint16_t>(symbol);
    // Every later slot gets the end mark, so NoteCount afterwards is slot + 1.
    for (int i = slot + 1; i < kNoteListLength; ++i) {
        context->notes[i] = kNoteListEnd;
    }
}

float TempoFromNumber(double number) {
    // Values at or below 20, and NaN, give 20; the same holds for ticks below. Other values are
    // truncated: 2.7 ticks gives 2.
    if (!(number > kSlowestTempo)) {
        return kSlowestTempo;
    }
    return number > kFastestTempo ? kFastestTempo : static_cast<float>(number);
}

int32_t TicksFromNumber(double number) {
    if (!(number > kFewestTicks)) {
        return kFewestTicks;
    }
    return number > kMostTicks ? kMostTicks : static_cast<int32_t>(number);
}

float FrameRateFromNumber(double number) {
    return NonNegativeFloat(number);
}

int NumeratorItem(int32_t numerator) {
    // The list runs downward, so numerator 64 is item 0 and numerator 1 is item 63.
    return numerator >= 1 && numerator <= kNumeratorItems ? kNumeratorItems - numerator : -1;
}

int32_t NumeratorOfItem(int item) {
    return item >= 0 && item < kNumeratorItems ? kNumeratorItems - item : 0;
}

int DenominatorItem(int32_t denominator) {
    for (int item = 0; item < kDenominatorItems; ++item) {
        if (DenominatorOfItem(item) == denominator) {
            return item;
        }
    }
    return -1;
}

int32_t DenominatorOfItem(int item) {
    // Item 0 is 16, item 2 is 4 and item 4 is 1. DenominatorItem searches these values, so 3 gives
    // -1.
    return item >= 0 && item < kDenominatorItems ? 16 >> item : 0;
}
