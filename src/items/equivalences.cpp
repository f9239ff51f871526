#include "items/equivalences.h"

#include <algorithm>
#include <numeric>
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

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// One link of a file, its keys with their dense numbers.
struct Link {
    ItemKey from = 0;
    ItemKey to = 0;
    std::size_t fromId = 0;
    std::size_t toId = 0;
};

// Dense numbers for the keys of a file's links, so that the passes below index arrays
// rather than maps. Keys no larger than a few times their count (a person list's keys)
// are their own numbers; others are numbered 0, 1, ... in the order first met, through an
// open-addressed table of the keys (never 0) sized for the keys given.
class KeyNumbers {
public:
    KeyNumbers(std::size_t keys, ItemKey largest) {
        if (largest <= keys * 4 + 64) {
            m_keys.resize(std::size_t{largest} + 1);
            std::iota(m_keys.begin(), m_keys.end(), ItemKey{0});
            m_identity = true;
            return;
        }
        std::size_t size = 16;
        while (size < keys * 2) size *= 2;
        m_slots.assign(size, {0, 0});
        m_mask = size - 1;
    }
    std::size_t Of(ItemKey key) {
        if (m_identity) return key;
        for (std::size_t at = (std::uint64_t{key} * 0x9E3779B97F4A7C15u >> 29) & m_mask;;
             at = (at + 1) & m_mask) {
            auto& [k, number] = m_slots[at];
            if (k == key) return number;
            if (k == 0) {
                k = key;
                number = m_keys.size();
                m_keys.push_back(key);
                return number;
            }
        }
    }
    const std::vector<ItemKey>& Keys() const { return m_keys; }  // by number

private:
    std::vector<std::pair<ItemKey, std::size_t>> m_slots;
    std::size_t m_mask = 0;
    std::vector<ItemKey> m_keys;
    bool m_identity = false;
};

// The chains of a whole file's links at once, in time linear in their number. Each To
// starts a walk through the keys counted as it, one subtree after another, the link read
// last first, as adding the links one by one would chain them (the order within a walk
// may differ from theirs; the keys it visits from a To that counts as no one are the
// same). A loop of targets (1 -> 2, 2 -> 1) is left out of the chains at the link of the
// To of its link read last, as adding that link makes its To the start of the loop's walk.
// links: From -> To, one a From, in the order their records were last read; keyOf: the
// keys by their numbers.
void BuildChains(PersonEquivalences& eq, const std::vector<Link>& links, const std::vector<ItemKey>& keyOf) {
    const std::size_t keys = keyOf.size();
    std::vector<std::size_t> linkOf(keys, kNone);  // a From's place in links
    for (std::size_t i = 0; i < links.size(); ++i) linkOf[links[i].fromId] = i;

    // Loops: each key is walked along its targets once; a walk that meets a key of its own
    // walk has found a loop.
    std::vector<char> cut(links.size(), 0);
    std::vector<std::size_t> walkOf(keys, kNone);  // the walk that met a key
    for (std::size_t start = 0; start < links.size(); ++start) {
        std::size_t k = links[start].fromId;
        while (walkOf[k] == kNone) {
            walkOf[k] = start;
            if (linkOf[k] == kNone) break;
            k = links[linkOf[k]].toId;
            if (walkOf[k] == start) {
                // The link read last closed the loop; adding it made its To the root of
                // the loop's keys, so the link of that To is the one left out.
                std::size_t latest = linkOf[k];
                for (std::size_t m = links[latest].toId; m != k; m = links[linkOf[m]].toId)
                    latest = std::max(latest, linkOf[m]);
                cut[linkOf[links[latest].toId]] = 1;
                break;
            }
        }
    }

    // Each key's children, the latest link first: those of key k at [first[k], first[k + 1]).
    std::vector<std::size_t> first(keys + 1, 0);
    for (std::size_t i = 0; i < links.size(); ++i)
        if (!cut[i]) ++first[links[i].toId + 1];
    for (std::size_t k = 0; k < keys; ++k) first[k + 1] += first[k];
    std::vector<std::size_t> children(first[keys]);
    std::vector<std::size_t> fill(first.begin(), first.end() - 1);
    for (std::size_t i = links.size(); i-- > 0;)
        if (!cut[i]) children[fill[links[i].toId]++] = links[i].fromId;

    auto& chains = eq.Chains;
    chains.clear();
    chains.reserve(links.size());
    std::vector<std::pair<std::size_t, std::size_t>> stack;  // a key and its next child
    for (std::size_t root = 0; root < keys; ++root) {
        if (first[root] == first[root + 1]) continue;
        if (linkOf[root] != kNone && !cut[linkOf[root]]) continue;  // walked from its root
        ItemKey previous = keyOf[root];
        stack.assign(1, {root, first[root]});
        while (!stack.empty()) {
            auto& [key, next] = stack.back();
            if (next == first[key + 1]) {
                stack.pop_back();
                continue;
            }
            const std::size_t child = children[next++];
            chains[previous] = keyOf[child];
            previous = keyOf[child];
            stack.emplace_back(child, first[child]);
        }
    }
}

// Reads records until the file ends; a record cut short is dropped. A record of a key of
// 0, or of a key as itself, names no equivalence.
template <class Key>
void ReadRecords(PersonEquivalences& eq, fw::File& file) {
    fw::Archive ar(file, fw::Archive::load);
    std::vector<Link> read;
    ItemKey largest = 0;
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
        read.push_back({from, to});
        largest = std::max({largest, from, to});
    }
    KeyNumbers numbers(read.size() * 2, largest);
    for (Link& link : read) {
        link.fromId = numbers.Of(link.from);
        link.toId = numbers.Of(link.to);
    }
    // A later record of a From replaces its earlier ones: the links are taken in the order
    // of each From's last record.
    std::vector<std::size_t> last(numbers.Keys().size(), kNone);
    for (std::size_t i = 0; i < read.size(); ++i) last[read[i].fromId] = i;
    std::vector<Link> links;
    links.reserve(read.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        if (last[read[i].fromId] == i) links.push_back(read[i]);
    eq.Targets.reserve(links.size());
    for (const Link& link : links) eq.Targets[link.from] = link.to;
    BuildChains(eq, links, numbers.Keys());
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
