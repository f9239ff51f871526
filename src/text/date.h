// The day number that every date of the program is: day 1 is 1 January 1601,
// counted on Gregorian leap-year rules throughout; 0 means no date. Stored in
// peal files: never change the count.
#pragma once

#include <cstdint>

namespace chimelog {

using DateNumber = std::int32_t;

struct DateParts {
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::int32_t year = 0;

    bool operator==(const DateParts&) const = default;
};

bool IsLeapYear(std::int32_t year);
// Days in a month of a year; 0 for a month outside 1 to 12.
unsigned DaysInMonth(unsigned month, std::int32_t year);

// The day number of a date, or 0 when there is none: a day of 0 or past the end of
// its month, a month of 0 or above 12, or a year below 1601. A year below 1600 is
// first completed from the clock's year C to the latest year not after C that ends
// in the same two digits (in 1996, 96 is 1996 and 97 is 1897).
DateNumber MakeDate(std::uint8_t day, std::uint8_t month, std::int32_t year);

// The inverse of MakeDate for every day number from 1. Day numbers of 0 and below
// go on counting backwards on the same rules (0 is 31 December 1600).
DateParts SplitDate(DateNumber date);

// The local date of the clock.
DateNumber Today();

// A year and a month numbered consecutively: year * 12 + month - 1.
std::int32_t MonthIndex(DateNumber date);

// Day and month as the day number of that day in 1604: a leap year, so every
// calendar day has its own key, in calendar order. Groups peals by anniversary.
DateNumber DayOfYearKey(std::uint8_t day, std::uint8_t month);
DateNumber DateDayOfYearKey(DateNumber date);

}  // namespace chimelog
