/*
 * Answers an import's find-or-create calls from memory where it can and runs the real rule
 * otherwise. Each public method builds a byte key in m_key, asks Find with the lists' current
 * stamp, and on a miss runs the rule and stores the result under that same key, so m_key must stay
 * untouched until the answer is stored. Persons go straight to Put and associations through Keep,
 * while towers and methods go through Settle, which can drop single groups of answers instead of
 * the whole table.
 */
#include "formats/find_or_create_cache.h"

#include <algorithm>
#include <cstring>

#include "formats/import_names.h"
#include "formats/import_tower.h"
#include "items/association.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/person_list.h"
#include "items/steeplex_tower.h"
#include "items/stored_text.h"
#include "items/tower.h"
#include "items/tower_lookup.h"
#include "methods/method_list.h"
#include "methods/method_names.h"
#include "text/unicode_text.h"

namespace chimelog {

namespace {

// Each part is written with its length in front, so that no text can run into the next:
// one byte below 255, else 255 and four bytes.
void AddPart(std::string& key, std::string_view part) {
    // A length of 255 already takes the long form, since that byte is its marker: 254 is written
    // as one byte, 300 as 255 and then four bytes. The parts ab, c and a, bc thus give different
    // keys.
    if (part.size() < 255) {
        key += static_cast<char>(part.size());
    } else {
        key += static_cast<char>(255);
        const auto n = static_cast<std::uint32_t>(part.size());
        key.append(reinterpret_cast<const char*>(&n), sizeof n);
    }
    key.append(part);
}

// Always four bytes, so it needs no length in front.
void AddNumber(std::string& key, std::uint32_t n) {
    key.append(reinterpret_cast<const char*>(&n), sizeof n);
}

// The report passed on, its lines noted; empty when it is.
MethodReport Noting(const MethodReport& report, std::vector<std::string>& lines) {
    // Without a report the rule is given none either. The function returned below refers to both
    // arguments, so they must outlive it; the callers use it only for the length of one rule call.
    if (!report) return {};
    return [&report, &lines](const std::string& line) {
        lines.push_back(line);
        report(line);
    };
}

// Writes the kept lines to the caller's report in their first order, then gives the key, so that a
// hit reports what the rule did.
ItemKey Replayed(const std::vector<std::string>& lines, const MethodReport& report, ItemKey key) {
    if (report)
        for (const std::string& line : lines) report(line);
    return key;
}

}  // namespace

std::uint64_t FindOrCreateCache::PersonsStamp() const {
    return Persons(m_lists).ChangeStamp();
}

std::uint64_t FindOrCreateCache::AssociationsStamp() const {
    return Associations(m_lists).ChangeStamp();
}

// Stamps only grow, and a list opened anew starts above every earlier one: the sum grows with any.
std::uint64_t FindOrCreateCache::TowersStamp() const {
    return Towers(m_lists).ChangeStamp() + Counties(m_lists).ChangeStamp() +
           Dedications(m_lists).ChangeStamp() + SteeplexTowers(m_lists).ChangeStamp();
}

std::uint64_t FindOrCreateCache::MethodsStamp() const {
    return Methods(m_lists).ChangeStamp();
}

// The cheap comparisons of hash and length come first. Once the lengths agree, the size of m_key
// also tells where the slot's bytes lie, in the slot or in the spill.
bool FindOrCreateCache::Holds(const Table& table, const Slot& slot, std::uint64_t hash) const {
    if (slot.hash != hash || slot.length != m_key.size()) return false;
    const char* bytes = m_key.size() <= Slot::kInline ? slot.bytes : table.spill.data() + slot.spill;
    return std::memcmp(bytes, m_key.data(), m_key.size()) == 0;
}

// Steps on from the hash's place until it meets the key or a free slot. The table must not be
// empty, and the loop ends because Put keeps at least half of the slots free. Outdated slots still
// count as taken, so no search breaks off early at one of them.
FindOrCreateCache::Slot& FindOrCreateCache::SlotOf(Table& table, std::uint64_t hash) {
    const std::size_t mask = table.slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = table.slots[at];
        if (slot.generation == 0 || Holds(table, slot, hash)) return slot;
    }
}

