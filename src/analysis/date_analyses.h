// The analyses by day of the year, with the day calendar, and by month, with the year
// calendar. A peal without a date counts in neither.
#pragma once

#include "analysis/analysis_engine.h"

namespace chimelog {

class DayAnalysis : public AnalysisEngine {
public:
    // Starts with a row for every day of a leap year, so that days without peals show.
    DayAnalysis(const AnalysisOptions& options, const AnalysisContext& context);
    void CountPeal(const CPeal& peal) override;
    std::string KindName() const override { return "Date"; }
    std::string RowText(AnalysisRow& row) override;
    bool BuildAlternativeTable(std::vector<std::string>& lines) override;
    bool HasAlternativeTable() const override { return true; }
    // The peals of each month of the year, whatever the year.
    bool HasChart() const override { return true; }
    bool BuildChart(fw::ChartRequest& chart, bool alternative) override;
};

class MonthAnalysis : public AnalysisEngine {
public:
    using AnalysisEngine::AnalysisEngine;
    void CountPeal(const CPeal& peal) override;
    std::string KindName() const override { return "Month"; }
    std::string RowText(AnalysisRow& row) override;
    bool BuildAlternativeTable(std::vector<std::string>& lines) override;
    bool HasAlternativeTable() const override { return true; }
    // The peals of each year from the first to the last, years without peals included.
    bool HasChart() const override { return true; }
    bool BuildChart(fw::ChartRequest& chart, bool alternative) override;
};

}  // namespace chimelog
