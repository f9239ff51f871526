/*
 * Sorts the method analysis by normalised names and builds its alternative table and chart.
 * PrepareEntries stores a name for each row before the sort, and CompareRowEntries reads those
 * names while rows are ranked and compared. The alternative table gathers the rows by stage, takes
 * thresholds from those totals if none are set, then writes the sections and last the totals,
 * which reuse the names the sections listed.
 */
#include "analysis/method_analysis.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "analysis/analysis_chart.h"
#include "analysis/entry_list_save.h"
#include "analysis/method_categories.h"
#include "analysis/threshold_dialog.h"
#include "methods/method_list.h"
#include "methods/method_names.h"

namespace chimelog {

namespace {

constexpr unsigned kHighestStage = 25;
// Must stay above 0: the section loop counts an unsigned stage down to it, and a test against 0
// would never fail.
constexpr unsigned kLowestSection = 4;

const std::string kNameSeparator = "   ";

}  // namespace

std::string StageAnalysis::RowText(AnalysisRow& row) {
    return CountColumns(row) + StageText(static_cast<std::uint8_t>(row.Key));
}

void MethodAnalysis::PrepareEntries() {
    m_sortNames.clear();
    for (const AnalysisRow* row : m_rows) {
        auto* method = dynamic_cast<const CMethod*>(row->Entry);
        if (!method) continue;
        // Slots go by row key, with gaps left empty: keys 3 and 7 alone give eight slots, six of
        // them with a null Method.
        if (m_sortNames.size() <= row->Key) m_sortNames.resize(row->Key + 1);
        m_sortNames[row->Key] = {method, NormaliseName(method->Name)};
    }
}

int MethodAnalysis::CompareRowEntries(const AnalysisRow& a, const AnalysisRow& b) const {
    auto named = [this](const AnalysisRow& row) {
        // A stored name counts only while it belongs to the entry the row holds now; otherwise the
        // pair is left to CompareEntries.
        return row.Entry && row.Key < m_sortNames.size() && m_sortNames[row.Key].Method == row.Entry
                   ? &m_sortNames[row.Key]
                   : nullptr;
    };
    const SortName* na = named(a);
    const SortName* nb = named(b);
    if (na && nb) {
        const int r = CompareMethods(*na->Method, na->Name, *nb->Method, nb->Name);
        return r < 0 ? -1 : r > 0 ? 1 : 0;
    }
    return CompareEntries(a, b);
}

std::unique_ptr<ListItem> MethodAnalysis::MakePlaceholder(ItemKey key) {
    return MakePlaceholderMethod(key);
}

bool MethodAnalysis::WriteEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) {
    return SaveEntries<MethodList, CMethod>(basePath, entries);
}

bool MethodAnalysis::ThresholdCommand() {
    CThresholdDlg dialog(m_thresholds);
    if (dialog.DoModal() == fw::DialogResult::Ok) dialog.Apply(m_thresholds);
    return true;
}

bool MethodAnalysis::BuildChart(fw::ChartRequest& chart, bool alternative) {
    if (!alternative) return EntryAnalysis::BuildChart(chart, false);
    std::vector<std::pair<unsigned, const AnalysisRow*>> stages;
    for (AnalysisRow* row : m_rows)
        if (auto* method = static_cast<const CMethod*>(EntryOf(*row)))
            stages.emplace_back(method->Stage, row);
    chart = StageChart(stages, "Stage.png");
    return true;
}

bool MethodAnalysis::BuildAlternativeTable(std::vector<std::string>& lines) {
    // The method of each row, in table order.
    std::vector<std::pair<AnalysisRow*, const CMethod*>> methods;
    for (AnalysisRow* row : m_rows)
        if (auto* method = static_cast<const CMethod*>(EntryOf(*row))) methods.emplace_back(row, method);

    StageAnalysis stages(Options(), Context());
    stages.TakeFlags(*this);
    // A method with stage code 0 gets no stage row and so no section, but the totals at the end
    // still count it.
    for (auto [row, method] : methods)
        if (method->Stage != 0) stages.AddRow(method->Stage, *row);
    stages.Tabulate();
    if (!m_thresholds.Set) {
        // Propose works after the stage totals are in T, so the stages must be tabulated by now.
        for (unsigned s = 0; s < m_thresholds.T.size(); ++s)
            if (const AnalysisRow* row = stages.FindRow(s)) m_thresholds.T[s] = row->Total();
        m_thresholds.Propose();
    }
    lines = stages.MainTable();

    std::vector<std::string> names;  // listed by name, in the order first listed
    std::unordered_map<std::string, std::size_t> nameIndex;
    for (unsigned s = kHighestStage; s >= kLowestSection; --s) {
        if (!stages.FindRow(s)) continue;
        lines.emplace_back();
        lines.push_back(StageText(static_cast<std::uint8_t>(s)));
        std::array<AnalysisRow, kMethodCategories> categories{};
        for (auto [row, method] : methods) {
            if (method->Stage != s) continue;
            // A MethodCount of 0 or 1 is single. A method of several is not listed by name here,
            // however many its peals, but goes to the detailed categories.
            const bool single = method->MethodCount < 2;
            if (single && m_thresholds.Reached(s, row->Total())) {
                std::string name = FullName(*method, false, false);
                lines.push_back(CountColumns(*row) + kNameSeparator + name);
                if (nameIndex.emplace(name, names.size()).second) names.push_back(name);
            } else {
                categories[static_cast<std::size_t>(MethodCategory(*method, !single))].Add(*row);
            }
        }
        for (std::size_t c = 0; c < kMethodCategories; ++c)
            if (categories[c].Total() != 0)
                lines.push_back(CountColumns(categories[c]) + kNameSeparator +
                                std::string(MethodCategoryNames[c]));
    }

    lines.emplace_back();
    lines.emplace_back("Totals");
    std::vector<AnalysisRow> nameTotals(names.size());
    std::array<AnalysisRow, kMethodCategories> categoryTotals{};
    for (auto [row, method] : methods) {
        // A name listed in any section takes every row of that full name, even one its own section
        // put in a category. The rest are grouped without detail: a spliced surprise row at stage
        // 8 with MethodCount 23 is category 5 in its section but 1 here.
        auto at = nameIndex.find(FullName(*method, false, false));
        if (at != nameIndex.end())
            nameTotals[at->second].Add(*row);
        else
            categoryTotals[static_cast<std::size_t>(MethodCategory(*method, false))].Add(*row);
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        lines.push_back(CountColumns(nameTotals[i]) + kNameSeparator + names[i]);
    for (std::size_t c = 0; c < kMethodCategories; ++c)
        if (categoryTotals[c].Total() != 0)
            lines.push_back(CountColumns(categoryTotals[c]) + kNameSeparator +
                            std::string(MethodCategoryNames[c]));
    return true;
}

}  // namespace chimelog