// The slot's number is one more than the index: 1 means reports[0], and 0 gives the shared empty
// list.
const std::vector<std::string>& FindOrCreateCache::ReportOf(const Table& table, const Slot& slot) {
    static const std::vector<std::string> kNone;
    return slot.report == 0 ? kNone : table.reports[slot.report - 1];
}

// Doubles the slots, from 64 at first, and places each taken one again by its stored hash.
// Outdated slots come along, so the used count stays right, and the offsets into the spill hold
// because the spill is not touched.
void FindOrCreateCache::Grow(Table& table) {
    std::vector<Slot> old(std::max<std::size_t>(64, table.slots.size() * 2));
    old.swap(table.slots);
    const std::size_t mask = table.slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.generation == 0) continue;
        // The keys are all different, so the first free slot will do and no bytes need comparing.
        std::size_t at = slot.hash & mask;
        while (table.slots[at].generation != 0) at = (at + 1) & mask;
        table.slots[at] = slot;
    }
}

const FindOrCreateCache::Slot* FindOrCreateCache::Find(Table& table, std::uint64_t stamp) {
    if (table.stamp != stamp) {
        // A generation number run out begins the table anew.
        if (++table.generation == 0) {
            // Generation 0 marks a free slot, and old slots could match a number used a second
            // time, so all are thrown away. The epochs are carried over because Settle and Find
            // index them by group, and a fresh table has none.
            std::vector<std::uint32_t> epochs = std::move(table.epochs);
            std::vector<std::uint32_t> epochs2 = std::move(table.epochs2);
            table = Table{};
            table.epochs = std::move(epochs);
            table.epochs2 = std::move(epochs2);
        }
        // The new generation has no answers yet, so there is nothing to search for at this stamp.
        table.stamp = stamp;
        return nullptr;
    }
    if (table.slots.empty()) return nullptr;
    const Slot& slot = SlotOf(table, std::hash<std::string_view>{}(m_key));
    // This turns away outdated answers and also the free slot given for an unknown key, as the
    // table's generation is never 0 here.
    if (slot.generation != table.generation) return nullptr;
    // An answer drawn at epoch 3 of its group fails here once an entry made in that group has
    // raised the epoch to 4. Tables without epochs skip the test.
    if (!table.epochs.empty() && table.epochs[slot.group] != slot.epoch) return nullptr;
    if (slot.group2 != kNoGroup && table.epochs2[slot.group2] != slot.epoch2) return nullptr;
    ++m_hits;
    return &slot;
}

void FindOrCreateCache::Put(Table& table, Answer answer) {
    // The slot holds the length in 16 bits, so a longer key is not stored and its rule runs on
    // every call.
    if (m_key.size() > 0xFFFF) return;
    // Growing moves the slots, so it must come before one is looked up. With 64 slots the 32nd key
    // still fits, and the 33rd makes it 128.
    if ((table.used + 1) * 2 > table.slots.size()) Grow(table);
    const std::uint64_t hash = std::hash<std::string_view>{}(m_key);
    Slot& slot = SlotOf(table, hash);
    // Only a free slot takes the key's bytes. One found with an outdated answer already holds this
    // key, so just the answer is replaced and the spill does not grow.
    if (slot.generation == 0) {
        ++table.used;
        slot.hash = hash;
        slot.length = static_cast<std::uint16_t>(m_key.size());
        if (m_key.size() <= Slot::kInline) {
            std::memcpy(slot.bytes, m_key.data(), m_key.size());
        } else {
            slot.spill = static_cast<std::uint32_t>(table.spill.size());
            table.spill += m_key;
        }
    }
    slot.generation = table.generation;
    slot.key = answer.key;
    slot.extra = answer.extra;
    slot.group = answer.group;
    slot.epoch = answer.epoch;
    slot.group2 = answer.group2;
    slot.epoch2 = answer.epoch2;
    if (answer.report.empty()) {
        slot.report = 0;
    } else {
        // A slot that already has a place among the reports uses it again.
        if (slot.report == 0) {
            table.reports.emplace_back();
            slot.report = static_cast<std::uint32_t>(table.reports.size());
        }
        table.reports[slot.report - 1] = std::move(answer.report);
    }
}

