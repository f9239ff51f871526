// The fixture of the analysis tests: the reference lists opened over a fresh folder
// under a scripted platform and a fixed date, entries put under the keys the tests
// name, and a run of an analysis over a vector of peals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/analysis_engine.h"
#include "app/program_lists.h"
#include "items/association.h"
#include "items/county.h"
#include "items/equivalences.h"
#include "items/person_list.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "refdb/reference_lists.h"
#include "support/scoped_lists.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"
#include "support/test_world.h"
#include "text/clock.h"

namespace chimelog::test {

inline PealSource SourceOf(const std::vector<CPeal>& peals) {
    return [&peals](const PealVisitor& visit) {
        for (const CPeal& peal : peals) visit(peal);
    };
}

class AnalysisTest : public ::testing::Test {
protected:
    void AddAssociation(ItemKey key, const std::string& name, const std::string& abbrev,
                        std::uint8_t kind = 0) {
        auto entry = std::make_unique<Association>();
        entry->Name = name;
        entry->Abbrev = abbrev;
        entry->Kind = kind;
        Associations().PutItem(std::move(entry), key);
    }
    void AddCounty(ItemKey key, const std::string& name, const std::string& abbrev) {
        Put(Counties(), MakeNamed(Counties(), name, abbrev), key);
    }
    void AddTower(ItemKey key, const std::string& place, std::uint8_t county, std::uint8_t bells) {
        Put(Towers(), MakeTower({.place = place, .county = county, .bells = bells}), key);
    }
    void AddPerson(ItemKey key, const std::string& firstNames, const std::string& surname) {
        Put(Persons(), MakePerson(firstNames, firstNames.substr(0, 1), surname), key);
    }
    void AddMethod(ItemKey key, const std::string& name, std::uint16_t cls, std::uint8_t stage,
                   std::uint16_t count = 1, std::uint16_t spliced = 0) {
        Put(Methods(), MakeMethod(name, cls, stage, count, spliced), key);
    }

    std::unique_ptr<AnalysisEngine> Analyse(AnalysisKind kind, const std::vector<CPeal>& peals,
                                            AnalysisOptions options = {}, AnalysisContext context = {}) {
        options.Kind = static_cast<int>(kind);
        if (!context.Equivalences) context.Equivalences = &m_equivalences;
        if (!context.Lists) context.Lists = &Lists();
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
    ScopedLists m_lists{m_folder.Path()};
    PersonEquivalences m_equivalences;  // the book's, as the analyses are given them
};

// A run of n spaces, to keep the expected columns readable.
inline std::string Sp(std::size_t n) {
    return std::string(n, ' ');
}

}  // namespace chimelog::test
