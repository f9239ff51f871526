/*
 * Stores towers as tagged-field records and gives them their order, display text and CSV row.
 * County and Dedication are held as keys, and their part in the sort order comes from the entries
 * they name in the lists reached through m_pSiblings. TowerList sets that pointer when it makes or
 * adopts a tower, and ReadFields keeps it. The dialog and the answers of its chooser are handled
 * in tower_dialog.cpp.
 */
#include "items/tower.h"

#include "items/county.h"
#include "items/dedication.h"
#include "items/tower_text.h"
#include "refdb/reference_lists.h"
#include "refdb/tagged_field.h"
#include "text/compare_text.h"
#include "text/csv_field.h"

namespace chimelog {

ItemKey Tower::ReadFields(fw::Archive& file) {
    // The reset gives absent fields their defaults but would drop the sibling pointer, so that is
    // carried over. A waiting follow-up survives too, since assigning a FollowUpLink changes
    // nothing.
    const ReferenceLists* siblings = m_pSiblings;
    *this = Tower();
    m_pSiblings = siblings;
    ItemKey key = 0;
    TaggedFieldReader reader(file);
    Field field;
    while (reader.Next(field)) {
        switch (field.Letter) {
            case kKeyFieldLetter:
                key = field.Long;
                break;
            case kPlaceField:
                Place = field.Text;
                break;
            case kRedirectField:
                RedirectKey = field.Long;
                break;
            case kSteeplexField:
                SteeplexKey = field.Long;
                break;
            case kCountyField:
                County = field.Byte;
                break;
            case kHideCountyField:
                HideCounty = field.Byte;
                break;
            case kDedicationField:
                Dedication = field.Long;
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
            default:
                break;
        }
    }
    Key = key;
    return key;
}

// A letter written here needs a case in ReadFields, which goes by letter and not by position.
void Tower::WriteFields(fw::Archive& file) const {
    WriteLongField(file, kKeyFieldLetter, Key);
    WriteTextField(file, kPlaceField, Place);
    WriteLongField(file, kRedirectField, RedirectKey);
    WriteLongField(file, kSteeplexField, SteeplexKey);
    WriteByteField(file, kCountyField, County);
    WriteByteField(file, kHideCountyField, HideCounty);
    WriteLongField(file, kDedicationField, Dedication);
    WriteByteField(file, kBellsField, Bells);
    WriteShortField(file, kTenorField, Tenor);
    WriteShortField(file, kEastingField, Easting);
    WriteShortField(file, kNorthingField, Northing);
    EndRecord(file);
}

void Tower::WriteCsvRow(std::ostream& out) const {
    // County is a std::uint8_t, which a stream would print as a character; the conversion prints
    // its number.
    out << Key << ',' << CsvQuotedField(Place) << ',' << unsigned(County) << ',' << Dedication << ','
        << SteeplexKey << "\r\n";
}

int Tower::CompareItems(const ListItem* other) const {
    if (!other) return -1;
    const auto& that = static_cast<const Tower&>(*other);
    int r = CompareNoCase(Place, that.Place);
    if (r != 0) return r;
    KeyedList* counties = m_pSiblings ? m_pSiblings->Find(ListId::Counts) : nullptr;
    const ListItem* county = counties ? counties->GetItem(County) : nullptr;
    // Past this test counties cannot be null, as county could only have come from it.
    if (!county) return 1;
    r = county->CompareItems(counties->GetItem(that.County));
    if (r != 0) return r;
    KeyedList* dedications = m_pSiblings ? m_pSiblings->Find(ListId::Saints) : nullptr;
    const ListItem* dedication = dedications ? dedications->GetItem(Dedication) : nullptr;
    if (!dedication) return 1;
    return dedication->CompareItems(dedications->GetItem(that.Dedication));
}

int Tower::CompareName(std::string_view text) const {
    return CompareNoCaseSign(Place, text);
}

std::string Tower::DisplayName(bool full) const {
    std::string text = UpperText(Place);
    if (County != 0 && HideCounty == 0) text += "," + CountyAbbrevText(*this);
    if (Dedication != 0) text += "," + TowerDedicationText(*this, false);
    // The markers exclude one another, and a redirect comes first: a redirected tower that is also
    // linked to Steeplex shows only "\+". Otherwise keys 1 to 7999 get "\=" and keys from 8000 get
    // "\^".
    if (full) {
        if (RedirectKey != 0)
            text = "\\+" + text;
        else if (SteeplexKey >= kSteeplexMarkFrom)
            text = "\\^" + text;
        else if (SteeplexKey != 0)
            text = "\\=" + text;
    }
    return text;
}

// The five columns must stay in the order in which WriteCsvRow writes them.
std::string TowerList::CsvHeader() const {
    return "\"Tower No\",\"Tower Name\",\"County\",\"Saint Name\",\"Steeplex Key\"";
}

std::unique_ptr<ListItem> TowerList::NewItem() const {
    auto tower = std::make_unique<Tower>();
    tower->m_pSiblings = Siblings();
    return tower;
}

// Points a tower made elsewhere at the lists beside this one, where CompareItems then looks up its
// county and dedication.
void TowerList::Adopt(ListItem& item) const {
    static_cast<Tower&>(item).m_pSiblings = Siblings();
}

TowerList& Towers(const ReferenceLists& lists) {
    return dynamic_cast<TowerList&>(lists.Get(ListId::Towers));
}

}  // namespace chimelog
