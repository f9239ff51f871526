// KeyCounts: what one analysis counts by key while the peals are offered, before any row
// of its tables exists.
//
// Takes: keys as the kinds count them (list keys, numbers of changes, day and month keys,
// or any value a damaged peal holds), each made once with the date and the equivalent it
// starts with. Gives: the counters of a key, and every key made in ascending key order.
// Owns: the counters, and the bells counted for a key (kept apart: only a run after a
// selection counts them). Guarantees: a key's counters stay at one address until Clear, so
// that a walk along a chain of equivalents may hold several at once.
//
// The counters are small (no list entry, text or bell array inline) and lie in a
// BlockedKeyTable, so that counting every ringer of a large book touches little memory. The engine makes its
// rows from the counts when the counting ends, and then clears them (AnalysisEngine::Tabulate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "analysis/blocked_key_table.h"
#include "refdb/item_key.h"
#include "text/date.h"

namespace chimelog {

struct KeyCount {
    std::uint32_t TowerRung = 0;
    std::uint32_t TowerSecond = 0;  // conducted, or arranged
    std::uint32_t HandRung = 0;
    std::uint32_t HandSecond = 0;
    std::int64_t Changes = 0;
    std::int64_t Time = 0;  // minutes
    DateNumber Date = 0;
    ItemKey Equivalent = 0;        // the key this one is counted into as well
    std::uint32_t ChainStamp = 0;  // the last count that reached this key along a chain
};

class KeyCounts {
public:
    // List keys, which are consecutive from 1, stay below it in any book a user keeps.
    static constexpr ItemKey kDenseKeys = 1u << 24;

    // The counters of a key, or nullptr when none were made.
    KeyCount* Find(ItemKey key) { return m_keys.Find(key); }
    // Asks the processor for a key's counters ahead of their use, when they exist already:
    // a peal's ringers fetched together cost little more than one of them.
    void Prefetch(ItemKey key) const { m_keys.Prefetch(key); }
    // The counters of a key; made is set when this call made them (all 0).
    KeyCount& FindOrMake(ItemKey key, bool& made) { return m_keys.FindOrMake(key, made); }
    // The bells counted for a key, made empty on first use.
    std::vector<std::uint32_t>& Bells(ItemKey key) { return m_bells[key]; }
    // The bells counted for a key; nullptr when none were asked for.
    const std::vector<std::uint32_t>* FindBells(ItemKey key) const {
        auto it = m_bells.find(key);
        return it == m_bells.end() ? nullptr : &it->second;
    }

    bool Empty() const { return m_keys.Empty(); }
    std::size_t Size() const { return m_keys.Size(); }
    // Calls f(key, counters) for every key made, in ascending key order.
    template <class F>
    void ForEach(F f) {
        m_keys.ForEach(f);
    }
    // Forgets every key and bell.
    void Clear() {
        m_keys.Clear();
        m_bells.clear();
    }

private:
    BlockedKeyTable<KeyCount, kDenseKeys> m_keys;
    std::unordered_map<ItemKey, std::vector<std::uint32_t>> m_bells;
};

}  // namespace chimelog
