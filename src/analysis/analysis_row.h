// AnalysisRow: what an analysis has counted for one key (an association, a tower, a
// person, a number of changes, a day...).
#pragma once

#include <cstdint>
#include <vector>

#include "refdb/item_key.h"
#include "refdb/list_item.h"
#include "text/date.h"

namespace chimelog {

struct AnalysisRow {
    ItemKey Key = 0;
    // Counters are 32 bits wide: a large book's stage totals pass 65535.
    std::uint32_t TowerRung = 0;
    std::uint32_t TowerSecond = 0;  // conducted, or arranged
    std::uint32_t HandRung = 0;
    std::uint32_t HandSecond = 0;
    ItemKey Equivalent = 0;  // the person row this one is counted into as well
    std::int64_t Changes = 0;
    std::int64_t Time = 0;             // minutes
    DateNumber Date = 0;               // today, or with Recent the earliest peal counted
    std::vector<std::uint32_t> Bells;  // per bell, how often the selected ringer rang it
    // The row's list entry, fetched before sorting (nullptr while the list has none).
    const ListItem* Entry = nullptr;

    std::uint32_t Total() const { return TowerRung + HandRung; }
    std::uint32_t SecondTotal() const { return TowerSecond + HandSecond; }
    bool IsCounted() const { return TowerRung != 0 || TowerSecond != 0 || HandRung != 0 || HandSecond != 0; }
    // Adds another row's counts, sums and bells into this one.
    void Add(const AnalysisRow& other);
};

// One more count on the bell at index, growing the array to at least size entries.
void CountBell(std::vector<std::uint32_t>& bells, std::size_t index, std::size_t size);

}  // namespace chimelog
