#include "formats/export_names.h"

#include <algorithm>

#include "formats/peal_refs.h"
#include "items/tower_text.h"
#include "methods/method_names.h"
#include "text/compare_text.h"

namespace chimelog {

const char ExportNames::kNoEntry[1] = {};

std::optional<std::string_view> ExportNames::Find(Kind kind, ItemKey key) {
    if (key == 0) return std::nullopt;
    std::string_view* slot = nullptr;
    if (m_dense && key < kDenseKeys) {
        std::vector<std::string_view>& slots = m_slots[kind];
        if (key >= slots.size()) slots.resize(std::size_t{key} + 1 + slots.size() / 2);
        slot = &slots[key];
    } else {
        slot = &m_farSlots[(std::uint64_t{kind} << 32) | key];
    }
    if (slot->data() == nullptr) {
        // Formatted before the slot is filled, so that a list that cannot be read is
        // asked again next time, as it would be without the cache.
        std::optional<std::string> text = Format(kind, key);
        *slot = text ? Keep(*text) : std::string_view(kNoEntry, 0);
    }
    if (slot->data() == kNoEntry) return std::nullopt;
    return *slot;
}

std::string_view ExportNames::Keep(std::string_view text) {
    constexpr std::size_t kBlockSize = 64 * 1024;
    if (m_free == nullptr || text.size() > m_freeSize) {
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
