// PealNodeStore: the peal book's nodes by number. Nodes live in fixed-size chunks that
// never move, so a node's address stays valid while the store grows, and finding a node
// by number is one shift and one mask.
#pragma once

#include <memory>
#include <vector>

#include "book/peal_node.h"

namespace chimelog {

class PealNodeStore {
public:
    // Node 0 always exists: a placeholder that holds no peal.
    PealNodeStore();

    // n must be below Size().
    CPealNode& operator[](NodeNumber n) { return m_chunks[n >> kChunkBits][n & kChunkMask]; }
    const CPealNode& operator[](NodeNumber n) const { return m_chunks[n >> kChunkBits][n & kChunkMask]; }
    // The number of nodes, node 0 included.
    NodeNumber Size() const { return m_size; }
    // A new empty node numbered Size() before the call.
    NodeNumber Add();
    // Destroys every node and its peal, leaving a fresh node 0.
    void Clear();

private:
    static constexpr unsigned kChunkBits = 13;
    static constexpr NodeNumber kChunkSize = NodeNumber{1} << kChunkBits;
    static constexpr NodeNumber kChunkMask = kChunkSize - 1;

    std::vector<std::unique_ptr<CPealNode[]>> m_chunks;
    NodeNumber m_size = 0;
};

}  // namespace chimelog
