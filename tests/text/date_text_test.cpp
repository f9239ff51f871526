/*
 * Checks both directions between day numbers and text: ParseDate reads what a user types, and the
 * other functions write names and dates. Parsing takes missing parts from the local clock, so its
 * tests share a fixture that fixes the day. Weekday names follow the English calendar change of
 * 1752, while the day numbers run on through it. The written forms are checked together from one
 * table, each row giving one date in all its forms.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "text/clock.h"
#include "text/date_text.h"

namespace chimelog {
namespace {

// Friday 20 June 2025: every parse below reads its defaults from this day.
class ParseDateTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the date is fixed before each body
    // runs and released after it.
    ScopedLocalDate m_clock{{2025, 6, 20}};
};

TEST_F(ParseDateTest, TypedForms) {
    struct Case {
        const char* text;
        DateNumber expected;
    };
    const DateNumber today = MakeDate(20, 6, 2025);
    // A text that stops before the month or year takes that part from the clock, and a minus sign
    // in first place counts days back from today. "-365" lands on 20 June 2024 because no 29
    // February lies between. "5/3/26" is 1926, as 2026 is still ahead of the clock.
    for (Case c : {
             Case{"5", MakeDate(5, 6, 2025)},
             Case{"5/3", MakeDate(5, 3, 2025)},
             Case{"5.3.96", MakeDate(5, 3, 1996)},
             Case{"5/3/1996", MakeDate(5, 3, 1996)},
             Case{"5-3-96", MakeDate(5, 3, 1996)},
             Case{"5:3:96", MakeDate(5, 3, 1996)},
             Case{"1st/3/1996", MakeDate(1, 3, 1996)},
             Case{" 5 / 3 / 1996 ", MakeDate(5, 3, 1996)},
             Case{"5/", MakeDate(5, 6, 2025)},
             Case{"5/3/", MakeDate(5, 3, 2000)},  // an empty year reads as 0, completed to 2000
             Case{"5/3/26", MakeDate(5, 3, 1926)},
             Case{"-7", today - 7},
             Case{"-0", today},
             Case{"-", today},
             Case{"-365", MakeDate(20, 6, 2024)},
         }) {
        EXPECT_EQ(ParseDate(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(ParseDateTest, EmptyAndInvalidTextsGiveZero) {
    // "31" and "31/" fail only because the clock stands in June, which has 30 days; in July they
    // would be dates.
    for (const char* text : {"", "0/5/1996", "31/4/1996", "29/2/1900", "31", "31/", "x", "5/13/1996",
                             "5/0/1996", "1/1/1600", "5/3-96", "5.3/96"}) {
        EXPECT_EQ(ParseDate(text), 0) << '"' << text << '"';
    }
}

TEST_F(ParseDateTest, OnlyASecondSeparatorOfTheSameKindStartsTheYear) {
    // In "5/3-96" the month is read from "3-96", whose digits make 396: no such month.
    EXPECT_EQ(ParseDate("5/3-96"), 0);
    // Day and month keep the low eight bits of the number read: 259 is 3, 261 is 5.
    EXPECT_EQ(ParseDate("5/2-59"), MakeDate(5, 3, 2025));
    EXPECT_EQ(ParseDate("261/3/1996"), MakeDate(5, 3, 1996));
}

TEST_F(ParseDateTest, AMinusSignAfterTheStartIsASeparator) {
    EXPECT_EQ(ParseDate("7-"), MakeDate(7, 6, 2025));
    EXPECT_EQ(ParseDate("7-3"), MakeDate(7, 3, 2025));
    // The leading space takes the first place, so the minus sign no longer means days back; it
    // separates an empty day from month 7.
    EXPECT_EQ(ParseDate(" -7"), 0);  // day 0 before the separator
}

// Wednesday 2 September 1752 is followed by Thursday the 14th, although their day numbers are 12
// apart. The eleven dates between them can be made and numbered but have no weekday, so both the
// long and the short form give "xxx".
TEST(DayName, FollowsTheEnglishCalendarChangeOf1752) {
    struct Case {
        std::uint8_t day, month;
        int year;
        const char* full;
        const char* shortName;
    };
    for (Case c : {Case{1, 1, 1601, "Friday", "Fri"}, Case{2, 9, 1752, "Wednesday", "Wed"},
                   Case{1, 9, 1752, "Tuesday", "Tue"}, Case{14, 9, 1752, "Thursday", "Thu"},
                   Case{15, 9, 1752, "Friday", "Fri"}, Case{1, 1, 1996, "Monday", "Mon"},
                   Case{1, 1, 2000, "Saturday", "Sat"}, Case{31, 12, 2400, "Sunday", "Sun"}}) {
        DateNumber n = MakeDate(c.day, c.month, c.year);
        EXPECT_EQ(DayName(n, true), c.full) << n;
        EXPECT_EQ(DayName(n, false), c.shortName) << n;
    }
    for (std::uint8_t day = 3; day <= 13; ++day) {
        EXPECT_EQ(DayName(MakeDate(day, 9, 1752), true), "xxx") << int(day);
        EXPECT_EQ(DayName(MakeDate(day, 9, 1752), false), "xxx") << int(day);
    }
}

TEST(DayName, FromTheChangeOnAgreesWithTheGregorianWeekday) {
    using namespace std::chrono;
    const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    DateNumber n = MakeDate(14, 9, 1752);
    for (sys_days day = sys_days{year{1752} / September / 14}; day <= sys_days{year{2400} / December / 31};
         day += days{1}, ++n) {
        // c_encoding counts from 0 for Sunday, which is the order of the names table.
        ASSERT_EQ(DayName(n, true), names[weekday{day}.c_encoding()]) << n;
    }
}

// Carried back unchanged, the later weekdays would make 2 September 1752 a Saturday, twelve days
// before Thursday the 14th. Wednesday is expected instead, so numbers up to that day need a
// different offset from those after it.
TEST(DayName, BeforeTheChangeRunsElevenDaysBehind) {
    // Old Style days run on without a break up to 2 September 1752.
    const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    int index = 5;  // 1 January 1601 was a Friday
    for (DateNumber n = 1; n <= MakeDate(2, 9, 1752); ++n, index = (index + 1) % 7) {
        ASSERT_EQ(DayName(n, true), names[index]) << n;
    }
    // Numbers below 1 continue the same week: 0 is the day before a Friday, and -20 is exactly 21
    // days before day 1, so a Friday again. The remainder must therefore not turn negative.
    EXPECT_EQ(DayName(0, true), "Thursday");
    EXPECT_EQ(DayName(-20, false), "Fri");
}

TEST(MonthName, FullShortAndOutOfRange) {
    EXPECT_EQ(MonthName(1, true), "January");
    EXPECT_EQ(MonthName(1, false), "Jan");
    EXPECT_EQ(MonthName(9, true), "September");
    EXPECT_EQ(MonthName(9, false), "Sep");
    EXPECT_EQ(MonthName(5, false), "May");
    EXPECT_EQ(MonthName(12, true), "December");
    // A month outside 1 to 12 gives an empty text in place of a read beyond the names.
    EXPECT_EQ(MonthName(0, true), "");
    EXPECT_EQ(MonthName(0, false), "");
    EXPECT_EQ(MonthName(13, true), "");
}

// One date with its expected texts. shortText has no year, while shortWeekday has both the weekday
// and the year.
struct TextFormsCase {
    std::uint8_t day, month;
    int year;
    const char* slash;
    const char* iso;
    const char* shortText;
    const char* shortWeekday;
    const char* longText;
    const char* dayMonth;
};

class DateTextForms : public testing::TestWithParam<TextFormsCase> {};

TEST_P(DateTextForms, WriteEveryForm) {
    const TextFormsCase& c = GetParam();
    DateNumber n = MakeDate(c.day, c.month, c.year);
    // A row with an invalid date would otherwise go on to compare the texts of day 0.
    ASSERT_NE(n, 0);
    EXPECT_EQ(DateSlashText(n), c.slash);
    EXPECT_EQ(DateIsoText(n), c.iso);
    EXPECT_EQ(DateShortText(n, false), c.shortText);
    EXPECT_EQ(DateShortText(n, true), c.shortWeekday);
    EXPECT_EQ(DateLongText(n), c.longText);
    EXPECT_EQ(DateDayMonthText(n), c.dayMonth);
    // Short month names have three letters, so the first four characters of shortText are the
    // month and its space: "Jan " plus "1996".
    EXPECT_EQ(MonthIndexText(MonthIndex(n)), std::string(c.shortText).substr(0, 4) + std::to_string(c.year));
}

// Padding differs by form: the ISO text fills day and month with zeros, the day-and-month text
// puts a space before a single digit, and the slash text pads nothing. Year 10000 shows that a
// fifth digit is kept. 5 September 1752 carries "xxx" into each form that names the weekday.
INSTANTIATE_TEST_SUITE_P(
    Examples, DateTextForms,
    testing::Values(TextFormsCase{1, 1, 1996, "1/1/1996", "1996-01-01", "Jan 1", "Mon Jan 1 1996",
                                  "On Monday January 1st 1996", " 1 Jan"},
                    TextFormsCase{14, 9, 1752, "14/9/1752", "1752-09-14", "Sep 14", "Thu Sep 14 1752",
                                  "On Thursday September 14th 1752", "14 Sep"},
                    TextFormsCase{5, 9, 1752, "5/9/1752", "1752-09-05", "Sep 5", "xxx Sep 5 1752",
                                  "On xxx September 5th 1752", " 5 Sep"},
                    TextFormsCase{1, 1, 1601, "1/1/1601", "1601-01-01", "Jan 1", "Fri Jan 1 1601",
                                  "On Friday January 1st 1601", " 1 Jan"},
                    TextFormsCase{31, 12, 2400, "31/12/2400", "2400-12-31", "Dec 31", "Sun Dec 31 2400",
                                  "On Sunday December 31st 2400", "31 Dec"},
                    TextFormsCase{29, 2, 2000, "29/2/2000", "2000-02-29", "Feb 29", "Tue Feb 29 2000",
                                  "On Tuesday February 29th 2000", "29 Feb"},
                    TextFormsCase{1, 1, 10000, "1/1/10000", "10000-01-01", "Jan 1", "Sat Jan 1 10000",
                                  "On Saturday January 1st 10000", " 1 Jan"}));

TEST(DateLongText, OrdinalSuffixes) {
    struct Case {
        std::uint8_t day;
        const char* ending;
    };
    // 11, 12 and 13 take "th" in spite of their last digits, while 21, 22, 23 and 31 follow
    // theirs.
    for (Case c :
         {Case{1, "1st"}, Case{2, "2nd"}, Case{3, "3rd"}, Case{4, "4th"}, Case{10, "10th"}, Case{11, "11th"},
          Case{12, "12th"}, Case{13, "13th"}, Case{20, "20th"}, Case{21, "21st"}, Case{22, "22nd"},
          Case{23, "23rd"}, Case{24, "24th"}, Case{30, "30th"}, Case{31, "31st"}}) {
        std::string text = DateLongText(MakeDate(c.day, 1, 2000));
        std::string expected = std::string(" January ") + c.ending + " 2000";
        // Only the end is compared, since the weekday in front changes with the day. Without this
        // check a shorter text would make the subtraction below wrap round, and substr would
        // throw.
        ASSERT_GE(text.size(), expected.size());
        EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << text;
    }
}

// The writer does not treat 0 as special, so a caller that wants an empty text for no date has to
// test for 0 first.
TEST(DateSlashText, OfNoDateIsTheDayBeforeTheFirst) {
    EXPECT_EQ(DateSlashText(0), "31/12/1600");
}

TEST(MonthIndexText, ShortMonthAndYear) {
    EXPECT_EQ(MonthIndexText(1996 * 12), "Jan 1996");
    EXPECT_EQ(MonthIndexText(1996 * 12 + 11), "Dec 1996");
    // Dividing by 12 gives the year and the remainder gives the month from 0, so 8 is September.
    EXPECT_EQ(MonthIndexText(1752 * 12 + 8), "Sep 1752");
}

}  // namespace
}  // namespace chimelog
