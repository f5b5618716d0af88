// Number formatting, parsing and musical-time conversion; see numbers.h.
#include "toolkit/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Ticks per unit of the time signature's denominator.
int64_t TicksPerDenominatorUnit(int ticks, int denominator) {
    switch (denominator) {
        case 1:
            // Whole notes hold four quarter-beats of ticks and half notes two; eighths and
            // sixteenths split the beat. Every other denominator, 4 included, uses one beat.
            return int64_t{ticks} * 4;
        case 2:
            return int64_t{ticks} * 2;
        case 8:
            return ticks / 2;
        case 16:
            return ticks / 4;
        default:
            return ticks;
    }
}

}  // namespace

// Builds a printf pattern piece by piece. For decimals 2, width 6, plus 1 and value 3.5, the
// pattern is "%+06.2f" and the output "+03.50", giving 6. A zero value gets no plus sign.
int FormatValue(float value, char* out, size_t outSize, int decimals, int width, int plus) {
    if (outSize == 0) {
        return 0;
    }
    // 24 bytes hold the longest pattern: "%+0255.255f" and its terminator.
    char pattern[24] = "%";
    if (plus == 1 && value != 0.0f) {
        std::strcat(pattern, "+");
    }
    const unsigned widthDigits = static_cast<unsigned>(width) & 0xFF;
    const unsigned decimalDigits = static_cast<unsigned>(decimals) & 0xFF;
    char part[12];
    if (widthDigits != 0) {
        std::snprintf(part, sizeof(part), "0%u", widthDigits);
        std::strcat(pattern, part);
    }
    std::snprintf(part, sizeof(part), ".%uf", decimalDigits);
    std::strcat(pattern, part);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(out, outSize, pattern, static_cast<double>(value));
#pragma GCC diagnostic pop
    return static_cast<int>(std::strlen(out) & 0xFF);
}

float ParseNumber(const char* text) {
    if (text == nullptr) {
        return 0.0f;
    }
    const char* p = text;
    bool negative = false;
    // Skips everything up to the first digit, dot or comma. A '-' anywhere in the skipped part
    // makes the number negative.
    while (*p != '\0' && !IsDigit(*p) && *p != '.' && *p != ',') {
        if (*p == '-') {
            negative = true;
        }
        ++p;
    }
    double integer = 0.0;
    // A leading separator reads ".5" as 0.5 with no integer part.
    bool inFraction = (*p == '.' || *p == ',');
    if (inFraction) {
        ++p;
    } else {
        constexpr int kMostIntegerDigits = 51;
        // Takes at most 51 integer digits; the digits after them end the number.
        for (int digits = 0; IsDigit(*p) && digits < kMostIntegerDigits; ++digits, ++p) {
            integer = integer * 10.0 + (*p - '0');
        }
        if (*p == '.' || *p == ',') {
            inFraction = true;
            ++p;
        }
    }
    double fraction = 0.0;
    double scale = 0.1;
    while (inFraction && IsDigit(*p)) {
        fraction += (*p - '0') * scale;
        scale /= 10.0;
        ++p;
    }
    // For "3,25": integer 3, fraction 0.2 + 0.05, result 3.25.
    const double result = integer + fraction;
    return static_cast<float>(negative ? -result : result);
}

double RoundHalfDown(double x) {
    const double down = std::floor(x);
    return (x - down > 0.5) ? down + 1.0 : down;
}

// The product is taken in 64 bits, so 100000 * 100000 / 1000 gives 10000000 with no overflow on
// the way. The quotient is truncated back to 32 bits.
int32_t MulDiv64(int32_t a, int32_t b, int32_t c) {
    if (c == 0) {
        return 0;
    }
    return static_cast<int32_t>(int64_t{a} * int64_t{b} / int64_t{c});
}

int32_t NextNumber(int* index, const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    // An index outside the text is clamped to 0 or to its length.
    int i = *index < 0 ? 0 : (*index > length ? length : *index);
    while (i < length && !IsDigit(text[i])) {
        ++i;
    }
    if (i == length) {
        *index = i;
        return -1;
    }
    int64_t number = 0;
    while (i < length && IsDigit(text[i])) {
        number = number * 10 + (text[i] - '0');
        ++i;
        // From 2147483647 up the number is refused with -1, and *index is left just past the digit
        // that reached it.
        if (number >= 2147483647) {
            *index = i;
            return -1;
        }
    }
    // Step past the character that ended the number.
    *index = (i < length) ? i + 1 : i;
    return static_cast<int32_t>(number);
}

