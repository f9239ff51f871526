/*
 * Turns a place, county and dedication, given as text or as keys, into the key of a tower in the
 * towers list, making the tower when the search finds none. The text forms split and resolve their
 * texts first and hand over to the form by keys, which searches, makes and links in that order. A
 * link to Steeplex is held twice, in the tower's SteeplexKey and in the cross-reference entry of
 * the Steeplex key, so the linking functions have to keep the two in step.
 */
#include "items/tower_lookup.h"

#include <cstdlib>
#include <vector>

#include "items/county.h"
#include "items/dedication.h"
#include "items/list_search.h"
#include "items/steeplex_tower.h"
#include "items/stored_text.h"
#include "refdb/reference_lists.h"
#include "text/compare_text.h"
#include "text/name_text.h"
#include "text/number_text.h"

namespace chimelog {

std::unique_ptr<Tower> MakePlaceholderTower(ItemKey key) {
    auto tower = std::make_unique<Tower>();
    tower->Place = "#" + NumberText(static_cast<std::int32_t>(key));
    return tower;
}

Tower* CreatePlaceholderTower(TowerList& list, ItemKey key) {
    std::unique_ptr<Tower> tower = MakePlaceholderTower(key);
    // The pointer is taken before the move, since the list owns the tower afterwards and the local
    // unique_ptr is empty.
    Tower* placed = tower.get();
    list.PutItem(std::move(tower), key);
    return placed;
}

namespace {

// Clears the tower's side of the link alone; the cross-reference entry is left to the caller. A
// tower that is missing or not linked returns early, so nothing is marked modified without a
// change.
void UnlinkIn(const ReferenceLists& lists, ItemKey towerKey) {
    TowerList& towers = Towers(lists);
    Tower* tower = towers.GetTower(towerKey);
    if (!tower || tower->SteeplexKey == 0) return;
    tower->SteeplexKey = 0;
    towers.MarkModified(towerKey);
}

void LinkIn(const ReferenceLists& lists, Tower& tower, ItemKey s) {
    TowerList& towers = Towers(lists);
    // Moving to another Steeplex key frees the old one first: the tower recorded for it, which may
    // be this same tower, loses its link, and the entry goes to 0. With s = 0 the cross-reference
    // is not touched here.
    if (s != 0 && tower.SteeplexKey != 0) {
        ItemKey old = tower.SteeplexKey;
        if (ItemKey linked = lists.Xref().Tower(old)) {
            UnlinkIn(lists, linked);
            lists.Xref().Set(old, 0);
        }
    }
    SteeplexTowerList& steeplex = SteeplexTowers(lists);
    // The key is held against the list's key places before the lookup, so a key beyond them counts
    // as not held and the tower ends up unlinked.
    const SteeplexTower* source =
        s != 0 && s < steeplex.KeyPlaceCount() ? steeplex.GetSteeplexTower(s) : nullptr;
    if (source) {
        tower.SteeplexKey = s;
        // A zero in the Steeplex tower means it has no value there, and the tower keeps its own.
        // Easting and northing are taken as a pair when either is set, so a grid reference is not
        // mixed from two sources.
        if (source->Bells != 0) tower.Bells = source->Bells;
        if (source->Tenor != 0) tower.Tenor = source->Tenor;
        if (source->Easting != 0 || source->Northing != 0) {
            tower.Easting = source->Easting;
            tower.Northing = source->Northing;
        }
        towers.RelinkItem(tower.Key);
    } else {
        tower.SteeplexKey = 0;
        towers.MarkModified(tower.Key);
    }
}

void LinkAndRecordIn(const ReferenceLists& lists, Tower& tower, ItemKey s) {
    if (s == 0) return;
    ItemKey previous = lists.Xref().Tower(s);
    // The tower recorded for s gives it up before this one takes it, or two towers would hold the
    // same key. A record that already names this tower is left alone.
    if (previous != 0 && previous != tower.Key) UnlinkIn(lists, previous);
    LinkIn(lists, tower, s);
    // LinkIn leaves SteeplexKey at 0 when the Steeplex list does not hold s; the test keeps such a
    // key out of the cross-reference.
    if (tower.SteeplexKey == s) lists.Xref().Set(s, tower.Key);
}

}  // namespace

void UnlinkSteeplexTower(const ReferenceLists& lists, ItemKey towerKey) {
    UnlinkIn(lists, towerKey);
}

void LinkSteeplexTower(const ReferenceLists& lists, Tower& tower, ItemKey s) {
    LinkIn(lists, tower, s);
}

void LinkAndRecordSteeplexTower(const ReferenceLists& lists, Tower& tower, ItemKey s) {
    LinkAndRecordIn(lists, tower, s);
}

namespace {

constexpr int kTenorMargin = 112;  // pounds: one hundredweight

// The margin is inclusive: 1000 and 1112 are close, 1000 and 1113 are not. A tenor of 0 has no
// special meaning here and is close to anything up to 112.
bool TenorsClose(std::uint16_t a, std::uint16_t b) {
    return std::abs(int(a) - int(b)) <= kTenorMargin;
}

// The fixed terms of one search. The tenor is passed apart from them because the search may change
// it.
struct TowerQuery {
    std::string_view place;
    std::uint8_t county = 0;
    ItemKey dedication = 0;
    ItemKey steeplexKey = 0;
    bool handbell = false;
    bool parts = false;  // the rules of FindOrCreateTowerParts
};

struct CountyAndDedication {
    std::uint8_t county = 0;
    ItemKey dedication = 0;
};

// The county of the county text; a text that names no county is taken as the
// first part of the dedication.
CountyAndDedication ResolveCountyAndDedication(const ReferenceLists& lists, std::string countyText,
                                               std::string dedicationText) {
    TrimSpaces(countyText);
    TrimSpaces(dedicationText);
    CountyAndDedication found;
    found.county = FindCountyByName(Counties(lists), countyText);
    // With county text "St Mary", which names no county, and dedication text "Old Town", the
    // dedication looked up is "St Mary, Old Town", and the county stays 0.
    if (found.county == 0 && !countyText.empty())
        dedicationText = dedicationText.empty() ? countyText : countyText + ", " + dedicationText;
    found.dedication = FindOrCreateDedication(Dedications(lists), dedicationText);
    return found;
}

// Works in two passes: the first takes an entry that fits by county and dedication and gathers the
// others as candidates, the second chooses among those by tenor. Returns 0 when neither settles on
// one.
ItemKey FindTower(TowerList& towers, const TowerQuery& query, std::uint16_t& tenor) {
    ItemKey result = 0;
    std::vector<const Tower*> candidates;
    // The walk relies on the entries of one place lying together in list order, as it stops at the
    // first entry with another place.
    for (ItemKey key = FirstAtOrAfterName(towers, query.place); key != 0; key = towers.NextKey(key, 1)) {
        const Tower* tower = towers.GetTower(key);
        if (!tower || !EqualsNoCase(tower->Place, query.place)) break;
        // Under these rules the Steeplex key alone decides a linked entry: the same key wins
        // whatever the county and dedication, and otherwise the entry is passed over, so it does
        // not count in the dedication test of the second pass either.
        if (query.parts && tower->SteeplexKey != 0) {
            if (query.steeplexKey != 0 && tower->SteeplexKey == query.steeplexKey) {
                result = key;
                break;
            }
            continue;  // linked elsewhere: never a candidate
        }
        // A county of 0 in the query fits any county, but the dedication has to be equal, so a
        // query without one takes only an entry without one.
        if ((query.county == 0 || tower->County == query.county) && tower->Dedication == query.dedication) {
            result = key;
            break;
        }
        candidates.push_back(tower);
    }

    // Another tower of the place with the same county and nearly the same tenor is
    // taken when it is the only one, and no tower of the place lacks a dedication.
    if (result == 0 && !query.handbell) {
        bool anyWithoutDedication = false;
        for (const Tower* c : candidates) anyWithoutDedication |= c->Dedication == 0;
        if (!anyWithoutDedication) {
            int qualifying = 0;
            ItemKey found = 0;
            for (const Tower* c : candidates) {
                bool countyFits = query.parts
                                      ? c->County == query.county
                                      : (query.county != 0 ? c->County == query.county : c->HideCounty != 0);
                if (countyFits && TenorsClose(c->Tenor, tenor)) {
                    ++qualifying;
                    found = c->Key;
                }
            }
            // Two that qualify are as good as none. For a tenor of 1200, entries of 1150 and 1300
            // both lie within the margin, so the result stays 0 and the caller makes a new tower.
            if (qualifying == 1) result = found;
        }
    }

    if (result != 0) {
        // The redirect is followed one step, before the tenor is compared, so the tenor handed
        // back is that of the tower returned.
        if (const Tower* tower = towers.GetTower(result); tower && tower->RedirectKey != 0)
            result = tower->RedirectKey;
        const Tower* tower = towers.GetTower(result);
        if (tower && !query.handbell && TenorsClose(tower->Tenor, tenor)) tenor = tower->Tenor;
    }
    return result;
}

ItemKey MakeTower(TowerList& towers, const TowerQuery& query, std::ostream* log) {
    auto tower = std::make_unique<Tower>();
    tower->Place = query.place;
    tower->County = query.county;
    tower->Dedication = query.dedication;
    Tower* made = tower.get();
    ItemKey key = towers.InsertItem(std::move(tower));
    if (log) *log << " ->" << made->DisplayName(true) << ' ';
    return key;
}

}  // namespace

ItemKey FindOrCreateTowerByKeys(const ReferenceLists& lists, std::string_view place, std::uint8_t county,
                                ItemKey dedication, ItemKey s, bool handbell, std::uint16_t& tenor,
                                std::ostream* log, TowerMatch match) {
    if (place.empty()) return 0;
    const TowerQuery query{.place = place,
                           .county = county,
                           .dedication = dedication,
                           .steeplexKey = s,
                           .handbell = handbell,
                           .parts = match == TowerMatch::Parts};
    TowerList& towers = Towers(lists);
    ItemKey key = FindTower(towers, query, tenor);
    if (key == 0) key = MakeTower(towers, query, log);
    // A found tower is linked as well as a new one, so one linked to another key moves to s. The
    // tenor was settled by the search and does not follow a tenor that the link brings in.
    if (s != 0)
        if (Tower* tower = towers.GetTower(key)) LinkAndRecordIn(lists, *tower, s);
    return key;
}

ItemKey FindOrCreateTower(const ReferenceLists& lists, std::string_view text, ItemKey s, std::uint16_t& tenor,
                          bool handbell, std::ostream* log) {
    // A key already in the cross-reference settles the tower by itself: the text is not looked at
    // and the tenor stays as given.
    if (s != 0)
        if (ItemKey linked = lists.Xref().Tower(s)) return linked;

    std::string all = StoredText(text);
    std::string place = all;
    std::string countyText;
    std::string dedicationText;
    // One comma sets off a dedication, two a county before it, and later commas stay in the
    // dedication: "Ely, Cambs, St Mary, Old Town" gives "Ely", "Cambs" and "St Mary, Old Town"
    // once the spaces are trimmed.
    if (std::size_t comma = all.find(','); comma != std::string::npos) {
        place = all.substr(0, comma);
        std::string rest = all.substr(comma + 1);
        if (std::size_t second = rest.find(','); second != std::string::npos) {
            countyText = rest.substr(0, second);
            dedicationText = rest.substr(second + 1);
        } else {
            dedicationText = rest;
        }
    }
    TrimSpaces(place);
    if (place.empty()) return 0;
    CountyAndDedication found = ResolveCountyAndDedication(lists, countyText, dedicationText);
    return FindOrCreateTowerByKeys(lists, place, found.county, found.dedication, s, handbell, tenor, log);
}

ItemKey FindOrCreateTowerParts(const ReferenceLists& lists, ItemKey s, std::string_view place,
                               std::string_view countyText, std::string_view dedicationText, bool handbell,
                               std::uint16_t& tenor) {
    if (s != 0)
        if (ItemKey linked = lists.Xref().Tower(s)) return linked;

    std::string stored = StoredText(place);
    TrimSpaces(stored);
    if (stored.empty()) return 0;
    CountyAndDedication found =
        ResolveCountyAndDedication(lists, StoredText(countyText), StoredText(dedicationText));
    return FindOrCreateTowerByKeys(lists, stored, found.county, found.dedication, s, handbell, tenor, nullptr,
                                   TowerMatch::Parts);
}

}  // namespace chimelog
