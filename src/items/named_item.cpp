#include "items/named_item.h"

#include "refdb/tagged_field.h"
#include "text/compare_text.h"
#include "text/csv_field.h"

namespace chimelog {

ItemKey NamedItem::ReadFields(fw::Archive& file) {
    Name.clear();
    Abbrev.clear();
    Kind = 0;
    ItemKey key = 0;
    TaggedFieldReader reader(file);
    Field field;
    while (reader.Next(field)) {
        switch (field.Letter) {
            case kKeyFieldLetter:
                key = field.Long;
                break;
            case kKindField:
                Kind = field.Byte;
                break;
            case kNameField:
                Name = field.Text;
                break;
            case kAbbrevField:
                Abbrev = field.Text;
                break;
            default:
                break;
        }
    }
    Key = key;
    return key;
}

void NamedItem::WriteFields(fw::Archive& file) const {
    WriteLongField(file, kKeyFieldLetter, Key);
    WriteByteField(file, kKindField, Kind);
    WriteTextField(file, kNameField, Name);
    WriteTextField(file, kAbbrevField, Abbrev);
    EndRecord(file);
}

void NamedItem::WriteCsvRow(std::ostream& out) const {
    out << Key << ',' << CsvQuotedField(Name) << "\r\n";
}

int NamedItem::CompareItems(const ListItem* other) const {
    if (!other) return 1;
    const auto& that = static_cast<const NamedItem&>(*other);
    int r = CompareNoCase(Abbrev, that.Abbrev);
    return r != 0 ? r : CompareNoCase(Name, that.Name);
}

int NamedItem::CompareName(std::string_view text) const {
    return CompareNoCaseSign(Abbrev, text);
}

std::string NamedItem::DisplayName(bool) const {
    return Name;
}

std::string AbbrevText(const NamedItem* entry) {
    return entry ? entry->Abbrev : std::string();
}

namespace {

constexpr ItemKey kLastByteKey = 255;

// The first free key from 1 to 255 after the last one given out, then from 1; 0
// when every one is taken.
ItemKey FreeByteKey(KeyedList& list) {
    ItemKey hint = list.GetEntry(0).Right;  // the last key given out
    // A key at or beyond the key-place count has never been reached and is free;
    // asking the index for it would grow the list's index file.
    auto isFree = [&list](ItemKey key) {
        return key >= list.KeyPlaceCount() || list.GetEntry(key).Offset == 0;
    };
    for (ItemKey k = hint + 1; k <= kLastByteKey; ++k)
        if (isFree(k)) return k;
    for (ItemKey k = 1; k <= kLastByteKey && k <= hint; ++k)
        if (isFree(k)) return k;
    return 0;
}

// "The association X cannot be added: every association key from 1 to 255 is in use."
std::string ByteKeysFullMessage(std::string_view kind, std::string_view name) {
    std::string message = "The ";
    message.append(kind).append(" ").append(name).append(" cannot be added: every ");
    message.append(kind).append(" key from 1 to 255 is in use.");
    return message;
}

}  // namespace

ItemKey NamedItemList::AllocateKey(const ListItem& item) {
    const char* kind = ByteKeyKind();
    if (!kind) return KeyedList::AllocateKey(item);
    ItemKey key = FreeByteKey(*this);
    if (key == 0 && m_reportRefusal) m_reportRefusal(ByteKeysFullMessage(kind, item.DisplayName(false)));
    return key;
}

}  // namespace chimelog
