// What a data folder holds, as the program opens it: the peal book's records, the
// equivalences beside it and every reference list entry by entry. Two states compare
// equal when the program would show the same data from them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "refdb/item_key.h"

namespace chimelog::robustness {

struct SavedState {
    std::string book;       // the peal file's bytes
    std::size_t peals = 0;  // the records a load reads from them
    std::string equivalences;
    // By list base name: each entry's record as the list would write it, by key.
    std::map<std::string, std::map<ItemKey, std::string>> lists;
    std::vector<std::string> problems;  // lists whose order or entries could not be read whole
};

// Opens the reference lists over dir (recovering a save that was cut short, as the
// program does at start-up), reads them and the named book, and drops the lists
// without writing. The reference lists must be registered.
SavedState ReadSavedState(const std::string& dir, const std::string& bookName);

// The parts of state that are neither as in a nor as in b, named for a message.
std::vector<std::string> NeitherOldNorNew(const SavedState& state, const SavedState& a, const SavedState& b);

}  // namespace chimelog::robustness
