// The start-up registration of the reference lists' kinds: the lists of this layer
// and the methods list below it.
#pragma once

#include "items/named_item.h"

namespace chimelog {

// Registers the factory of every list of the reference items and of the methods
// list; call before the reference lists are opened. The lists that refuse entries
// (associations and counties, when every byte key is in use) tell report.
void RegisterItemLists(const EntryRefusalReporter& report = {});

}  // namespace chimelog
