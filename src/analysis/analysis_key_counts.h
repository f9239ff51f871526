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
// The counters are small (no list entry, text or bell array inline) and keys below
// kDenseKeys lie in blocks of consecutive keys, found by two loads and no hash, so that
// counting every ringer of a large book touches little memory; any larger key lives in a
// map. The engine makes its rows from the counts when the counting ends, and then clears
// them (AnalysisEngine::Tabulate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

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
    bool Made = false;
};

class KeyCounts {
public:
    // List keys, which are consecutive from 1, stay below it in any book a user keeps.
    static constexpr ItemKey kDenseKeys = 1u << 24;

    // The counters of a key, or nullptr when none were made.
    KeyCount* Find(ItemKey key) {
        if (key < kDenseKeys) {
            const std::size_t b = key / kBlockKeys;
            if (b >= m_blocks.size() || !m_blocks[b]) return nullptr;
            KeyCount& count = m_blocks[b]->Keys[key % kBlockKeys];
            return count.Made ? &count : nullptr;
        }
        auto it = m_sparse.find(key);
        return it == m_sparse.end() ? nullptr : &it->second;
    }
    // Asks the processor for a key's counters ahead of their use, when they exist already:
    // a peal's ringers fetched together cost little more than one of them.
    void Prefetch(ItemKey key) const {
        const std::size_t b = key / kBlockKeys;
        if (key >= kDenseKeys || b >= m_blocks.size() || !m_blocks[b]) return;
        const KeyCount* count = &m_blocks[b]->Keys[key % kBlockKeys];
        __builtin_prefetch(count);
        __builtin_prefetch(reinterpret_cast<const char*>(count) + sizeof(KeyCount) - 1);
    }
    // The counters of a key; made is set when this call made them (Made set, all else 0).
    KeyCount& FindOrMake(ItemKey key, bool& made) {
        KeyCount* count = nullptr;
        if (key < kDenseKeys) {
            const std::size_t b = key / kBlockKeys;
            if (b >= m_blocks.size()) m_blocks.resize(b + 1);
            if (!m_blocks[b]) m_blocks[b] = std::make_unique<Block>();
            count = &m_blocks[b]->Keys[key % kBlockKeys];
        } else {
            count = &m_sparse[key];
        }
        made = !count->Made;
        if (made) {
            count->Made = true;
            ++m_count;
        }
        return *count;
    }
    // The bells counted for a key, made empty on first use.
    std::vector<std::uint32_t>& Bells(ItemKey key) { return m_bells[key]; }
    // The bells counted for a key; nullptr when none were asked for.
    const std::vector<std::uint32_t>* FindBells(ItemKey key) const {
        auto it = m_bells.find(key);
        return it == m_bells.end() ? nullptr : &it->second;
    }

    bool Empty() const { return m_count == 0; }
    std::size_t Size() const { return m_count; }
    // Calls f(key, counters) for every key made, in ascending key order.
    template <class F>
    void ForEach(F f) {
        for (std::size_t b = 0; b < m_blocks.size(); ++b) {
            if (!m_blocks[b]) continue;
            KeyCount* keys = m_blocks[b]->Keys;
            for (std::size_t i = 0; i < kBlockKeys; ++i)
                if (keys[i].Made) f(static_cast<ItemKey>(b * kBlockKeys + i), keys[i]);
        }
        for (auto& [key, count] : m_sparse) f(key, count);
    }
    // Forgets every key and bell.
    void Clear() {
        m_blocks.clear();
        m_sparse.clear();
        m_bells.clear();
        m_count = 0;
    }

private:
    // Small enough that the numbers of changes a book holds, far apart, make few blocks.
    static constexpr std::size_t kBlockKeys = 64;
    struct Block {
        KeyCount Keys[kBlockKeys];
    };
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::map<ItemKey, KeyCount> m_sparse;
    std::unordered_map<ItemKey, std::vector<std::uint32_t>> m_bells;
    std::size_t m_count = 0;
};

}  // namespace chimelog
