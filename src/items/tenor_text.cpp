/*
 * Converts a tenor's weight in pounds to and from text, by whole-number arithmetic on 112 pounds
 * to the hundredweight and 28 to the quarter.
 */
#include "items/tenor_text.h"

#include "text/number_text.h"

namespace chimelog {

namespace {
constexpr unsigned kPoundsPerCwt = 112;
constexpr unsigned kPoundsPerQuarter = 28;

std::string Decimal(unsigned value) {
    return NumberText(static_cast<std::int32_t>(value));
}
}  // namespace

std::string TenorCqlText(std::uint16_t pounds) {
    std::string text;
    AppendTenorCqlText(text, pounds);
    return text;
}

// For 2771 pounds, 2771 / 112 is 24; 2771 / 28 is 98 quarters, of which 98 % 4 leaves 2; 2771 % 28
// leaves 27.
void AppendTenorCqlText(std::string& out, std::uint16_t pounds) {
    AppendNumberText(out, static_cast<std::int32_t>(pounds / kPoundsPerCwt));
    out += '-';
    AppendNumberText(out, static_cast<std::int32_t>((pounds / kPoundsPerQuarter) % 4));
    out += '-';
    AppendNumberText(out, static_cast<std::int32_t>(pounds % kPoundsPerQuarter));
}

std::string TenorShortText(std::uint16_t pounds) {
    if (pounds < 84) return Decimal(pounds) + "lb";
    // Adding half a hundredweight rounds to the nearest: 84 gives 140 / 112, which is 1.
    return Decimal((pounds + 56u) / kPoundsPerCwt);
}

std::string TenorCwtText(std::uint16_t pounds) {
    static const char* const kQuarters[] = {"", " 1/4", " 1/2", " 3/4"};
    // Half a quarter is added before either part is taken, so rounding up carries into the
    // hundredweight: 2786 becomes 2800, "25 cwt".
    unsigned rounded = pounds + 14u;
    return Decimal(rounded / kPoundsPerCwt) + kQuarters[(rounded / kPoundsPerQuarter) % 4] + " cwt";
}

std::uint16_t ParseTenor(std::string_view text) {
    auto part = [](std::string_view t) { return static_cast<std::uint8_t>(ReadNumber(t)); };
    std::size_t sep = text.find_first_of("/-:");
    if (sep == std::string_view::npos) return static_cast<std::uint16_t>(part(text) * kPoundsPerCwt);
    unsigned cwt = part(text.substr(0, sep));
    std::string_view rest = text.substr(sep + 1);
    unsigned quarters = 0;
    unsigned lb = 0;
    std::size_t second = rest.find(text[sep]);
    if (second == std::string_view::npos) {
        // A different separator ends the quarters: "24-2/27" is 24 cwt 2 qr.
        quarters = part(rest.substr(0, rest.find_first_of("/-:")));
    } else {
        quarters = part(rest.substr(0, second));
        lb = part(rest.substr(second + 1));
    }
    // Quarters above 3 carry over: "24-5-0" is 2828 pounds, the same as 25-1-0. Three 8-bit parts
    // make at most 35955, which fits the result.
    return static_cast<std::uint16_t>(cwt * kPoundsPerCwt + quarters * kPoundsPerQuarter + lb);
}

}  // namespace chimelog
