/*
 * Turns the names in an imported peal into list keys, preferring an entry that exists over making
 * a new one. Each search starts at the first entry that could match and walks the sorted list
 * until the entries no longer compare equal, ignoring entries that differ in their exact writing.
 * When the walk finds nothing, the general find-or-create function of the list takes over. Empty
 * input gives key 0 for an association or a ringer, and nothing is made.
 */
#include "formats/import_names.h"

#include <string>

#include "items/association.h"
#include "items/list_search.h"
#include "items/person_list.h"
#include "items/stored_text.h"
#include "text/compare_text.h"
#include "text/name_text.h"

namespace chimelog {

std::uint8_t FindOrCreateImportedAssociation(AssociationList& list, std::string_view input,
                                             std::ostream* log) {
    std::string written = StoredTrimmed(input);
    std::string name = AssociationWorkingName(written);
    if (name.empty()) return 0;
    std::string abbrev = CapitalsOnly(name);
    // The name as written first: an entry of the working name may stand beside it.
    ItemKey working = 0;
    for (ItemKey key = FirstAtOrAfterName(list, abbrev); key != 0; key = list.NextKey(key, 1)) {
        const NamedItem* entry = list.GetNamed(key);
        // Entries of equal abbreviation lie together, so the first that compares unequal ends the
        // search.
        if (!entry || entry->CompareName(abbrev) != 0) break;
        // A key above 255 does not fit the one-byte result, and an abbreviation that compares
        // equal may still be written differently; both are passed over without ending the walk.
        if (key > 255 || entry->Abbrev != abbrev) continue;
        if (entry->Name == written) return static_cast<std::uint8_t>(key);
        // Only the first entry of the working name is remembered, and the walk goes on, because an
        // entry with the name as written may still follow and wins.
        if (entry->Name == name && working == 0) working = key;
    }
    if (working != 0) return static_cast<std::uint8_t>(working);
    return FindOrCreateAssociation(list, input, log);
}

ItemKey FindOrCreateNamedPerson(PersonList& list, std::string_view input, std::ostream* log) {
    std::string text = StoredTrimmed(input);
    // Only one "+" is removed. The second trim takes away spaces that stood between it and the
    // name.
    if (text.starts_with('+')) {
        text.erase(0, 1);
        TrimSpaces(text);
    }
    return FindOrCreatePerson(list, text, true, log);
}

ItemKey FindOrCreateRinger(PersonList& list, std::string_view input, std::string_view titleText,
                           std::string_view suffixText, bool& titleTaken, bool& suffixTaken,
                           std::ostream* log) {
    // Cleared before any return, so the caller sees false whenever no person with a title or
    // suffix was chosen.
    titleTaken = false;
    suffixTaken = false;
    std::string text = StoredTrimmed(input);
    std::string title = StoredTrimmed(titleText);
    std::string suffix = StoredTrimmed(suffixText);
    if (text.empty()) return 0;
    // With neither title nor suffix there is nothing to rank, and the plain search is enough.
    if (title.empty() && suffix.empty()) return FindOrCreatePerson(list, text, true, log);

    // The persons' order begins with the surname's first letter, the initials and the
    // surname, then the title and the suffix: every person of these names lies in one
    // run from the untitled one on.
    Person probe = PersonOfName(text);
    // By preference: title and suffix, the title alone, the suffix alone, neither.
    ItemKey best[4] = {0, 0, 0, 0};
    for (ItemKey key = FirstAtOrAfter(list, probe); key != 0; key = list.NextKey(key, 1)) {
        const Person* person = list.GetPerson(key);
        // The end of the run: these tests follow the order of the list and ignore case in the
        // initials and surname, so a person who fails them has no match behind him.
        if (!person || person->Surname.empty() || person->Surname[0] != probe.Surname[0] ||
            !EqualsNoCase(person->Initials, probe.Initials) || !EqualsNoCase(person->Surname, probe.Surname))
            break;
        // Inside the run, persons with other first names or other capitals are skipped rather than
        // ending the walk.
        if (person->Initials != probe.Initials || person->FirstNames != probe.FirstNames ||
            person->Surname != probe.Surname)
            continue;
        bool sameTitle = person->Title == title;
        bool sameSuffix = person->Suffix == suffix;
        bool noTitle = person->Title.empty();
        bool noSuffix = person->Suffix.empty();
        // For "Rev" and "Jr", a person with both ranks 0, "Rev" alone 1, "Jr" alone 2 and neither
        // 3. A person titled "Dr" stays at -1 and is not used, since he holds a title the text
        // does not give.
        int rank = -1;
        if (sameTitle && sameSuffix)
            rank = 0;
        else if (!title.empty() && sameTitle && noSuffix)
            rank = 1;
        else if (!suffix.empty() && noTitle && sameSuffix)
            rank = 2;
        else if (noTitle && noSuffix)
            rank = 3;
        // The first person of each rank is kept. Rank 0 cannot be bettered, so the walk stops
        // there.
        if (rank >= 0 && best[rank] == 0) best[rank] = key;
        if (rank == 0) break;
    }
    for (int rank = 0; rank < 4; ++rank) {
        if (best[rank] == 0) continue;
        const Person* person = list.GetPerson(best[rank]);
        // Taken from the person chosen, so that the caller can tell which of the two texts the key
        // does not cover.
        titleTaken = !person->Title.empty();
        suffixTaken = !person->Suffix.empty();
        return best[rank];
    }
    return FindOrCreatePerson(list, text, true, log);
}

}  // namespace chimelog
