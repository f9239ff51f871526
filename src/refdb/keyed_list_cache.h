// The entry cache of a keyed list: the entries read from the data file or put into the
// list, owned by key. A list and its ordering copies share one cache, so an
// entry is read once however many orders hold it.
//
// KeyedList's own half of the cache is in keyed_list_cache.cpp: the index held in blocks
// read from N.id3 as far as the keys asked for reach (GetEntry), and an entry's record
// read from N.da3 on its first use (GetItem); their contracts are in keyed_list.h.
// Neither reads the whole index or any record before it is asked for, except that a
// record read while the data file is open for a run reads the file whole once
// (keyed_list_image.h).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "refdb/item_key.h"
#include "refdb/list_item.h"

namespace chimelog {

class EntryCache {
public:
    // Gives the entry held under key, or nullptr; never reads a file. The cache keeps
    // ownership: the pointer stays valid until another entry is put under the key or
    // the cache is destroyed.
    ListItem* Find(ItemKey key) const { return key < m_items.size() ? m_items[key].get() : nullptr; }
    // Takes item (not null) and holds it under key with its Key set to key; the entry
    // held under the key before, if any, is destroyed. Gives the entry, still owned by
    // the cache. Grows by half again when a key beyond the end is put.
    ListItem* Put(ItemKey key, std::unique_ptr<ListItem> item);

private:
    std::vector<std::unique_ptr<ListItem>> m_items;  // by key
};

}  // namespace chimelog
