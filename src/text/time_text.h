// The peal time (minutes, 0 for none) in its short written form and in words, and
// the numbers in words that the prose style uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chimelog {

// 178 minutes is "2h58", 185 is "3h5", 180 is "3h"; no time is the empty text.
std::string TimeText(std::uint16_t minutes);
void AppendTimeText(std::string& out, std::uint16_t minutes);

// Hours and minutes either side of the first of "Hh./-:" ("2h58", "2.58", "2:58"),
// or minutes alone ("178"). The inverse of TimeText.
std::uint16_t ParseTime(std::string_view text);

// 1 to 59 in words ("Nineteen", "Fifty Nine"); 0 is the empty text. Numbers beyond
// that range are written in figures.
std::string NumberWords(int number);

// The time as the prose style puts it after the changes and the method:
// "in Two Hours and Fifty Eight Minutes", "in One Hour", "in Fifty Minutes";
// no time is the empty text.
std::string TimeWords(std::uint16_t minutes);

}  // namespace chimelog
