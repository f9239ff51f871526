// CMethod: one entry of the methods list, a single method or a performance of
// several, with its stored record.
#pragma once

#include <cstdint>
#include <string>

#include "refdb/list_item.h"
#include "text/date.h"

namespace chimelog {

// Stage codes: 0 none, 1 to 25 a number of bells, kMixedStage + n the stages n - 1
// and n rung together. Stored in list files: never change.
constexpr std::uint8_t kMixedStage = 128;

class CMethod : public ListItem {
public:
    std::string Name;          // empty for an unnamed multi-method entry
    DateNumber FirstRung = 0;  // date of the first peal in the method
    std::uint16_t Class = 0;   // index into ClassNames
    std::uint8_t Stage = 0;    // stage code
    std::uint16_t MethodCount = 1;
    std::uint16_t Spliced = 0;
    std::uint16_t Little = 0;

    ItemKey ReadFields(fw::Archive& file) override;
    void WriteFields(fw::Archive& file) const override;
    void WriteCsvRow(std::ostream& out) const override;
    // By name (normalised, case ignored), then count, stage, class, little, spliced.
    int CompareItems(const ListItem* other) const override;
    int CompareName(std::string_view text) const override;
    std::string DisplayName(bool full) const override;
    // The Method Details dialog (method_dialog.cpp).
    int Edit() override;
};

// Whether the stage lies in [low, high]; a mixed stage only when both its stages do.
bool InStageRange(const CMethod& method, unsigned low, unsigned high);
// CompareItems of two methods whose names the caller has normalised (NormaliseName), for a
// sort that compares each method many times.
int CompareMethods(const CMethod& a, std::string_view aName, const CMethod& b, std::string_view bName);

}  // namespace chimelog
