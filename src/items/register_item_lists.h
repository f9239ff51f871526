// The start-up registration of the reference lists' kinds: the lists of this layer
// and the methods list below it.
#pragma once

namespace chimelog {

// Registers the factory of every list of the reference items and of the methods
// list; call before the reference lists are opened.
void RegisterItemLists();

}  // namespace chimelog
