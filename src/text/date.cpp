/*
 * Converts between calendar dates and consecutive day numbers by Gregorian arithmetic. MakeDate
 * completes and checks the year, then adds the days of whole years and months; SplitDate takes the
 * number apart again by cycles of 400, 100, 4 and 1 years. Short years and Today depend on the
 * clock, the rest is pure calculation.
 */
#include "text/date.h"

#include <limits>

#include "text/clock.h"

namespace chimelog {

namespace {

constexpr std::int64_t kDaysIn400Years = 146097;
constexpr std::int64_t kDaysIn100Years = 36524;
constexpr std::int64_t kDaysIn4Years = 1461;

// Years before this are two-digit years to be completed from the clock.
constexpr std::int32_t kFirstFullYear = 1600;
constexpr std::int32_t kFirstYear = 1601;
constexpr std::int32_t kKeyYear = 1604;

std::int64_t CompletedYear(std::int64_t year) {
    if (year >= kFirstFullYear) return year;
    std::int64_t current = LocalDate().year;
    std::int64_t century = current - current % 100;
    // With the clock in 2024, 30 first becomes 2030 and then, as 30 is past 24, 1930.
    year += century;
    if (year % 100 > current % 100) year -= 100;
    return year;
}

// Floor division: day numbers below 1 still split into a proper date.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The day must lie within the year: after month 12 DaysInMonth gives 0 and the loop would stop
// counting down.
DateParts FromDayOfYear(std::int64_t year, unsigned dayOfYear) {
    unsigned month = 1;
    auto y = static_cast<std::int32_t>(year);
    while (dayOfYear > DaysInMonth(month, y)) dayOfYear -= DaysInMonth(month++, y);
    return DateParts{static_cast<std::uint8_t>(dayOfYear), static_cast<std::uint8_t>(month), y};
}

}  // namespace

bool IsLeapYear(std::int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned DaysInMonth(unsigned month, std::int32_t year) {
    if (month < 1 || month > 12) return 0;
    if (month == 2) return IsLeapYear(year) ? 29 : 28;
    // The parity flips at August: 7 gives 0 + 7, odd, so 31 days; 8 gives 1 + 8, also 31; 9 gives
    // 1 + 9, so 30.
    return 30 + (month / 8 + month) % 2;
}

DateNumber MakeDate(std::uint8_t day, std::uint8_t month, std::int32_t year) {
    std::int64_t fullYear = CompletedYear(year);
    if (fullYear < kFirstYear || fullYear > std::numeric_limits<std::int32_t>::max()) return 0;
    auto y = static_cast<std::int32_t>(fullYear);
    if (day == 0 || day > DaysInMonth(month, y)) return 0;

    std::int64_t dayOfYear = day;
    for (unsigned m = 1; m < month; ++m) dayOfYear += DaysInMonth(m, y);
    std::int64_t e = fullYear - kFirstYear;
    // Only leap years already over are added here; this year's leap day comes in with its months.
    // 1 March 1604 is 3 * 365 + 0 + 61 = 1156.
    std::int64_t n = e * 365 + e / 4 - e / 100 + e / 400 + dayOfYear;
    if (n > std::numeric_limits<DateNumber>::max()) return 0;
    return static_cast<DateNumber>(n);
}

// A remainder of 0 at any step means the last day of the period just completed. Day 1156 leaves 3
// whole years and 61 days, which is 1 March 1604.
DateParts SplitDate(DateNumber date) {
    std::int64_t q = FloorDiv(date, kDaysIn400Years);
    std::int64_t r = date - q * kDaysIn400Years;
    std::int64_t year = kFirstFullYear + 400 * q;
    if (r == 0) return FromDayOfYear(year, 366);

    // The quotient can be 4, because 400 years hold one day more than four centuries: remainder
    // 146096 is day 365, 30 December, of the closing leap year.
    std::int64_t c = r / kDaysIn100Years;
    year += 100 * c;
    r %= kDaysIn100Years;
    if (r == 0) return FromDayOfYear(year, 365);

    std::int64_t f = r / kDaysIn4Years;
    year += 4 * f;
    r %= kDaysIn4Years;
    if (r == 0) return FromDayOfYear(year, 366);

    std::int64_t y = r / 365;
    year += y;
    r %= 365;
    if (r == 0) return FromDayOfYear(year, 365);
    return FromDayOfYear(year + 1, static_cast<unsigned>(r));
}

DateNumber Today() {
    ClockDate today = LocalDate();
    return MakeDate(static_cast<std::uint8_t>(today.day), static_cast<std::uint8_t>(today.month), today.year);
}

std::int32_t MonthIndex(DateNumber date) {
    DateParts parts = SplitDate(date);
    return parts.year * 12 + parts.month - 1;
}

DateNumber DayOfYearKey(std::uint8_t day, std::uint8_t month) {
    return MakeDate(day, month, kKeyYear);
}

// A date of 0 splits into 31 December 1600, so it gets the key of 31 December, 1461.
DateNumber DateDayOfYearKey(DateNumber date) {
    DateParts parts = SplitDate(date);
    return DayOfYearKey(parts.day, parts.month);
}

}  // namespace chimelog
