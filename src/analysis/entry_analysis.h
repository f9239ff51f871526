// EntryAnalysis: the kinds whose rows are entries of a reference list (associations,
// towers, counties, methods, persons): rows by count, then in the list's order, each
// labelled with its entry's display name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_engine.h"

namespace chimelog {

class EntryAnalysis : public AnalysisEngine {
public:
    using AnalysisEngine::AnalysisEngine;

    int CompareRows(const AnalysisRow& a, const AnalysisRow& b) const override;
    std::string RowText(AnalysisRow& row) override;
    void BeforeSort() override;
    // The entries of every row counted, as a new list pair.
    bool SaveAs(const std::string& basePath) override;
    bool SavesList() const override { return true; }
    // The rows with most peals as bars, in the table's order.
    bool HasChart() const override { return true; }
    bool BuildChart(fw::ChartRequest& chart, bool alternative) override;

protected:
    virtual KeyedList* EntryList() const = 0;
    // A stand-in entry for a key the list does not hold.
    virtual std::unique_ptr<ListItem> MakePlaceholder(ItemKey key) = 0;
    virtual bool WriteEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) = 0;
    // The row's entry; a placeholder when the list holds none (nullptr without lists).
    const ListItem* EntryOf(AnalysisRow& row);
    std::string Label(AnalysisRow& row);
    // The rows counted, by key: what Save As writes.
    std::vector<AnalysisRow*> CountedRows();

private:
    // Placeholders of keys too far past the list's to be put into it: a damaged peal may
    // name any key, and the list's index would grow to it.
    std::vector<std::unique_ptr<ListItem>> m_placeholders;
};

}  // namespace chimelog
