// The cross-reference from Steeplex towers to the program's own towers: entry s is
// the key of the tower linked to Steeplex tower s. Each data folder's lists hold their
// own (ReferenceLists::Xref), in memory for the whole run and kept when the lists are
// reopened; loaded from stplx.xrf at start-up and written back at the end when changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "refdb/item_key.h"

namespace chimelog {

// The file: a 16-bit count n, then n 16-bit tower keys, little-endian. Stored in
// users' files: never change.
constexpr const char* kSteeplexXrefFileName = "stplx.xrf";

class SteeplexXref {
public:
    // The tower recorded for Steeplex key s; 0 when none or s is beyond the array.
    ItemKey Tower(ItemKey s) const { return s < m_towers.size() ? m_towers[s] : 0; }
    // Records s -> tower and marks the cross-reference changed. The file holds 16-bit
    // keys and counts, so a Steeplex key from 65535 on, or a tower key above 65535,
    // cannot be recorded: false, and nothing changes.
    bool Set(ItemKey s, ItemKey tower);
    bool IsChanged() const { return m_changed; }
    void Clear();

    // Replaces the contents with the file's; a missing file gives an empty
    // cross-reference, a short file the whole keys it holds.
    void Load(const std::string& path);
    // Writes the file (replacing it only once written whole) and clears the changed
    // mark. Throws the framework's file error naming the file when it cannot be
    // written; the old file and the changed mark then stay.
    void Save(const std::string& path);

private:
    std::vector<std::uint16_t> m_towers;
    bool m_changed = false;
};

// Start-up and the end of the run: stplx.xrf in the data directory (with its
// trailing separator); saving writes only when changed.
void LoadSteeplexXref(SteeplexXref& xref, const std::string& dataDir);
void SaveSteeplexXref(SteeplexXref& xref, const std::string& dataDir);

}  // namespace chimelog
