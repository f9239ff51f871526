// The analysis by method, and its alternative table: the peals by stage, then for each
// stage the methods rung often enough listed by name and the others summed into
// categories, then the totals of every name and category over all stages.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_thresholds.h"
#include "analysis/association_analysis.h"

namespace chimelog {

class CMethod;

class MethodAnalysis : public EntryAnalysis {
public:
    using EntryAnalysis::EntryAnalysis;
    void CountPeal(const CPeal& peal) override { CountWithConductor(peal, peal.m_nMethod); }
    std::string KindName() const override { return "Method"; }
    bool BuildAlternativeTable(std::vector<std::string>& lines) override;
    bool HasAlternativeTable() const override { return true; }
    bool ThresholdEnabled() const override { return true; }
    // The Analysis Threshold dialog; the alternative table is made again after it.
    bool ThresholdCommand() override;
    // The alternative's chart is of the peals by stage.
    bool BuildChart(fw::ChartRequest& chart, bool alternative) override;

    // Proposed from the peals when the alternative table is first made.
    AnalysisThresholds& Thresholds() { return m_thresholds; }

protected:
    KeyedList* EntryList() const override { return OpenList(ListId::Methods); }
    // Each method's name normalised once for the sort.
    void PrepareEntries() override;
    int CompareRowEntries(const AnalysisRow& a, const AnalysisRow& b) const override;
    std::unique_ptr<ListItem> MakePlaceholder(ItemKey key) override;
    bool WriteEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) override;

private:
    AnalysisThresholds m_thresholds;
    // By row key, from PrepareEntries: the row's method (nullptr for none) and its name normalised.
    struct SortName {
        const CMethod* Method = nullptr;
        std::string Name;
    };
    std::vector<SortName> m_sortNames;
};

// The rows of a method analysis gathered by stage code.
class StageAnalysis : public AnalysisEngine {
public:
    using AnalysisEngine::AnalysisEngine;
    void CountPeal(const CPeal&) override {}
    std::string KindName() const override { return "Stage"; }
    std::string RowText(AnalysisRow& row) override;
    void AddRow(ItemKey stage, const AnalysisRow& row) { RowFor(stage).Add(row); }
    using AnalysisEngine::TakeFlags;
};

}  // namespace chimelog
