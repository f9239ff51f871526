// National grid references of towers: two square letters and the digits of the
// easting and northing in units of 100 m ("TL450580").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chimelog {

// Letter i stands for the square in column i mod 5 (west to east) and row i div 5
// (south to north) of a 5 x 5 grid.
constexpr std::string_view kGridLetters = "VWXYZQRSTULMNOPFGHJKABCDE";

struct GridRef {
    std::uint16_t Easting = 0;
    std::uint16_t Northing = 0;
    bool operator==(const GridRef&) const = default;
};

// The reference of a point: easting 15450 and northing 7580 give "TL450580". The
// digits are always three each, so that the text reads back to the same point; no
// reference at all (both 0) is "VV00". A point beyond the lettered squares has "?"
// for a letter.
std::string GridRefText(std::uint16_t easting, std::uint16_t northing);

// The point of a reference text. Lower-case letters count as their capitals; a text
// whose first two characters are not both grid letters gives no reference (0, 0).
GridRef ParseGridRef(std::string_view text);

}  // namespace chimelog
