// BlockedKeyTable: values by key for the analyses' counting, found without a hash.
//
// Takes: keys as the kinds count them (list keys, numbers of changes, day and month keys,
// or any value a damaged peal holds). Gives: the value of a key, made (value-initialised)
// on first use, and every value made in ascending key order. Owns: every value it made, at
// a fixed address until Clear (callers keep pointers to values, and a walk along a chain
// of equivalents holds several at once). Keys below DenseKeys, which list keys are, lie in
// blocks of consecutive keys, a block made when a key in it is first asked for, so that
// counting a peal finds its value with two loads; any larger key lives in a map.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "refdb/item_key.h"

namespace chimelog {

template <class Value, ItemKey DenseKeys>
class BlockedKeyTable {
public:
    static constexpr ItemKey kDenseKeys = DenseKeys;

    // The value of a key, or nullptr when none was made.
    Value* Find(ItemKey key) {
        if (key < kDenseKeys) {
            const std::size_t b = key / kBlockKeys;
            if (b >= m_blocks.size() || !m_blocks[b]) return nullptr;
            Block& block = *m_blocks[b];
            return block.Made[key % kBlockKeys] ? &block.Values[key % kBlockKeys] : nullptr;
        }
        auto it = m_sparse.find(key);
        return it == m_sparse.end() ? nullptr : &it->second;
    }
    // Asks the processor for a key's value ahead of its use, when its block exists.
    void Prefetch(ItemKey key) const {
        const std::size_t b = key / kBlockKeys;
        if (key >= kDenseKeys || b >= m_blocks.size() || !m_blocks[b]) return;
        const Value* value = &m_blocks[b]->Values[key % kBlockKeys];
        __builtin_prefetch(value);
        __builtin_prefetch(reinterpret_cast<const char*>(value) + sizeof(Value) - 1);
    }
    // The value of a key; made is set when this call made it.
    Value& FindOrMake(ItemKey key, bool& made) {
        if (key < kDenseKeys) {
            const std::size_t b = key / kBlockKeys;
            if (b >= m_blocks.size()) m_blocks.resize(b + 1);
            if (!m_blocks[b]) m_blocks[b] = std::make_unique<Block>();
            Block& block = *m_blocks[b];
            made = !block.Made[key % kBlockKeys];
            if (made) {
                block.Made[key % kBlockKeys] = true;
                ++m_count;
            }
            return block.Values[key % kBlockKeys];
        }
        auto [it, fresh] = m_sparse.try_emplace(key);
        made = fresh;
        if (made) ++m_count;
        return it->second;
    }

    bool Empty() const { return m_count == 0; }
    std::size_t Size() const { return m_count; }
    // Calls f(key, value) for every value made, in ascending key order.
    template <class F>
    void ForEach(F f) {
        for (std::size_t b = 0; b < m_blocks.size(); ++b) {
            if (!m_blocks[b]) continue;
            Block& block = *m_blocks[b];
            for (std::size_t i = 0; i < kBlockKeys; ++i)
                if (block.Made[i]) f(static_cast<ItemKey>(b * kBlockKeys + i), block.Values[i]);
        }
        for (auto& [key, value] : m_sparse) f(key, value);
    }
    void Clear() {
        m_blocks.clear();
        m_sparse.clear();
        m_count = 0;
    }

private:
    // Small blocks: the numbers of changes a book holds lie far apart.
    static constexpr std::size_t kBlockKeys = 64;
    // The made flags apart from the values, so that a value keeps its own size and the
    // flags of 64 keys share one cache line.
    struct Block {
        std::array<Value, kBlockKeys> Values{};
        std::array<bool, kBlockKeys> Made{};
    };
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::map<ItemKey, Value> m_sparse;
    std::size_t m_count = 0;
};

}  // namespace chimelog
