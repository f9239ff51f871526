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
//   the cache writes them again.
// - A tower with a Steeplex key: the cross-reference is asked first on every call, as
//   the rule asks it; failing it, the answer is the one of the same texts without the
//   key, and the link of the key to that tower is made on every call, as the rule makes
//   it. The other change let pass is such a link's of a key the Steeplex towers lack:
//   it only clears towers' Steeplex keys, which no kept tower answer reads. A link to a
//   Steeplex tower takes its bells and tenor, and drops the tower answers.
// - A tower the rule made (it makes at most that tower and its dedication) drops only
//   the tower answers of places that fold alike (case and accents), the only ones whose
//   search could meet it; a dedication made, only the tower answers whose dedication's
//   name folds alike (a new dedication goes before the entries it equals, so the search
//   of a text of that name may meet it first; counties are never made, and no tower
//   holds a new dedication but the one made with it); a method made, only the method
//   answers of names that fold alike once normalised. Each such answer notes the epoch
//   of its text's group when drawn (a tower answer also that of its dedication's name),
//   and the making of an entry begins a new epoch of its group.
// - Dropping costs nothing however many answers are held: an answer carries the
//   generation of its table it was drawn in, and a drop begins a new generation.
// - A lookup reads one slot of an open-addressed table, whose key bytes are held in
//   the slot when short (every name of a ringer in practice) and beside it otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "methods/method_title.h"
#include "refdb/item_key.h"
#include "refdb/reference_lists.h"

namespace chimelog {

class FindOrCreateCache {
public:
    explicit FindOrCreateCache(ReferenceLists& lists) : m_lists(lists) {
        m_towers.epochs.assign(kGroups, 0);
        m_towers.epochs2.assign(kGroups, 0);
        m_methods.epochs.assign(kGroups, 0);
    }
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
    static constexpr std::size_t kGroups = 4096;
    static constexpr std::uint16_t kNoGroup = 0xFFFF;

    struct Answer {
        ItemKey key = 0;
        std::uint16_t extra = 0;  // the tenor given back; for a ringer, titleTaken and suffixTaken
        std::vector<std::string> report = {};  // the method report's lines
        std::uint16_t group = 0;               // the group of the answer's text, and its epoch
        std::uint32_t epoch = 0;
        std::uint16_t group2 = kNoGroup;  // a tower answer's: its dedication's name's group, and its epoch
        std::uint32_t epoch2 = 0;
    };
    // One kept answer: the key's hash and bytes (in the slot up to kInline bytes, in the
    // table's spill otherwise), the answer and the generation it was drawn in.
    struct Slot {
        static constexpr std::size_t kInline = 30;
        std::uint64_t hash = 0;
        std::uint32_t generation = 0;  // 0: the slot is free
        std::uint32_t epoch = 0;
        ItemKey key = 0;
        std::uint32_t spill = 0;   // where a long key's bytes begin in the spill
        std::uint32_t report = 0;  // 1 + the index of the report lines; 0 for none
        std::uint16_t extra = 0;
        std::uint16_t length = 0;  // of the key; a longer one is never kept
        std::uint16_t group = 0;
        std::uint16_t group2 = kNoGroup;
        std::uint32_t epoch2 = 0;
        char bytes[kInline] = {};
    };
    // The answers of one kind, the change stamp of its lists last seen, and the
    // generation of answers that hold at that stamp.
    struct Table {
        std::vector<Slot> slots;  // a power of two of them, at most half taken
        std::size_t used = 0;
        std::string spill;
        std::vector<std::vector<std::string>> reports;
        std::uint64_t stamp = 0;
        std::uint32_t generation = 1;
        std::vector<std::uint32_t> epochs = {};   // of the groups; none for a table without them
        std::vector<std::uint32_t> epochs2 = {};  // of the second groups (the towers' dedications)
    };

    std::uint64_t PersonsStamp() const;
    std::uint64_t AssociationsStamp() const;
    std::uint64_t TowersStamp() const;
    std::uint64_t MethodsStamp() const;
    // The answer kept for the key in the table, after dropping the table when its lists
    // changed since; nullptr when there is none.
    const Slot* Find(Table& table, std::uint64_t stamp);
    // Keeps the answer of the key in the table's generation.
    void Put(Table& table, Answer answer);
    // Keeps an answer drawn at stamp before when the lists still stand at it.
    void Keep(Table& table, std::uint64_t before, std::uint64_t after, Answer answer);
    // The slot of the key in the table: the one that holds it, or the free one where it goes.
    Slot& SlotOf(Table& table, std::uint64_t hash);
    bool Holds(const Table& table, const Slot& slot, std::uint64_t hash) const;
    void Grow(Table& table);
    static const std::vector<std::string>& ReportOf(const Table& table, const Slot& slot);
    // The rule's link of Steeplex key s to the tower found for it.
    void LinkSteeplex(ItemKey tower, ItemKey s);
    // The group of a text: the same for texts that fold alike.
    static std::uint16_t Group(std::string_view text);
    // The entries a rule made, when making them was all it changed: the texts of their
    // groups and second groups (null for none).
    struct Made {
        const std::string* text = nullptr;
        const std::string* text2 = nullptr;
    };
    // After a rule drew answer at stamp before, the lists standing at after: the answer
    // kept when nothing changed, its group that of groupText; when the rule's changes
    // were the entries made, their groups' answers dropped instead of all.
    void Settle(Table& table, std::uint64_t before, std::uint64_t after, Answer answer,
                std::string_view groupText, const Made* made);
    // Settle for a method rule's answer, drawn for parts of that name.
    void SettleMethod(std::uint64_t before, Answer answer, std::string_view name);

    ReferenceLists& m_lists;
    Table m_persons;
    Table m_associations;
    Table m_towers;
    Table m_methods;
    std::string m_key;  // the key being looked up, built in place
    std::uint64_t m_hits = 0;
};

}  // namespace chimelog
