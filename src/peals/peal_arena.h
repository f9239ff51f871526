// PealArena: the memory of the peals made on the heap (new CPeal, make_unique<CPeal>) and
// of their small arrays (the ringers' keys, the block behind a peal's notes). A book holds
// hundreds of thousands of peals, each once several separate allocations with their own
// headers, their own page faults as the heap grew and their own frees at the end. The
// arena gives out pieces of up to kMaxPieceBytes from large blocks, by size class (16
// bytes a step), and takes them back into a free list per class for the next piece of
// that size.
//
// One arena for the whole process, because CPeal's operator new and an allocator are
// handed a size and nothing else: a peal made by new, make_unique or a copy names no book
// to draw from. It holds memory, not state: which book or data folder a peal belongs to is
// never known here, and books open side by side share its blocks without seeing each
// other.
//
// Takes: requests of 1 to kMaxPieceBytes bytes, each released with the size it was asked
// for. Gives: a piece aligned to 16 bytes, valid until it is released. Owns: its blocks.
// A freed piece is reused by the next request of its class; when the last piece is freed
// (a book closed, none other open) every block goes back to the system. The first block
// is small, and a next one twice as large once the blocks together hold sixteen times the
// newest (so that the unused end of the newest stays a small part of what is held), up to
// blocks of 2 MiB, which are mapped on their own, aligned, and made resident at once (a
// large book fills each within moments): one call in place of a fault a page.
// Guarantees: nothing about threads (the program works on its peals from one thread);
// under AddressSanitizer every piece not given out is poisoned, so a use after the free
// is still reported.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace chimelog {

class PealArena {
public:
    static constexpr std::size_t kMaxPieceBytes = 1024;
    static constexpr std::size_t kGrain = 16;

    // The one arena of the process.
    static PealArena& Instance();

    void* Allocate(std::size_t bytes);
    void Release(void* piece, std::size_t bytes) noexcept;
    // The bytes of the blocks mapped on their own, which the heap's own counts miss.
    std::size_t MappedBytes() const { return m_mappedBytes; }
    // The bytes of every block together, given out or not.
    std::size_t HeldBytes() const { return m_heldBytes; }

private:
    PealArena() = default;
    void AddBlock(std::size_t atLeast);

    struct FreePiece {
        FreePiece* next;
    };
    static constexpr std::size_t kClasses = kMaxPieceBytes / kGrain;
    FreePiece* m_free[kClasses] = {};
    char* m_next = nullptr;  // the unused rest of the newest block
    char* m_end = nullptr;
    std::size_t m_blockBytes = 0;  // the size of the newest block
    std::size_t m_heldBytes = 0;   // the size of every block together
    std::size_t m_live = 0;        // pieces given and not released
    std::size_t m_mappedBytes = 0;
    struct Block {
        char* start;
        std::size_t bytes;
        bool mapped;
    };
    std::vector<Block> m_blocks;
};

// An allocator drawing from the arena: an array of up to kMaxPieceBytes takes a piece,
// a larger one comes from the global heap. Stateless: any two compare equal.
template <class T>
struct PealArrayAllocator {
    using value_type = T;

    PealArrayAllocator() = default;
    template <class U>
    PealArrayAllocator(const PealArrayAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= PealArena::kGrain);
        const std::size_t bytes = n * sizeof(T);
        if (bytes == 0 || bytes > PealArena::kMaxPieceBytes) return std::allocator<T>().allocate(n);
        return static_cast<T*>(PealArena::Instance().Allocate(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes == 0 || bytes > PealArena::kMaxPieceBytes)
            std::allocator<T>().deallocate(p, n);
        else
            PealArena::Instance().Release(p, bytes);
    }
    template <class U>
    bool operator==(const PealArrayAllocator<U>&) const noexcept {
        return true;
    }
};

// A vector held in the arena, made from, set from and equal to a plain vector of the
// same elements, so that a peal's arrays read and write as plain vectors do.
template <class T>
class PealVector : public std::vector<T, PealArrayAllocator<T>> {
    using Base = std::vector<T, PealArrayAllocator<T>>;

public:
    using Base::Base;
    PealVector() = default;
    PealVector(const std::vector<T>& items) : Base(items.begin(), items.end()) {}
    PealVector(std::vector<T>&& items)
        : Base(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end())) {}
    PealVector& operator=(const std::vector<T>& items) {
        this->assign(items.begin(), items.end());
        return *this;
    }
    PealVector& operator=(std::vector<T>&& items) {
        this->assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        return *this;
    }
    PealVector& operator=(std::initializer_list<T> items) {
        this->assign(items);
        return *this;
    }
    bool operator==(const PealVector& other) const {
        return static_cast<const Base&>(*this) == static_cast<const Base&>(other);
    }
    bool operator==(const std::vector<T>& other) const {
        return std::equal(this->begin(), this->end(), other.begin(), other.end());
    }
};

}  // namespace chimelog
