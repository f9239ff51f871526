// The ringer and composer analyses: conductors and arrangers in the second column,
// equivalent persons, the bells of a selected tower, Recent, and the table by name.
#include <gtest/gtest.h>

#include <tuple>

#include "analysis/analysis_fixture.h"
#include "app/program_lists.h"
#include "items/equivalences.h"
#include "text/date.h"

namespace chimelog::test {
namespace {

using Lines = std::vector<std::string>;

class PersonAnalyses : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        // List order goes by the surname's first letter, then initials: Archer before Able.
        AddPerson(1, "Keith", "Able");
        AddPerson(2, "Anne", "Archer");
        AddPerson(3, "John", "Smith");
        AddPerson(4, "Jon", "Smyth");
        AddPerson(5, "Paul", "Writer");
        AddEquivalence(m_equivalences, 4, 3);  // Smyth is counted as Smith
        AddTower(1, "Cambridge", 0, 4);
        peals = {
            MakePeal({.tower = 1, .ringers = {1, 2, 3}, .conductor = 3, .composer = 5}),
            MakePeal({.tower = 2, .ringers = {2, 4}, .conductor = 2}),
            MakePeal({.tower = 1, .hand = true, .ringers = {1, 3}}),
        };
    }
    std::vector<CPeal> peals;
};

TEST_F(PersonAnalyses, RingersWithConductorsAndEquivalentsCountedIntoTheirTarget) {
    auto engine = Analyse(AnalysisKind::Ringer, peals);
    EXPECT_EQ(engine->MainTable(),
              (Lines{"\\+3 Items", "", "   Total     Hand", " Rung Cond Rung Cond",
                     "    3    1    1      John Smith", "    2    1" + Sp(11) + "Anne Archer",
                     "    2" + Sp(9) + "1" + Sp(6) + "Keith Able"}));
    // Smyth's peal is in both rows; only Smith's is shown. The composer was given a row
    // that counts nothing.
    ASSERT_NE(engine->FindRow(4), nullptr);
    EXPECT_EQ(engine->FindRow(4)->TowerRung, 1u);
    EXPECT_FALSE(engine->ShowsKey(4));
    EXPECT_TRUE(engine->ShowsKey(3));
    ASSERT_NE(engine->FindRow(5), nullptr);
    EXPECT_FALSE(engine->FindRow(5)->IsCounted());
    EXPECT_FALSE(engine->ShowsKey(5));
    // By name: Able before Archer.
    EXPECT_EQ(Alternative(*engine),
              (Lines{"\\+3 Items", "", "   Total     Hand", " Rung Cond Rung Cond",
                     "    2" + Sp(9) + "1" + Sp(6) + "Keith Able", "    2    1" + Sp(11) + "Anne Archer",
                     "    3    1    1      John Smith"}));
}

TEST_F(PersonAnalyses, RingersAtTheSelectedTowerShowTheBellsTheyRang) {
    auto engine = Analyse(AnalysisKind::Ringer, peals, {}, {kSelectedByTower, 1});
    // Tower 1 has four bells; Smyth rang only at tower 2, yet Smith's row holds no bell of it.
    EXPECT_EQ(engine->MainTable(),
              (Lines{"\\+3 Items", "", "   Total     Hand", " Rung Cond Rung Cond  Bells",
                     "    3    1    1" + Sp(7) + "0  1  1  0 John Smith",
                     "    2    1" + Sp(12) + "0  1  0  0 Anne Archer",
                     "    2" + Sp(9) + "1" + Sp(7) + "2  0  0  0 Keith Able"}));
}

