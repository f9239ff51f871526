// List repair: the rebuild and the audit of a keyed list's index (the chooser's
// Index and Audit commands; the rebuild is also the first step of the full save).
//
// Both work on any index, sound or damaged, and keep every entry that holds a record:
// entries the tree cannot reach from its root are put back. Neither changes an entry's
// fields or its stored key (SetStoredKey). Both read every entry they place, so they
// need the data file: each opens it for the call when it is not held open, closes it
// again, and throws fw::FileException (shown by no one here) when it cannot.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "refdb/item_key.h"

namespace chimelog {

class KeyedList;
class IndexTree;

// A view over one list, made for a call: it owns nothing.
class ListRepair {
public:
    explicit ListRepair(KeyedList& list) : m_list(list) {}

    // The rebuild. Takes the in-order sequence of the old tree, then the entries holding
    // a record that it did not reach, and sorts it stably by CompareItems: runs of equal
    // entries keep their order, and an entry that a change in place left out of order
    // goes back to its place. Links it middle first (IndexTree::LinkSorted), so the tree
    // comes out balanced. The header's record offset becomes 1 and the allocation hint 0;
    // the list is marked modified, but an entry whose record was stored whole keeps it,
    // so the next flush writes the index and no second copy of the records.
    void Rebuild();
    // The audit. Cuts every link that is damage, puts every entry that holds a record but
    // cannot be reached back into its sorted place, and rethreads. The list is marked
    // modified only when the audit changed an index entry or the key-place count, so that
    // what it mends reaches the index file at the next flush; a sound list is left as it
    // was.
    void Audit();

private:
    void PutBackOrphans(const std::vector<char>& reached);
    std::vector<std::pair<ItemKey, std::int32_t>> StoredOffsets(const std::vector<ItemKey>& keys);
    void KeepStoredRecords(const std::vector<std::pair<ItemKey, std::int32_t>>& stored);
    IndexTree Tree();

    KeyedList& m_list;
};

}  // namespace chimelog
