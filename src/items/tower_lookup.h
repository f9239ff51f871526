// Finding or making the tower that an imported place text names, linking towers
// to Steeplex towers, and the placeholder tower.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "items/tower.h"

namespace chimelog {

// A tower "#<key>", put under the key, for a key that a peal names but the list
// does not hold.
Tower* CreatePlaceholderTower(ItemKey key);

// Links the tower to Steeplex tower s, taking its bells, tenor and grid reference
// where it has them, after unlinking whichever tower the cross-reference records
// for the tower's old Steeplex key; s = 0, or an s the Steeplex list does not hold,
// unlinks it. The caller records the link in the cross-reference.
void LinkSteeplexTower(Tower& tower, ItemKey s);
// Unlinks the tower of a key (when there is one) from Steeplex.
void UnlinkSteeplexTower(ItemKey towerKey);
// Links the tower to s after unlinking the tower recorded for s, and records the
// link in the cross-reference.
void LinkAndRecordSteeplexTower(Tower& tower, ItemKey s);

// The tower that a one-line text "place, county, dedication" names (the county, or
// both, may be left out), made when there is none. s is the Steeplex key the import
// gives (0 for none); tenor is the peal's, and becomes the tower's when they lie
// within a hundredweight of each other. A new tower is added to the log. 0 for a
// text without a place.
ItemKey FindOrCreateTower(std::string_view text, ItemKey s, std::uint16_t& tenor, bool handbell, std::ostream* log);

// The same from the place, county and dedication given apart; a tower linked to
// Steeplex is taken only for its own Steeplex key.
ItemKey FindOrCreateTowerParts(ItemKey s, std::string_view place, std::string_view countyText,
                               std::string_view dedicationText, bool handbell, std::uint16_t& tenor);

}  // namespace chimelog
