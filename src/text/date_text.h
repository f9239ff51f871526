// Dates as the user types them and as every window and output writes them.
#pragma once

#include <string>
#include <string_view>

#include "text/date.h"

namespace chimelog {

// A typed date: "5" is the 5th of this month, "5/3" the 5th of March this year,
// "5.3.96" the 5th of March 1996, "-7" a week ago. The separator is the first of
// "/-:." in the text; only a second one of the same kind separates month from year.
// 0 for an empty or invalid text.
DateNumber ParseDate(std::string_view text);

// The weekday name, full or its first three letters. Dates before 14 September 1752
// are taken as Old Style dates, eleven days behind; the eleven days the English
// calendar left out, 3 to 13 September 1752, are named "xxx".
std::string DayName(DateNumber date, bool full);
// Month 1 to 12, full or its first three letters; the empty text for any other month.
std::string MonthName(unsigned month, bool full);

std::string DateSlashText(DateNumber date);  // 1/1/1996
void AppendDateSlashText(std::string& out, DateNumber date);
std::string DateIsoText(DateNumber date);                  // 1996-01-01
std::string DateShortText(DateNumber date, bool weekday);  // Jan 1, or Mon Jan 1 1996
void AppendDateShortText(std::string& out, DateNumber date, bool weekday);
std::string DateLongText(DateNumber date);            // On Monday January 1st 1996
std::string DateDayMonthText(DateNumber date);        // " 1 Jan": the day in two columns
std::string MonthIndexText(std::int32_t monthIndex);  // Jan 1996

}  // namespace chimelog
