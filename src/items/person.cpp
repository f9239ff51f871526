/*
 * Stores, orders and names the persons of a keyed list. Records are read by field letter, so the
 * order of their fields does not matter. CompareItems sets the list order and CompareName tests a
 * typed text against the start of that order, so the two must change together or searches miss
 * entries. DisplayName, AppendDisplayName and PersonName share AppendNameAfter and differ only in
 * the prefix and in where the text goes.
 */
#include "items/person.h"

#include <algorithm>

#include "refdb/tagged_field.h"
#include "text/compare_text.h"
#include "text/csv_field.h"
#include "text/unicode_text.h"

namespace chimelog {

// The whole entry is reset first, so that a field absent from the record cannot keep the value of
// an earlier read. A record without a key field gives key 0.
ItemKey Person::ReadFields(fw::Archive& file) {
    *this = Person();
    // Whatever surname a new Person starts with, a record without that field must read as having
    // none.
    Surname.clear();
    ItemKey key = 0;
    TaggedFieldReader reader(file);
    Field field;
    while (reader.Next(field)) {
        switch (field.Letter) {
            case kKeyFieldLetter:
                key = field.Long;
                break;
            case kInitialsField:
                Initials = field.Text;
                break;
            case kSurnameField:
                Surname = field.Text;
                break;
            case kFirstNamesField:
                FirstNames = field.Text;
                break;
            case kTitleField:
                Title = field.Text;
                break;
            case kSuffixField:
                Suffix = field.Text;
                break;
            case kDeceasedField:
                Deceased = field.Byte;
                break;
            default:
                break;
        }
    }
    Key = key;
    return key;
}

void Person::WriteFields(fw::Archive& file) const {
    WriteLongField(file, kKeyFieldLetter, Key);
    WriteTextField(file, kInitialsField, Initials);
    WriteTextField(file, kSurnameField, Surname);
    WriteTextField(file, kFirstNamesField, FirstNames);
    WriteTextField(file, kTitleField, Title);
    WriteTextField(file, kSuffixField, Suffix);
    WriteByteField(file, kDeceasedField, Deceased);
    EndRecord(file);
}

void Person::WriteCsvRow(std::ostream& out) const {
    out << Key << ',' << CsvQuotedField(Title) << ',' << CsvQuotedField(FirstNames) << ','
        << CsvQuotedField(Surname) << ',' << CsvQuotedField(Suffix) << "\r\n";
}

// Initials come before the rest of the surname: A B Smith sorts before C Sanders, since both
// surnames begin with S and "AB" precedes "C". Other must be a Person; a null one sorts after this
// entry.
int Person::CompareItems(const ListItem* other) const {
    if (!other) return -1;
    const auto& that = static_cast<const Person&>(*other);
    if (int r = CompareFirstLetters(Surname, that.Surname); r != 0) return r;
    for (auto member :
         {&Person::Initials, &Person::Surname, &Person::Title, &Person::Suffix, &Person::FirstNames})
        if (int r = CompareNoCase(this->*member, that.*member); r != 0) return r;
    return 0;
}

// The surname's letter then the initials, against the typed text's last letter (the
// surname's) then the rest of it, ignoring case. Read in place: searches call this for
// every entry they pass.
int Person::CompareName(std::string_view text) const {
    // Outside ASCII a character may take several bytes, so the last one is cut off whole and both
    // sides are built as strings; the path below compares single bytes and must give the same
    // order.
    if (!IsAsciiText(text) || !IsAsciiText(Initials) || !IsAsciiText(FirstCharacter(Surname))) {
        std::string mine = FirstCharacter(Surname) + Initials;
        const std::size_t last = LastCharacterAt(text);
        std::string typed = std::string(text.substr(last)) + std::string(text.substr(0, last));
        return CompareNoCaseSign(mine, typed);
    }
    const std::string_view initials = Initials;
    const std::size_t lead = Surname.empty() ? 0 : 1;
    const std::size_t mineSize = lead + initials.size();
    auto mine = [&](std::size_t i) { return i < lead ? Surname[0] : initials[i - lead]; };
    auto typed = [&](std::size_t i) { return i == 0 ? text.back() : text[i - 1]; };
    // An empty text makes n 0, so typed never calls back() on it. When one side runs out the
    // shorter sorts first: typed "JS" is read as "SJ", and J A Smith, "SJA", compares as 1.
    const std::size_t n = std::min(mineSize, text.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(FoldCase(mine(i)));
        auto y = static_cast<unsigned char>(FoldCase(typed(i)));
        if (x != y) return x < y ? -1 : 1;
    }
    if (mineSize == text.size()) return 0;
    return mineSize < text.size() ? -1 : 1;
}

namespace {

// PersonName after a prefix, added to the end of name.
void AppendNameAfter(std::string& name, std::string_view prefix, const Person& person) {
    name += prefix;
    if (!person.Title.empty()) {
        name += person.Title;
        name += ' ';
    }
    name += person.FirstNames;
    name += ' ';
    name += person.Surname;
    if (!person.Suffix.empty()) {
        name += " (";
        name += person.Suffix;
        name += ')';
    }
}

// PersonName after a prefix, built in one allocation: lists and exports make one for
// every entry they show.
std::string NameAfter(std::string_view prefix, const Person& person) {
    std::string name;
    // The 5 covers the space after the title, the space before the surname, and the space and two
    // brackets round the suffix.
    name.reserve(prefix.size() + person.Title.size() + person.FirstNames.size() + person.Surname.size() +
                 person.Suffix.size() + 5);
    AppendNameAfter(name, prefix, person);
    return name;
}

// The long prefix is two characters, a backslash and a hyphen.
const char* DeceasedPrefix(const Person& person, bool full) {
    return !person.Deceased ? "" : full ? "\\-" : "+";
}

}  // namespace

std::string Person::DisplayName(bool full) const {
    return NameAfter(DeceasedPrefix(*this, full), *this);
}

void Person::AppendDisplayName(std::string& out, bool full) const {
    AppendNameAfter(out, DeceasedPrefix(*this, full), *this);
}

std::string PersonName(const Person& person) {
    return NameAfter("", person);
}

// Gives the form that CompareName takes apart: J A Smith makes "JAS", which compares equal to that
// person. This relies on the surname not being empty, as the last character is taken for its
// letter.
std::string InitialsKey(const Person& person) {
    return person.Initials + FirstCharacter(person.Surname);
}

// Unlike in PersonName, the title follows the surname; an empty title or suffix leaves out its tag
// too.
std::string PersonSgml(const Person& person) {
    std::string text = "<r>" + person.FirstNames + " " + person.Surname;
    if (!person.Title.empty()) text += "<rt>" + person.Title;
    if (!person.Suffix.empty()) text += "<ra>" + person.Suffix;
    return text;
}

// Once the whole surnames tie, CompareItems decides by initials, title, suffix and first names.
int CompareBySurname(const Person& a, const Person& b) {
    int r = CompareNoCase(a.Surname, b.Surname);
    return r != 0 ? r : a.CompareItems(&b);
}

}  // namespace chimelog
