// Save As of an analysis: the entries that its rows name, written as a new list pair.
#pragma once

#include <functional>
#include <memory>
#include <optional>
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

// The pair's base path for a file name given for it: the name less its extension.
std::string EntryListBasePath(const std::string& path);

// Why an analysis may not be saved as the pair at basePath, the words shown to the user:
// never under the base name of a reference list. nullopt when the name is free to use.
std::optional<std::string> EntryListRefusal(const std::string& basePath);
// The file of an existing pair at basePath that saving there would replace (the data
// file, or the index when only it is there); nullopt for none.
std::optional<std::string> EntryListReplaced(const std::string& basePath);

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
