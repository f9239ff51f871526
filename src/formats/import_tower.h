// The tower of an imported SGML peal, from its place, county and dedication texts
// as the export writes them: the county by its abbreviation.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "items/county.h"
#include "refdb/item_key.h"
#include "refdb/reference_lists.h"

namespace chimelog {

// The county whose abbreviation is the text exactly, else the one whose full name it
// is (FindCountyByName); 0 when there is neither. One descent of the counties' index.
std::uint8_t FindCountyByAbbrevOrName(CountyList& counties, std::string_view text);

// The rule of FindOrCreateTower with the three texts kept apart: a Steeplex key
// recorded in the cross-reference gives its tower; otherwise the county is found by
// FindCountyByAbbrevOrName (a text that names none goes in front of the dedication
// text), the dedication from its text, and FindOrCreateTowerByKeys finds or makes
// the tower of that place, county and dedication as FindOrCreateTower does. 0 for
// an empty place. Every list it reads and adds to is one of the given lists; the
// Steeplex cross-reference is the program's. dedicationFound, when given, is set to
// the dedication found or made for the texts (0 when none was looked for).
ItemKey FindOrCreateSgmlTower(const ReferenceLists& lists, ItemKey s, std::string_view place,
                              std::string_view countyText, std::string_view dedicationText, bool handbell,
                              std::uint16_t& tenor, std::ostream* log, ItemKey* dedicationFound = nullptr);

}  // namespace chimelog
