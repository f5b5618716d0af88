// FILETIMEs (100 ns since 1601-01-01 UTC) to and from calendar dates.
#pragma once

#include <cstdint>
#include <string>

#include "archive/payload_format.h"

struct CalendarTime {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to 31
    int hour;
    int minute;
    int second;
    uint32_t nanosecond;
    int offsetMinutes;  // east of UTC
};

// "2004-05-06T10:20:30Z", with seven decimals of the second when they are not 0.
std::string FormatFileTime(const StoredFileTime& time);

// 1 and the FILETIME of a valid calendar time from 1601 on; nanoseconds are cut to
// 100 ns. 0 for a date that does not exist or lies outside the FILETIME range.
int FileTimeFromCalendar(const CalendarTime& calendar, StoredFileTime* time);
