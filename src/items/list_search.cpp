#include "items/list_search.h"

namespace chimelog {

ItemKey FirstNotBefore(KeyedList& list, const std::function<bool(const ListItem&)>& sortsBefore) {
    ItemKey found = 0;
    ItemKey at = list.Root();
    // A path longer than the list has entries must run round a loop of a damaged index.
    for (ItemKey steps = 0; at != 0 && at < list.KeyPlaceCount() && steps < list.KeyPlaceCount(); ++steps) {
        const ListItem* item = list.GetItem(at);
        const IndexEntry& entry = list.GetEntry(at);
        if (!item || sortsBefore(*item)) {
            at = entry.Right;
        } else {
            found = at;
            at = entry.Left;
        }
    }
    return found;
}

ItemKey FirstAtOrAfter(KeyedList& list, const ListItem& probe) {
    return FirstNotBefore(list, [&probe](const ListItem& item) { return item.CompareItems(&probe) < 0; });
}

ItemKey FirstAtOrAfterName(KeyedList& list, std::string_view text) {
    return FirstNotBefore(list, [text](const ListItem& item) { return item.CompareName(text) < 0; });
}

}  // namespace chimelog
