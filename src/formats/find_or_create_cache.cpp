#include "formats/find_or_create_cache.h"

#include "formats/import_names.h"
#include "formats/import_tower.h"
#include "items/association.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/person_list.h"
#include "items/steeplex_tower.h"
#include "items/tower.h"
#include "methods/method_list.h"

namespace chimelog {

namespace {

// Each part is written with its length in front, so that no text can run into the next.
void AddPart(std::string& key, std::string_view part) {
    const auto n = static_cast<std::uint32_t>(part.size());
    key.append(reinterpret_cast<const char*>(&n), sizeof n);
    key.append(part);
}

void AddNumber(std::string& key, std::uint32_t n) {
    key.append(reinterpret_cast<const char*>(&n), sizeof n);
}

// The report passed on, its lines noted; empty when it is.
MethodReport Noting(const MethodReport& report, std::vector<std::string>& lines) {
    if (!report) return {};
    return [&report, &lines](const std::string& line) {
        lines.push_back(line);
        report(line);
    };
}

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

const FindOrCreateCache::Answer* FindOrCreateCache::Find(Table& table, std::uint64_t stamp) {
    if (table.stamp != stamp) {
        ++table.generation;
        table.stamp = stamp;
        return nullptr;
    }
    auto found = table.answers.find(std::string_view(m_key));
    if (found == table.answers.end() || found->second.generation != table.generation) return nullptr;
    ++m_hits;
    return &found->second;
}

void FindOrCreateCache::Put(Table& table, Answer answer) {
    answer.generation = table.generation;
    auto found = table.answers.find(std::string_view(m_key));
    if (found != table.answers.end())
        found->second = std::move(answer);
    else
        table.answers.emplace(m_key, std::move(answer));
}

void FindOrCreateCache::Keep(Table& table, std::uint64_t before, std::uint64_t after, Answer answer) {
    if (before != after || table.stamp != after) return;
    Put(table, std::move(answer));
}

ItemKey FindOrCreateCache::Person(std::string_view text, std::ostream* log) {
    m_key.assign(1, 'p');
    AddPart(m_key, text);
    if (const Answer* kept = Find(m_persons, PersonsStamp())) return kept->key;
    const ItemKey key = FindOrCreatePerson(Persons(m_lists), text, true, log);
    // The person the rule may have made is the one change let pass (see the header).
    m_persons.stamp = PersonsStamp();
    Put(m_persons, Answer{key, 0});
    return key;
}

ItemKey FindOrCreateCache::NamedPerson(std::string_view text, std::ostream* log) {
    m_key.assign(1, 'n');
    AddPart(m_key, text);
    if (const Answer* kept = Find(m_persons, PersonsStamp())) return kept->key;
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
    if (const Answer* kept = Find(m_persons, PersonsStamp())) {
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
    if (const Answer* kept = Find(m_associations, before)) return static_cast<std::uint8_t>(kept->key);
    const std::uint8_t key = FindOrCreateImportedAssociation(Associations(m_lists), text, log);
    Keep(m_associations, before, AssociationsStamp(), Answer{key, 0});
    return key;
}

ItemKey FindOrCreateCache::SgmlTower(ItemKey s, std::string_view place, std::string_view county,
                                     std::string_view dedication, bool handbell, std::uint16_t& tenor,
                                     std::ostream* log) {
    if (s != 0) return FindOrCreateSgmlTower(m_lists, s, place, county, dedication, handbell, tenor, log);
    m_key.assign(1, handbell ? 'h' : 't');
    AddPart(m_key, place);
    AddPart(m_key, county);
    AddPart(m_key, dedication);
    AddNumber(m_key, tenor);
    const std::uint64_t before = TowersStamp();
    if (const Answer* kept = Find(m_towers, before)) {
        tenor = kept->extra;
        return kept->key;
    }
    const ItemKey key = FindOrCreateSgmlTower(m_lists, 0, place, county, dedication, handbell, tenor, log);
    Keep(m_towers, before, TowersStamp(), Answer{key, tenor});
    return key;
}

ItemKey FindOrCreateCache::MethodByParts(std::uint16_t count, std::string_view name,
                                         std::string_view classText, std::string_view stageText) {
    m_key.assign(1, 'm');
    AddNumber(m_key, count);
    AddPart(m_key, name);
    AddPart(m_key, classText);
    AddPart(m_key, stageText);
    const std::uint64_t before = MethodsStamp();
    if (const Answer* kept = Find(m_methods, before)) return kept->key;
    const ItemKey key = FindOrAddMethodByParts(Methods(m_lists), count, name, classText, stageText);
    Keep(m_methods, before, MethodsStamp(), Answer{key, 0});
    return key;
}

ItemKey FindOrCreateCache::MethodByTitle(std::string_view title, const MethodReport& report) {
    m_key.assign(1, report ? 'T' : 't');
    AddPart(m_key, title);
    const std::uint64_t before = MethodsStamp();
    if (const Answer* kept = Find(m_methods, before)) return Replayed(kept->report, report, kept->key);
    std::vector<std::string> lines;
    const ItemKey key = FindOrAddMethodByTitle(Methods(m_lists), title, Noting(report, lines));
    Keep(m_methods, before, MethodsStamp(), Answer{key, 0, 0, std::move(lines)});
    return key;
}

ItemKey FindOrCreateCache::MethodMatching(const MethodParts& parts, const MethodReport& report) {
    m_key.assign(1, report ? 'M' : 'N');
    AddPart(m_key, parts.Name);
    AddNumber(m_key, parts.Class);
    AddNumber(m_key, parts.Stage);
    AddNumber(m_key, parts.Spliced);
    AddNumber(m_key, parts.Little);
    AddNumber(m_key, parts.Count);
    const std::uint64_t before = MethodsStamp();
    if (const Answer* kept = Find(m_methods, before)) return Replayed(kept->report, report, kept->key);
    std::vector<std::string> lines;
    const ItemKey key = MatchOrAdd(Methods(m_lists), parts, false, Noting(report, lines));
    Keep(m_methods, before, MethodsStamp(), Answer{key, 0, 0, std::move(lines)});
    return key;
}

}  // namespace chimelog
