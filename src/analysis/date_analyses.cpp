#include "analysis/date_analyses.h"

#include <array>
#include <map>

#include "analysis/analysis_chart.h"
#include "analysis/number_analyses.h"
#include "analysis/table_text.h"
#include "text/date_text.h"
#include "text/number_text.h"

namespace chimelog {

namespace {

// A month index splits into its year and month by floor division: the months of a year
// before 0 (a date the file can hold) are the same twelve as any other year's.
std::int32_t YearOfMonthIndex(std::int32_t index) {
    return index / 12 - (index % 12 < 0 ? 1 : 0);
}
int MonthOfMonthIndex(std::int32_t index) {
    return static_cast<int>(index - YearOfMonthIndex(index) * 12);
}

// The years without peals a chart's time line may show, besides ten for each year with.
constexpr std::int64_t kChartYearsBeyondPeals = 200;

}  // namespace

DayAnalysis::DayAnalysis(const AnalysisOptions& options, const AnalysisContext& context)
    : AnalysisEngine(options, context) {
    for (DateNumber key = DayOfYearKey(1, 1); key <= DayOfYearKey(31, 12); ++key)
        RowFor(static_cast<ItemKey>(key));
}

void DayAnalysis::CountPeal(const CPeal& peal) {
    // Day number 0 is no date, not the last day of 1600.
    CountWithConductor(peal, peal.m_date != 0 ? static_cast<ItemKey>(DateDayOfYearKey(peal.m_date)) : 0);
}

std::string DayAnalysis::RowText(AnalysisRow& row) {
    return MarkedRowText(*this, row, DateShortText(static_cast<DateNumber>(row.Key), false));
}

bool DayAnalysis::BuildAlternativeTable(std::vector<std::string>& lines) {
    lines.clear();
    lines.emplace_back("Day Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec");
    for (int day = 1; day <= 31; ++day) {
        std::string line = NumberText(day, 3);
        for (int month = 1; month <= 12; ++month) {
            DateNumber key = DayOfYearKey(static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month));
            const AnalysisRow* row = key != 0 ? FindRow(static_cast<ItemKey>(key)) : nullptr;
            line += row ? NumberColumn(row->Total(), 4, false) : "   *";
        }
        lines.push_back(std::move(line));
    }
    return true;
}

bool DayAnalysis::BuildChart(fw::ChartRequest& chart, bool alternative) {
    (void)alternative;
    std::vector<ChartColumn> months(12);
    for (unsigned m = 0; m < 12; ++m) months[m].category = MonthName(m + 1, false);
    for (const AnalysisRow* row : m_rows) {
        const std::uint8_t month = SplitDate(static_cast<DateNumber>(row->Key)).month;
        if (month < 1 || month > 12) continue;
        months[month - 1].tower += row->TowerRung;
        months[month - 1].hand += row->HandRung;
    }
    chart = StackedChart("Peals by month of the year", months, KindName() + ".png");
    return true;
}

void MonthAnalysis::CountPeal(const CPeal& peal) {
    CountWithConductor(peal, peal.m_date != 0 ? static_cast<ItemKey>(MonthIndex(peal.m_date)) : 0);
}

std::string MonthAnalysis::RowText(AnalysisRow& row) {
    return MarkedRowText(*this, row, MonthIndexText(static_cast<std::int32_t>(row.Key)));
}

bool MonthAnalysis::BuildAlternativeTable(std::vector<std::string>& lines) {
    std::map<std::int32_t, std::array<std::int64_t, 12>> years;
    for (const AnalysisRow* row : m_rows) {
        auto index = static_cast<std::int32_t>(row->Key);
        years[YearOfMonthIndex(index)][static_cast<std::size_t>(MonthOfMonthIndex(index))] += row->Total();
    }
    lines.clear();
    lines.emplace_back("Year   Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec Total");
    std::array<std::int64_t, 12> columns{};
    std::int64_t grand = 0;
    for (const auto& [year, months] : years) {
        std::string line = NumberText(year, 4) + " ";
        std::int64_t total = 0;
        for (std::size_t m = 0; m < 12; ++m) {
            line += NumberColumn(months[m], 4, false);
            total += months[m];
            columns[m] += months[m];
        }
        grand += total;
        lines.push_back(line + NumberColumn(total, 6, true));
    }
    std::string last = "Total";
    for (std::int64_t column : columns) last += NumberColumn(column, 4, false);
    lines.push_back(last + NumberColumn(grand, 6, true));
    return true;
}

bool MonthAnalysis::BuildChart(fw::ChartRequest& chart, bool alternative) {
    (void)alternative;
    std::map<std::int32_t, ChartColumn> years;
    for (const AnalysisRow* row : m_rows) {
        if (row->Total() == 0) continue;
        ChartColumn& year = years[YearOfMonthIndex(static_cast<std::int32_t>(row->Key))];
        year.tower += row->TowerRung;
        year.hand += row->HandRung;
    }
    std::vector<ChartColumn> columns;
    // Every year between the first and the last, so that the columns read as a time line;
    // but a date far out (a damaged record) would make a column of each of thousands of
    // years, and then only the years with peals are shown.
    const bool timeLine =
        !years.empty() && static_cast<std::int64_t>(years.rbegin()->first) - years.begin()->first <
                              kChartYearsBeyondPeals + 10 * static_cast<std::int64_t>(years.size());
    if (!timeLine) {
        for (auto& [year, column] : years) {
            column.category = std::to_string(year);
            columns.push_back(std::move(column));
        }
    } else {
        for (std::int32_t y = years.begin()->first; y <= years.rbegin()->first; ++y) {
            auto it = years.find(y);
            ChartColumn column = it != years.end() ? it->second : ChartColumn{};
            column.category = std::to_string(y);
            columns.push_back(std::move(column));
        }
    }
    chart = StackedChart("Peals per year", columns, KindName() + ".png");
    return true;
}

}  // namespace chimelog
