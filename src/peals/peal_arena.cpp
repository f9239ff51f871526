#include "peals/peal_arena.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHIMELOG_ARENA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(CHIMELOG_ARENA_ASAN)
#define CHIMELOG_ARENA_ASAN 1
#endif
#ifdef CHIMELOG_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#define CHIMELOG_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CHIMELOG_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define CHIMELOG_POISON(p, n) ((void)(p), (void)(n))
#define CHIMELOG_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace chimelog {

namespace {

// The first block is small and the next ones grow to a limit: a program that holds a few
// peals takes little, a large book some tens of blocks. A block twice the newest is made only
// once the blocks together hold sixteen times the newest; growing at every block left a book of
// 10,000 peals with most of a 2 MiB block unused and resident.
constexpr std::size_t kFirstBlockBytes = 16 * 1024;
constexpr std::size_t kLargeBlockBytes = 2 * 1024 * 1024;

std::size_t ClassOf(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / PealArena::kGrain;
}

// A large block: mapped on its own at a multiple of its size and made resident in one
// call, which costs less than a page fault for each of its pages. Null where the system
// cannot map it; the heap then serves. Huge pages are not asked for: where the system
// compacts memory for those who ask (the common setting), a load on a machine whose
// memory is in use waited for that compaction, taking up to twice its usual time.
char* MapLargeBlock() {
#if defined(__linux__)
    const std::size_t bytes = kLargeBlockBytes;
    void* at = mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return nullptr;
    const auto raw = reinterpret_cast<std::uintptr_t>(at);
    const std::uintptr_t start = (raw + bytes - 1) / bytes * bytes;
    if (start > raw) munmap(at, start - raw);
    if (raw + 2 * bytes > start + bytes)
        munmap(reinterpret_cast<void*>(start + bytes), raw + 2 * bytes - (start + bytes));
    auto* block = reinterpret_cast<char*>(start);
#if defined(MADV_POPULATE_WRITE)
    madvise(block, bytes, MADV_POPULATE_WRITE);
#endif
    return block;
#else
    return nullptr;
#endif
}

void UnmapBlock(char* start, std::size_t bytes) {
#if defined(__linux__)
    munmap(start, bytes);
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace

PealArena& PealArena::Instance() {
    // Never destroyed: peals held by statics may be freed after the end of main.
    static PealArena* arena = new PealArena();
    return *arena;
}

void PealArena::AddBlock(std::size_t atLeast) {
    const std::size_t next = m_blockBytes == 0                  ? kFirstBlockBytes
                             : m_heldBytes >= 16 * m_blockBytes ? std::min(2 * m_blockBytes, kLargeBlockBytes)
                                                                : m_blockBytes;
    const std::size_t bytes = std::max(atLeast, next);
    m_blocks.reserve(m_blocks.size() + 1);
    char* block = bytes == kLargeBlockBytes ? MapLargeBlock() : nullptr;
    const bool mapped = block != nullptr;
    if (!mapped) block = static_cast<char*>(::operator new (bytes, std::align_val_t{PealArena::kGrain}));
    m_blocks.push_back({block, bytes, mapped});
    if (mapped) m_mappedBytes += bytes;
    m_blockBytes = bytes;
    m_heldBytes += bytes;
    m_next = block;
    m_end = block + bytes;
    CHIMELOG_POISON(block, bytes);
}

void* PealArena::Allocate(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    const std::size_t size = (c + 1) * kGrain;
    if (FreePiece* piece = m_free[c]) {
        CHIMELOG_UNPOISON(piece, size);
        m_free[c] = piece->next;
        ++m_live;
        return piece;
    }
    // The rest of a block too small for the piece is left unused.
    if (static_cast<std::size_t>(m_end - m_next) < size) AddBlock(size);
    void* piece = m_next;
    m_next += size;
    CHIMELOG_UNPOISON(piece, size);
    ++m_live;
    return piece;
}

void PealArena::Release(void* piece, std::size_t bytes) noexcept {
    if (--m_live == 0) {
        for (const Block& block : m_blocks) {
            CHIMELOG_UNPOISON(block.start, block.bytes);
            if (block.mapped)
                UnmapBlock(block.start, block.bytes);
            else
                ::operator delete (block.start, std::align_val_t{PealArena::kGrain});
        }
        m_blocks.clear();
        for (FreePiece*& list : m_free) list = nullptr;
        m_next = m_end = nullptr;
        m_blockBytes = 0;
        m_heldBytes = 0;
        m_mappedBytes = 0;
        return;
    }
    const std::size_t c = ClassOf(bytes);
    CHIMELOG_UNPOISON(piece, (c + 1) * kGrain);
    auto* freed = static_cast<FreePiece*>(piece);
    freed->next = m_free[c];
    m_free[c] = freed;
    CHIMELOG_POISON(piece, (c + 1) * kGrain);
}

}  // namespace chimelog
