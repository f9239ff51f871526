// The equivalence files of a peal book from any bytes: the current ".eq3" and the
// older ".eqv". Every chain must end, and what a save writes must load back as the
// same equivalences.
//
// Input parts: the control byte (bit 0: the .eq3 exists, bit 1: the .eqv exists),
// then the .eq3, then the .eqv.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "items/equivalences.h"
#include "support/fuzz_input.h"

using namespace chimelog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parts = fuzz::SplitParts(data, size, 3);
    if (parts[0].empty()) return 0;
    auto present = static_cast<std::uint8_t>(parts[0][0]);
    const std::string& dir = fuzz::FreshScratchFolder();
    const std::string base = dir + "book";
    if (present & 1) fuzz::WriteBytes(base + ".eq3", parts[1]);
    if (present & 2) fuzz::WriteBytes(base + ".eqv", parts[2]);

    PersonEquivalences eq;
    LoadEquivalences(eq, base);
    for (const auto& [from, to] : eq.Targets) {
        if (EquivalentOf(eq, from) != to) std::abort();
        ItemKey k = from;
        for (std::size_t steps = 0; k != 0; ++steps) {
            if (steps > eq.Chains.size()) std::abort();  // a chain that never ends
            k = NextChained(eq, k);
        }
    }
    SaveEquivalences(eq, dir + "saved");
    PersonEquivalences again;
    LoadEquivalences(again, dir + "saved");
    if (again.Targets != eq.Targets) std::abort();
    return 0;
}