void FindOrCreateCache::Keep(Table& table, std::uint64_t before, std::uint64_t after, Answer answer) {
    // Put marks the answer with the table's generation, which stands for the table's stamp, so an
    // answer drawn at another stamp must not get in.
    if (before != after || table.stamp != after) return;
    Put(table, std::move(answer));
}

std::uint16_t FindOrCreateCache::Group(std::string_view text) {
    // Different names may share a group, which only drops more answers than needed. The result is
    // at most 4095 and so never equals kNoGroup.
    return static_cast<std::uint16_t>(std::hash<std::string>{}(FoldCaseAndAccents(text)) % kGroups);
}

void FindOrCreateCache::Settle(Table& table, std::uint64_t before, std::uint64_t after, Answer answer,
                               std::string_view groupText, const Made* made) {
    // If neither branch applies, the table keeps its old stamp, and the next Find sees the
    // difference and drops every answer.
    if (after == before) {
        answer.group = Group(groupText);
        answer.epoch = table.epochs[answer.group];
        if (answer.group2 != kNoGroup) answer.epoch2 = table.epochs2[answer.group2];
        Keep(table, before, after, std::move(answer));
    } else if (made && table.stamp == before) {
        // The answer itself is not kept on this path; the next call for the same text runs the
        // rule again.
        if (made->text) ++table.epochs[Group(*made->text)];
        if (made->text2) ++table.epochs2[Group(*made->text2)];
        // Moving the stamp on is what saves the other groups: the next Find sees no change and
        // keeps the generation.
        table.stamp = after;
    }
}

void FindOrCreateCache::LinkSteeplex(ItemKey key, ItemKey s) {
    Tower* tower = Towers(m_lists).GetTower(key);
    if (!tower) return;
    // Taken before the link, so that the stamp is moved on below only if the table was current
    // until then.
    const std::uint64_t before = TowersStamp();
    LinkAndRecordSteeplexTower(m_lists, *tower, s);
    // Unrecorded, the key was one the Steeplex towers lack (see the header).
    if (m_lists.Xref().Tower(s) == 0 && m_towers.stamp == before) m_towers.stamp = TowersStamp();
}

ItemKey FindOrCreateCache::Person(std::string_view text, std::ostream* log) {
    // The first letter keeps the three persons rules apart, as they share one table and may be
    // given the same text.
    m_key.assign(1, 'p');
    AddPart(m_key, text);
    if (const Slot* kept = Find(m_persons, PersonsStamp())) return kept->key;
    const ItemKey key = FindOrCreatePerson(Persons(m_lists), text, true, log);
    // The person the rule may have made is the one change let pass (see the header).
    m_persons.stamp = PersonsStamp();
    Put(m_persons, Answer{key, 0});
    return key;
}

ItemKey FindOrCreateCache::NamedPerson(std::string_view text, std::ostream* log) {
    m_key.assign(1, 'n');
    AddPart(m_key, text);
    if (const Slot* kept = Find(m_persons, PersonsStamp())) return kept->key;
    const ItemKey key = FindOrCreateNamedPerson(Persons(m_lists), text, log);
    m_persons.stamp = PersonsStamp();
    Put(m_persons, Answer{key, 0});
    return key;
}