void FormatMusicalPosition(char* out, size_t outSize, float milliseconds, float tempo, int ticks,
                           int numerator, int denominator) {
    if (outSize == 0) {
        return;
    }
    const double beatsPerMinute = tempo < 1.0f ? 1.0 : tempo;
    // Minutes to beats: at tempo 120, 1500 ms gives 3 beats. Tempos under 1 count as 1.
    double beats = beatsPerMinute * milliseconds / 60000.0;
    // Keep the whole beats inside 32 bits whatever the time.
    if (!(beats > -2147483648.0))
        beats = -2147483648.0;
    if (beats > 2147483647.0)
        beats = 2147483647.0;
    // m is the whole beats and ticksIn the rounded fraction. For ticks 480 and 3.75 beats, m is 3
    // and ticksIn is 360.
    int64_t m = static_cast<int64_t>(std::floor(beats));
    int64_t ticksIn = static_cast<int64_t>(std::llround((beats - m) * ticks));
    // A fraction that rounds up to a whole beat is the first tick of the next
    // beat, not a tick count equal to the ticks per beat (eighths and
    // sixteenths carry through their division below).
    const bool splitsBeats = denominator == 8 || denominator == 16;
    if (!splitsBeats && ticks > 0 && ticksIn >= ticks) {
        ticksIn -= ticks;
        ++m;
    }
    // r is the number of beats per bar; 4 is used when either part of the signature is 0.
    const uint32_t r = (numerator == 0 || denominator == 0) ? 4u : static_cast<uint32_t>(numerator);

    int64_t q = m;
    int64_t tick = ticksIn;
    switch (denominator) {
        // Folds quarter beats into whole-note units. For m = 5 and ticksIn = 100, q is 1 and tick
        // is 100 + 480 = 580.
        case 1:
            q = m / 4;
            tick = ticksIn + int64_t{ticks} * (m % 4);
            break;
        case 2:
            q = m / 2;
            tick = ticksIn + int64_t{ticks} * (m % 2);
            break;
        case 8:
        case 16: {
            // Counts in eighths or sixteenths. With denominator 8, ticks 480 and m = 3, ticksIn =
            // 360: w is 240, q is 1 + 6 = 7, and tick is 120.
            const int64_t parts = denominator / 4;  // 2 eighths or 4 sixteenths a beat
            int64_t w = ticks / parts;
            if (w <= 0)
                w = 1;  // too few ticks to split the beat
            q = ticksIn / w + parts * m;
            tick = ticksIn % w;
            break;
        }
        default:
            break;
    }
    const uint32_t uq = static_cast<uint32_t>(q);
    // q counts denominator units from 0. With r = 6, q = 7 gives bar 2, beat 2; with r = 4, q = 3
    // gives bar 1, beat 4.
    const uint32_t bar = uq / r + 1;
    const uint32_t beat = uq % r + 1;
    std::snprintf(out, outSize, "%6i / %2i / %5i", static_cast<int>(bar), static_cast<int>(beat),
                  static_cast<int>(tick));
}

float PositionToMilliseconds(int bar, int beat, int tick, float tempo, int ticks, int numerator,
                             int denominator) {
    // Ticks per minute. A zero tick count or zero tempo gives 0 ms.
    const double beatTicks = static_cast<double>(ticks) * tempo;
    if (beatTicks == 0.0) {
        return 0.0f;
    }
    const int64_t g = TicksPerDenominatorUnit(ticks, denominator);
    // The inverse of FormatMusicalPosition. Bar 2, beat 1, tick 0 in 4/4 with ticks 480 and tempo
    // 120 makes 1920 ticks, which is 1920 * 60000 / 57600 = 2000 ms.
    const double total = (static_cast<double>(bar) - 1.0) * numerator * static_cast<double>(g) +
                         (static_cast<double>(beat) - 1.0) * static_cast<double>(g) + tick;
    return static_cast<float>(total * 60000.0 / beatTicks);
}

float ParseMusicalPosition(const char* text, float tempo, int ticks, int numerator,
                           int denominator) {
    int index = 0;
    // Reads the first three numbers whatever separates them, so "2 / 3 / 120" and "2.3.120" give
    // the same result. A missing number comes back as -1 and falls to the defaults below.
    int32_t bar = NextNumber(&index, text);
    int32_t beat = NextNumber(&index, text);
    int32_t tick = NextNumber(&index, text);
    if (bar <= 0) {
        bar = 1;
    }
    // A beat above the numerator goes back to 1 rather than carrying into the next bar.
    if (beat <= 0 || beat > numerator) {
        beat = 1;
    }
    // A tick equal to the ticks of one denominator unit is still accepted; only larger values, or
    // negative ones, become 0.
    if (tick < 0 || tick > TicksPerDenominatorUnit(ticks, denominator)) {
        tick = 0;
    }
    return PositionToMilliseconds(bar, beat, tick, tempo, ticks, numerator, denominator);
}
