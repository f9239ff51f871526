#include "items/dedication.h"

#include "items/list_search.h"
#include "items/stored_text.h"
#include "refdb/reference_lists.h"
#include "refdb/tagged_field.h"
#include "text/compare_text.h"
#include "text/csv_field.h"
#include "text/name_text.h"

namespace chimelog {

ItemKey Dedication::ReadFields(fw::Archive& file) {
    ChurchKind = 0;
    Name.clear();
    ItemKey key = 0;
    TaggedFieldReader reader(file);
    Field field;
    while (reader.Next(field)) {
        switch (field.Letter) {
            case kKeyFieldLetter:
                key = field.Long;
                break;
            case kKindField:
                ChurchKind = field.Byte;
                break;
            case kNameField:
                Name = field.Text;
                break;
            default:
                break;
        }
    }
    Key = key;
    return key;
}

void Dedication::WriteFields(fw::Archive& file) const {
    WriteLongField(file, kKeyFieldLetter, Key);
    WriteByteField(file, kKindField, ChurchKind);
    WriteTextField(file, kNameField, Name);
    EndRecord(file);
}

void Dedication::WriteCsvRow(std::ostream& out) const {
    out << Key << ',' << CsvQuotedField(DedicationText(*this, true)) << "\r\n";
}

int Dedication::CompareItems(const ListItem* other) const {
    if (!other) return -1;
    return CompareNoCase(Name, static_cast<const Dedication&>(*other).Name);
}

int Dedication::CompareName(std::string_view text) const {
    return CompareNoCaseSign(Name, text);
}

std::string Dedication::DisplayName(bool full) const {
    return DedicationText(*this, full);
}

std::string DedicationText(const Dedication& dedication, bool longForm) {
    static const char* const kBuildings[] = {"", "", "Abbey ", "Cathedral ", "Parish ", "Priory "};
    static const char* const kLongPrefixes[] = {"", "SS ", "St ", "the "};
    static const char* const kShortPrefixes[] = {"", "SS ", "S ", "the "};
    const int type = dedication.ChurchType();
    std::string text;
    // The long form names every church type; the short one drops the plain "Church of".
    if (type > (longForm ? 0 : 1)) {
        if (longForm) text = "the ";
        if (type >= 2 && type <= 5) text = kBuildings[type];
        text += longForm ? "Church of " : "of ";
    }
    text += (longForm ? kLongPrefixes : kShortPrefixes)[dedication.Prefix()];
    text += dedication.Name;
    return text;
}

namespace {

// Removes a leading word when the text begins with it (with regard to case).
bool TakeWord(std::string& text, std::string_view word) {
    if (text.compare(0, word.size(), word) != 0) return false;
    text.erase(0, word.size());
    return true;
}

// The entry of a long or short dedication text in the list; with create, one is made
// when none is there.
ItemKey FindDedicationText(DedicationList& list, std::string_view input, bool create) {
    std::string text = StoredText(input);
    TrimSpaces(text);
    if (text.empty()) return 0;

    int type = 0;
    if (TakeWord(text, "Abbey"))
        type = 2;
    else if (TakeWord(text, "Cathedral"))
        type = 3;
    else if (TakeWord(text, "Parish"))
        type = 4;
    else if (TakeWord(text, "Priory"))
        type = 5;
    TrimSpaces(text);
    if (TakeWord(text, "Church of")) {
        if (type == 0) type = 1;
    } else {
        TakeWord(text, "of");
    }
    TrimSpaces(text);
    int prefix = 0;
    if (TakeWord(text, "SS")) {
        prefix = 1;
    } else if (text.starts_with("St ") || text.starts_with("S ")) {
        prefix = 2;
        text.erase(0, 2);
    } else if (TakeWord(text, "The ") || TakeWord(text, "the ")) {
        prefix = 3;
    }
    TrimSpaces(text);
    const auto wanted = static_cast<std::uint8_t>(type * 4 + prefix);
    // A text without a church type also finds the "Church of" entry of the same
    // prefix, which is what its short text looks like.
    const bool gaveNoType = type == 0;

    Dedication probe;
    probe.Name = text;
    for (ItemKey key = FirstAtOrAfter(list, probe); key != 0; key = list.NextKey(key, 1)) {
        const Dedication* entry = list.GetDedication(key);
        if (!entry || entry->CompareItems(&probe) != 0) break;
        if (entry->Name != text) continue;
        if (entry->ChurchKind == wanted || (gaveNoType && entry->ChurchKind == wanted + 4)) return key;
    }
    if (!create) return 0;
    auto entry = std::make_unique<Dedication>();
    entry->Name = text;
    entry->ChurchKind = wanted;
    return list.InsertItem(std::move(entry));
}

}  // namespace

ItemKey FindOrCreateDedication(DedicationList& list, std::string_view text) {
    return FindDedicationText(list, text, true);
}

ItemKey DedicationList::FindWrittenName(std::string_view text, ItemKey) {
    // The long form of a plain church begins "the Church of", which an import never carries.
    constexpr std::string_view kThe = "the ";
    if (text.starts_with("the Church of ")) text.remove_prefix(kThe.size());
    return FindDedicationText(*this, text, false);
}

DedicationList& Dedications(const ReferenceLists& lists) {
    return dynamic_cast<DedicationList&>(lists.Get(ListId::Saints));
}

}  // namespace chimelog
