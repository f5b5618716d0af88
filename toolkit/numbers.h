// Number formatting, parsing and rounding for value displays, and conversion
// between milliseconds and musical positions (bar / beat / tick).
#pragma once

#include <cstddef>
#include <cstdint>

// Formats with the pattern "%" ["+"] ["0" width] "." decimals "f"; the plus
// sign only for a non-zero value with plus = 1; decimals and width taken modulo
// 256. Gives the length of the text (low 8 bits). The text is cut to fit out.
int FormatValue(float value, char* out, size_t outSize, int decimals, int width, int plus);
// Reads the first number of a text: "3,25" and "3.25" give 3.25, "x-7" gives -7.
float ParseNumber(const char* text);
// Nearest integer, exact halves downward (2.5 gives 2, -2.5 gives -3).
double RoundHalfDown(double x);
// a * b / c with a 64-bit product and truncating division; 0 when c is 0.
int32_t MulDiv64(int32_t a, int32_t b, int32_t c);
// The next unsigned decimal number at or after *index in the text, or -1;
// *index then points past the character that ended it (or at the text's end).
int32_t NextNumber(int* index, const char* text);

// Writes "%6i / %2i / %5i" (bar, beat, tick) for a time in milliseconds.
void FormatMusicalPosition(char* out, size_t outSize, float milliseconds, float tempo, int ticks,
                           int numerator, int denominator);
float PositionToMilliseconds(int bar, int beat, int tick, float tempo, int ticks, int numerator,
                             int denominator);
float ParseMusicalPosition(const char* text, float tempo, int ticks, int numerator,
                           int denominator);
