/*
 * Pins the calendar behind day numbers: MakeDate turns a day, month and year into a number, with 0
 * for a date that does not exist, and SplitDate turns the number back. Results are compared with
 * std::chrono as an independent count. Short years are completed from the local clock, so the
 * tests that need a known year hold a ScopedLocalDate while they run. The month index and the
 * day-of-year key are checked on top of these numbers.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "text/clock.h"
#include "text/date.h"

namespace chimelog {
namespace {

using namespace std::chrono;

// Day numbers count from 1 January 1601 on Gregorian rules: the standard calendar gives the count.
DateNumber GregorianCount(sys_days day) {
    // The difference is 0 for the first day itself, so 1 is added; that leaves 0 free to mean no
    // date.
    return static_cast<DateNumber>((day - sys_days{year{1601} / January / 1}).count() + 1);
}

DateParts PartsOf(year_month_day ymd) {
    return DateParts{static_cast<std::uint8_t>(unsigned(ymd.day())),
                     static_cast<std::uint8_t>(unsigned(ymd.month())), int(ymd.year())};
}

// The expected number is simply counted up beside the chrono day, so no formula is shared with the
// code under test. ASSERT stops at the first wrong day, where EXPECT could report hundreds of
// thousands.
TEST(MakeDate, EveryDayFrom1601To2400RoundTripsAndMatchesTheGregorianCount) {
    ScopedLocalDate clock({2025, 6, 20});
    DateNumber expected = 1;
    for (sys_days day = sys_days{year{1601} / January / 1}; day <= sys_days{year{2400} / December / 31};
         day += days{1}, ++expected) {
        DateParts parts = PartsOf(year_month_day{day});
        ASSERT_EQ(MakeDate(parts.day, parts.month, parts.year), expected)
            << parts.year << "-" << unsigned(parts.month) << "-" << unsigned(parts.day);
        ASSERT_EQ(SplitDate(expected), parts) << expected;
    }
    // The loop leaves expected one past the last day. The 800 years are two cycles of 146097 days,
    // so the last number is 292194.
    EXPECT_EQ(expected - 1, GregorianCount(sys_days{year{2400} / December / 31}));
}

TEST(MakeDate, KnownDayNumbers) {
    EXPECT_EQ(MakeDate(1, 1, 1601), 1);
    EXPECT_EQ(MakeDate(1, 1, 1996), 144271);
    EXPECT_EQ(MakeDate(1, 1, 2000), 145732);
    // These two numbers are 12 apart: the eleven dates from 3 to 13 September 1752 keep numbers of
    // their own.
    EXPECT_EQ(MakeDate(2, 9, 1752), 55397);
    EXPECT_EQ(MakeDate(14, 9, 1752), 55409);
}

TEST(MakeDate, InvalidDatesGiveZero) {
    ScopedLocalDate clock({1996, 6, 15});
    struct Case {
        std::uint8_t day, month;
        int year;
    };
    // 31/12/1600 is the day just before number 1, and 255 is the largest month eight bits can
    // hold. Year 6000000 is refused, although 5000000 is accepted in a test below.
    for (Case c : {Case{29, 2, 1900}, Case{30, 2, 2000}, Case{0, 1, 1996}, Case{32, 1, 1996},
                   Case{31, 4, 1996}, Case{31, 6, 1996}, Case{31, 9, 1996}, Case{31, 11, 1996},
                   Case{1, 0, 1996}, Case{1, 13, 1996}, Case{1, 255, 1996}, Case{31, 12, 1600},
                   Case{1, 1, 1600}, Case{1, 1, -1996}, Case{1, 1, -3000}, Case{1, 1, 6000000}}) {
        // The unary plus promotes the eight-bit values to int; without it they would print as
        // characters.
        EXPECT_EQ(MakeDate(c.day, c.month, c.year), 0) << +c.day << "/" << +c.month << "/" << c.year;
    }
    EXPECT_NE(MakeDate(29, 2, 2000), 0);
    EXPECT_NE(MakeDate(29, 2, 1996), 0);
}

// 31 December of a year divisible by 400 is the last of its cycle's 146097 days. A plain division
// by centuries of 36524 days goes wrong there: 4 × 36524 is 146096, so that one day would fall in
// a fifth century.
TEST(MakeDate, LastDaysOf400YearCyclesAndFarYearsRoundTrip) {
    for (int y : {2000, 2400, 2800, 3200, 4000, 9999, 65535, 5000000}) {
        for (DateParts parts : {DateParts{31, 12, y}, DateParts{30, 12, y}, DateParts{1, 1, y},
                                DateParts{29, 2, y}, DateParts{1, 3, y}}) {
            DateNumber n = MakeDate(parts.day, parts.month, parts.year);
            if (parts.month == 2 && !IsLeapYear(y)) {
                EXPECT_EQ(n, 0);
                continue;
            }
            ASSERT_NE(n, 0) << y;
            EXPECT_EQ(SplitDate(n), parts) << n;
            // std::chrono::year holds at most 32767, so 65535 and 5000000 are checked by the round
            // trip alone.
            if (y <= 9999) {
                EXPECT_EQ(n, GregorianCount(sys_days{year{y} / month{parts.month} / day{parts.day}}));
            }
        }
    }
}

TEST(SplitDate, DayNumbersBelowOneCountBackwardsOnTheSameCalendar) {
    EXPECT_EQ(SplitDate(0), (DateParts{31, 12, 1600}));
    // The range runs back over more than two whole 400-year cycles. C++ division rounds toward
    // zero, so numbers below 1 need their own care in a split.
    for (DateNumber n = 0; n >= -2 * 146097 - 400; --n) {
        sys_days day = sys_days{year{1601} / January / 1} + days{n - 1};
        ASSERT_EQ(SplitDate(n), PartsOf(year_month_day{day})) << n;
    }
}

struct CompletionCase {
    int clockYear;
    int typedYear;
    int fullYear;
};

class TwoDigitYears : public testing::TestWithParam<CompletionCase> {};

// Two failed dates would also compare equal, both being 0, so the year is read back as well:
// SplitDate(0) gives 1600, which is no case's full year.
TEST_P(TwoDigitYears, NameTheLatestYearNotAfterTheCurrentOne) {
    CompletionCase c = GetParam();
    ScopedLocalDate clock({c.clockYear, 6, 15});
    EXPECT_EQ(MakeDate(1, 3, c.typedYear), MakeDate(1, 3, c.fullYear));
    EXPECT_EQ(SplitDate(MakeDate(1, 3, c.typedYear)).year, c.fullYear);
}

// With the clock in 2025, 25 is 2025 but 26 would lie ahead and becomes 1926. Longer numbers below
// 1600 are added whole to a century: 325 gives 2000 + 325, and 1599 gives 1900 + 1599.
INSTANTIATE_TEST_SUITE_P(AroundTheClock, TwoDigitYears,
                         testing::Values(CompletionCase{1996, 96, 1996}, CompletionCase{1996, 95, 1995},
                                         CompletionCase{1996, 97, 1897}, CompletionCase{1996, 0, 1900},
                                         CompletionCase{2025, 25, 2025}, CompletionCase{2025, 24, 2024},
                                         CompletionCase{2025, 26, 1926}, CompletionCase{2025, 0, 2000},
                                         CompletionCase{2025, 99, 1999}, CompletionCase{2000, 0, 2000},
                                         CompletionCase{2000, 1, 1901}, CompletionCase{2099, 99, 2099},
                                         CompletionCase{2100, 99, 2099}, CompletionCase{2100, 0, 2100},
                                         CompletionCase{2025, 325, 2325}, CompletionCase{2025, 1599, 3499},
                                         CompletionCase{2025, 1601, 1601}));

TEST(MakeDate, TwoDigitYearsFollowTheSystemClock) {
    ResetLocalDate();
    ClockDate now = LocalDate();
    int lastTwo = now.year % 100;
    EXPECT_EQ(SplitDate(MakeDate(1, 1, lastTwo)).year, now.year);
    // Next year's two digits must fall back a century: in 2025, 26 gives 1926, which is 2025 - 99.
    // The remainder keeps this true when the current year ends in 99.
    EXPECT_EQ(SplitDate(MakeDate(1, 1, (lastTwo + 1) % 100)).year, now.year - 99);
}

TEST(MakeDate, ALeapDayInATwoDigitYearIsCheckedInTheCompletedYear) {
    ScopedLocalDate clock({2025, 6, 15});
    EXPECT_EQ(MakeDate(29, 2, 0), MakeDate(29, 2, 2000));
    EXPECT_NE(MakeDate(29, 2, 0), 0);
    EXPECT_EQ(MakeDate(29, 2, 26), 0);  // 1926
}

TEST(Today, IsTheClocksDate) {
    ScopedLocalDate clock({2025, 6, 20});
    EXPECT_EQ(Today(), 155034);
    {
        // The inner clock gives back the outer one's date when its scope ends, not the system
        // date.
        ScopedLocalDate inner({1996, 1, 1});
        EXPECT_EQ(Today(), 144271);
    }
    EXPECT_EQ(Today(), 155034);
}

TEST(Clock, ResetGoesBackToTheSystemDate) {
    SetLocalDate({1700, 1, 1});
    EXPECT_EQ(LocalDate(), (ClockDate{1700, 1, 1}));
    ResetLocalDate();
    ClockDate now = LocalDate();
    EXPECT_GE(now.year, 2024);
    EXPECT_NE(MakeDate(static_cast<std::uint8_t>(now.day), static_cast<std::uint8_t>(now.month), now.year),
              0);
}

// The index is year × 12 plus the month counted from 0, so December 1996 and January 1997 are
// neighbours.
TEST(MonthIndex, NumbersMonthsConsecutively) {
    EXPECT_EQ(MonthIndex(MakeDate(1, 1, 1996)), 1996 * 12);
    EXPECT_EQ(MonthIndex(MakeDate(31, 12, 1996)), 1996 * 12 + 11);
    EXPECT_EQ(MonthIndex(MakeDate(1, 1, 1997)), 1997 * 12);
    EXPECT_EQ(MonthIndex(MakeDate(15, 9, 1752)), 1752 * 12 + 8);
}

// Keys follow the layout of a leap year, so 29 February keeps its place in each year. 1 March is
// 1096 + 60 in 2001 too, and 28 February 1999 lies two below it.
TEST(DayOfYearKey, GivesEveryCalendarDayADistinctOrderedKey) {
    EXPECT_EQ(DayOfYearKey(1, 1), 1096);
    EXPECT_EQ(DayOfYearKey(29, 2), 1096 + 59);
    EXPECT_EQ(DayOfYearKey(31, 12), 1096 + 365);
    EXPECT_EQ(DayOfYearKey(30, 2), 0);

    DateNumber previous = 0;
    for (DateNumber n = MakeDate(1, 1, 2000); n <= MakeDate(31, 12, 2000); ++n) {
        DateNumber key = DateDayOfYearKey(n);
        // A previous value of 0 marks the first pass, since real keys start at 1096.
        ASSERT_EQ(key, previous == 0 ? 1096 : previous + 1) << n;
        previous = key;
    }
    EXPECT_EQ(DateDayOfYearKey(MakeDate(1, 3, 2001)), DayOfYearKey(1, 3));
    EXPECT_EQ(DateDayOfYearKey(MakeDate(28, 2, 1999)) + 2, DayOfYearKey(1, 3));
}

}  // namespace
}  // namespace chimelog
