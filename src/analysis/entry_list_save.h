// Save As of an analysis: the entries that its rows name, written as a new list pair.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "refdb/keyed_list.h"
#include "refdb/list_item.h"

namespace chimelog {

using ListMaker =
    std::function<std::unique_ptr<KeyedList>(const std::string& baseName, const std::string& dataDir)>;
using EntryCopier = std::function<std::unique_ptr<ListItem>(const ListItem& entry)>;

// Writes copies of the entries, under their own keys, as "<basePath>.da3" and ".id3",
// replacing a pair of that name only once both files are written whole, in the steps
// of a full save of a list; the replaced pair stays as the previous generation, N.old
// and N.odx. false when the pair could not be written or put in place; a replacement
// cut short is finished or undone when the list is next opened.
bool SaveEntryList(const std::string& basePath, std::vector<const ListItem*> entries,
                   const ListMaker& makeList, const EntryCopier& copy);

// Whether an analysis may be saved as the pair at basePath: never under the base name
// of a reference list (the message says so), and over an existing pair only when the
// user agrees to replace it.
bool MaySaveEntryListAs(const std::string& basePath);

template <class List, class Item>
bool SaveEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) {
    return SaveEntryList(
        basePath, entries,
        [](const std::string& baseName, const std::string& dataDir) {
            return std::make_unique<List>(baseName, dataDir);
        },
        [](const ListItem& entry) { return std::make_unique<Item>(static_cast<const Item&>(entry)); });
}

}  // namespace chimelog
