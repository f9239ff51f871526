/*
 * Builds the printed texts of a tower from its place and from the county and dedication that its
 * keys lead to. Two helpers do the lookups and treat a zero key, absent lists and an entry not
 * found alike, as nothing to show. The county abbreviation and the dedication can each be taken
 * through the tower's sibling lists or through lists passed in.
 */
#include "items/tower_text.h"

#include "items/county.h"
#include "items/dedication.h"
#include "refdb/reference_lists.h"
#include "text/compare_text.h"
#include "text/number_text.h"

namespace chimelog {

namespace {

const NamedItem* CountyOf(const ReferenceLists* lists, const Tower& tower) {
    if (tower.County == 0 || !lists) return nullptr;
    KeyedList* counties = lists->Find(ListId::Counts);
    // The cast is unchecked: it relies on the counties list holding nothing but NamedItem entries.
    return counties ? static_cast<const NamedItem*>(counties->GetItem(tower.County)) : nullptr;
}

std::string DedicationTextIn(const ReferenceLists* lists, const Tower& tower, bool longForm) {
    if (tower.Dedication == 0 || !lists) return {};
    KeyedList* dedications = lists->Find(ListId::Saints);
    const ListItem* dedication = dedications ? dedications->GetItem(tower.Dedication) : nullptr;
    return dedication ? DedicationText(static_cast<const chimelog::Dedication&>(*dedication), longForm)
                      : std::string();
}

bool ShowsCounty(const Tower& tower) {
    return tower.County != 0 && tower.HideCounty == 0;
}

}  // namespace

std::string TowerPlace(const Tower& tower) {
    return tower.Place;
}

std::string PlaceHeading(const Tower& tower, bool capitals) {
    std::string text = capitals ? UpperText(tower.Place) : tower.Place;
    // No space follows the comma here, unlike in PlaceCountyLine.
    if (ShowsCounty(tower)) text += "," + CountyAbbrevText(tower);
    return text;
}

std::string PlaceCountyLine(const Tower& tower) {
    std::string text = UpperText(tower.Place);
    if (ShowsCounty(tower)) {
        const NamedItem* county = CountyOf(tower.SiblingLists(), tower);
        // A county key without an entry still adds the separator, so the line then ends in a comma
        // and a space.
        text += ", " + (county ? county->Name : std::string());
    }
    return text;
}

std::string CountyAbbrevText(const Tower& tower) {
    return AbbrevText(CountyOf(tower.SiblingLists(), tower));
}

std::string CountyAbbrevText(const ReferenceLists& lists, const Tower& tower) {
    return AbbrevText(CountyOf(&lists, tower));
}

std::string TowerDedicationText(const Tower& tower, bool longForm) {
    return DedicationTextIn(tower.SiblingLists(), tower, longForm);
}

std::string TowerDedicationText(const ReferenceLists& lists, const Tower& tower, bool longForm) {
    return DedicationTextIn(&lists, tower, longForm);
}

std::string TowerSgml(const Tower& tower) {
    std::string text = "<t>" + tower.Place;
    // Tests the key itself and not ShowsCounty, which would drop a hidden county from the
    // fragment.
    if (tower.County != 0) text += "<tc>" + CountyAbbrevText(tower);
    if (tower.Dedication != 0) text += "<td>" + TowerDedicationText(tower, false);
    if (tower.SteeplexKey != 0) text += "<tk>" + NumberText(static_cast<std::int32_t>(tower.SteeplexKey));
    return text;
}

}  // namespace chimelog
