/*
 * Counts live heap bytes through the sanitizer's allocation hooks and keeps their highest value,
 * from which CheckWithin judges a reader. The peak is one global that each MemoryPeak resets to
 * its own start, so measures must not overlap.
 */
#include "support/memory_bound.h"

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace chimelog::fuzz {

namespace {

// Signed: allocations made before the hooks went in are freed without having been
// counted, so the count may go below 0; only differences of it are used.
std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};

void OnMalloc(const volatile void*, std::size_t size) {
    auto n = static_cast<std::int64_t>(size);
    std::int64_t live = g_live.fetch_add(n, std::memory_order_relaxed) + n;
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once another thread has stored a value at
    // least as high.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

void OnFree(const volatile void* ptr) {
    // The hook gets no size, so it asks the allocator while the block is still allocated.
    std::size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(ptr));
    g_live.fetch_sub(static_cast<std::int64_t>(size), std::memory_order_relaxed);
}

bool InstallHooks() {
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    return true;
}

}  // namespace

MemoryPeak::MemoryPeak() {
    // The static installs the hooks once; a second pair would count every block twice.
    static const bool installed = InstallHooks();
    (void)installed;
    m_start = g_live.load(std::memory_order_relaxed);
    g_peak.store(m_start, std::memory_order_relaxed);
}

std::size_t MemoryPeak::Peak() const {
    return static_cast<std::size_t>(g_peak.load(std::memory_order_relaxed) - m_start);
}

void CheckWithin(const MemoryPeak& peak, std::size_t inputSize, std::size_t multiple, std::size_t slack,
                 const char* what) {
    std::size_t taken = peak.Peak();
    // With multiple 128 and slack 65536, an input of 100 bytes may take up to 78336.
    if (taken <= inputSize * multiple + slack) return;
    std::fprintf(stderr,
                 "%s took %zu bytes at once for an input of %zu bytes (allowed %zu per byte and %zu)\n", what,
                 taken, inputSize, multiple, slack);
    std::abort();
}

}  // namespace chimelog::fuzz
