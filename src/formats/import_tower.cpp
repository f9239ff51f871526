/*
 * Finds the tower of an imported peal from separate place, county and dedication texts, unless the
 * cross-reference already knows it. The texts are resolved to a county key and a dedication key
 * first, because the final search for the tower works by keys.
 */
#include "formats/import_tower.h"

#include <string>

#include "items/county.h"
#include "items/dedication.h"
#include "items/list_search.h"
#include "items/stored_text.h"
#include "items/tower_lookup.h"
#include "refdb/reference_lists.h"
#include "text/name_text.h"

namespace chimelog {

std::uint8_t FindCountyByAbbrevOrName(CountyList& counties, std::string_view input) {
    std::string text = StoredTrimmed(input);
    if (text.empty()) return 0;
    // The list is sorted by abbreviation ignoring case; the one written exactly is wanted.
    for (ItemKey key = FirstAtOrAfterName(counties, text); key != 0; key = counties.NextKey(key, 1)) {
        // Abbreviations that differ only in case lie together, so the walk goes on past them until
        // one is written exactly like the text.
        const NamedItem* county = counties.GetNamed(key);
        if (!county || county->CompareName(text) != 0) break;
        // A key above 255 would be cut short by the one-byte result, so it is not accepted.
        if (county->Abbrev == text && key <= 255) return static_cast<std::uint8_t>(key);
    }
    return FindCountyByName(counties, text);
}

ItemKey FindOrCreateSgmlTower(const ReferenceLists& lists, ItemKey s, std::string_view placeText,
                              std::string_view countyText, std::string_view dedicationText, bool handbell,
                              std::uint16_t& tenor, std::ostream* log, ItemKey* dedicationFound) {
    // Set before the early returns, so it reads 0 when the cross-reference gives the tower or the
    // place is empty.
    if (dedicationFound) *dedicationFound = 0;
    if (s != 0)
        if (ItemKey linked = lists.Xref().Tower(s)) return linked;
    std::string place = StoredTrimmed(placeText);
    if (place.empty()) return 0;

    std::string countyPart = StoredTrimmed(countyText);
    std::string dedicationPart = StoredTrimmed(dedicationText);
    std::uint8_t county = FindCountyByAbbrevOrName(Counties(lists), countyPart);
    // An unknown county text is kept in the dedication: "Wessex" with "S Mary" becomes "Wessex, S
    // Mary", and "Wessex" alone becomes the whole dedication.
    if (county == 0 && !countyPart.empty())
        dedicationPart = dedicationPart.empty() ? countyPart : countyPart + ", " + dedicationPart;
    ItemKey dedication = FindOrCreateDedication(Dedications(lists), dedicationPart);
    if (dedicationFound) *dedicationFound = dedication;

    return FindOrCreateTowerByKeys(lists, place, county, dedication, s, handbell, tenor, log);
}

}  // namespace chimelog