ItemKey FindOrCreateCache::Ringer(std::string_view name, std::string_view title, std::string_view suffix,
                                  bool& titleTaken, bool& suffixTaken, std::ostream* log) {
    m_key.assign(1, 'r');
    AddPart(m_key, name);
    AddPart(m_key, title);
    AddPart(m_key, suffix);
    if (const Slot* kept = Find(m_persons, PersonsStamp())) {
        // Bit 1 stands for the title and bit 2 for the suffix, so 3 means both were taken.
        titleTaken = (kept->extra & 1) != 0;
        suffixTaken = (kept->extra & 2) != 0;
        return kept->key;
    }
    const ItemKey key =
        FindOrCreateRinger(Persons(m_lists), name, title, suffix, titleTaken, suffixTaken, log);
    m_persons.stamp = PersonsStamp();
    Put(m_persons, Answer{key, static_cast<std::uint16_t>((titleTaken ? 1 : 0) | (suffixTaken ? 2 : 0))});
    return key;
}

std::uint8_t FindOrCreateCache::Association(std::string_view text, std::ostream* log) {
    m_key.assign(1, 'a');
    AddPart(m_key, text);
    const std::uint64_t before = AssociationsStamp();
    if (const Slot* kept = Find(m_associations, before)) return static_cast<std::uint8_t>(kept->key);
    const std::uint8_t key = FindOrCreateImportedAssociation(Associations(m_lists), text, log);
    // When the rule made the association the stamps differ and nothing is kept; a later call finds
    // the entry through the rule, and that answer can stay.
    Keep(m_associations, before, AssociationsStamp(), Answer{key, 0});
    return key;
}

ItemKey FindOrCreateCache::SgmlTower(ItemKey s, std::string_view place, std::string_view county,
                                     std::string_view dedication, bool handbell, std::uint16_t& tenor,
                                     std::ostream* log) {
    // A tower found by its link is given back at once, with the tenor left as the caller passed
    // it.
    if (s != 0)
        if (ItemKey linked = m_lists.Xref().Tower(s)) return linked;
    m_key.assign(1, handbell ? 'h' : 't');
    AddPart(m_key, place);
    AddPart(m_key, county);
    AddPart(m_key, dedication);
    // The tenor goes both in and out, so the key must take the caller's value before the rule can
    // overwrite it.
    AddNumber(m_key, tenor);
    const std::uint64_t before = TowersStamp();
    ItemKey key = 0;
    if (const Slot* kept = Find(m_towers, before)) {
        tenor = kept->extra;
        key = kept->key;
    } else {
        TowerList& towers = Towers(m_lists);
        DedicationList& dedications = Dedications(m_lists);
        const std::uint64_t towersBefore = towers.ChangeStamp();
        const std::uint64_t dedicationsBefore = dedications.ChangeStamp();
        // What remains is the sum of the county and Steeplex stamps. With towers 10, counties 4,
        // dedications 6 and Steeplex 20, before is 40 and this is 24; a tower made gives 41 - 11 -
        // 6, again 24.
        const std::uint64_t othersBefore = before - towersBefore - dedicationsBefore;
        ItemKey dedicationKey = 0;
        // The rule gets 0 for the Steeplex key, so the answer depends on the texts alone and
        // serves any key; the link follows below for hits and misses alike.
        key = FindOrCreateSgmlTower(m_lists, 0, place, county, dedication, handbell, tenor, log,
                                    &dedicationKey);
        const std::uint64_t after = TowersStamp();
        const Dedication* found = dedicationKey != 0 ? dedications.GetDedication(dedicationKey) : nullptr;
        Answer answer{key, tenor};
        if (found) answer.group2 = Group(found->Name);
        // With the counties and Steeplex towers as they were, a change of the towers is
        // the tower made, one of the dedications the dedication made.
        Made made;
        const Tower* madeTower = towers.ChangeStamp() != towersBefore ? towers.GetTower(key) : nullptr;
        if (madeTower) made.text = &madeTower->Place;
        if (dedications.ChangeStamp() != dedicationsBefore && found) made.text2 = &found->Name;
        // False when a county or Steeplex stamp moved, or when a changed list has no entry to show
        // for it. Settle then gets no entries, and the next call drops all tower answers.
        const bool known = after - towers.ChangeStamp() - dedications.ChangeStamp() == othersBefore &&
                           (madeTower || towers.ChangeStamp() == towersBefore) &&
                           (made.text2 || dedications.ChangeStamp() == dedicationsBefore);
        Settle(m_towers, before, after, std::move(answer), StoredTrimmed(place), known ? &made : nullptr);
    }
    // Linking comes after Settle, so that its changes to the lists are not taken for the rule's.
    if (s != 0 && key != 0) LinkSteeplex(key, s);
    return key;
}

