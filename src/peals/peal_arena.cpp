#include "peals/peal_arena.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "peals/peal.h"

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

constexpr std::size_t kSlotBytes = (sizeof(CPeal) + alignof(CPeal) - 1) / alignof(CPeal) * alignof(CPeal);
// The first block is small and each next one twice as large, to a limit: a program that
// holds a few peals takes little, a large book a few hundred blocks.
constexpr std::size_t kFirstBlockSlots = 64;
constexpr std::size_t kMaxBlockSlots = 2048;
static_assert(kSlotBytes >= sizeof(void*));

// A new block's pages are all written before long: handing them over in one call is
// cheaper than one page fault for each. Only a hint; where the system cannot, each
// page still comes on its first touch.
void Prefault(char* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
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

void* PealArena::Allocate() {
    if (m_free != nullptr) {
        FreeSlot* slot = m_free;
        CHIMELOG_UNPOISON(slot, kSlotBytes);
        m_free = slot->next;
        ++m_live;
        return slot;
    }
    if (m_next == m_end) {
        const std::size_t slots =
            m_blockSlots == 0 ? kFirstBlockSlots : std::min(2 * m_blockSlots, kMaxBlockSlots);
        m_blocks.reserve(m_blocks.size() + 1);
        auto* block = static_cast<char*>(::operator new(kSlotBytes* slots));
        m_blocks.push_back({block, kSlotBytes * slots});
        m_blockSlots = slots;
        m_next = block;
        m_end = block + kSlotBytes * slots;
        if (slots == kMaxBlockSlots) Prefault(block, kSlotBytes * slots);
        CHIMELOG_POISON(block, kSlotBytes * slots);
    }
    void* slot = m_next;
    m_next += kSlotBytes;
    CHIMELOG_UNPOISON(slot, kSlotBytes);
    ++m_live;
    return slot;
}

void PealArena::Release(void* slot) noexcept {
    if (--m_live == 0) {
        for (const Block& block : m_blocks) {
            CHIMELOG_UNPOISON(block.start, block.bytes);
            ::operator delete(block.start);
        }
        m_blocks.clear();
        m_free = nullptr;
        m_next = m_end = nullptr;
        m_blockSlots = 0;
        return;
    }
    CHIMELOG_UNPOISON(slot, kSlotBytes);
    auto* freed = static_cast<FreeSlot*>(slot);
    freed->next = m_free;
    m_free = freed;
    CHIMELOG_POISON(slot, kSlotBytes);
}

}  // namespace chimelog
