// The methods library's import and the finds over what it gives: a generated library
// of 25,000 methods imported into an empty methods list (with its full save), then
// FindText over its names with the comparisons counted.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "bench/summary.h"

namespace chimelog::bench {

// A library in the schema: sets of stages 4 to 16 and every classification, names
// that recur over stages, little and differential methods, half with first peals.
std::string GenerateMethodsLibrary(std::uint32_t methods, std::uint64_t seed);

// Registers "ImportMethodsLibrary/N" and "FindTextMethods/N", their files in folder.
void RegisterMethodsLibraryBenchmarks(const std::string& folder, std::uint32_t methods, std::uint64_t seed);

// The budgets: the import under a second, FindText within 2 log2(n) + 8 comparisons.
void WriteMethodsLibraryBudgets(std::ostream& out, const SummaryReporter& results, std::uint32_t methods);

}  // namespace chimelog::bench
