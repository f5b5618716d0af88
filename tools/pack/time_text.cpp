// FILETIME <-> calendar; see time_text.h. The day arithmetic is the usual
// proleptic Gregorian conversion counted from 0000-03-01.
#include "tools/pack/time_text.h"

#include <cstdio>

namespace {

// FILETIME ticks are 100 ns each, so a second has 10^7 of them.
constexpr uint64_t kTicksPerSecond = 10000000;
constexpr int64_t kSecondsPerDay = 86400;

// The year is shifted to start in March so the leap day falls last, and days are counted in
// 400-year eras of 146097 days. Subtracting 399 makes the division round down for negative years.
// For 1601-01-01 the year becomes 1600 (era 4, yearOfEra 0), and month index 10 gives dayOfYear
// (1530+2)/5 = 306. The result is 4*146097 + 306 = 584694.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

// Subtracting the leap days (every 1460, 36524 and 146096 days) before dividing by 365 yields the
// year within the era. Month indexes 10 and 11 are January and February of the following civil
// year, hence the +1.
void CivilFromDays(int64_t days, int64_t* year, int* month, int* day) {
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    *day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    *month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    *year = yearOfEra + era * 400 + (*month <= 2 ? 1 : 0);
}

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // `month` must be 1 to 12 before kDays is indexed.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// This is the day count of FILETIME zero (584694), which turns days since 1601 into the count
// CivilFromDays expects.
const int64_t kDaysTo1601 = DaysFromCivil(1601, 1, 1);

}  // namespace

std::string FormatFileTime(const StoredFileTime& time) {
    const uint64_t ticks = (static_cast<uint64_t>(time.high) << 32) | time.low;
    const uint64_t seconds = ticks / kTicksPerSecond;
    const uint64_t fraction = ticks % kTicksPerSecond;
    // The ticks are unsigned, so every part is non-negative and no floor correction is needed.
    const uint64_t secondOfDay = seconds % kSecondsPerDay;
    int64_t year;
    int month;
    int day;
    CivilFromDays(static_cast<int64_t>(seconds / kSecondsPerDay) + kDaysTo1601, &year, &month,
                  &day);
    char text[64];
    const int hour = static_cast<int>(secondOfDay / 3600);
    const int minute = static_cast<int>(secondOfDay / 60 % 60);
    const int second = static_cast<int>(secondOfDay % 60);
    // `fraction` runs from 0 to 9999999, so it always fills seven digits.
    if (fraction == 0) {
        std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ",
                      static_cast<long long>(year), month, day, hour, minute, second);
    } else {
        std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d.%07lluZ",
                      static_cast<long long>(year), month, day, hour, minute, second,
                      static_cast<unsigned long long>(fraction));
    }
    return text;
}

int FileTimeFromCalendar(const CalendarTime& calendar, StoredFileTime* time) {
    // The month test comes before DaysInMonth in the condition, so kDays is never indexed with a
    // bad month. The cap of 30000 keeps the tick count near 9.0e18, below 2^64.
    if (calendar.month < 1 || calendar.month > 12 || calendar.day < 1 ||
        calendar.day > DaysInMonth(calendar.year, calendar.month) || calendar.hour < 0 ||
        calendar.hour > 23 || calendar.minute < 0 || calendar.minute > 59 || calendar.second < 0 ||
        calendar.second > 59 || calendar.nanosecond > 999999999 || calendar.year < 1601 ||
        calendar.year > 30000) {
        return 0;
    }
    const int64_t days = DaysFromCivil(calendar.year, calendar.month, calendar.day) - kDaysTo1601;
    // The east-of-UTC offset is subtracted: 10:00 at offsetMinutes 120 becomes 08:00 UTC.
    const int64_t seconds = days * kSecondsPerDay + calendar.hour * 3600 + calendar.minute * 60 +
                            calendar.second - static_cast<int64_t>(calendar.offsetMinutes) * 60;
    // An offset can push the earliest hours of 1601-01-01 below zero, for example 00:30 at +01:00.
    if (seconds < 0) {
        return 0;
    }
    const uint64_t ticks =
        static_cast<uint64_t>(seconds) * kTicksPerSecond + calendar.nanosecond / 100;
    time->low = static_cast<uint32_t>(ticks);
    time->high = static_cast<uint32_t>(ticks >> 32);
    return 1;
}
