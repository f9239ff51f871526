/*
 * Reduces an imported society name to a working name and abbreviation, then searches the list for
 * an entry with exactly these two and adds one if there is none. The search relies on the list's
 * sort order: it starts at the first entry not below a probe and walks on while entries compare
 * equal to it. Placeholder entries bypass this and go under a key the caller gives.
 */
#include "items/association.h"

#include "items/list_search.h"
#include "items/stored_text.h"
#include "refdb/reference_lists.h"
#include "text/name_text.h"
#include "text/number_text.h"

namespace chimelog {

const std::array<const char*, 9>& AssociationWords() {
    static const std::array<const char*, 9> words = {"Association", "Bellringers", "County",
                                                     "Diocesan",    "Guild",       "Ringers",
                                                     "Society",     "University",  "Youths"};
    return words;
}

std::string AssociationWorkingName(std::string_view text) {
    std::string name = TitleCase(text);
    for (const char* word : AssociationWords()) {
        std::string_view w(word);
        std::size_t at = 0;
        while ((at = name.find(w, at)) != std::string::npos) {
            // In "Oxford Diocesan Guild" both type words are cut, giving "Oxford D G". In
            // "Guildford" the byte after "Guild" is 'f', so it stays. The unsigned cast makes
            // bytes above 127 count as letters too, so a word running on into one is left whole.
            std::size_t after = at + w.size();
            // Only where the word ends: at the end of the name or before anything
            // that is not a lower-case letter.
            if (after == name.size() || static_cast<unsigned char>(name[after]) < '`')
                name.replace(at, w.size(), 1, w[0]);
            ++at;
        }
    }
    return name;
}

std::uint8_t FindOrCreateAssociation(AssociationList& list, std::string_view text, std::ostream* log) {
    std::string name = AssociationWorkingName(StoredText(text));
    if (name.empty()) return 0;
    std::string abbrev = CapitalsOnly(name);

    Association probe;
    probe.Name = name;
    probe.Abbrev = abbrev;
    // Comparing equal only means sorting together, so each entry of the run is still checked for
    // an exact abbreviation and name.
    for (ItemKey key = FirstAtOrAfter(list, probe); key != 0; key = list.NextKey(key, 1)) {
        const NamedItem* entry = list.GetNamed(key);
        if (!entry || entry->CompareItems(&probe) != 0) break;
        if (entry->Abbrev == abbrev && entry->Name == name)
            return key <= 255 ? static_cast<std::uint8_t>(key) : 0;  // a longer key no peal can hold
    }

    auto entry = std::make_unique<Association>();
    entry->Name = name;
    entry->Abbrev = abbrev;
    entry->Kind = kNonAffiliated;
    ItemKey key = list.InsertItem(std::move(entry));
    // Only a newly made entry is logged, and a null log is allowed.
    if (key != 0 && log) *log << " ->" << name << ' ';
    return static_cast<std::uint8_t>(key);
}

std::unique_ptr<Association> MakePlaceholderAssociation(ItemKey key) {
    auto entry = std::make_unique<Association>();
    entry->Name = "#" + NumberText(static_cast<std::int32_t>(key));
    entry->Abbrev = "#";
    return entry;
}

Association* CreatePlaceholderAssociation(AssociationList& list, ItemKey key) {
    std::unique_ptr<Association> entry = MakePlaceholderAssociation(key);
    // The pointer is taken first because the move hands the entry over to the list.
    Association* placed = entry.get();
    list.PutItem(std::move(entry), key);
    return placed;
}

AssociationList& Associations(const ReferenceLists& lists) {
    // A cast to a reference throws std::bad_cast if the list under this id has another type.
    return dynamic_cast<AssociationList&>(lists.Get(ListId::Assocs));
}

}  // namespace chimelog
