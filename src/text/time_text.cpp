/*
 * Writes a count of minutes as short text or as English words, and reads the short text back. Zero
 * minutes stands for no time in both written forms.
 */
#include "text/time_text.h"

#include "text/number_text.h"

namespace chimelog {

std::string TimeText(std::uint16_t minutes) {
    std::string text;
    AppendTimeText(text, minutes);
    return text;
}

void AppendTimeText(std::string& out, std::uint16_t minutes) {
    if (minutes == 0) return;
    AppendNumberText(out, minutes / 60);
    out += 'h';
    if (minutes % 60 != 0) AppendNumberText(out, minutes % 60);
}

std::uint16_t ParseTime(std::string_view text) {
    // "2h58" is 2 * 60 + 58 = 178. "3h" leaves nothing after the separator, which ReadNumber reads
    // as 0, giving 180. The minutes are not held below 60: "1.90" is 150.
    std::size_t sep = text.find_first_of("Hh./-:");
    if (sep == std::string_view::npos) return ReadNumber(text);
    return static_cast<std::uint16_t>(ReadNumber(text.substr(0, sep)) * 60 +
                                      ReadNumber(text.substr(sep + 1)));
}

std::string NumberWords(int number) {
    static constexpr const char* kUnits[] = {"",     "One",    "Two",    "Three",   "Four",
                                             "Five", "Six",    "Seven",  "Eight",   "Nine",
                                             "Ten",  "Eleven", "Twelve", "Thirteen"};
    static constexpr const char* kTens[] = {"Twenty", "Thirty", "Forty", "Fifty"};
    if (number < 0 || number >= 60) return NumberText(number);
    if (number <= 13) return kUnits[number];
    if (number == 15) return "Fifteen";
    if (number == 18) return "Eighteen";
    // Only 14, 16, 17 and 19 get here, whose unit word takes "teen" unchanged.
    if (number < 20) return std::string(kUnits[number - 10]) + "teen";
    // For 58, 58 / 10 - 2 = 3 picks "Fifty" and the remainder adds " Eight".
    std::string words = kTens[number / 10 - 2];
    if (number % 10 != 0) words += std::string(" ") + kUnits[number % 10];
    return words;
}

std::string TimeWords(std::uint16_t minutes) {
    if (minutes == 0) return "";
    int hours = minutes / 60;
    int rest = minutes % 60;
    std::string words = "in ";
    // From 3600 minutes the hours reach 60 and NumberWords gives figures: "in 60 Hours".
    if (hours > 0) words += NumberWords(hours) + (hours == 1 ? " Hour" : " Hours");
    if (rest != 0) {
        if (hours > 0) words += " and ";
        words += NumberWords(rest) + (rest == 1 ? " Minute" : " Minutes");
    }
    return words;
}

}  // namespace chimelog
