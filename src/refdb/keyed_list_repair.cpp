// List repair: the rebuild and the audit. The contracts are in keyed_list_repair.h.
#include "refdb/keyed_list_repair.h"

#include <algorithm>
#include <utility>

#include "framework/wait_cursor.h"
#include "refdb/keyed_list.h"
#include "refdb/keyed_list_tree.h"

namespace chimelog {

IndexTree ListRepair::Tree() {
    return IndexTree(m_list);
}

// Entries that hold a record but that the tree does not reach are put back into it,
// so that no entry is lost by a save or an audit.
void ListRepair::PutBackOrphans(const std::vector<char>& reached) {
    std::vector<ItemKey> orphans;
    for (ItemKey k = 1; k < m_list.m_keyPlaces; ++k)
        if (!reached[k] && m_list.GetEntry(k).Offset != 0) orphans.push_back(k);
    for (ItemKey k : orphans) {
        m_list.GetItem(k);
        IndexEntry& e = m_list.GetEntry(k);
        e.Parent = e.Left = e.Right = 0;
    }
    // The threads still run through the entries cut off: Rethread mends them after.
    bool sound = std::exchange(m_list.m_threadsSound, false);
    Tree().InsertBalanced(orphans, 0, orphans.size());
    m_list.m_threadsSound = sound;
}

void ListRepair::Rebuild() {
    fw::WaitCursor wait;
    bool opened = m_list.m_source ? false : m_list.OpenDataForRead();
    try {
        std::vector<char> reached;
        std::vector<ItemKey> order = Tree().CollectTree(reached, false, true);
        std::vector<ItemKey> orphans;
        for (ItemKey k = 1; k < m_list.m_keyPlaces; ++k)
            if (!reached[k] && m_list.GetEntry(k).Offset != 0) orphans.push_back(k);
        // Every entry is read before the links it was found by are cleared.
        for (ItemKey k : order) m_list.GetItem(k);
        for (ItemKey k : orphans) m_list.GetItem(k);
        // The old order, the entries cut off from the tree after it, sorted stably:
        // runs of equal entries keep their order, and an entry that a change in place
        // left out of order goes back to its place.
        std::vector<ItemKey> sorted;
        sorted.reserve(order.size() + orphans.size());
        for (const auto* keys : {&order, &orphans})
            for (ItemKey k : *keys)
                if (m_list.GetItem(k)) sorted.push_back(k);
        auto before = [&](ItemKey a, ItemKey b) {
            return m_list.GetItem(a)->CompareItems(m_list.GetItem(b)) < 0;
        };
        // A sound tree gives its entries in their order already, which the stable sort
        // would keep: one pass tells so, and only an order with an entry out of place is sorted.
        if (!std::is_sorted(sorted.begin(), sorted.end(), before))
            std::stable_sort(sorted.begin(), sorted.end(), before);
        const std::vector<std::pair<ItemKey, std::int32_t>> stored = StoredOffsets(sorted);
        IndexEntry& hdr = m_list.Header();
        hdr.Offset = 1;
        hdr.Left = hdr.Right = hdr.Prev = hdr.Next = 0;
        for (const auto* keys : {&order, &orphans})
            for (ItemKey k : *keys) {
                IndexEntry& e = m_list.GetEntry(k);
                e.Parent = e.Left = e.Right = e.Prev = e.Next = 0;
            }
        Tree().LinkSorted(sorted);
        KeepStoredRecords(stored);
        m_list.m_modified = true;
    } catch (...) {
        m_list.CloseDataIfOpened(opened);
        throw;
    }
    m_list.CloseDataIfOpened(opened);
}

// A rebuild changes only the index: an entry whose record was stored whole keeps it,
// so that the next flush writes the index and no second copy of every record.
std::vector<std::pair<ItemKey, std::int32_t>> ListRepair::StoredOffsets(const std::vector<ItemKey>& keys) {
    std::vector<std::pair<ItemKey, std::int32_t>> stored;
    for (ItemKey k : keys)
        if (m_list.GetEntry(k).Offset > 0) stored.emplace_back(k, m_list.GetEntry(k).Offset);
    return stored;
}

void ListRepair::KeepStoredRecords(const std::vector<std::pair<ItemKey, std::int32_t>>& stored) {
    for (const auto& [k, offset] : stored)
        if (m_list.GetEntry(k).Offset == kOffsetInMemory) m_list.GetEntry(k).Offset = offset;
}

void ListRepair::Audit() {
    fw::WaitCursor wait;
    bool opened = m_list.m_source ? false : m_list.OpenDataForRead();
    try {
        // Rethreading alone changes entries without marking them: what the audit mends
        // must reach the index file at the next flush.
        const ItemKey placesBefore = m_list.m_keyPlaces;
        std::vector<IndexEntry> before;
        before.reserve(m_list.m_keyPlaces);
        for (ItemKey k = 0; k < m_list.m_keyPlaces; ++k) before.push_back(m_list.GetEntry(k));
        std::vector<char> reached;
        Tree().CollectTree(reached, true, true);
        PutBackOrphans(reached);
        Tree().Rethread();
        auto same = [](const IndexEntry& a, const IndexEntry& b) {
            return a.Offset == b.Offset && a.Parent == b.Parent && a.Left == b.Left && a.Right == b.Right &&
                   a.Prev == b.Prev && a.Next == b.Next;
        };
        if (m_list.m_keyPlaces != placesBefore) m_list.m_modified = true;
        for (ItemKey k = 0; k < m_list.m_keyPlaces && k < placesBefore && !m_list.m_modified; ++k)
            if (!same(before[k], m_list.GetEntry(k))) m_list.m_modified = true;
    } catch (...) {
        m_list.CloseDataIfOpened(opened);
        throw;
    }
    m_list.CloseDataIfOpened(opened);
}

}  // namespace chimelog
