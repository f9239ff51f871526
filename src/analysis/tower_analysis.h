// The analysis by tower, with the bells the selected ringer rang at each tower, and its
// alternative table: the towers gathered by county.
#pragma once

#include <vector>

#include "analysis/association_analysis.h"

namespace chimelog {

class CountyAnalysis;

class TowerAnalysis : public EntryAnalysis {
public:
    TowerAnalysis(const AnalysisOptions& options, const AnalysisContext& context);
    void CountPeal(const CPeal& peal) override;
    std::string KindName() const override { return "Tower"; }
    // As every entry kind; the first line reads the dedications of every row's label in one pass.
    std::string RowText(AnalysisRow& row) override;
    bool BuildAlternativeTable(std::vector<std::string>& lines) override;
    bool HasAlternativeTable() const override { return true; }
    // The alternative's chart is of the counties.
    bool BuildChart(fw::ChartRequest& chart, bool alternative) override;

protected:
    KeyedList* EntryList() const override { return OpenList(ListId::Towers); }
    std::unique_ptr<ListItem> MakePlaceholder(ItemKey key) override;
    bool WriteEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) override;

private:
    // Each tower row added into its county's row, and the counties tabulated.
    void GatherCounties(CountyAnalysis& counties);
    void ReadDedications();
    bool m_dedicationsRead = false;
    std::vector<ItemKey> m_ringerKeys;  // the selected ringer and the keys chained to it, sorted
};

// The counties of a tower analysis: each tower row added into its county's row.
class CountyAnalysis : public EntryAnalysis {
public:
    using EntryAnalysis::EntryAnalysis;
    void CountPeal(const CPeal&) override {}
    std::string KindName() const override { return "County"; }
    void AddRow(ItemKey county, const AnalysisRow& row) { RowFor(county).Add(row); }
    using AnalysisEngine::TakeFlags;

protected:
    KeyedList* EntryList() const override { return OpenList(ListId::Counts); }
    std::unique_ptr<ListItem> MakePlaceholder(ItemKey key) override;
    bool WriteEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) override;
};

}  // namespace chimelog
