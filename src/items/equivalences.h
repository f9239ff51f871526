// Equivalences of persons: person key From counted as person key To. A peal book holds
// its own, stored beside its peal file in "<base>.eq3" (or read from the older
// "<base>.eqv").
#pragma once

#include <string>
#include <string_view>

#include "items/person_list.h"
#include "refdb/item_key.h"

namespace chimelog {

// A peal file's path without its extension: the base of its equivalence files.
std::string EquivalenceBasePath(std::string_view pealPath);

// Empties both maps and reads "<base>.eq3" (8-byte records: From, To, 32 bits each), or
// when that cannot be opened "<base>.eqv" (4-byte records of two 16-bit keys). An
// incomplete last record is ignored. Remembers "<base>.eq3" as the path.
void LoadEquivalences(PersonEquivalences& eq, const std::string& basePath);
// Writes every target as one record in "<base>.eq3", in the order of the From keys, and
// remembers that path. Throws fw::FileException; the old file then stays as it was.
void SaveEquivalences(PersonEquivalences& eq, const std::string& basePath);

// From is counted as To (replacing an earlier target of From) and joins the chain of To.
// A key of 0, or From equal to To, names no equivalence and is ignored. A link that
// would lead a chain back to a key already on it is not made, so every chain ends.
void AddEquivalence(PersonEquivalences& eq, ItemKey from, ItemKey to);
// The key's target, or 0.
ItemKey EquivalentOf(const PersonEquivalences& eq, ItemKey key);
// The key after this one on its chain, or 0 at the end of the chain.
ItemKey NextChained(const PersonEquivalences& eq, ItemKey key);

}  // namespace chimelog
