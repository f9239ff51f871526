// The names an export writes for the keys its peals hold, each formatted once per key
// and list: a peal book names the same ringers, towers and methods thousands of times,
// and looking each one up and formatting it anew costs far more than writing it.
//
// Takes: the reference lists the peals name (not owned: they outlive the cache); every
// text is formatted on its first use by the same functions the styles call for a single
// peal, from those lists.
// Gives: for a kind of text and a key, the text, or nothing when the key names no entry
// of the kind's list (a key of 0 never does).
// Owns: one slot of 32 bytes per kind and key asked for, holding a short text itself
// and a longer one's place in large blocks of kept texts. A whole book's slots lie in
// fixed chunks by key, so that writing a ringer's name reads a single cache line, and a
// walk can fetch the slots of the next peal's names ahead (Prefetch). Slots and blocks
// never move: a view given stays valid, and its text unchanged, until the cache is
// destroyed.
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

#include "formats/fetch_ahead.h"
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

    std::optional<std::string_view> Find(Kind kind, ItemKey key) {
        if (key == 0) return std::nullopt;
        Slot& slot = SlotOf(kind, key);
        // Formatted before the slot is filled, so that a list that cannot be read is asked
        // again next time, as it would be without the cache.
        if (slot.Answer == Slot::kUnasked) Fill(slot, Format(kind, key));
        if (slot.Answer == Slot::kNoEntry) return std::nullopt;
        if (slot.Answer == Slot::kHeld) return std::string_view(slot.Text, slot.Size);
        return KeptText(slot);
    }
    // Asks the memory for the slot of the kind and key, when it already exists, so that a
    // Find soon after does not wait for it. Changes no answer.
    void Prefetch(Kind kind, ItemKey key) const {
        // Only a whole book's cache has chunks, and only below kDenseKeys.
        const std::vector<std::unique_ptr<Slot[]>>& chunks = m_chunks[kind];
        const std::size_t chunk = key >> kChunkBits;
        if (chunk >= chunks.size()) return;
        if (const Slot* inChunk = chunks[chunk].get()) FetchAhead(inChunk + (key & kChunkMask));
    }
    // The lists the names come from.
    const ReferenceLists& NamedFrom() const { return m_lists; }

private:
    // A kind and key's answer: not asked yet, no entry, or its text, held here when it
    // fits and otherwise as a string_view of its copy in the blocks.
    struct alignas(32) Slot {
        enum State : std::uint8_t { kUnasked, kNoEntry, kHeld, kKept };
        static constexpr std::size_t kHeldSize = 30;
        State Answer = kUnasked;
        std::uint8_t Size = 0;  // of a held text
        char Text[kHeldSize];
    };
    static_assert(sizeof(Slot) == 32 && sizeof(std::string_view) <= Slot::kHeldSize);

    Slot& SlotOf(Kind kind, ItemKey key) {
        if (m_dense && key < kDenseKeys) {
            const std::vector<std::unique_ptr<Slot[]>>& chunks = m_chunks[kind];
            const std::size_t chunk = key >> kChunkBits;
            if (chunk < chunks.size())
                if (Slot* inChunk = chunks[chunk].get()) return inChunk[key & kChunkMask];
        }
        return NewSlotOf(kind, key);
    }
    // The slot of a key whose chunk is not made yet, or of the map.
    Slot& NewSlotOf(Kind kind, ItemKey key);
    void Fill(Slot& slot, const std::optional<std::string>& text);
    static std::string_view KeptText(const Slot& slot);
    std::optional<std::string> Format(Kind kind, ItemKey key) const;
    // A copy of the text in the blocks.
    std::string_view Keep(std::string_view text);

    static constexpr ItemKey kDenseKeys = ItemKey{1} << 20;  // slots by key below, a map beyond
    static constexpr unsigned kChunkBits = 12;
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits;
    static constexpr ItemKey kChunkMask = kChunkSize - 1;
    const ReferenceLists& m_lists;
    bool m_dense;
    std::array<std::vector<std::unique_ptr<Slot[]>>, kKindCount> m_chunks;  // by key >> kChunkBits
    std::unordered_map<std::uint64_t, Slot> m_farSlots;                     // by kind and key
    std::vector<std::unique_ptr<char[]>> m_blocks;  // never moved: the kept views point into them
    char* m_free = nullptr;                         // the unused end of the last block
    std::size_t m_freeSize = 0;
};

}  // namespace chimelog
