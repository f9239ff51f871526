// The one integer formatter and the one tolerant digit reader: every number the
// program writes into text or reads from it goes through these two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chimelog {

// The value in decimal, right-aligned in at least `width` characters, filled with '0'
// when zeroFill is set and with spaces otherwise. A zero with showZero clear is `width`
// spaces. The fill goes in front of a minus sign too (-5 in width 4 zero-filled is 00-5).
std::string NumberText(std::int32_t value, int width = 0, bool showZero = true, bool zeroFill = false);
// NumberText(value) appended to out.
void AppendNumberText(std::string& out, std::int32_t value);

// The digits of the text read as one decimal number; every other character is
// skipped ("12-3" is 123, "1st" is 1, no digits is 0). Reading stops at the first
// byte of 128 or above. The value wraps at 16 bits.
std::uint16_t ReadNumber(std::string_view text);

}  // namespace chimelog
