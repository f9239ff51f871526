// AnalysisRowTable: the rows of one analysis, by key.
//
// Takes: keys as the kinds count them (list keys, numbers of changes, day and month keys,
// or any value a damaged peal holds). Gives: the row of a key, made on first use, and the
// rows in ascending key order. Owns: every row it made, at a fixed address for the table's
// life (the engines keep pointers to rows). Keys below kDenseKeys, which list keys are,
// live in blocks of consecutive keys, a block made when a key in it is first asked for, so
// that counting a peal finds its row without a hash; any larger key lives in a map.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "analysis/analysis_row.h"

namespace chimelog {

class AnalysisRowTable {
public:
    static constexpr ItemKey kDenseKeys = 1u << 18;

    // The row of the key, or nullptr when none was made.
    AnalysisRow* Find(ItemKey key) {
        if (key < kDenseKeys) {
            const std::size_t b = key / kBlockKeys;
            if (b >= m_blocks.size() || !m_blocks[b]) return nullptr;
            Block& block = *m_blocks[b];
            return block.Made[key % kBlockKeys] ? &block.Rows[key % kBlockKeys] : nullptr;
        }
        auto it = m_sparse.find(key);
        return it == m_sparse.end() ? nullptr : &it->second;
    }
    // The row of the key, and whether this call made it (with only its Key set).
    AnalysisRow& FindOrMake(ItemKey key, bool& made) {
        if (key < kDenseKeys) {
            const std::size_t b = key / kBlockKeys;
            if (b >= m_blocks.size()) m_blocks.resize(b + 1);
            if (!m_blocks[b]) m_blocks[b] = std::make_unique<Block>();
            Block& block = *m_blocks[b];
            AnalysisRow& row = block.Rows[key % kBlockKeys];
            made = !block.Made[key % kBlockKeys];
            if (made) {
                block.Made[key % kBlockKeys] = true;
                row.Key = key;
                ++m_count;
            }
            return row;
        }
        auto [it, fresh] = m_sparse.try_emplace(key);
        made = fresh;
        if (made) {
            it->second.Key = key;
            ++m_count;
        }
        return it->second;
    }
    std::size_t Size() const { return m_count; }
    // Calls f on every row, in ascending key order.
    template <class F>
    void ForEach(F f) {
        for (auto& block : m_blocks) {
            if (!block) continue;
            for (std::size_t i = 0; i < kBlockKeys; ++i)
                if (block->Made[i]) f(block->Rows[i]);
        }
        for (auto& [key, row] : m_sparse) f(row);
    }

private:
    // Small blocks: the numbers of changes a book holds lie far apart.
    static constexpr std::size_t kBlockKeys = 64;
    struct Block {
        std::array<AnalysisRow, kBlockKeys> Rows;
        std::array<bool, kBlockKeys> Made{};
    };
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::map<ItemKey, AnalysisRow> m_sparse;
    std::size_t m_count = 0;
};

}  // namespace chimelog
