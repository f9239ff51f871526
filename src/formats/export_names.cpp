/*
 * Makes, fills and stores the slots behind Find when a name is asked for the first time. Find
 * comes to NewSlotOf when a key has no chunk yet or belongs in the map, then has Format look the
 * entry up and Fill record the outcome. Fill writes a short text into the slot and hands a longer
 * one to Keep, whose view KeptText reads back later. Growing the chunk lists, the map or the block
 * list moves no slot and no text.
 */
#include "formats/export_names.h"

#include <algorithm>
#include <cstring>

#include "formats/peal_refs.h"
#include "items/tower_text.h"
#include "methods/method_names.h"
#include "text/compare_text.h"

namespace chimelog {

ExportNames::Slot& ExportNames::NewSlotOf(Kind kind, ItemKey key) {
    // The kind fills the upper half, so one key under two kinds has two slots: kind 3 with key 5
    // becomes 0x300000005.
    if (!m_dense || key >= kDenseKeys) return m_farSlots[(std::uint64_t{kind} << 32) | key];
    std::vector<std::unique_ptr<Slot[]>>& chunks = m_chunks[kind];
    const std::size_t chunk = key >> kChunkBits;
    // Key 5000 falls in chunk 1 at index 904. Resizing moves only the pointers, so slots already
    // referred to stay put.
    if (chunk >= chunks.size()) chunks.resize(chunk + 1);
    if (!chunks[chunk]) chunks[chunk] = std::make_unique<Slot[]>(kChunkSize);
    return chunks[chunk][key & kChunkMask];
}

void ExportNames::Fill(Slot& slot, const std::optional<std::string>& text) {
    if (!text) {
        // Recorded as an answer of its own, so the lists are not searched again; an empty text is
        // instead held with size 0.
        slot.Answer = Slot::kNoEntry;
    } else if (text->size() <= Slot::kHeldSize) {
        slot.Answer = Slot::kHeld;
        slot.Size = static_cast<std::uint8_t>(text->size());
        text->copy(slot.Text, text->size());
    } else {
        slot.Answer = Slot::kKept;
        const std::string_view kept = Keep(*text);
        // The view's own bytes are copied in, as Text is a plain char array with no alignment
        // promised for a string_view; KeptText copies them out likewise.
        std::memcpy(slot.Text, &kept, sizeof kept);
    }
}

std::string_view ExportNames::KeptText(const Slot& slot) {
    std::string_view kept;
    std::memcpy(&kept, slot.Text, sizeof kept);
    return kept;
}

std::string_view ExportNames::Keep(std::string_view text) {
    constexpr std::size_t kBlockSize = 64 * 1024;
    if (m_free == nullptr || text.size() > m_freeSize) {
        // A text larger than a block gets a block of its own size. Whatever was left of the
        // previous block stays unused.
        const std::size_t size = std::max(kBlockSize, text.size());
        m_blocks.push_back(std::make_unique<char[]>(size));
        m_free = m_blocks.back().get();
        m_freeSize = size;
    }
    char* kept = m_free;
    text.copy(kept, text.size());
    m_free += text.size();
    m_freeSize -= text.size();
    return {kept, text.size()};
}

std::optional<std::string> ExportNames::Format(Kind kind, ItemKey key) const {
    switch (kind) {
        case kPersonName:
            if (const Person* person = PersonEntry(m_lists, key)) return person->DisplayName(false);
            break;
        case kAssociationUpper:
            if (const Association* association = AssociationEntry(m_lists, key))
                return UpperText(association->DisplayName(false));
            break;
        case kAssociationName:
            if (const Association* association = AssociationEntry(m_lists, key))
                return association->DisplayName(false);
            break;
        case kTowerHeading:
            if (const Tower* tower = TowerEntry(m_lists, key)) return PlaceHeading(*tower, true);
            break;
        case kTowerPlace:
            if (const Tower* tower = TowerEntry(m_lists, key)) return PlaceHeading(*tower, false);
            break;
        case kTowerDedication:
            if (const Tower* tower = TowerEntry(m_lists, key)) return TowerDedicationText(*tower, false);
            break;
        case kTowerName:
            if (const Tower* tower = TowerEntry(m_lists, key)) return tower->DisplayName(false);
            break;
        case kMethodTitle:
            if (const CMethod* method = MethodEntry(m_lists, key)) return FullName(*method, true, false);
            break;
        case kCompositionLine:
            // The lookup only tells whether the composition exists; the text is then made from its
            // key.
            if (CompositionEntry(m_lists, key)) return CompositionLine(m_lists, key, true);
            break;
        case kCompositionName:
            if (CompositionEntry(m_lists, key)) return CompositionName(m_lists, key);
            break;
        case kKindCount:
            break;
    }
    return std::nullopt;
}

}  // namespace chimelog
