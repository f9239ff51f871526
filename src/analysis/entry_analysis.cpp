#include "analysis/entry_analysis.h"

#include <algorithm>
#include <cctype>

#include "analysis/analysis_chart.h"

namespace chimelog {

namespace {
constexpr ItemKey kPlaceholderKeysInList = 1u << 16;
}  // namespace

int EntryAnalysis::CompareRows(const AnalysisRow& a, const AnalysisRow& b) const {
    if (int r = CompareCounts(a, b)) return r;
    if (int r = CompareEntries(a, b)) return r;
    return CompareKeys(a, b);
}

void EntryAnalysis::BeforeSort() {
    FetchEntries(m_rows, EntryList());
}

const ListItem* EntryAnalysis::EntryOf(AnalysisRow& row) {
    if (row.Entry) return row.Entry;
    KeyedList* list = EntryList();
    if (!list) return nullptr;
    row.Entry = list->GetItem(row.Key);
    if (row.Entry) return row.Entry;
    std::unique_ptr<ListItem> placeholder = MakePlaceholder(row.Key);
    row.Entry = placeholder.get();
    // A placeholder stands in the list under its key, but only within the keys that the
    // list's index already spans or that a 16-bit key of a peal file can name.
    if (row.Key < std::max<ItemKey>(list->KeyPlaceCount(), kPlaceholderKeysInList))
        list->PutItem(std::move(placeholder), row.Key);
    else if (placeholder)
        m_placeholders.push_back(std::move(placeholder));
    return row.Entry;
}

std::string EntryAnalysis::Label(AnalysisRow& row) {
    const ListItem* entry = EntryOf(row);
    return entry ? entry->DisplayName(false) : std::string();
}

std::string EntryAnalysis::RowText(AnalysisRow& row) {
    return CountColumns(row) + Label(row);
}

bool EntryAnalysis::BuildChart(fw::ChartRequest& chart, bool alternative) {
    (void)alternative;
    std::string what = KindName();
    if (!what.empty()) what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
    chart = BarChart(
        m_rows, BarChoice::First, [this](AnalysisRow& row) { return Label(row); }, what, KindName() + ".png");
    return true;
}

std::vector<AnalysisRow*> EntryAnalysis::CountedRows() {
    MakeRows();
    std::vector<AnalysisRow*> rows;
    m_table.ForEach([&rows](AnalysisRow& row) {
        if (row.IsCounted()) rows.push_back(&row);
    });
    return rows;
}

bool EntryAnalysis::SaveAs(const std::string& basePath) {
    std::vector<const ListItem*> entries;
    for (AnalysisRow* row : CountedRows())
        if (const ListItem* entry = EntryOf(*row)) entries.push_back(entry);
    return WriteEntries(basePath, entries);
}

}  // namespace chimelog
