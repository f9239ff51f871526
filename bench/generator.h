// The generator of large synthetic data for the benchmarks: reference lists and a
// peal book of a chosen size, written through the program's own list and peal
// writers, the same for the same seed on every machine.
#pragma once

#include <cstdint>
#include <string>

namespace chimelog::bench {

// How many entries of each list a book of so many peals comes with: about one
// person per ten peals, towers up to 7,000, about 2,000 methods.
struct DataShape {
    std::uint32_t Peals = 0;
    std::uint32_t Persons = 0;
    std::uint32_t Towers = 0;
    std::uint32_t Methods = 0;
    std::uint32_t Compositions = 0;
    std::uint32_t Associations = 0;
    std::uint32_t Counties = 0;
    std::uint32_t Dedications = 0;
};
DataShape ShapeFor(std::uint32_t peals);

// The names of the files of a data set, in its folder beside the list files.
inline constexpr const char* kBookFileName = "peals.cg3";
inline constexpr const char* kSgmlFileName = "peals.sgm";

struct GeneratedSet {
    std::string Folder;    // the data directory of the lists, with its trailing separator
    std::string BookPath;  // the peal file
    std::string SgmlPath;  // the same peals as SGML (Main), one a line, for the import
    DataShape Shape;
};

// Writes the reference lists and the peal book of a data set into the folder (made
// when missing; it should hold no lists). The reference lists of the program are
// opened over the folder and closed again before the return.
GeneratedSet GenerateDataSet(const std::string& folder, std::uint32_t peals, std::uint64_t seed);

}  // namespace chimelog::bench
