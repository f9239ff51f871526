// The texts of a tower that the peal styles and exports print: place headings,
// place lines, the county's abbreviation, the dedication and the SGML fragment. The
// county and dedication are those of the lists holding the tower (Tower::SiblingLists),
// or of the lists given; none for a tower of no lists.
#pragma once

#include <string>

#include "items/tower.h"

namespace chimelog {

std::string TowerPlace(const Tower& tower);
// "CAMBRIDGE,Cambs" (the place as stored unless capitals is set); no county when
// the tower has none or hides it.
std::string PlaceHeading(const Tower& tower, bool capitals);
// "CAMBRIDGE, Cambridgeshire", under the same condition.
std::string PlaceCountyLine(const Tower& tower);
// The abbreviation of the tower's county; empty when it has none.
std::string CountyAbbrevText(const Tower& tower);
std::string CountyAbbrevText(const ReferenceLists& lists, const Tower& tower);
// The dedication's long or short text; empty when it has none.
std::string TowerDedicationText(const Tower& tower, bool longForm);
std::string TowerDedicationText(const ReferenceLists& lists, const Tower& tower, bool longForm);
// "<t>" place, then "<tc>" county, "<td>" short dedication and "<tk>" Steeplex key,
// each when set (a hidden county too). No closing tags.
std::string TowerSgml(const Tower& tower);

}  // namespace chimelog
