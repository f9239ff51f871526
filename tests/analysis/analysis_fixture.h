// The fixture of the analysis tests: the reference lists opened over a fresh folder
// under a scripted platform and a fixed date, small builders of list entries and peals,
// and a run of an analysis over a vector of peals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/analysis_engine.h"
#include "items/association.h"
#include "items/county.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "items/tower.h"
#include "methods/make_method.h"
#include "methods/method_list.h"
#include "refdb/reference_lists.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"
#include "text/clock.h"

namespace chimelog::test {

struct PealSpec {
    std::uint8_t association = 0;
    ItemKey tower = 0;
    ItemKey method = 0;
    DateNumber date = 0;
    std::int32_t changes = 0;
    std::uint16_t time = 0;
    bool hand = false;
    std::vector<ItemKey> ringers = {};
    ItemKey conductor = 0;
    ItemKey composer = 0;
    ItemKey arranger = 0;
    bool invalid = false;  // carries a Validity note
};

inline CPeal MakePeal(const PealSpec& shape) {
    CPeal peal;
    peal.m_nAssociation = shape.association;
    peal.m_nTower = shape.tower;
    peal.m_nMethod = shape.method;
    peal.m_date = shape.date;
    peal.m_nChanges = shape.changes;
    peal.m_nTime = shape.time;
    peal.m_bHand = shape.hand ? 1 : 0;
    peal.m_ringers = shape.ringers;
    peal.m_nConductor = shape.conductor;
    peal.m_nComposer = shape.composer;
    peal.m_nArranger = shape.arranger;
    if (shape.invalid) peal.m_texts[Validity].push_back("Not a true peal");
    return peal;
}

inline PealSource SourceOf(const std::vector<CPeal>& peals) {
    return [&peals](const PealVisitor& visit) {
        for (const CPeal& peal : peals) visit(peal);
    };
}

class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemLists();
        Lists().Open(m_folder.Path());
    }
    void TearDown() override { Lists().Drop(); }

    void AddAssociation(ItemKey key, const std::string& name, const std::string& abbrev,
                        std::uint8_t kind = 0) {
        auto entry = std::make_unique<Association>();
        entry->Name = name;
        entry->Abbrev = abbrev;
        entry->Kind = kind;
        Associations().PutItem(std::move(entry), key);
    }
    void AddCounty(ItemKey key, const std::string& name, const std::string& abbrev) {
        auto entry = std::make_unique<County>();
        entry->Name = name;
        entry->Abbrev = abbrev;
        Counties().PutItem(std::move(entry), key);
    }
    void AddTower(ItemKey key, const std::string& place, std::uint8_t county, std::uint8_t bells) {
        auto entry = std::make_unique<Tower>();
        entry->Place = place;
        entry->County = county;
        entry->Bells = bells;
        Towers().PutItem(std::move(entry), key);
    }
    void AddPerson(ItemKey key, const std::string& firstNames, const std::string& surname) {
        auto entry = std::make_unique<Person>();
        entry->FirstNames = firstNames;
        entry->Surname = surname;
        entry->Initials = firstNames.substr(0, 1);
        Persons().PutItem(std::move(entry), key);
    }
    void AddMethod(ItemKey key, const std::string& name, std::uint16_t cls, std::uint8_t stage,
                   std::uint16_t count = 1, std::uint16_t spliced = 0) {
        Methods().PutItem(std::make_unique<CMethod>(MakeMethod(name, cls, stage, count, spliced)), key);
    }

    std::unique_ptr<AnalysisEngine> Analyse(AnalysisKind kind, const std::vector<CPeal>& peals,
                                            AnalysisOptions options = {}, AnalysisContext context = {}) {
        options.Kind = static_cast<int>(kind);
        return RunAnalysis(options, context, SourceOf(peals), static_cast<long long>(peals.size()));
    }
    static std::vector<std::string> Alternative(AnalysisEngine& engine) {
        std::vector<std::string> lines;
        EXPECT_TRUE(engine.BuildAlternativeTable(lines));
        return lines;
    }

    fw::test::ScriptedPlatform m_platform;
    fw::test::TempFolder m_folder;
    ScopedLocalDate m_today{{1997, 3, 5}};
};

// A run of n spaces, to keep the expected columns readable.
inline std::string Sp(std::size_t n) {
    return std::string(n, ' ');
}

}  // namespace chimelog::test
