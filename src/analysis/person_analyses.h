// The analyses by ringer and by composer: rows of persons, each person counted also
// into the row of the person it is made equivalent to, and the rows again in the order
// of names as the alternative table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/association_analysis.h"

namespace chimelog {

// The file of the equivalences that Save As writes beside the new list.
inline constexpr const char* kAnalysisEquivalenceFile = "new.eqv";

class PersonAnalysis : public EntryAnalysis {
public:
    using EntryAnalysis::EntryAnalysis;
    // Persons made as composers of a ringer analysis count nothing and are not shown.
    bool RowShown(const AnalysisRow& row) const override { return row.Equivalent == 0 && row.IsCounted(); }
    bool BuildAlternativeTable(std::vector<std::string>& lines) override;
    bool HasAlternativeTable() const override { return true; }
    bool EquivalenceEnabled() const override { return true; }
    // The persons, and in "new.eqv" beside them the target of each that has one.
    // True when the list pair was written, whatever became of "new.eqv".
    bool SaveAs(const std::string& basePath) override;

protected:
    ItemKey NewRowEquivalent(ItemKey key) const override;
    KeyedList* EntryList() const override { return OpenList(ListId::Persons); }
    std::unique_ptr<ListItem> MakePlaceholder(ItemKey key) override;
    bool WriteEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) override;
};

class RingerAnalysis : public PersonAnalysis {
public:
    RingerAnalysis(const AnalysisOptions& options, const AnalysisContext& context);
    void CountPeal(const CPeal& peal) override;
    std::string KindName() const override { return "Ringer"; }
    // With Recent, the rows in runs of ascending first-peal dates.
    void AfterSort() override;

private:
    std::size_t SelectedTowerBells();
    bool m_bTowerBellsKnown = false;
    std::size_t m_nTowerBells = 0;
};

class ComposerAnalysis : public PersonAnalysis {
public:
    using PersonAnalysis::PersonAnalysis;
    void CountPeal(const CPeal& peal) override;
    std::string KindName() const override { return "Composer"; }
};

}  // namespace chimelog
