/*
 * Checks the number helpers. They format a float through a printf pattern built from decimals,
 * width and sign, read numbers out of text, round, scale with 64-bit products, and convert between
 * milliseconds and a bar / beat / tick position. The musical conversions take a tempo in quarter
 * notes per minute, ticks per quarter note and a meter, and formatting and parsing are checked
 * against each other in a round trip.
 */
#include "toolkit/numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Also checks that the returned length equals the length of the text written.
std::string Format(float value, int decimals, int width, int plus) {
    char out[64];
    const int length = FormatValue(value, out, sizeof(out), decimals, width, plus);
    EXPECT_EQ(static_cast<int>(std::string(out).size()), length);
    return out;
}

TEST(FormatValue, BuildsItsPatternFromTheArguments) {
    EXPECT_EQ("+1.50", Format(1.5f, 2, 0, 1));
    EXPECT_EQ("0.00", Format(0.0f, 2, 0, 1));
    EXPECT_EQ("2", Format(2.4f, 0, 0, 0));              // "%.0f"
    EXPECT_EQ("-1.5", Format(-1.5f, 1, 0, 1));          // no plus for a negative value
    EXPECT_EQ("003.1", Format(3.14f, 1, 5, 0));         // "%05.1f"
    EXPECT_EQ("+03.1", Format(3.14f, 1, 5, 1));         // "%+05.1f"
    // 258 and 256 wrap to 2 decimals and width 0.
    EXPECT_EQ("1.25", Format(1.25f, 2 + 256, 256, 0));  // taken modulo 256
    EXPECT_EQ("1.5", Format(1.5f, 1, 0, 2));            // plus only when 1
}

TEST(FormatValue, CutsToTheBufferAndCountsTheLowEightBits) {
    char small[4];
    // A 4-byte buffer keeps three characters plus the terminator, and the count is what was
    // actually written.
    EXPECT_EQ(3, FormatValue(12345.0f, small, sizeof(small), 2, 0, 0));
    EXPECT_STREQ("123", small);
    char large[400];
    const int length = FormatValue(1.0f, large, sizeof(large), 300, 0, 0);  // 44 decimals
    EXPECT_EQ(static_cast<int>(std::string(large).size() & 0xFF), length);
}

TEST(ParseNumber, ReadsTheFirstNumber) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"3,25", 3.25f},  {"3.25", 3.25f}, {"-.5", -0.5f}, {"abc", 0.0f},
        {"x-7", -7.0f},   {"", 0.0f},      {",5", 0.5f},   {"12ab", 12.0f},
        {"  42.", 42.0f}, {"1.2.3", 1.2f}, {"-", 0.0f},    {"007", 7.0f},
    };
    // Comma and dot both separate decimals. Text before the number is skipped, a second dot ends
    // it, and text with no digits gives 0.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.value, ParseNumber(c.text)) << c.text;
    }
    EXPECT_FLOAT_EQ(0.0f, ParseNumber(nullptr));
}

TEST(Rounding, HalvesGoDownAndProductsUse64Bits) {
    // Exact halves go toward minus infinity (2.5 to 2, -2.5 to -3); anything above a half rounds
    // up.
    EXPECT_EQ(0.0, RoundHalfDown(0.5));
    EXPECT_EQ(1.0, RoundHalfDown(0.51));
    EXPECT_EQ(2.0, RoundHalfDown(2.5));
    EXPECT_EQ(-3.0, RoundHalfDown(-2.5));
    EXPECT_EQ(-2.0, RoundHalfDown(-2.4));
    // 1e9 x 1e6 overflows 32 bits but fits in 64; a zero divisor gives 0.
    EXPECT_EQ(1000000000, MulDiv64(1000000000, 1000000, 1000000));
    EXPECT_EQ(-3, MulDiv64(7, -1, 2));  // truncates toward zero
    EXPECT_EQ(0, MulDiv64(5, 5, 0));
}

TEST(NextNumber, WalksThroughTheNumbersOfAText) {
    const char* text = "12 / 3 /x45";
    int index = 0;
    // NextNumber skips the non-digits before a number and stops at the first non-digit after it.
    EXPECT_EQ(12, NextNumber(&index, text));
    EXPECT_EQ(3, index);  // past the space that ended it
    EXPECT_EQ(3, NextNumber(&index, text));
    EXPECT_EQ(45, NextNumber(&index, text));
    EXPECT_EQ(11, index);  // at the end
    EXPECT_EQ(-1, NextNumber(&index, text));

    index = 0;
    // 2147483647 is refused with -1, the same value that means no number, while one less is
    // accepted.
    EXPECT_EQ(-1, NextNumber(&index, "2147483647"));
    index = 0;
    EXPECT_EQ(2147483646, NextNumber(&index, "2147483646"));
    index = 0;
    EXPECT_EQ(-1, NextNumber(&index, "no digits"));
    index = 99;  // beyond the end
    EXPECT_EQ(-1, NextNumber(&index, "5"));
}

