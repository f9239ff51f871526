/*
 * Turns analysis rows into chart requests for the platform to show; nothing is drawn here.
 * BarChart picks and labels single rows, while StageChart sums rows by stage and passes the
 * columns to StackedChart. Rows are only read for their counts, and the order of the bars follows
 * the order of the rows given.
 */
#include "analysis/analysis_chart.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "methods/method_names.h"

namespace chimelog {

namespace {

constexpr const char* kValueAxis = "Peals";

}  // namespace

fw::ChartRequest BarChart(const std::vector<AnalysisRow*>& rows, BarChoice choice, const RowLabeller& label,
                          const std::string& what, const std::string& initialName) {
    std::vector<AnalysisRow*> counted;
    // Rows without peals are dropped first, so they use up no bars and are not in the "of N" of
    // the title.
    for (AnalysisRow* row : rows)
        if (row->Total() != 0) counted.push_back(row);
    std::vector<AnalysisRow*> shown = counted;
    if (shown.size() > kChartBars) {
        if (choice == BarChoice::First) {
            shown.resize(kChartBars);
        } else {
            // The most peals first, a tie to the row that comes first; then back into
            // the table's order.
            std::vector<std::size_t> order(counted.size());
            // Sorts positions instead of rows, so the table's order can be restored. With a limit
            // of 2 and totals 5, 9, 12 the positions sort to 2, 1, 0, are cut to 2, 1 and go back
            // to 1, 2.
            std::iota(order.begin(), order.end(), std::size_t{0});
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return counted[a]->Total() > counted[b]->Total();
            });
            order.resize(kChartBars);
            std::sort(order.begin(), order.end());
            shown.clear();
            for (std::size_t i : order) shown.push_back(counted[i]);
        }
    }

    fw::ChartRequest chart;
    chart.kind = fw::ChartRequest::Kind::HorizontalBars;
    chart.title = "Peals by " + what;
    // Only a shortened chart says so: 40 rows with peals give "(top 25 of 40)", while 25 or fewer
    // add nothing.
    if (shown.size() < counted.size())
        chart.title +=
            " (top " + std::to_string(shown.size()) + " of " + std::to_string(counted.size()) + ")";
    fw::ChartSeries peals{kValueAxis, {}};
    for (AnalysisRow* row : shown) {
        chart.categories.push_back(label(*row));
        peals.values.push_back(row->Total());
    }
    chart.series.push_back(std::move(peals));
    chart.valueAxis = kValueAxis;
    chart.initialName = initialName;
    return chart;
}

fw::ChartRequest StackedChart(const std::string& title, const std::vector<ChartColumn>& columns,
                              const std::string& initialName) {
    fw::ChartRequest chart;
    chart.kind = fw::ChartRequest::Kind::StackedColumns;
    chart.title = title;
    fw::ChartSeries tower{"Tower", {}};
    fw::ChartSeries hand{"Handbell", {}};
    bool anyTower = false, anyHand = false;
    for (const ChartColumn& column : columns) {
        chart.categories.push_back(column.category);
        tower.values.push_back(column.tower);
        hand.values.push_back(column.hand);
        anyTower = anyTower || column.tower != 0;
        anyHand = anyHand || column.hand != 0;
    }
    // Tower is kept when both are empty, so the chart always has a series.
    if (anyTower || !anyHand) chart.series.push_back(std::move(tower));
    if (anyHand) chart.series.push_back(std::move(hand));
    chart.valueAxis = kValueAxis;
    chart.initialName = initialName;
    return chart;
}

fw::ChartRequest StageChart(const std::vector<std::pair<unsigned, const AnalysisRow*>>& stageRows,
                            const std::string& initialName) {
    std::map<unsigned, ChartColumn> stages;
    for (const auto& [stage, row] : stageRows) {
        if (stage == 0) continue;
        // The first row of a stage makes a column starting at zero and later rows add to it: two
        // rows of one stage with 3 and 4 tower peals give 7. The map keeps the stages in ascending
        // order.
        ChartColumn& column = stages[stage];
        column.tower += row->TowerRung;
        column.hand += row->HandRung;
    }
    std::vector<ChartColumn> columns;
    for (auto& [stage, column] : stages) {
        column.category = StageText(static_cast<std::uint8_t>(stage));
        columns.push_back(std::move(column));
    }
    return StackedChart("Peals by stage", columns, initialName);
}

}  // namespace chimelog
