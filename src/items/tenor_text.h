// The weight of a tenor bell in its written forms: hundredweight, quarters and
// pounds ("24-2-27"), rounded ("25", "24 3/4 cwt"), and read back from text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chimelog {

// "cwt-qr-lb": 2771 pounds is "24-2-27".
std::string TenorCqlText(std::uint16_t pounds);
void AppendTenorCqlText(std::string& out, std::uint16_t pounds);
// Below 84 pounds the pounds and "lb" ("56lb"), else the nearest hundredweight ("25").
std::string TenorShortText(std::uint16_t pounds);
// To the nearest quarter: 2771 pounds is "24 3/4 cwt".
std::string TenorCwtText(std::uint16_t pounds);

// Pounds of a text of hundredweight, quarters and pounds, parted by the first of
// "/", "-" or ":" met and then by that same character ("24-2-27", "24/2/27", "24",
// "24-2"); a different separator after the quarters ends them ("24-2/27" is
// "24-2"). Each part is read as an 8-bit number, so "300" is 44 cwt.
std::uint16_t ParseTenor(std::string_view text);

}  // namespace chimelog
