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

    // By count, then by the rows' entries (their ranks when the list's order gave them),
    // then by key.
    int CompareRows(const AnalysisRow& a, const AnalysisRow& b) const override;
    std::string RowText(AnalysisRow& row) override;
    // Fetches the rows' entries, prepares them (PrepareEntries) and ranks them.
    void BeforeSort() override;
    // The entries of every row counted, as a new list pair.
    bool SaveAs(const std::string& basePath) override;
    bool SavesList() const override { return true; }
    // The rows with most peals as bars, in the table's order.
    bool HasChart() const override { return true; }
    bool BuildChart(fw::ChartRequest& chart, bool alternative) override;

protected:
    virtual KeyedList* EntryList() const = 0;
    // What a kind reads of the rows' entries for comparing them, once they are fetched.
    virtual void PrepareEntries() {}
    // The order of two rows' entries, a row without one last; 0 when equal.
    virtual int CompareRowEntries(const AnalysisRow& a, const AnalysisRow& b) const {
        return CompareEntries(a, b);
    }
    // A stand-in entry for a key the list does not hold.
    virtual std::unique_ptr<ListItem> MakePlaceholder(ItemKey key) = 0;
    virtual bool WriteEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) = 0;
    // The row's entry; a placeholder when the list holds none (nullptr without lists).
    const ListItem* EntryOf(AnalysisRow& row);
    std::string Label(AnalysisRow& row);
    // The rows counted, by key: what Save As writes.
    std::vector<AnalysisRow*> CountedRows();

private:
    // Ranks the rows' entries by walking the list in its own order, so that the sort
    // compares numbers in place of entries: a long tail of rows with equal counts would
    // otherwise compare names n log n times. The walk reads no entry (the rows' are
    // fetched) and compares each row's entry with the one before it in the list once
    // (both ways when they compare equal) through CompareRowEntries; the ranks are kept
    // only when those comparisons find the list in order and every row's entry was met,
    // so that they order the rows as CompareRowEntries does. Otherwise (a list much
    // larger than the rows, a list out of order, entries that compare inconsistently)
    // none are kept and the sort compares the entries themselves.
    void RankEntries();
    static constexpr std::uint32_t kUnranked = 0xFFFFFFFFu;
    std::vector<std::uint32_t> m_ranks;  // by row key, while they hold

    // Placeholders of keys too far past the list's to be put into it: a damaged peal may
    // name any key, and the list's index would grow to it.
    std::vector<std::unique_ptr<ListItem>> m_placeholders;
};

}  // namespace chimelog
