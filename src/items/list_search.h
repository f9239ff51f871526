// Descents of a keyed list's search tree for the find-or-create rules: the first
// entry at or after a probe, reached in one pass from the root, without the marks
// and the abbreviation walk of the chooser's search.
#pragma once

#include <functional>
#include <string_view>

#include "refdb/keyed_list.h"

namespace chimelog {

// The first entry in list order for which sortsBefore is false, or 0 when there is
// none; sortsBefore must be false from some point of the order on. An entry whose
// record cannot be read counts as sorting before.
ItemKey FirstNotBefore(KeyedList& list, const std::function<bool(const ListItem&)>& sortsBefore);

// The first entry that does not sort before the probe by the kind's own order.
ItemKey FirstAtOrAfter(KeyedList& list, const ListItem& probe);

// The first entry whose CompareName of the text is not negative: for the kinds whose
// order begins with the text their CompareName looks at.
ItemKey FirstAtOrAfterName(KeyedList& list, std::string_view text);

}  // namespace chimelog
