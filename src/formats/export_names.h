// The names an export writes for the keys its peals hold, each formatted once per key
// and list: a peal book names the same ringers, towers and methods thousands of times,
// and looking each one up and formatting it anew costs far more than writing it.
//
// Takes: the reference lists the peals name (not owned: they outlive the cache); every
// text is formatted on its first use by the same functions the styles call for a single
// peal, from those lists.
// Gives: for a kind of text and a key, the text, or nothing when the key names no entry
// of the kind's list (a key of 0 never does).
// Owns: the texts, kept side by side in large blocks. A view given stays valid, and its
// text unchanged, until the cache is destroyed.
// Guarantees: exactly the answers of formatting afresh, as long as the lists are not
// changed while the cache lives. Drop it with the export (or the one peal's text) it
// was made for; never keep one across an edit of a list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "refdb/item_key.h"

namespace chimelog {

class ReferenceLists;

class ExportNames {
public:
    enum Kind : std::size_t {
        kPersonName,        // the person's plain display name ("+" for the deceased)
        kAssociationUpper,  // the association's display name in capitals
        kAssociationName,   // the association's display name
        kTowerHeading,      // the place in capitals, the county's abbreviation when shown
        kTowerPlace,        // the place as written, the county's abbreviation when shown
        kTowerDedication,   // the dedication's short text (empty when it has none)
        kTowerName,         // the tower's display name
        kMethodTitle,       // the method's full name with its stage
        kCompositionLine,   // the methods line of a composition, with the bracketed count
        kCompositionName,   // the composition's name
        kKindCount
    };

    // A cache for a whole book keeps its slots in arrays by key, which pays for itself
    // over many peals; one for a single peal's text keeps them in a map.
    enum Scale { kOnePeal, kWholeBook };
    explicit ExportNames(const ReferenceLists& lists, Scale scale = kOnePeal)
        : m_lists(lists), m_dense(scale == kWholeBook) {}

    std::optional<std::string_view> Find(Kind kind, ItemKey key);
    // The lists the names come from.
    const ReferenceLists& NamedFrom() const { return m_lists; }

private:
    std::optional<std::string> Format(Kind kind, ItemKey key) const;
    // A copy of the text in the blocks.
    std::string_view Keep(std::string_view text);

    // A slot with no data has not been asked for; one pointing at kNoEntry names no entry.
    static const char kNoEntry[1];
    static constexpr ItemKey kDenseKeys = ItemKey{1} << 20;  // slots by key below, a map beyond
    const ReferenceLists& m_lists;
    bool m_dense;
    std::array<std::vector<std::string_view>, kKindCount> m_slots;
    std::unordered_map<std::uint64_t, std::string_view> m_farSlots;  // by kind and key
    std::vector<std::unique_ptr<char[]>> m_blocks;                   // never moved: the views point into them
    char* m_free = nullptr;                                          // the unused end of the last block
    std::size_t m_freeSize = 0;
};

}  // namespace chimelog
