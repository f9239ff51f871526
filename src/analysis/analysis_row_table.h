// AnalysisRowTable: the rows of one analysis, by key.
//
// Takes: keys as the kinds count them (list keys, numbers of changes, day and month keys,
// or any value a damaged peal holds). Gives: the row of a key, made on first use with its
// Key set, and the rows in ascending key order. Owns: every row it made, at a fixed
// address for the table's life (the engines keep pointers to rows), in a BlockedKeyTable.
#pragma once

#include <cstddef>

#include "analysis/analysis_row.h"
#include "analysis/blocked_key_table.h"

namespace chimelog {

class AnalysisRowTable {
public:
    static constexpr ItemKey kDenseKeys = 1u << 18;

    // The row of the key, or nullptr when none was made.
    AnalysisRow* Find(ItemKey key) { return m_rows.Find(key); }
    // The row of the key, and whether this call made it (with only its Key set).
    AnalysisRow& FindOrMake(ItemKey key, bool& made) {
        AnalysisRow& row = m_rows.FindOrMake(key, made);
        if (made) row.Key = key;
        return row;
    }
    std::size_t Size() const { return m_rows.Size(); }
    // Calls f on every row, in ascending key order.
    template <class F>
    void ForEach(F f) {
        m_rows.ForEach([&f](ItemKey, AnalysisRow& row) { f(row); });
    }

private:
    BlockedKeyTable<AnalysisRow, kDenseKeys> m_rows;
};

}  // namespace chimelog
