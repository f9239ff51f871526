#include "analysis/entry_analysis.h"

#include <algorithm>
#include <cctype>

#include "analysis/analysis_chart.h"
#include "framework/file_exception.h"

namespace chimelog {

namespace {
constexpr ItemKey kPlaceholderKeysInList = 1u << 16;
}  // namespace

int EntryAnalysis::CompareRows(const AnalysisRow& a, const AnalysisRow& b) const {
    if (int r = CompareCounts(a, b)) return r;
    if (!m_ranks.empty()) {
        // A row without an entry has no rank, and sorts last as CompareEntries puts it.
        const std::uint32_t ra = a.Entry ? m_ranks[a.Key] : kUnranked;
        const std::uint32_t rb = b.Entry ? m_ranks[b.Key] : kUnranked;
        if (ra != rb) return ra < rb ? -1 : 1;
    } else if (int r = CompareRowEntries(a, b)) {
        return r;
    }
    return CompareKeys(a, b);
}

void EntryAnalysis::BeforeSort() {
    FetchEntries(m_rows, EntryList());
    PrepareEntries();
    RankEntries();
}

void EntryAnalysis::RankEntries() {
    // The walk along the list's thread costs a step for each of its entries: worth it
    // while the rows are not far fewer.
    constexpr std::size_t kStepsPerRow = 8;
    m_ranks.clear();
    KeyedList* list = EntryList();
    if (!list || m_rows.size() < 2) return;
    const ItemKey places = list->KeyPlaceCount();
    if (places / kStepsPerRow > m_rows.size()) return;
    std::vector<const AnalysisRow*> rowOf(places, nullptr);
    std::size_t withEntry = 0;
    for (const AnalysisRow* row : m_rows) {
        if (!row->Entry) continue;
        if (row->Key >= places) return;
        rowOf[row->Key] = row;
        ++withEntry;
    }
    std::vector<std::uint32_t> ranks(places, kUnranked);
    std::uint32_t rank = 0;
    std::size_t ranked = 0;
    const AnalysisRow* last = nullptr;
    try {
        ItemKey steps = 0;
        for (ItemKey key = list->NextKey(0); key != 0; key = list->NextKey(key)) {
            if (key >= places || ++steps > places) return;
            const AnalysisRow* row = rowOf[key];
            if (!row) continue;
            if (ranks[key] != kUnranked) return;  // met twice: the thread runs in a circle
            if (last) {
                // Entries out of order, or equal one way only, leave the order to the sort;
                // the kinds' comparisons never find each of two entries before the other.
                const int r = CompareRowEntries(*last, *row);
                if (r > 0 || (r == 0 && CompareRowEntries(*row, *last) != 0)) return;
                if (r < 0) ++rank;
            }
            ranks[key] = rank;
            last = row;
            ++ranked;
        }
    } catch (const fw::FileException&) {
        return;  // the index could not be read: the sort compares the entries, as before
    }
    if (ranked == withEntry) m_ranks = std::move(ranks);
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
