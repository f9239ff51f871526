#include "items/person_list.h"

#include "items/list_search.h"
#include "items/stored_text.h"
#include "refdb/reference_lists.h"
#include "text/compare_text.h"
#include "text/name_text.h"
#include "text/number_text.h"
#include "text/unicode_text.h"

namespace chimelog {

int PersonList::CompareEntry(ItemKey key, std::string_view text, bool ordering) {
    const ListItem* entry = GetItem(key);
    if (!entry) return -1;
    int r = entry->CompareName(text);
    if (r != 0 && !ordering) {
        // The text with "z" before its last letter bounds the abbreviation from above.
        std::string upper(text);
        upper.insert(LastCharacterAt(upper), "z");
        r += entry->CompareName(upper);
    }
    return r;
}

// Accents are folded on both sides, case is kept: "Bronte" finds Brontë.
int SurnameMatch(const Person& person, std::string_view text) {
    if (text.empty() || person.Surname.empty() || CompareFirstLetters(person.Surname, text) != 0) return 0;
    if (IsAsciiText(text) && IsAsciiText(person.Surname)) {
        if (person.Surname.starts_with(text)) return 1;
    } else if (FoldAccents(person.Surname).starts_with(FoldAccents(text))) {
        return 1;
    }
    std::size_t second = FirstCharacter(text).size();
    return second < text.size() && FirstLetterFolded(text.substr(second)) > 'Z' ? -1 : 0;
}

bool PersonList::FindsNextFrom(std::string_view text, ItemKey current) {
    const Person* at = current != 0 ? GetPerson(current) : nullptr;
    return at && SurnameMatch(*at, text) != 0;
}

ItemKey PersonList::FindText(std::string_view text, ItemKey current) {
    if (!FindsNextFrom(text, current)) return KeyedList::FindText(text, current);
    ItemKey key = NextKey(current, 1);
    // A walk longer than the list has places runs round a loop of a damaged index.
    for (ItemKey steps = 0; key != 0 && steps < KeyPlaceCount(); ++steps, key = NextKey(key, 1)) {
        const Person* person = GetPerson(key);
        int match = person ? SurnameMatch(*person, text) : 0;
        if (match == 1) return key;
        if (match == 0) break;
    }
    return current;
}

ItemKey PersonList::FindWrittenName(std::string_view input, ItemKey current) {
    // From a person of the same surname letter the typed surname search has answered.
    if (const Person* at = current != 0 ? GetPerson(current) : nullptr; at && SurnameMatch(*at, input) != 0)
        return 0;
    std::string text(input);
    TrimSpaces(text);
    if (text.empty()) return 0;
    const std::size_t space = text.rfind(' ');
    std::string firstNames = space == std::string::npos ? std::string() : text.substr(0, space);
    TrimSpaces(firstNames);
    const std::string surname = space == std::string::npos ? text : text.substr(space + 1);
    // A word in capitals alone is initials ("EF"), which the typed form has answered.
    if (space == std::string::npos && text.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
        return 0;
    auto same = [](std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; };
    // A full name needs its first names too; a surname alone takes the first person of
    // that surname in list order, and failing that the first whose surname begins so.
    ItemKey begins = 0;
    ItemKey steps = 0;
    for (ItemKey key = FirstKey(); key != 0 && steps < KeyPlaceCount(); key = NextKey(key, 1), ++steps) {
        const Person* person = GetPerson(key);
        if (!person) continue;
        if (!firstNames.empty()) {
            if (same(person->Surname, surname) && same(person->FirstNames, firstNames)) return key;
            continue;
        }
        if (same(person->Surname, surname)) return key;
        if (begins == 0 && person->Surname.size() > surname.size() &&
            same(std::string_view(person->Surname).substr(0, surname.size()), surname))
            begins = key;
    }
    return begins;
}

std::string PersonList::CsvHeader() const {
    return "\"Person No\",\"Title\",\"First Names\",\"Surname\",\"Suffix\"";
}

std::string PersonNameByKey(PersonList& list, ItemKey key) {
    const Person* person = key != 0 ? list.GetPerson(key) : nullptr;
    return person ? PersonName(*person) : std::string();
}

std::string PersonInitialsKey(PersonList& list, ItemKey key) {
    const Person* person = key != 0 ? list.GetPerson(key) : nullptr;
    return person ? InitialsKey(*person) : std::string();
}

Person PersonOfName(const std::string& text) {
    Person person;
    std::size_t space = text.rfind(' ');
    if (space == std::string::npos) {
        person.Surname = text;
    } else {
        person.FirstNames = text.substr(0, space);
        person.Surname = text.substr(space + 1);
    }
    person.Initials = CapitalsOnly(person.FirstNames);
    return person;
}

ItemKey FindOrCreatePerson(PersonList& list, std::string_view input, bool create, std::ostream* log) {
    std::string text = StoredTrimmed(input);
    if (text.empty()) return 0;
    Person probe = PersonOfName(text);

    // Every person with these initials, names, and no title or suffix compares
    // equal to the probe, so they lie together from the first of them on.
    for (ItemKey key = FirstAtOrAfter(list, probe); key != 0; key = list.NextKey(key, 1)) {
        const Person* person = list.GetPerson(key);
        if (!person || person->CompareItems(&probe) != 0) break;
        if (person->Initials == probe.Initials && person->FirstNames == probe.FirstNames &&
            person->Surname == probe.Surname && person->Title.empty() && person->Suffix.empty())
            return key;
    }
    if (!create) return 0;
    auto person = std::make_unique<Person>(probe);
    Person* made = person.get();
    ItemKey key = list.InsertItem(std::move(person));
    if (log) *log << " ->" << made->DisplayName(true) << ' ';
    return key;
}

std::unique_ptr<Person> MakePlaceholderPerson(ItemKey key) {
    auto person = std::make_unique<Person>();
    person->Surname.clear();
    person->FirstNames = "#" + NumberText(static_cast<std::int32_t>(key));
    return person;
}

Person* CreatePlaceholderPerson(PersonList& list, ItemKey key) {
    std::unique_ptr<Person> person = MakePlaceholderPerson(key);
    Person* placed = person.get();
    list.PutItem(std::move(person), key);
    return placed;
}

PersonList& Persons(const ReferenceLists& lists) {
    return dynamic_cast<PersonList&>(lists.Get(ListId::Persons));
}

}  // namespace chimelog
