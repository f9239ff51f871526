// County: a county that towers name, with the counties list and the finding of a
// county by its full name.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "items/named_item.h"

namespace chimelog {

class County : public NamedItem {
public:
    // The County Details dialog (association_dialog.cpp).
    int Edit() override;
};

class CountyList : public NamedItemList {
public:
    using NamedItemList::NamedItemList;
    std::unique_ptr<ListItem> NewItem() const override { return std::make_unique<County>(); }
    const char* ByteKeyKind() const override { return "county"; }
};

class ReferenceLists;
// The list of the given data folder's lists.
CountyList& Counties(const ReferenceLists& lists);

// The 8-bit key of the county whose name is the text exactly, 0 when there is none.
// Only counties whose abbreviation begins with the name's first letter are looked
// at ("Cambridgeshire" abbreviated Cambs is found, "Yorkshire" as N Yorks is not).
std::uint8_t FindCountyByName(CountyList& list, std::string_view text);

// An entry "#<key>" abbreviated "#", put under the key.
County* CreatePlaceholderCounty(CountyList& list, ItemKey key);
// The same entry, put nowhere: for a key too far past the list's keys to be put there.
std::unique_ptr<County> MakePlaceholderCounty(ItemKey key);

}  // namespace chimelog
