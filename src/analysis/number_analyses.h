// The analyses by number of changes and by time: rows in ascending order of the number.
#pragma once

#include "analysis/analysis_engine.h"

namespace chimelog {

// The row line of the kinds keyed by a number or a date: a row with nothing rung is
// marked red.
std::string MarkedRowText(const AnalysisEngine& engine, const AnalysisRow& row, const std::string& label);

class ChangesAnalysis : public AnalysisEngine {
public:
    using AnalysisEngine::AnalysisEngine;
    void CountPeal(const CPeal& peal) override {
        CountWithConductor(peal, static_cast<ItemKey>(peal.m_nChanges));
    }
    std::string KindName() const override { return "Changes"; }
    std::string RowText(AnalysisRow& row) override;
    // The commonest numbers of changes as bars, in ascending order.
    bool HasChart() const override { return true; }
    bool BuildChart(fw::ChartRequest& chart, bool alternative) override;
};

class TimeAnalysis : public AnalysisEngine {
public:
    using AnalysisEngine::AnalysisEngine;
    void CountPeal(const CPeal& peal) override { CountWithConductor(peal, peal.m_nTime); }
    std::string KindName() const override { return "Time"; }
    std::string RowText(AnalysisRow& row) override;
    // The commonest times as bars, in ascending order.
    bool HasChart() const override { return true; }
    bool BuildChart(fw::ChartRequest& chart, bool alternative) override;
};

}  // namespace chimelog
