// CPealNode: the place of one peal in the peal book's threaded trees. Every link is a
// node number, 0 meaning none.
#pragma once

#include <cstdint>
#include <memory>

#include "peals/peal.h"

namespace chimelog {

using NodeNumber = std::uint32_t;

struct CPealNode {
    NodeNumber Parent = 0;
    NodeNumber Left = 0;   // the peals before this one
    NodeNumber Right = 0;  // the peals after this one
    NodeNumber Prev = 0;   // the node just before, in peal order, in the same buffer
    NodeNumber Next = 0;   // the node just after
    // The nodes of the subtree this node heads, itself included, so that a peal's place
    // in its buffer is found along one path to the root. Kept while the node is in a tree.
    std::uint32_t Size = 0;
    // None once Clear has destroyed it; the node stays, in no buffer.
    std::unique_ptr<CPeal> Peal;
};

}  // namespace chimelog
