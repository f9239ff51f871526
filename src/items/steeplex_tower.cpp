/*
 * Keeps Steeplex towers as tagged-field records, and names and orders them through the name lists
 * beside their own list. A tower stores only numeric attribute keys, so the county, saint and
 * building texts are looked up when needed through m_pSiblings. SteeplexTowerList sets that
 * pointer in NewItem and Adopt, and ReadFields carries it across its reset. A tower without it
 * still shows its key and location, but no attribute names. OnChosen hands a chooser's answer on
 * to the collate.
 */
#include "items/steeplex_tower.h"

#include "items/steeplex_collate.h"
#include "refdb/tagged_field.h"
#include "text/compare_text.h"
#include "text/csv_field.h"
#include "text/number_text.h"

namespace chimelog {

// The table follows the SteeplexName values, so 0 gives Sxs for saints and 5 gives Sxm for maps.
// The index is not checked here: callers must keep it from 0 to 5.
ListId SteeplexNameListId(int index) {
    static const ListId kIds[kSteeplexNameLists] = {ListId::Sxs, ListId::Sxi, ListId::Sxc,
                                                    ListId::Sxa, ListId::Sxn, ListId::Sxm};
    return kIds[index];
}

NamedItemList& SteeplexNames(const ReferenceLists& lists, int index) {
    return dynamic_cast<NamedItemList&>(lists.Get(SteeplexNameListId(index)));
}

std::string SteeplexNameText(const ReferenceLists& lists, int index, ItemKey key) {
    // The index is tested before SteeplexNameListId, which would otherwise read outside its table.
    // Key 0 stands for no entry and is not looked up.
    if (index < 0 || index >= kSteeplexNameLists || key == 0) return {};
    KeyedList* list = lists.Find(SteeplexNameListId(index));
    const ListItem* entry = list ? list->GetItem(key) : nullptr;
    return entry ? static_cast<const NamedItem*>(entry)->Name : std::string();
}

ItemKey SteeplexTower::ReadFields(fw::Archive& file) {
    // Assigning a fresh tower gives defaults to fields the record may lack, but would also clear
    // the sibling pointer, so it is saved first and put back.
    const ReferenceLists* siblings = m_pSiblings;
    *this = SteeplexTower();
    m_pSiblings = siblings;
    ItemKey key = 0;
    TaggedFieldReader reader(file);
    Field field;
    while (reader.Next(field)) {
        switch (field.Letter) {
            case kKeyFieldLetter:
                key = field.Long;
                break;
            case kLocationField:
                Location = field.Text;
                break;
            case kBellsField:
                Bells = field.Byte;
                break;
            case kTenorField:
                Tenor = field.Short;
                break;
            case kEastingField:
                Easting = field.Short;
                break;
            case kNorthingField:
                Northing = field.Short;
                break;
            case kMapField:
                MapKey = field.Short;
                break;
            case kAssociationField:
                AssociationKey = field.Short;
                break;
            case kPracticeField:
                PracticeKey = field.Short;
                break;
            case kBuildingField:
                BuildingKey = field.Short;
                break;
            case kCountyField:
                CountyKey = field.Short;
                break;
            case kSaintField:
                SaintKey = field.Short;
                break;
            case kKeysField:
                if (field.Type == 5) {
                    // The order must match the array in WriteFields. A shorter array fills only
                    // the leading keys: with a Count of 4, CountyKey and SaintKey keep what they
                    // had.
                    std::uint16_t* keys[] = {&MapKey,      &AssociationKey, &PracticeKey,
                                             &BuildingKey, &CountyKey,      &SaintKey};
                    for (std::size_t i = 0; i < 6 && i < field.Count; ++i) *keys[i] = field.Shorts[i];
                }
                break;
            default:
                break;
        }
    }
    // Key stays 0 when the record held no key field.
    Key = key;
    return key;
}

void SteeplexTower::WriteFields(fw::Archive& file) const {
    WriteLongField(file, kKeyFieldLetter, Key);
    WriteTextField(file, kLocationField, Location);
    WriteByteField(file, kBellsField, Bells);
    WriteShortField(file, kTenorField, Tenor);
    WriteShortField(file, kEastingField, Easting);
    WriteShortField(file, kNorthingField, Northing);
    // Only the array form is written; the single letters of these keys are still read.
    const std::uint16_t keys[] = {MapKey, AssociationKey, PracticeKey, BuildingKey, CountyKey, SaintKey};
    WriteShortArrayField(file, kKeysField, keys, 6);
    EndRecord(file);
}

void SteeplexTower::WriteCsvRow(std::ostream& out) const {
    out << Key << ',' << CsvQuotedField(DisplayName(true)) << "\r\n";
}

int SteeplexTower::CompareItems(const ListItem* other) const {
    if (!other) return -1;
    const auto& that = static_cast<const SteeplexTower&>(*other);
    int r = CompareNoCase(Location, that.Location);
    if (r != 0) return r;
    const std::pair<int, std::uint16_t SteeplexTower::*> order[] = {
        {kSteeplexCounty, &SteeplexTower::CountyKey},
        {kSteeplexSaint, &SteeplexTower::SaintKey},
        {kSteeplexBuilding, &SteeplexTower::BuildingKey}};
    // A later list is consulted only when the earlier ones tie, so two towers of the same location
    // and county are ordered by saint.
    for (const auto& [index, member] : order) {
        KeyedList* names = m_pSiblings ? m_pSiblings->Find(SteeplexNameListId(index)) : nullptr;
        const ListItem* mine = names ? names->GetItem(this->*member) : nullptr;
        if (!mine) return 1;
        r = mine->CompareItems(names->GetItem(that.*member));
        if (r != 0) return r;
    }
    return 0;
}

int SteeplexTower::CompareName(std::string_view text) const {
    return CompareNoCaseSign(Location, text);
}

// A key that is set but names no entry still adds its comma, so tower 8123 with an unknown county
// reads "8123: Little Snoring,".
std::string SteeplexTower::DisplayName(bool) const {
    std::string text = NumberText(static_cast<std::int32_t>(Key)) + ": " + Location;
    if (m_pSiblings) {
        if (CountyKey != 0) text += "," + SteeplexNameText(*m_pSiblings, kSteeplexCounty, CountyKey);
        if (SaintKey != 0) text += "," + SteeplexNameText(*m_pSiblings, kSteeplexSaint, SaintKey);
    }
    return text;
}

void SteeplexTower::OnChosen(ItemKey key) {
    AnswerCollate(*this, key);
}

std::unique_ptr<ListItem> SteeplexTowerList::NewItem() const {
    auto tower = std::make_unique<SteeplexTower>();
    tower->m_pSiblings = Siblings();
    return tower;
}

// A tower made elsewhere may point at other lists or at none; from here on its names come from
// this list's siblings.
void SteeplexTowerList::Adopt(ListItem& item) const {
    static_cast<SteeplexTower&>(item).m_pSiblings = Siblings();
}

SteeplexTowerList& SteeplexTowers(const ReferenceLists& lists) {
    return dynamic_cast<SteeplexTowerList&>(lists.Get(ListId::Stplx));
}

}  // namespace chimelog
