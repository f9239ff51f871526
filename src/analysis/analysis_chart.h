// The pictures of the analysis tables that the analysis window's Chart command shows:
// horizontal bars of the rows with most peals, and columns of tower and handbell peals
// stacked over years, months or stages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/analysis_row.h"
#include "framework/platform.h"

namespace chimelog {

// A bar chart shows this many rows at most.
inline constexpr std::size_t kChartBars = 25;

// Which rows a bar chart shows: the first rows with peals (the table ranks them), or
// the rows with most peals, kept in the table's order.
enum class BarChoice { First, Commonest };

using RowLabeller = std::function<std::string(AnalysisRow&)>;

// Horizontal bars of the peals of up to kChartBars rows with peals, titled "Peals by "
// and what the rows are, with "(top 25 of N)" when more rows have peals.
fw::ChartRequest BarChart(const std::vector<AnalysisRow*>& rows, BarChoice choice, const RowLabeller& label,
                          const std::string& what, const std::string& initialName);

// One category of a column chart: its tower and its handbell peals.
struct ChartColumn {
    std::string category;
    std::uint32_t tower = 0;
    std::uint32_t hand = 0;
};

// The columns with tower and handbell peals stacked: a series for each that has peals
// ("Tower" alone when neither has).
fw::ChartRequest StackedChart(const std::string& title, const std::vector<ChartColumn>& columns,
                              const std::string& initialName);

// The peals of the rows gathered by a stage code (any code but 0), one column for each
// stage in the order of the codes, titled "Peals by stage".
fw::ChartRequest StageChart(const std::vector<std::pair<unsigned, const AnalysisRow*>>& stageRows,
                            const std::string& initialName);

}  // namespace chimelog
