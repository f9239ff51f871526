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

// The chains of a whole file's links at once, in time linear in their number. Each To
// starts a walk through the keys counted as it, one subtree after another, the link read
// last first, as adding the links one by one would chain them (the order within a walk
// may differ from theirs; the keys it visits from a To that counts as no one are the
// same). A loop of targets (1 -> 2, 2 -> 1) is left out of the chains at the link of the
// To of its link read last, as adding that link makes its To the start of the loop's walk.
// links: From -> To, one a From, in the order their records were last read.
void BuildChains(PersonEquivalences& eq, const std::vector<std::pair<ItemKey, ItemKey>>& links) {
    std::unordered_map<ItemKey, std::size_t> linkOf;  // From -> its place in links
    linkOf.reserve(links.size());
    for (std::size_t i = 0; i < links.size(); ++i) linkOf[links[i].first] = i;

    // Loops: each key is walked along its targets once; a walk that meets a key of its own
    // walk has found a loop.
    std::vector<char> cut(links.size(), 0);
    std::unordered_map<ItemKey, std::size_t> walkOf;  // key -> the walk that met it
    walkOf.reserve(links.size() * 2);
    for (std::size_t start = 0; start < links.size(); ++start) {
        ItemKey k = links[start].first;
        while (!walkOf.count(k)) {
            walkOf[k] = start;
            auto it = linkOf.find(k);
            if (it == linkOf.end()) break;
            k = links[it->second].second;
            if (walkOf.count(k) && walkOf[k] == start) {
                // The link read last closed the loop; adding it made its To the root of
                // the loop's keys, so the link of that To is the one left out.
                std::size_t latest = linkOf.at(k);
                for (ItemKey m = links[latest].second; m != k; m = links[linkOf.at(m)].second)
                    latest = std::max(latest, linkOf.at(m));
                cut[linkOf.at(links[latest].second)] = 1;
                break;
            }
        }
    }

    // Each key's children, the latest link first.
    std::unordered_map<ItemKey, std::vector<ItemKey>> children;
    children.reserve(links.size());
    for (std::size_t i = links.size(); i-- > 0;)
        if (!cut[i]) children[links[i].second].push_back(links[i].first);

    auto& chains = eq.Chains;
    chains.clear();
    chains.reserve(links.size());
    std::vector<std::pair<ItemKey, std::size_t>> stack;  // a key and its next child
    for (auto& [root, kids] : children) {
        auto own = linkOf.find(root);
        if (own != linkOf.end() && !cut[own->second]) continue;  // walked from its root
        ItemKey previous = root;
        stack.assign(1, {root, 0});
        while (!stack.empty()) {
            auto& [key, next] = stack.back();
            auto it = children.find(key);
            if (it == children.end() || next == it->second.size()) {
                stack.pop_back();
                continue;
            }
            ItemKey child = it->second[next++];
            chains[previous] = child;
            previous = child;
            stack.emplace_back(child, 0);
        }
    }
}

// Reads records until the file ends; a record cut short is dropped. A record of a key of
// 0, or of a key as itself, names no equivalence.
template <class Key>
void ReadRecords(PersonEquivalences& eq, fw::File& file) {
    fw::Archive ar(file, fw::Archive::load);
    std::vector<std::pair<ItemKey, ItemKey>> read;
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
            break;
        }
        if (from == 0 || to == 0 || from == to) continue;
        read.emplace_back(from, to);
    }
    // A later record of a From replaces its earlier ones: the links are taken in the order
    // of each From's last record.
    std::unordered_map<ItemKey, std::size_t> last;
    last.reserve(read.size());
    for (std::size_t i = 0; i < read.size(); ++i) last[read[i].first] = i;
    std::vector<std::pair<ItemKey, ItemKey>> links;
    links.reserve(last.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        if (last[read[i].first] == i) links.push_back(read[i]);
    eq.Targets.reserve(links.size());
    for (auto [from, to] : links) eq.Targets[from] = to;
    BuildChains(eq, links);
}

}  // namespace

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

}  // namespace chimelog
