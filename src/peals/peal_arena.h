// PealArena: the memory of the peals made on the heap (new CPeal, make_unique<CPeal>).
// A book holds hundreds of thousands of them, each once a separate allocation with its
// own header and its own free at the end. The arena gives out slots of one peal's size
// from large blocks and takes them back into a free list for the next peal.
//
// One arena for the whole process, because CPeal's operator new is handed a size and
// nothing else: a peal made by new, make_unique or a copy names no book to draw from.
// It holds memory, not state: which book or data folder a peal belongs to is never
// known here, and books open side by side share its blocks without seeing each other.
//
// Takes: requests of exactly sizeof(CPeal) bytes (CPeal's own operator new sends any
// other size to the global heap). Gives: a slot aligned for any peal member, valid until
// it is released. Owns: its blocks. A freed slot is reused by the next peal; when the
// last peal is freed (a book closed, none other open) every block goes back to the heap.
// A block of the largest size is made resident at once (a large book fills it within
// moments), which costs less than a page fault for each of its pages.
// Guarantees: nothing about threads (the program works on its peals from one thread);
// under AddressSanitizer every released slot is poisoned, so a use after the free is
// still reported.
#pragma once

#include <cstddef>
#include <vector>

namespace chimelog {

class PealArena {
public:
    // The one arena of the process.
    static PealArena& Instance();

    void* Allocate();
    void Release(void* slot) noexcept;

private:
    PealArena() = default;

    struct FreeSlot {
        FreeSlot* next;
    };
    FreeSlot* m_free = nullptr;
    char* m_next = nullptr;  // the unused rest of the newest block
    char* m_end = nullptr;
    std::size_t m_blockSlots = 0;  // the size of the newest block
    std::size_t m_live = 0;        // slots given and not released
    struct Block {
        char* start;
        std::size_t bytes;
    };
    std::vector<Block> m_blocks;
};

}  // namespace chimelog
