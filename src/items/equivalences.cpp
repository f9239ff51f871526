#include "items/equivalences.h"

#include <algorithm>
#include <vector>

#include "framework/archive.h"
#include "framework/atomic_file.h"
#include "refdb/reference_lists.h"

namespace chimelog {

namespace {

// Extensions of the equivalence files. Users' files: never change.
constexpr const char* kCurrentExtension = ".eq3";
constexpr const char* kOlderExtension = ".eqv";

ItemKey Lookup(const std::unordered_map<ItemKey, ItemKey>& map, ItemKey key) {
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

void SetOrErase(std::unordered_map<ItemKey, ItemKey>& map, ItemKey key, ItemKey value) {
    if (value == 0)
        map.erase(key);
    else
        map[key] = value;
}

// Reads records until the file ends; a record cut short is dropped.
template <class Key>
void ReadRecords(PersonEquivalences& eq, fw::File& file) {
    fw::Archive ar(file, fw::Archive::load);
    for (;;) {
        ItemKey from = 0, to = 0;
        try {
            if constexpr (sizeof(Key) == 4) {
                from = ar.ReadDword();
                to = ar.ReadDword();
            } else {
                from = ar.ReadWord();
                to = ar.ReadWord();
            }
        } catch (const fw::EndOfFileException&) {
            return;
        }
        AddEquivalence(eq, from, to);
    }
}

}  // namespace

PersonEquivalences& TheEquivalences() {
    static PersonEquivalences standing;
    if (Lists().IsOpen())
        if (auto* persons = dynamic_cast<PersonList*>(Lists().Find(ListId::Persons)))
            return persons->GetEquivalences();
    return standing;
}

std::string EquivalenceBasePath(std::string_view pealPath) {
    std::size_t dot = pealPath.rfind('.');
    std::size_t slash = pealPath.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(pealPath);
    return std::string(pealPath.substr(0, dot));
}

void LoadEquivalences(PersonEquivalences& eq, const std::string& basePath) {
    eq.Targets.clear();
    eq.Chains.clear();
    eq.Path = basePath + kCurrentExtension;
    fw::File file;
    if (file.Open(eq.Path, fw::File::modeRead)) {
        ReadRecords<std::uint32_t>(eq, file);
        return;
    }
    std::string older = basePath + kOlderExtension;
    if (file.Open(older, fw::File::modeRead)) ReadRecords<std::uint16_t>(eq, file);
}

void SaveEquivalences(PersonEquivalences& eq, const std::string& basePath) {
    eq.Path = basePath + kCurrentExtension;
    std::vector<std::pair<ItemKey, ItemKey>> records(eq.Targets.begin(), eq.Targets.end());
    std::sort(records.begin(), records.end());
    fw::AtomicFile file(eq.Path);
    fw::Archive ar(file, fw::Archive::store);
    for (auto [from, to] : records) {
        ar.WriteDword(from);
        ar.WriteDword(to);
    }
    ar.Close();
    file.Commit();
}

void AddEquivalence(PersonEquivalences& eq, ItemKey from, ItemKey to) {
    if (from == 0 || to == 0 || from == to) return;
    eq.Targets[from] = to;

    // From, with the keys chained after it, goes in right after To. A walk that takes more
    // steps than there are links has gone round a loop: every new loop can be reached from
    // From, so one bounded walk from there tells whether the link closed one, and if it
    // did the link is taken back.
    auto& chains = eq.Chains;
    ItemKey oldNext = Lookup(chains, to);
    ItemKey last = from;
    std::size_t steps = 0;
    for (ItemKey k = Lookup(chains, from); k != 0 && k != to && steps <= chains.size();
         k = Lookup(chains, k), ++steps)
        last = k;
    ItemKey oldLastNext = Lookup(chains, last);
    chains[to] = from;
    if (oldNext != 0) chains[last] = oldNext;
    steps = 0;
    for (ItemKey k = Lookup(chains, from); k != 0; k = Lookup(chains, k))
        if (++steps > chains.size()) {
            SetOrErase(chains, last, oldLastNext);
            SetOrErase(chains, to, oldNext);
            return;
        }
}

ItemKey EquivalentOf(const PersonEquivalences& eq, ItemKey key) {
    return Lookup(eq.Targets, key);
}

ItemKey NextChained(const PersonEquivalences& eq, ItemKey key) {
    return Lookup(eq.Chains, key);
}

void LoadEquivalences(const std::string& basePath) {
    LoadEquivalences(TheEquivalences(), basePath);
}
void SaveEquivalences(const std::string& basePath) {
    SaveEquivalences(TheEquivalences(), basePath);
}
void AddEquivalence(ItemKey from, ItemKey to) {
    AddEquivalence(TheEquivalences(), from, to);
}
ItemKey EquivalentOf(ItemKey key) {
    return EquivalentOf(TheEquivalences(), key);
}
ItemKey NextChained(ItemKey key) {
    return NextChained(TheEquivalences(), key);
}

}  // namespace chimelog
