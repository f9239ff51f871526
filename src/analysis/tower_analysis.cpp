/*
 * Counts peals by tower and, when one ringer is selected, the bells that ringer rang at each. The
 * county table and chart come from the same rows: a temporary CountyAnalysis takes them in, is
 * tabulated, and hands over its main table or chart. The dedications needed for the labels are
 * read ahead when the first row line is asked for.
 */
#include "analysis/tower_analysis.h"

#include <algorithm>

#include "analysis/entry_list_save.h"
#include "framework/file.h"
#include "framework/file_exception.h"
#include "items/county.h"
#include "items/tower.h"
#include "items/tower_lookup.h"

namespace chimelog {

TowerAnalysis::TowerAnalysis(const AnalysisOptions& options, const AnalysisContext& context)
    : EntryAnalysis(options, context) {
    if (context.SelectField == kSelectedByRinger) {
        m_ringerKeys = ChainedKeys(context, context.SelectKey);
        // CountPeal searches these keys by halving, which needs them in order.
        std::sort(m_ringerKeys.begin(), m_ringerKeys.end());
    }
}

void TowerAnalysis::CountPeal(const CPeal& peal) {
    CountWithConductor(peal, peal.m_nTower);
    // Without a selected ringer there are no bells to count, and a tower key of 0 names no tower.
    if (m_ringerKeys.empty() || peal.m_nTower == 0) return;
    std::vector<std::uint32_t>& counted = CountedBells(peal.m_nTower);
    std::size_t bells = peal.m_ringers.size();
    if (KeyedList* towers = EntryList())
        if (auto* tower = static_cast<const Tower*>(towers->GetItem(peal.m_nTower)))
            bells = std::max<std::size_t>(bells, tower->Bells);
    // The vector only grows, so counts from earlier peals at this tower are kept.
    if (counted.size() < bells) counted.resize(bells);
    // Every position is tested, so a ringer found twice in one band, perhaps under two chained
    // keys, has both bells counted.
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i)
        if (std::binary_search(m_ringerKeys.begin(), m_ringerKeys.end(), peal.m_ringers[i]))
            CountBell(counted, i, bells);
}

std::string TowerAnalysis::RowText(AnalysisRow& row) {
    if (!m_dedicationsRead) {
        // Set before the reading, so a pass that fails or finds nothing is not tried again at the
        // next row.
        m_dedicationsRead = true;
        ReadDedications();
    }
    return EntryAnalysis::RowText(row);
}

// Each dedication the rows' towers name read while the list's files are held, in key
// order, so that labelling the rows opens no file; a list that cannot be held is left to
// answer as it always does.
void TowerAnalysis::ReadDedications() {
    KeyedList* dedications = OpenList(ListId::Saints);
    if (!dedications || !fw::File::Exists(dedications->DataPath())) return;
    std::vector<ItemKey> keys;
    // This reads the Entry already attached to each row and fetches none, so a row without one
    // adds no key.
    for (const AnalysisRow* row : m_rows)
        if (auto* tower = static_cast<const Tower*>(row->Entry); tower && tower->Dedication != 0)
            keys.push_back(tower->Dedication);
    std::sort(keys.begin(), keys.end());
    // Removing duplicates works on neighbours only and so depends on the sort: 7, 3, 7 becomes 3,
    // 7, 7 and then 3, 7.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys.empty()) return;
    const HeldListFiles held(*dedications);
    if (!held.Failures().empty()) return;
    try {
        // The entries returned are not used here; the calls are made for the reading alone.
        for (ItemKey key : keys) dedications->GetItem(key);
    } catch (const fw::FileException&) {
        // The label that needs the entry meets the failure again, as without this pass.
    }
}

std::unique_ptr<ListItem> TowerAnalysis::MakePlaceholder(ItemKey key) {
    return MakePlaceholderTower(key);
}

bool TowerAnalysis::WriteEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) {
    return SaveEntries<TowerList, Tower>(basePath, entries);
}

void TowerAnalysis::GatherCounties(CountyAnalysis& counties) {
    // The flags are taken over before the first row is added, and the counties are tabulated after
    // the last, when their sums are complete.
    counties.TakeFlags(*this);
    for (AnalysisRow* row : m_rows) {
        auto* tower = static_cast<const Tower*>(EntryOf(*row));
        // A tower without a county is left out, so the county rows can add up to less than the
        // tower rows.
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
    // The counties are gathered afresh here, so the chart does not depend on the alternative table
    // having been built first.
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
