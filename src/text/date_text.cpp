/*
 * Reads typed dates into day numbers and writes day numbers out in the program's several formats.
 * ParseDate fills missing parts from the clock and leaves checking and the completion of short
 * years to MakeDate. The writers split the number with SplitDate and share the name lookups, which
 * return views into the constant tables; the Append forms add to a string the caller already has.
 */
#include "text/date_text.h"

#include "text/clock.h"
#include "text/number_text.h"

namespace chimelog {

namespace {

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
// The empty entry at 0 lets a month number index the table directly.
constexpr const char* kMonthNames[] = {"",        "January",  "February", "March",  "April",
                                       "May",     "June",     "July",     "August", "September",
                                       "October", "November", "December"};
constexpr const char* kOmittedDay = "xxx";

std::string_view Shortened(std::string_view name, bool full) {
    return full ? name : name.substr(0, 3);
}

std::string TwoDigits(unsigned value) {
    // The last two characters are kept: 7 gives "07", and 12 gives "012", cut to "12".
    std::string text = "0" + NumberText(static_cast<std::int32_t>(value));
    return text.substr(text.size() - 2);
}

std::string OrdinalSuffix(unsigned day) {
    // Must come before the test of the last digit, which would give 11, 12 and 13 the endings of
    // 1, 2 and 3.
    if (day % 100 >= 11 && day % 100 <= 13) return "th";
    switch (day % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

}  // namespace

DateNumber ParseDate(std::string_view text) {
    std::size_t sep = text.find_first_of("/-:.");
    // The slash stands in when there is no separator, so an empty text, whose sep becomes 0 as
    // well, is not taken for the form with a leading minus.
    char sepChar = sep == std::string_view::npos ? '/' : text[sep];
    if (sep == std::string_view::npos) sep = text.size();

    if (sep == 0 && sepChar == '-') return Today() - ReadNumber(text.substr(1));

    // Month and year not given stay those of today.
    ClockDate today = LocalDate();
    std::uint16_t day = ReadNumber(text.substr(0, sep));
    std::uint16_t month = static_cast<std::uint16_t>(today.month);
    std::int32_t year = today.year;
    std::string_view rest = sep < text.size() ? text.substr(sep + 1) : std::string_view{};
    if (!rest.empty()) {
        // For "5.3.96" rest is "3.96": the second dot splits it into month 3 and year 96. With
        // "5/" rest is empty, and the month and year of today stay.
        std::size_t second = rest.find(sepChar);
        if (second == std::string_view::npos) {
            month = ReadNumber(rest);
        } else {
            month = ReadNumber(rest.substr(0, second));
            year = ReadNumber(rest.substr(second + 1));
        }
    }
    return MakeDate(static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), year);
}

namespace {

std::string_view DayNameView(DateNumber date, bool full) {
    // The English calendar went from Wednesday 2 September 1752 to Thursday 14 September.
    constexpr DateNumber kLastOldStyle = 55397;
    constexpr DateNumber kFirstNewStyle = 55409;
    if (date > kLastOldStyle && date < kFirstNewStyle) return kOmittedDay;
    // Day 1 is a Monday and index 0 is Sunday, so the day number modulo 7 is the weekday. 2
    // September 1752 gives 55397 + 11 = 55408, remainder 3, Wednesday; 14 September gives 55409,
    // remainder 4, Thursday.
    std::int64_t count = date <= kLastOldStyle ? std::int64_t{date} + 11 : date;
    // The remainder of a negative count is negative or 0, so 7 is added before the second modulo:
    // -2 becomes 5, Friday.
    std::int64_t index = ((count % 7) + 7) % 7;
    return Shortened(kDayNames[index], full);
}

std::string_view MonthNameView(unsigned month, bool full) {
    if (month > 12) return "";
    return Shortened(kMonthNames[month], full);
}

}  // namespace

std::string DayName(DateNumber date, bool full) {
    return std::string(DayNameView(date, full));
}

std::string MonthName(unsigned month, bool full) {
    return std::string(MonthNameView(month, full));
}

std::string DateSlashText(DateNumber date) {
    std::string text;
    AppendDateSlashText(text, date);
    return text;
}

// Adds to the end of out and keeps what is there. A date of 0 is not treated specially and comes
// out as 31/12/1600.
void AppendDateSlashText(std::string& out, DateNumber date) {
    DateParts d = SplitDate(date);
    AppendNumberText(out, d.day);
    out += '/';
    AppendNumberText(out, d.month);
    out += '/';
    AppendNumberText(out, d.year);
}

std::string DateIsoText(DateNumber date) {
    DateParts d = SplitDate(date);
    return NumberText(d.year) + "-" + TwoDigits(d.month) + "-" + TwoDigits(d.day);
}

std::string DateShortText(DateNumber date, bool weekday) {
    std::string text;
    AppendDateShortText(text, date, weekday);
    return text;
}

void AppendDateShortText(std::string& out, DateNumber date, bool weekday) {
    DateParts d = SplitDate(date);
    if (weekday) {
        out += DayNameView(date, false);
        out += ' ';
    }
    out += MonthNameView(d.month, false);
    out += ' ';
    AppendNumberText(out, d.day);
    // The weekday flag also decides whether the year is written.
    if (weekday) {
        out += ' ';
        AppendNumberText(out, d.year);
    }
}

std::string DateLongText(DateNumber date) {
    DateParts d = SplitDate(date);
    return "On " + DayName(date, true) + " " + MonthName(d.month, true) + " " + NumberText(d.day) +
           OrdinalSuffix(d.day) + " " + NumberText(d.year);
}

std::string DateDayMonthText(DateNumber date) {
    DateParts d = SplitDate(date);
    return NumberText(d.day, 2) + " " + MonthName(d.month, false);
}

std::string MonthIndexText(std::int32_t monthIndex) {
    // Floor division, so that the months of a year before 0 have their names too.
    std::int32_t year = monthIndex / 12 - (monthIndex % 12 < 0 ? 1 : 0);
    // Index 23952 is 1996 * 12, so month 1 of 1996; index -1 gives year -1 and month -1 + 12 + 1 =
    // 12.
    auto month = static_cast<unsigned>(monthIndex - year * 12 + 1);
    return MonthName(month, false) + " " + NumberText(year);
}

}  // namespace chimelog
