#include "analysis/tower_analysis.h"

#include <algorithm>

#include "analysis/entry_list_save.h"
#include "items/county.h"
#include "items/tower.h"
#include "items/tower_lookup.h"

namespace chimelog {

TowerAnalysis::TowerAnalysis(const AnalysisOptions& options, const AnalysisContext& context)
    : EntryAnalysis(options, context) {
    if (context.SelectField == kSelectedByRinger) {
        m_ringerKeys = ChainedKeys(context, context.SelectKey);
        std::sort(m_ringerKeys.begin(), m_ringerKeys.end());
    }
}

void TowerAnalysis::CountPeal(const CPeal& peal) {
    CountWithConductor(peal, peal.m_nTower);
    if (m_ringerKeys.empty() || peal.m_nTower == 0) return;
    std::vector<std::uint32_t>& counted = CountedBells(peal.m_nTower);
    std::size_t bells = peal.m_ringers.size();
    if (KeyedList* towers = EntryList())
        if (auto* tower = static_cast<const Tower*>(towers->GetItem(peal.m_nTower)))
            bells = std::max<std::size_t>(bells, tower->Bells);
    if (counted.size() < bells) counted.resize(bells);
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i)
        if (std::binary_search(m_ringerKeys.begin(), m_ringerKeys.end(), peal.m_ringers[i]))
            CountBell(counted, i, bells);
}

std::unique_ptr<ListItem> TowerAnalysis::MakePlaceholder(ItemKey key) {
    return MakePlaceholderTower(key);
}

bool TowerAnalysis::WriteEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) {
    return SaveEntries<TowerList, Tower>(basePath, entries);
}

void TowerAnalysis::GatherCounties(CountyAnalysis& counties) {
    counties.TakeFlags(*this);
    for (AnalysisRow* row : m_rows) {
        auto* tower = static_cast<const Tower*>(EntryOf(*row));
        if (tower && tower->County != 0) counties.AddRow(tower->County, *row);
    }
    counties.Tabulate();
}

bool TowerAnalysis::BuildAlternativeTable(std::vector<std::string>& lines) {
    CountyAnalysis counties(Options(), Context());
    GatherCounties(counties);
    lines = counties.MainTable();
    return true;
}

bool TowerAnalysis::BuildChart(fw::ChartRequest& chart, bool alternative) {
    if (!alternative) return EntryAnalysis::BuildChart(chart, false);
    CountyAnalysis counties(Options(), Context());
    GatherCounties(counties);
    return counties.BuildChart(chart, false);
}

std::unique_ptr<ListItem> CountyAnalysis::MakePlaceholder(ItemKey key) {
    return MakePlaceholderCounty(key);
}

bool CountyAnalysis::WriteEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) {
    return SaveEntries<CountyList, County>(basePath, entries);
}

}  // namespace chimelog
