// The index tree of a keyed list: a binary search tree in the entries' order,
// threaded through the previous and next links, held in the index entries themselves.
//
// Invariants of a sound tree: entry 0 is the header (left: the root; right: the
// allocation hint, never a child link; next: the first entry; previous: the last); every
// entry with a record offset other than 0 lies in the tree; the entries of an entry's
// left subtree compare before it or equal to it, those of its right subtree after it, by
// CompareItems; the threads give the in-order sequence, with 0 at both ends; an entry's
// parent field names its parent (0 for the root).
//
// No operation is held to a sound tree. A link to a key out of range, to a free key or
// back to an entry already met is damage: it ends a descent at the last sound entry and
// is never followed twice, so every operation ends and reads nothing outside the key
// places. A descent that passes more entries than there are key places has met a loop,
// which it cuts (RepairLoop) before it descends again.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "refdb/item_key.h"

namespace chimelog {

class KeyedList;
class ListItem;
struct IndexEntry;

// A view over one list's index, made for a call: it owns nothing, and the entries it
// compares stay the list's. Entries are fetched through the list (GetEntry, GetItem), so
// a call may read index blocks and records, and throws as they do.
class IndexTree {
public:
    explicit IndexTree(KeyedList& list) : m_list(list) {}

    // Takes a key not in the tree and its entry (not null, held by the list or by the
    // list an ordering copy reads through). Puts the key in its sorted place, before the
    // entries it equals, and into the threads; its left and right become 0, its record
    // offset -1 (written at the next save), and the list is modified. An entry that sorts
    // after the last or not after the first costs one comparison while the threads are
    // sound; any other costs one per level.
    void Link(ItemKey key, const ListItem* item);
    // Takes a key and takes it out of the tree and the threads: its record offset,
    // parent, left and right become 0 (previous and next are kept). moveHint: the
    // allocation hint becomes key - 1 when it was at or above the key, as a delete moves it.
    // A key found outside the tree has every entry below it that the tree does not reach
    // linked again on its own, so no entry is lost. The list is modified.
    void Unlink(ItemKey key, bool moveHint);
    // Gives the entry whose left or right child the key is, by the walk of
    // ParentOf; 0, the header, for the root. Sets the key's parent field to it.
    ItemKey ParentOf(ItemKey key);
    // Gives the last entry of a descent by CompareEntry(entry, text, true) (right when
    // negative, else left) and sets lastCompare to the comparison there; 0 and -1 for an
    // empty tree.
    ItemKey DescendForText(std::string_view text, int& lastCompare);
    // Takes keys[lo, hi), none of them in the tree, and links each by descent, the middle
    // of each range first, so that keys given in sorted order make a balanced tree. A key
    // that holds no entry is skipped.
    void InsertBalanced(const std::vector<ItemKey>& keys, std::size_t lo, std::size_t hi);
    // Takes the whole list in its order (each key holding an entry, none twice) over a
    // tree that was cleared (the header's links and every key's links 0). Makes it the
    // tree without a comparison: the middle key of each range is the root of that range's
    // subtree, the threads follow the order, every entry's record offset becomes -1.
    void LinkSorted(const std::vector<ItemKey>& sorted);
    // Gives the in-order keys of the tree from the root, each link followed at most once;
    // reached[k] is set for every key reached, and every such key's parent field is set.
    // skipFree: a link to a free key is damage. cut: links that are damage are cleared
    // (the list is then modified).
    std::vector<ItemKey> CollectTree(std::vector<char>& reached, bool cut, bool skipFree);
    // Recomputes from the tree's shape alone every entry's parent, previous and next
    // links, the header's first and last, and the key-place count (the largest key in
    // the tree + 1). Cuts links that are damage. Does not mark entries modified.
    void Rethread();

private:
    template <class Compare>
    ItemKey Descend(Compare compare, int& lastCompare);
    // Called only on a tree with a root.
    ItemKey DescendForInsert(const ListItem* item, int& lastCompare);
    void RepairLoop(const std::vector<ItemKey>& path);
    ItemKey DownLeft(ItemKey key);
    ItemKey DownRight(ItemKey key);

    IndexEntry& GetEntry(ItemKey key);
    IndexEntry& Header();
    ListItem* GetItem(ItemKey key);
    bool Valid(ItemKey key) const;

    KeyedList& m_list;
};

}  // namespace chimelog
