// PersonList: the persons list, found by initials and the surname's first letter
// ("JAS") or, from a current entry, by the beginning of a surname; it also carries
// the equivalences of persons. And the person operations other layers use by key.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "items/person.h"
#include "refdb/keyed_list.h"

namespace chimelog {

// Person key From counted as person key To. Each peal book holds its own, loaded and
// saved with its peal file (equivalences.h).
struct PersonEquivalences {
    std::unordered_map<ItemKey, ItemKey> Targets;  // From -> To, one target a key
    std::unordered_map<ItemKey, ItemKey> Chains;   // a key -> the next key chained to it
    std::string Path;                              // the ".eq3" file they came from
};

class PersonList : public KeyedList {
public:
    using KeyedList::KeyedList;

    // As abbreviations, "JS" matches every person with initials beginning J and a
    // surname beginning S.
    int CompareEntry(ItemKey key, std::string_view text, bool ordering) override;
    // From a current entry whose surname begins with the text's first letter, the
    // next person whose surname begins with the whole text ("Smy"); "No Match Found"
    // when there is none, and the current entry stays. Otherwise the search by
    // initials.
    ItemKey FindText(std::string_view text, ItemKey current) override;
    bool FindsNextFrom(std::string_view text, ItemKey current) override;
    // A name as it is written: "Eleanor Fairweather" (first names and surname, title and
    // suffix aside) or a surname alone ("Fairweather", not a word in capitals, which is
    // initials), without regard to case. Nothing from a current entry of the text's
    // surname letter, where the typed surname search answers.
    ItemKey FindWrittenName(std::string_view text, ItemKey current) override;
    bool CanFindNext() const override { return true; }
    std::unique_ptr<ListItem> NewItem() const override { return std::make_unique<Person>(); }
    std::string CsvHeader() const override;

    Person* GetPerson(ItemKey key) { return static_cast<Person*>(GetItem(key)); }
};

class ReferenceLists;
// The list of the given data folder's lists.
PersonList& Persons(const ReferenceLists& lists);

// The match of a typed surname against a person: 1 when the surname begins with the
// text, 0 when their first letters differ, otherwise -1 for a text written as a
// surname (its second letter lower case) and 0 for one written as initials.
int SurnameMatch(const Person& person, std::string_view text);

// PersonName of the entry; empty when the key names none.
std::string PersonNameByKey(PersonList& list, ItemKey key);
// InitialsKey of the entry; empty when the key names none.
std::string PersonInitialsKey(PersonList& list, ItemKey key);

// A person of a name "First Names Surname": the last word is the surname, the words
// before it the first names, and the initials are their capitals.
Person PersonOfName(const std::string& text);

// The person an imported name "First Names Surname" names: one with those first
// names and surname exactly and no title or suffix. When there is none, 0, or with
// create set a new person, added to the log.
ItemKey FindOrCreatePerson(PersonList& list, std::string_view text, bool create, std::ostream* log);

// A person whose first names are "#<key>" and every other field empty, put under
// the key, for a key that a peal names but the list does not hold.
Person* CreatePlaceholderPerson(PersonList& list, ItemKey key);
// The same entry, put nowhere: for a key too far past the list's keys to be put there.
std::unique_ptr<Person> MakePlaceholderPerson(ItemKey key);

}  // namespace chimelog