// A chain of equivalents: a peal of the first counts once in every row along the chain,
// its bell too, and only the end of the chain is shown (Smith rang the second bell once
// himself).
TEST_F(PersonAnalyses, APealCountsOnceInEveryRowAlongAChainOfEquivalents) {
    AddPerson(6, "Jonny", "Smythe");
    AddPerson(7, "J", "Smithe");
    AddEquivalence(m_equivalences, 6, 7);
    AddEquivalence(m_equivalences, 7, 4);  // 6, then 7, then Smyth, then Smith
    peals.push_back(MakePeal({.tower = 1, .ringers = {2, 6}}));
    auto engine = Analyse(AnalysisKind::Ringer, peals, {}, {kSelectedByTower, 1});
    for (auto [key, total, bell2] : {std::tuple{6u, 1u, 1u}, {7u, 1u, 1u}, {4u, 2u, 1u}, {3u, 4u, 2u}}) {
        const AnalysisRow* row = engine->FindRow(key);
        ASSERT_NE(row, nullptr) << key;
        EXPECT_EQ(row->Total(), total) << key;
        ASSERT_GE(row->Bells.size(), 2u) << key;
        EXPECT_EQ(row->Bells[1], bell2) << key;
        EXPECT_EQ(engine->ShowsKey(key), key == 3) << key;
    }
}

TEST_F(PersonAnalyses, ComposersWithArrangersAndAMissingPersonUnderItsPlaceholder) {
    std::vector<CPeal> composed = {
        MakePeal({.composer = 1, .arranger = 2}),
        MakePeal({.composer = 1}),
        MakePeal({.composer = 2, .arranger = 1}),
        MakePeal({.composer = 60}),
    };
    auto engine = Analyse(AnalysisKind::Composer, composed);
    EXPECT_EQ(engine->MainTable(), (Lines{"\\+3 Items", "", " Rung Cond", "    2    1 Keith Able",
                                          "    1    1 Anne Archer", "    1      #60 "}));
    EXPECT_EQ(Persons().GetPerson(60)->FirstNames, "#60");
}

TEST_F(PersonAnalyses, RecentPutsTheRowsInRunsOfAscendingFirstDates) {
    for (ItemKey key = 11; key <= 17; ++key) AddPerson(key, "R", "R" + std::to_string(key));
    auto rung = [](ItemKey ringer, int times, DateNumber first) {
        std::vector<CPeal> peals;
        for (int i = 0; i < times; ++i) peals.push_back(MakePeal({.date = first + i, .ringers = {ringer}}));
        return peals;
    };
    std::vector<CPeal> book;
    // By count: 11, 12, 13, 14, 15 with these first peals.
    for (auto [ringer, times, year] :
         {std::tuple{11u, 9, 1990}, {12u, 8, 1985}, {13u, 7, 1995}, {14u, 6, 1992}})
        for (CPeal& p : rung(ringer, times, MakeDate(1, 1, year))) book.push_back(p);
    book.push_back(MakePeal({.date = 0, .ringers = {12}}));  // an undated peal moves no first date
    auto engine = Analyse(AnalysisKind::Ringer, book, {.Recent = true});
    auto keys = [&] {
        std::vector<ItemKey> k;
        for (const AnalysisRow* row : engine->Rows()) k.push_back(row->Key);
        return k;
    };
    EXPECT_EQ(keys(), (std::vector<ItemKey>{11, 13, 12, 14}));
    EXPECT_EQ(engine->FindRow(12)->Date, MakeDate(1, 1, 1985));

    // A row on the same first date as the run's last but with another count is left by
    // the passes: it comes after the runs.
    book.clear();
    for (auto [ringer, times, year] : {std::tuple{15u, 3, 1995}, {16u, 2, 1995}, {17u, 1, 2000}})
        for (CPeal& p : rung(ringer, times, MakeDate(1, 1, year))) book.push_back(p);
    engine = Analyse(AnalysisKind::Ringer, book, {.Recent = true});
    EXPECT_EQ(keys(), (std::vector<ItemKey>{15, 17, 16}));
    engine = Analyse(AnalysisKind::Ringer, book);
    EXPECT_EQ(keys(), (std::vector<ItemKey>{15, 16, 17}));
}

}  // namespace
}  // namespace chimelog::test