std::string Position(float milliseconds, float tempo, int ticks, int numerator, int denominator) {
    char out[40];
    FormatMusicalPosition(out, sizeof(out), milliseconds, tempo, ticks, numerator, denominator);
    return out;
}

TEST(MusicalPosition, FormatsBarBeatAndTick) {
    // At tempo 120 a quarter note lasts 500 ms and holds 96 ticks, so 2000 ms is four beats, bar 2
    // in 4/4, and 250 ms is 48 ticks.
    EXPECT_EQ("     1 /  1 /     0", Position(0, 120, 96, 4, 4));
    EXPECT_EQ("     2 /  1 /     0", Position(2000, 120, 96, 4, 4));
    EXPECT_EQ("     1 /  1 /    48", Position(250, 120, 96, 4, 4));
    EXPECT_EQ("     1 /  2 /     0", Position(500, 120, 96, 3, 4));
    EXPECT_EQ("     2 /  1 /     0", Position(1500, 120, 96, 3, 4));
    EXPECT_EQ("     1 /  2 /     0", Position(250, 120, 96, 6, 8));  // an eighth in
    // Ticks stay counted per quarter note: 750 ms is 1.5 quarters, so 144 ticks inside one
    // half-note beat.
    EXPECT_EQ("     1 /  1 /   144", Position(750, 120, 96, 2, 2));  // half-note beats
    EXPECT_EQ("     1 /  1 /     0", Position(0, 0.5f, 96, 0, 0));   // tempo and meter fixed up
    EXPECT_EQ("     1 /  2 /     0", Position(250, 120, 1, 4, 8));   // too few ticks to split
    // Just before a beat the tick rounds up into the next beat, never to 96.
    EXPECT_EQ("     1 /  2 /     0", Position(499.9f, 120, 96, 4, 4));
    EXPECT_EQ("     2 /  1 /     0", Position(1999.9f, 120, 96, 4, 4));
    EXPECT_EQ("     2 /  1 /     0", Position(1999.9f, 120, 96, 2, 2));
    EXPECT_EQ("     2 /  1 /     0", Position(3999.9f, 120, 96, 2, 1));
    // In 4/1 a beat lasts 2000 ms, so 3999.9 ms rounds to the start of beat 3, still in bar 1.
    EXPECT_EQ("     1 /  3 /     0", Position(3999.9f, 120, 96, 4, 1));  // whole-note beats
    char tiny[8];
    // The text is cut to seven characters and terminated.
    FormatMusicalPosition(tiny, sizeof(tiny), 1e30f, 120, 96, 4, 4);  // huge time, small buffer
    EXPECT_EQ(7u, std::string(tiny).size());
}

TEST(MusicalPosition, ParsesAndConvertsToMilliseconds) {
    EXPECT_FLOAT_EQ(2000.0f, ParseMusicalPosition("2 / 1 / 0", 120, 96, 4, 4));
    // Bar 0 gives 0 whatever beat and tick follow, and so does empty text.
    EXPECT_FLOAT_EQ(0.0f, ParseMusicalPosition("0 / 9 / 500", 120, 96, 4, 4));
    EXPECT_FLOAT_EQ(250.0f, ParseMusicalPosition("1 / 1 / 48", 120, 96, 4, 4));
    EXPECT_FLOAT_EQ(0.0f, ParseMusicalPosition("", 120, 96, 4, 4));
    // Bar 1 beat 4 in 4/4 is three beats in, so 1500 ms; in 6/8, beat 2 is one eighth in, so 250
    // ms.
    EXPECT_FLOAT_EQ(1500.0f, PositionToMilliseconds(1, 4, 0, 120, 96, 4, 4));
    EXPECT_FLOAT_EQ(250.0f, PositionToMilliseconds(1, 2, 0, 120, 96, 6, 8));
    EXPECT_FLOAT_EQ(0.0f, PositionToMilliseconds(3, 1, 0, 120, 0, 4, 4));  // no ticks: no time
    // Round trip through the text at several meters.
    const int meters[][2] = {{4, 4}, {3, 4}, {6, 8}, {7, 16}, {2, 2}, {3, 1}};
    for (const auto& meter : meters) {
        const float ms = PositionToMilliseconds(3, 2, 10, 100, 96, meter[0], meter[1]);
        char text[40];
        FormatMusicalPosition(text, sizeof(text), ms, 100, 96, meter[0], meter[1]);
        EXPECT_NEAR(ms, ParseMusicalPosition(text, 100, 96, meter[0], meter[1]), 1.0)
            << text << " at " << meter[0] << "/" << meter[1];
    }
}

}  // namespace
