// FindOrCreateCache: the answers of an import's find-or-create rules kept for the
// length of one import, so that a name met again costs one hash lookup, not a descent
// of the list's index.
//
// Takes: the reference lists the import works on (they must outlive the cache).
// Gives: for each rule below exactly what the rule itself gives over those lists at
//   that moment — the key, the outputs (titleTaken, suffixTaken, the tenor), the lines
//   written to the log and the method report, and the entries made.
// Holds: per kind of list, the texts as the file gave them (not normalised: folding
//   case and accents, equivalences and deleted entries stay the rule's business) and
//   the answers, with the lists' change stamps (KeyedList::ChangeStamp) they were
//   drawn at.
// Guarantees:
// - An answer is given again only while the lists it was drawn from have not changed
//   since: any change of them (an entry added, moved, deleted, modified or re-marked,
//   by the import or by anyone else) drops every answer of that kind at the next call.
// - The one change the cache lets pass is a person made by its own call of a persons
//   rule: such a person is untitled, with the fields of the name that made it, so it
//   cannot be the answer of any other name kept (that name's rule would have found
//   the entry it answers with, or made this one), and the name that made it finds it.
// - Answers whose rule changed a list are not kept: the next call runs the rule again.
//   A method answer keeps the report lines its rule wrote, and a call answered from
//   the cache writes them again. Tower answers are kept only without a Steeplex key,
//   whose cross-reference is not a list and so has no change stamp.
// - Dropping costs nothing however many answers are held: an answer carries the
//   generation of its table it was drawn in, and a drop begins a new generation.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "methods/method_title.h"
#include "refdb/item_key.h"
#include "refdb/reference_lists.h"

namespace chimelog {

class FindOrCreateCache {
public:
    explicit FindOrCreateCache(ReferenceLists& lists) : m_lists(lists) {}
    FindOrCreateCache(const FindOrCreateCache&) = delete;
    FindOrCreateCache& operator=(const FindOrCreateCache&) = delete;

    // FindOrCreatePerson(text, create = true), FindOrCreateNamedPerson and
    // FindOrCreateRinger over the persons list.
    ItemKey Person(std::string_view text, std::ostream* log);
    ItemKey NamedPerson(std::string_view text, std::ostream* log);
    ItemKey Ringer(std::string_view name, std::string_view title, std::string_view suffix, bool& titleTaken,
                   bool& suffixTaken, std::ostream* log);
    // FindOrCreateImportedAssociation over the associations list.
    std::uint8_t Association(std::string_view text, std::ostream* log);
    // FindOrCreateSgmlTower over the towers, counties, dedications and Steeplex towers.
    ItemKey SgmlTower(ItemKey s, std::string_view place, std::string_view county, std::string_view dedication,
                      bool handbell, std::uint16_t& tenor, std::ostream* log);
    // FindOrAddMethodByParts, FindOrAddMethodByTitle and MatchOrAdd (no Surprise
    // allowance) over the methods list.
    ItemKey MethodByParts(std::uint16_t count, std::string_view name, std::string_view classText,
                          std::string_view stageText);
    ItemKey MethodByTitle(std::string_view title, const MethodReport& report);
    ItemKey MethodMatching(const MethodParts& parts, const MethodReport& report);

    // How many answers were given from the cache: for tests that the cache is used.
    std::uint64_t Hits() const { return m_hits; }

private:
    struct Answer {
        ItemKey key = 0;
        std::uint16_t extra = 0;  // the tenor given back; for a ringer, titleTaken and suffixTaken
        std::uint64_t generation = 0;
        std::vector<std::string> report = {};  // the method report's lines
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Answers = std::unordered_map<std::string, Answer, Hash, std::equal_to<>>;
    // The answers of one kind, the change stamp of its lists last seen, and the
    // generation of answers that hold at that stamp.
    struct Table {
        Answers answers;
        std::uint64_t stamp = 0;
        std::uint64_t generation = 1;
    };

    std::uint64_t PersonsStamp() const;
    std::uint64_t AssociationsStamp() const;
    std::uint64_t TowersStamp() const;
    std::uint64_t MethodsStamp() const;
    // The answer kept for the key in the table, after dropping the table when its lists
    // changed since; nullptr when there is none.
    const Answer* Find(Table& table, std::uint64_t stamp);
    // Keeps the answer of the key in the table's generation.
    void Put(Table& table, Answer answer);
    // Keeps an answer drawn at stamp before when the lists still stand at it.
    void Keep(Table& table, std::uint64_t before, std::uint64_t after, Answer answer);

    ReferenceLists& m_lists;
    Table m_persons;
    Table m_associations;
    Table m_towers;
    Table m_methods;
    std::string m_key;  // the key being looked up, built in place
    std::uint64_t m_hits = 0;
};

}  // namespace chimelog