// The rules make at most the method they give and change nothing else of the list.
void FindOrCreateCache::SettleMethod(std::uint64_t before, Answer answer, std::string_view name) {
    const std::uint64_t after = MethodsStamp();
    const CMethod* made = after != before ? Methods(m_lists).GetMethod(answer.key) : nullptr;
    // Normalised just as the answer's own name is below, since a method made must fall in the same
    // group as the answers it could alter.
    const std::string madeName = made ? NormaliseName(made->Name) : std::string();
    const Made madeMethod{.text = &madeName};
    Settle(m_methods, before, after, std::move(answer), NormaliseName(name), made ? &madeMethod : nullptr);
}

ItemKey FindOrCreateCache::MethodByParts(std::uint16_t count, std::string_view name,
                                         std::string_view classText, std::string_view stageText) {
    m_key.assign(1, 'm');
    AddNumber(m_key, count);
    AddPart(m_key, name);
    AddPart(m_key, classText);
    AddPart(m_key, stageText);
    const std::uint64_t before = MethodsStamp();
    if (const Slot* kept = Find(m_methods, before)) return kept->key;
    const ItemKey key = FindOrAddMethodByParts(Methods(m_lists), count, name, classText, stageText);
    // The group comes from the name these parts yield, not from the text as passed.
    SettleMethod(before, Answer{key, 0}, MethodPartsFromParts(count, name, classText, stageText).Name);
    return key;
}

ItemKey FindOrCreateCache::MethodByTitle(std::string_view title, const MethodReport& report) {
    // An answer drawn without a report has no lines to give again, so calls with and without one
    // are kept under different letters.
    m_key.assign(1, report ? 'T' : 't');
    AddPart(m_key, title);
    const std::uint64_t before = MethodsStamp();
    if (const Slot* kept = Find(m_methods, before))
        return Replayed(ReportOf(m_methods, *kept), report, kept->key);
    std::vector<std::string> lines;
    const ItemKey key = FindOrAddMethodByTitle(Methods(m_lists), title, Noting(report, lines));
    SettleMethod(before, Answer{key, 0, std::move(lines)}, MethodPartsFromTitle(title).Name);
    return key;
}

ItemKey FindOrCreateCache::MethodMatching(const MethodParts& parts, const MethodReport& report) {
    m_key.assign(1, report ? 'M' : 'N');
    AddPart(m_key, parts.Name);
    // Parts that differ in any one of these numbers may match different methods, so each goes into
    // the key.
    AddNumber(m_key, parts.Class);
    AddNumber(m_key, parts.Stage);
    AddNumber(m_key, parts.Spliced);
    AddNumber(m_key, parts.Little);
    AddNumber(m_key, parts.Count);
    const std::uint64_t before = MethodsStamp();
    if (const Slot* kept = Find(m_methods, before))
        return Replayed(ReportOf(m_methods, *kept), report, kept->key);
    std::vector<std::string> lines;
    const ItemKey key = MatchOrAdd(Methods(m_lists), parts, false, Noting(report, lines));
    SettleMethod(before, Answer{key, 0, std::move(lines)}, parts.Name);
    return key;
}

}  // namespace chimelog
