/*
 * Finds a county by its full name in a list sorted by abbreviation, and makes placeholder counties
 * for given keys. The search narrows the list to abbreviations sharing the name's first letter,
 * then compares names exactly.
 */
#include "items/county.h"

#include "items/list_search.h"
#include "items/stored_text.h"
#include "refdb/reference_lists.h"
#include "text/compare_text.h"
#include "text/number_text.h"

namespace chimelog {

std::uint8_t FindCountyByName(CountyList& list, std::string_view text) {
    if (text.empty()) return 0;
    std::string name = StoredText(text);
    const char first = FoldCase(name[0]);
    // For "Kent" the walk starts at the first abbreviation from "K" on and ends at the first that
    // begins with another letter.
    for (ItemKey key = FirstAtOrAfterName(list, name.substr(0, 1)); key != 0; key = list.NextKey(key, 1)) {
        const NamedItem* entry = list.GetNamed(key);
        // Abbreviations sort without regard to case, so both cases of the letter lie together.
        if (!entry || entry->Abbrev.empty() || FoldCase(entry->Abbrev[0]) != first) break;
        // A match whose key does not fit in 8 bits is reported as 0, just like no match.
        if (entry->Name == name) return key <= 255 ? static_cast<std::uint8_t>(key) : 0;
    }
    return 0;
}

std::unique_ptr<County> MakePlaceholderCounty(ItemKey key) {
    auto entry = std::make_unique<County>();
    entry->Name = "#" + NumberText(static_cast<std::int32_t>(key));
    entry->Abbrev = "#";
    return entry;
}

County* CreatePlaceholderCounty(CountyList& list, ItemKey key) {
    std::unique_ptr<County> entry = MakePlaceholderCounty(key);
    // Taken before the move, after which the list holds the entry.
    County* placed = entry.get();
    list.PutItem(std::move(entry), key);
    return placed;
}

CountyList& Counties(const ReferenceLists& lists) {
    return dynamic_cast<CountyList&>(lists.Get(ListId::Counts));
}

}  // namespace chimelog
