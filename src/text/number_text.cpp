/*
 * Formats integers as padded or bare decimal text and picks digits out of mixed text, keeping no
 * state between calls.
 */
#include "text/number_text.h"

#include <charconv>

namespace chimelog {

std::string NumberText(std::int32_t value, int width, bool showZero, bool zeroFill) {
    std::size_t minWidth = width > 0 ? static_cast<std::size_t>(width) : 0;
    if (value == 0 && !showZero) return std::string(minWidth, ' ');
    std::string digits = std::to_string(value);
    if (digits.size() < minWidth) digits.insert(0, minWidth - digits.size(), zeroFill ? '0' : ' ');
    return digits;
}

void AppendNumberText(std::string& out, std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so to_chars has room for any input and
    // its error code needs no check.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

std::uint16_t ReadNumber(std::string_view text) {
    std::uint16_t value = 0;
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 128) break;
        if (c >= '0' && c <= '9') value = static_cast<std::uint16_t>(value * 10 + (c - '0'));
    }
    return value;
}

}  // namespace chimelog
