// The analysis by association.
#pragma once

#include "analysis/entry_analysis.h"

namespace chimelog {

// Tells EntryAnalysis which key a peal counts under, which list that key belongs to, and how
// entries of that list are made and saved; the counting itself is left to the base class.
class AssociationAnalysis : public EntryAnalysis {
public:
    using EntryAnalysis::EntryAnalysis;
    void CountPeal(const CPeal& peal) override { CountWithConductor(peal, peal.m_nAssociation); }
    std::string KindName() const override { return "Association"; }

protected:
    KeyedList* EntryList() const override { return OpenList(ListId::Assocs); }
    std::unique_ptr<ListItem> MakePlaceholder(ItemKey key) override;
    bool WriteEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) override;
};

}  // namespace chimelog
