// One data set of the benchmarks: the generated lists and book of a size, the same
// peals in the SQLite peer's database, and the typed texts the searches use. Data
// sets are kept in a folder between runs and made again when missing or stale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/generator.h"
#include "book/peal_buffers.h"
#include "items/person.h"

namespace chimelog::bench {

inline constexpr const char* kPeerFileName = "peer.db";

struct DataSet {
    std::uint32_t Peals = 0;
    GeneratedSet Generated;
    std::string PeerPath;
    std::uint64_t BookBytes = 0;
    // Initials as a user types them to find a person: "JAS" (all initials and the
    // surname's letter) or "JS" (the first initial and the surname's letter).
    std::vector<std::string> Typed;
};

// The data set of so many peals under root (a folder per size and seed), made when
// it is missing or was made by another version of the generator.
DataSet PrepareDataSet(const std::string& root, std::uint32_t peals, std::uint64_t seed);

// Opens the program's reference lists over the data set unless they are open there.
void OpenListsOf(const DataSet& set);

// Reads the peal file into the book, as the book's own reader does.
void ReadBook(PealBuffers& book, const std::string& path);

// What the peer is given: the peals of buffer 1 in peal order, and a copy of every
// person of the open persons list in list order.
std::vector<const CPeal*> PealsInOrder(const PealBuffers& book);
std::vector<Person> PersonsOfList();

}  // namespace chimelog::bench
