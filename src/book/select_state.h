// SelectState: the settings of the Select Peals dialog and its results, kept by the peal
// book from one Select to the next. The imports and the analysis read the criterion and
// the chosen key.
#pragma once

#include <cstdint>
#include <string>

#include "refdb/item_key.h"

namespace chimelog {

// The criteria, in the order of the dialog's radio buttons.
enum SelectCriterion : std::uint16_t {
    kSelectAssociation,
    kSelectTower,
    kSelectCounty,
    kSelectMethod,
    kSelectStage,
    kSelectRinger,
    kSelectConductor,
    kSelectChanges,
    kSelectTime,
    kSelectRWPage,
    kSelectDate,
    kSelectDuplicate,
};

struct SelectState {
    std::uint16_t m_bAllBuffers = 0;
    std::uint16_t m_nCriterion = kSelectRinger;
    std::uint16_t m_bExclude = 0;
    std::string m_strSearch;
    std::string m_strStart;
    std::string m_strEnd;
    std::uint16_t m_nKind = 2;  // 0 tower peals, 1 handbell peals, 2 both
    std::uint16_t m_bValid = 0;
    std::uint16_t m_bAnalysis = 0;
    ItemKey m_nKey = 0;  // the chosen list key, or 1 for a criterion without a list
    std::uint32_t m_nStart = 0;
    std::uint32_t m_nEnd = 0;

    // After a read, an import and the buffer commands that reorder buffers.
    void ResetCriterion() { m_nCriterion = kSelectDate; }
};

}  // namespace chimelog
