/*
 * Hands out consecutive node numbers and adds storage a chunk at a time.
 */
#include "book/peal_node_store.h"

#include <stdexcept>

namespace chimelog {

PealNodeStore::PealNodeStore() {
    Add();
}

NodeNumber PealNodeStore::Add() {
    if (m_size == 0xFFFFFFFFu) throw std::length_error("too many peals");
    // True when the last chunk is full: node 8192 opens chunk 1.
    if ((m_size >> kChunkBits) == m_chunks.size())
        m_chunks.push_back(std::make_unique<CPealNode[]>(kChunkSize));
    return m_size++;
}

void PealNodeStore::Clear() {
    m_chunks.clear();
    m_size = 0;
    Add();
}

}  // namespace chimelog
