#include "formats/import_tower.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "items/county.h"
#include "items/dedication.h"
#include "items/list_search.h"
#include "items/steeplex_xref.h"
#include "items/stored_text.h"
#include "items/tower.h"
#include "items/tower_lookup.h"
#include "text/compare_text.h"
#include "text/name_text.h"

namespace chimelog {

namespace {

constexpr int kTenorMargin = 112;  // pounds: one hundredweight

bool TenorsClose(std::uint16_t a, std::uint16_t b) { return std::abs(int(a) - int(b)) <= kTenorMargin; }

std::string Trimmed(std::string_view text) {
    std::string s = StoredText(text);
    TrimSpaces(s);
    return s;
}

// Steps of the tower rule after the county and dedication are known: an entry of
// the place with that county (any county when it is 0) and dedication; failing
// that, for tower bells, the one other entry of the place with the county (or a
// hidden county when there is none) and nearly the tenor, as long as every entry
// of the place has a dedication.
ItemKey FindTower(const std::string& place, std::uint8_t county, ItemKey dedication, bool handbell,
                  std::uint16_t& tenor) {
    TowerList& towers = Towers();
    ItemKey result = 0;
    std::vector<const Tower*> candidates;
    for (ItemKey key = FirstAtOrAfterName(towers, place); key != 0; key = towers.NextKey(key, 1)) {
        const Tower* tower = towers.GetTower(key);
        if (!tower || !EqualsNoCase(tower->Place, place)) break;
        if ((county == 0 || tower->County == county) && tower->Dedication == dedication) {
            result = key;
            break;
        }
        candidates.push_back(tower);
    }
    if (result == 0 && !handbell) {
        bool anyWithoutDedication = false;
        for (const Tower* c : candidates) anyWithoutDedication |= c->Dedication == 0;
        if (!anyWithoutDedication) {
            int qualifying = 0;
            for (const Tower* c : candidates) {
                bool countyFits = county != 0 ? c->County == county : c->HideCounty != 0;
                if (countyFits && TenorsClose(c->Tenor, tenor)) {
                    ++qualifying;
                    result = c->Key;
                }
            }
            if (qualifying != 1) result = 0;
        }
    }
    if (result != 0) {
        if (const Tower* tower = towers.GetTower(result); tower && tower->RedirectKey != 0) result = tower->RedirectKey;
        const Tower* tower = towers.GetTower(result);
        if (tower && !handbell && TenorsClose(tower->Tenor, tenor)) tenor = tower->Tenor;
    }
    return result;
}

}  // namespace

std::uint8_t FindCountyByAbbrevOrName(std::string_view input) {
    std::string text = Trimmed(input);
    if (text.empty()) return 0;
    CountyList& counties = Counties();
    // The list is sorted by abbreviation ignoring case; the one written exactly is wanted.
    for (ItemKey key = FirstAtOrAfterName(counties, text); key != 0; key = counties.NextKey(key, 1)) {
        const NamedItem* county = counties.GetNamed(key);
        if (!county || county->CompareName(text) != 0) break;
        if (county->Abbrev == text && key <= 255) return static_cast<std::uint8_t>(key);
    }
    return FindCountyByName(text);
}

ItemKey FindOrCreateSgmlTower(ItemKey s, std::string_view placeText, std::string_view countyText,
                              std::string_view dedicationText, bool handbell, std::uint16_t& tenor, std::ostream* log) {
    if (s != 0)
        if (ItemKey linked = XrefTower(s)) return linked;
    std::string place = Trimmed(placeText);
    if (place.empty()) return 0;

    std::string countyPart = Trimmed(countyText);
    std::string dedicationPart = Trimmed(dedicationText);
    std::uint8_t county = FindCountyByAbbrevOrName(countyPart);
    if (county == 0 && !countyPart.empty())
        dedicationPart = dedicationPart.empty() ? countyPart : countyPart + ", " + dedicationPart;
    ItemKey dedication = FindOrCreateDedication(dedicationPart);

    ItemKey key = FindTower(place, county, dedication, handbell, tenor);
    if (key == 0) {
        auto tower = std::make_unique<Tower>();
        tower->Place = place;
        tower->County = county;
        tower->Dedication = dedication;
        Tower* made = tower.get();
        key = Towers().InsertItem(tower.release(), 0, false);
        if (log) *log << " ->" << made->DisplayName(true) << ' ';
    }
    if (s != 0)
        if (Tower* tower = Towers().GetTower(key)) LinkAndRecordSteeplexTower(*tower, s);
    return key;
}

}  // namespace chimelog
