// SteeplexTower: one tower of the outside Steeplex database as imported into the
// stplx list, and the six Steeplex name lists its attribute keys point into.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "items/named_item.h"
#include "refdb/chooser_client.h"
#include "refdb/keyed_list.h"
#include "refdb/reference_lists.h"

namespace chimelog {

// The six name lists, by index: their attribute, the letter of their name file
// (sx<letter>.sxd) and of their list files (sx<letter>.da3).
enum SteeplexName : int {
    kSteeplexSaint = 0,
    kSteeplexBuilding = 1,
    kSteeplexCounty = 2,
    kSteeplexAssociation = 3,
    kSteeplexPractice = 4,
    kSteeplexMap = 5,
};
constexpr int kSteeplexNameLists = 6;
constexpr std::string_view kSteeplexNameLetters = "sicanm";

ListId SteeplexNameListId(int index);
NamedItemList& SteeplexNames(const ReferenceLists& lists, int index);
// The name of entry key of name list index; empty when there is none.
std::string SteeplexNameText(const ReferenceLists& lists, int index, ItemKey key);

// A collate's walk over one Steeplex towers list (steeplex_collate.h): the lists it
// works on, where it is, and the question it waits on.
struct SteeplexCollateState {
    const ReferenceLists* lists = nullptr;
    unsigned position = 0;
    ItemKey asked = 0;     // the Steeplex key waiting for an answer
    bool walking = false;  // inside the walk: an answer given at once resumes it after
    bool resume = false;
};

class SteeplexTower : public ChooserClient {
public:
    // Stored field letters. Stored in list files and in the Steeplex tower file:
    // never change.
    static constexpr char kLocationField = 'l';
    static constexpr char kBellsField = 'b';
    static constexpr char kTenorField = 't';
    static constexpr char kEastingField = 'e';
    static constexpr char kNorthingField = 'n';
    // The six attribute keys as one array, in the order Map, Association, Practice,
    // Building, County, Saint; the reader also takes them one by one.
    static constexpr char kKeysField = 'd';
    static constexpr char kMapField = 'm';
    static constexpr char kAssociationField = 'a';
    static constexpr char kPracticeField = 'p';
    static constexpr char kBuildingField = 'i';
    static constexpr char kCountyField = 'c';
    static constexpr char kSaintField = 's';

    std::string Location;
    std::uint8_t Bells = 0;
    std::uint16_t Tenor = 0;  // pounds
    std::uint16_t Easting = 0;
    std::uint16_t Northing = 0;
    std::uint16_t MapKey = 0;
    std::uint16_t AssociationKey = 0;
    std::uint16_t PracticeKey = 0;
    std::uint16_t BuildingKey = 0;
    std::uint16_t CountyKey = 0;
    std::uint16_t SaintKey = 0;

    ItemKey ReadFields(fw::Archive& file) override;
    void WriteFields(fw::Archive& file) const override;
    void WriteCsvRow(std::ostream& out) const override;
    // By location ignoring case, then by county, saint and building in the order of
    // the name lists beside this tower's list; 1 when this tower's entry of one of them
    // is absent.
    int CompareItems(const ListItem* other) const override;
    int CompareName(std::string_view text) const override;
    // "8123: Little Snoring,Norfolk,S Andrew", named from the name lists beside this
    // tower's list.
    std::string DisplayName(bool full) const override;
    int Edit() override { return 0; }
    // The collate's answer: the tower chosen for this Steeplex tower, 0 to stop.
    void OnChosen(ItemKey key) override;

    // The walk that asked the chooser about this tower; null when none did.
    SteeplexCollateState* AskedBy = nullptr;

private:
    friend class SteeplexTowerList;
    // The lists of the data folder whose Steeplex towers list made or holds this tower
    // (KeyedList::Siblings); nullptr for a tower of no list.
    const ReferenceLists* m_pSiblings = nullptr;
};

class SteeplexTowerList : public KeyedList {
public:
    using KeyedList::KeyedList;
    // A tower of this list's lists.
    std::unique_ptr<ListItem> NewItem() const override;
    SteeplexTower* GetSteeplexTower(ItemKey key) { return static_cast<SteeplexTower*>(GetItem(key)); }

    SteeplexCollateState Collate;

protected:
    void Adopt(ListItem& item) const override;
};

// The list of the given data folder's lists.
SteeplexTowerList& SteeplexTowers(const ReferenceLists& lists);

}  // namespace chimelog
