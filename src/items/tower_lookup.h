// Finding or making the tower that an imported place text names, linking towers
// to Steeplex towers, and the placeholder tower.
#pragma once

#include <memory>

#include <cstdint>
#include <ostream>
#include <string_view>

#include "items/tower.h"

namespace chimelog {

// A tower "#<key>", put under the key, for a key that a peal names but the list
// does not hold.
Tower* CreatePlaceholderTower(TowerList& list, ItemKey key);
// The same entry, put nowhere: for a key too far past the list's keys to be put there.
std::unique_ptr<Tower> MakePlaceholderTower(ItemKey key);

// Links the tower to Steeplex tower s, taking its bells, tenor and grid reference
// where it has them, after unlinking whichever tower the cross-reference records
// for the tower's old Steeplex key; s = 0, or an s the Steeplex list does not hold,
// unlinks it. The caller records the link in the cross-reference.
void LinkSteeplexTower(const ReferenceLists& lists, Tower& tower, ItemKey s);
// Unlinks the tower of a key (when there is one) from Steeplex.
void UnlinkSteeplexTower(const ReferenceLists& lists, ItemKey towerKey);
// Links the tower to s after unlinking the tower recorded for s, and records the
// link in the cross-reference.
void LinkAndRecordSteeplexTower(const ReferenceLists& lists, Tower& tower, ItemKey s);

// Which entries of a place a tower search may take.
enum class TowerMatch : std::uint8_t {
    Text,   // any entry of the place, as FindOrCreateTower takes them
    Parts,  // as FindOrCreateTowerParts takes them: an entry linked to Steeplex only for
            // its own Steeplex key, and another entry of nearly the tenor only in the county
};

// The tower of a place once its county and dedication are known (the place stored
// and trimmed): the entry of the place with that county (any county when it is 0)
// and dedication; failing that, for tower bells, the only other entry of the place
// in the county (or hiding its county when the county is 0) of nearly the tenor, as
// long as every entry of the place has a dedication; a redirect is followed. A tower
// is made when there is none, and added to the log. When s is not 0 the tower is
// linked to s and the link recorded. The tenor becomes the tower's when they lie
// within a hundredweight. 0 for an empty place.
ItemKey FindOrCreateTowerByKeys(const ReferenceLists& lists, std::string_view place, std::uint8_t county,
                                ItemKey dedication, ItemKey s, bool handbell, std::uint16_t& tenor,
                                std::ostream* log, TowerMatch match = TowerMatch::Text);

// The tower that a one-line text "place, county, dedication" names (the county, or
// both, may be left out), made when there is none. s is the Steeplex key the import
// gives (0 for none); tenor is the peal's, and becomes the tower's when they lie
// within a hundredweight of each other. A new tower is added to the log. 0 for a
// text without a place.
ItemKey FindOrCreateTower(const ReferenceLists& lists, std::string_view text, ItemKey s, std::uint16_t& tenor,
                          bool handbell, std::ostream* log);

// The same from the place, county and dedication given apart; a tower linked to
// Steeplex is taken only for its own Steeplex key.
ItemKey FindOrCreateTowerParts(const ReferenceLists& lists, ItemKey s, std::string_view place,
                               std::string_view countyText, std::string_view dedicationText, bool handbell,
                               std::uint16_t& tenor);

}  // namespace chimelog
