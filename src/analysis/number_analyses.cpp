/*
 * Turns rows keyed by a plain number into table lines and bar charts. The key itself is the value
 * shown, as a count of changes in one class and as a time in the other, so no list entry is looked
 * up. The lines of both pass through MarkedRowText.
 */
#include "analysis/number_analyses.h"

#include "analysis/analysis_chart.h"

#include "text/number_text.h"
#include "text/time_text.h"

namespace chimelog {

std::string MarkedRowText(const AnalysisEngine& engine, const AnalysisRow& row, const std::string& label) {
    return (row.Total() == 0 ? "\\+" : "") + engine.CountColumns(row) + "    " + label;
}

std::string ChangesAnalysis::RowText(AnalysisRow& row) {
    return MarkedRowText(*this, row, NumberText(static_cast<std::int32_t>(row.Key), 6));
}

std::string TimeAnalysis::RowText(AnalysisRow& row) {
    return MarkedRowText(*this, row, TimeText(static_cast<std::uint16_t>(row.Key)));
}

bool ChangesAnalysis::BuildChart(fw::ChartRequest& chart, bool alternative) {
    (void)alternative;
    // The label leaves out the width of 6 that RowText pads to, since a bar's caption stands in no
    // column.
    chart = BarChart(
        m_rows, BarChoice::Commonest,
        [](AnalysisRow& row) { return NumberText(static_cast<std::int32_t>(row.Key)); }, "number of changes",
        KindName() + ".png");
    return true;
}

bool TimeAnalysis::BuildChart(fw::ChartRequest& chart, bool alternative) {
    (void)alternative;
    chart = BarChart(
        m_rows, BarChoice::Commonest,
        [](AnalysisRow& row) { return TimeText(static_cast<std::uint16_t>(row.Key)); }, "time",
        KindName() + ".png");
    return true;
}

}  // namespace chimelog
