/*
 * Turns a point into its lettered reference and back, splitting each coordinate into a 500 km
 * square, a 100 km square within it and three digits; ParseGridRef undoes the arithmetic of
 * GridRefText.
 */
#include "items/grid_ref.h"

#include "text/number_text.h"

namespace chimelog {

std::string GridRefText(std::uint16_t easting, std::uint16_t northing) {
    if (easting == 0 && northing == 0) return "VV00";
    auto letter = [](unsigned index) { return index < kGridLetters.size() ? kGridLetters[index] : '?'; };
    std::string text;
    // The first letter's squares are 500 km across, five to a row and five rows.
    bool inGrid = easting / 5000u < 5u && northing / 5000u < 5u;
    // Without the range test a column of 5 would pass for column 0 of the next row: easting 25000
    // with northing 0 would give index 5, the letter Q.
    text += inGrid ? letter(easting / 5000u + 5u * (northing / 5000u)) : '?';
    text += letter((easting / 1000u) % 5u + 5u * ((northing / 1000u) % 5u));
    text += NumberText(easting % 1000, 3, true, true);
    text += NumberText(northing % 1000, 3, true, true);
    return text;
}

GridRef ParseGridRef(std::string_view text) {
    if (text.size() < 2) return {};
    auto indexOf = [](char c) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return kGridLetters.find(c);
    };
    std::size_t i1 = indexOf(text[0]);
    std::size_t i2 = indexOf(text[1]);
    if (i1 == std::string_view::npos || i2 == std::string_view::npos) return {};
    std::string_view digits = text.size() > 6 ? text.substr(text.size() - 6) : text;
    std::string_view east = digits.substr(0, 3);
    std::string_view north = digits.size() > 3 ? digits.substr(digits.size() - 3) : digits;
    GridRef ref;
    // In "TL450580" T is letter 8 (column 3, row 1) and L is letter 10 (column 0, row 2), so the
    // easting is 1000 * 15 + 450 = 15450.
    ref.Easting = static_cast<std::uint16_t>(1000 * (5 * (i1 % 5) + i2 % 5) + ReadNumber(east));
    ref.Northing = static_cast<std::uint16_t>(1000 * (5 * (i1 / 5) + i2 / 5) + ReadNumber(north));
    return ref;
}

}  // namespace chimelog
