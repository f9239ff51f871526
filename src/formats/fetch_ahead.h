// FetchAhead: asks the memory for the cache line at an address that a walk will read
// soon, so that reading it then does not wait. It changes nothing and may be given any
// address of a live object.
#pragma once

namespace chimelog {

inline void FetchAhead(const void* address) {
#if defined(__x86_64__)
    // As an instruction of its own: GCC's dead-code pass drops __builtin_prefetch from
    // loops whose other work lies in calls (the export's walk over its peals).
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address);
#endif
}

}  // namespace chimelog
