// The analysis by association and stage: a row for each association at each stage, one
// for each association's total and one for each stage's total; and its alternative
// table, the societies with their peals by stage on tower bells and on handbells.
#pragma once

#include <string>
#include <vector>

#include "analysis/association_analysis.h"

namespace chimelog {

// A peal without an association counts under this one.
constexpr std::uint8_t kNonAttributedAssociation = 255;
// The keys of the rows: stage code * 256 + association; association 0 is the stage's
// total, stage 0 the association's.
constexpr ItemKey CcPacKey(unsigned stage, unsigned association) {
    return stage * 256 + association;
}

class CcPacAnalysis : public AnalysisEngine {
public:
    using AnalysisEngine::AnalysisEngine;
    void CountPeal(const CPeal& peal) override;
    std::string KindName() const override { return "Association and Stage"; }
    // By association in list order (a row without one first), then by stage.
    int CompareRows(const AnalysisRow& a, const AnalysisRow& b) const override;
    std::string RowText(AnalysisRow& row) override;
    void BeforeSort() override;
    bool BuildAlternativeTable(std::vector<std::string>& lines) override;
    bool HasAlternativeTable() const override { return true; }
    // The stages' totals, both tables' common ground: the associations alone are the
    // association analysis's chart.
    bool HasChart() const override { return true; }
    bool BuildChart(fw::ChartRequest& chart, bool alternative) override;

private:
    // The association entry of a row; a placeholder when the list holds none.
    const ListItem* AssociationOf(AnalysisRow& row);
};

}  // namespace chimelog
