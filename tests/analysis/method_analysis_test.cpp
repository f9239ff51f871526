// The method analysis: its main table, the stage table with its sections of methods
// listed by name and of categories, the totals over all stages, and the thresholds.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "analysis/analysis_fixture.h"
#include "analysis/analysis_thresholds.h"
#include "analysis/method_analysis.h"
#include "analysis/method_categories.h"
#include "app/program_lists.h"
#include "methods/method_names.h"

namespace chimelog::test {
namespace {

using Lines = std::vector<std::string>;

// The numbers of the method classes as these tests pass them to AddMethod and MakeMethod. A class
// of 0 adds no class word to the name, as "Stedman Triples" in the main table shows.
constexpr std::uint16_t kBob = 2, kTrebleBob = 3, kSurprise = 4, kDelight = 5;

// Puts one set of methods, keys 1 to 9, in the list for each test. A test that adds methods of its
// own has to stay clear of those keys, or the names and stages expected here no longer hold.
class MethodAnalyses : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        AddMethod(1, "Cambridge", kSurprise, 8);
        AddMethod(2, "Yorkshire", kSurprise, 8);
        AddMethod(3, "Bristol", kSurprise, 8);
        // Unnamed entries take their text from class, stage and number of methods. This one has
        // eight methods and the spliced mark, giving "Spliced Surprise Major  (8m)"; key 6 has
        // seven without the mark, giving "Surprise Minor  (7m)".
        AddMethod(4, "", kSurprise, 8, 8, 1);
        AddMethod(5, "Plain", kBob, 6);
        AddMethod(6, "", kSurprise, 6, 7);
        AddMethod(7, "Stedman", 0, 7);
        AddMethod(8, "Kent", kTrebleBob, 8);
        // A mixed stage: kMixedStage + 6 is shown as "Doubles and Minor". It has a line of its own
        // among the stages but no section of methods below them.
        AddMethod(9, "", 0, kMixedStage + 6, 3);
    }
    // Makes as many peals of each method as its pair says, in the order given. Only the method is
    // set, so peals of one method are alike and the counts alone decide the tables.
    std::vector<CPeal> Book(std::initializer_list<std::pair<ItemKey, int>> counts) {
        std::vector<CPeal> peals;
        for (auto [method, times] : counts)
            for (int i = 0; i < times; ++i) peals.push_back(MakePeal({.method = method}));
        return peals;
    }
};

// The book holds 14 peals of ten keys. With a threshold of 2, Cambridge (3), Yorkshire (2) and
// Plain Bob (2) are listed by name and the rest fall into categories: Bristol becomes "Single S."
// and Kent "Single T.B.". The stage lines add up to 13, since key 50 has no stage to go under. The
// totals add up to 14, because key 50 joins Stedman there in the 2 of "Single Method".
TEST_F(MethodAnalyses, MainTableStagesSectionsAndTotals) {
    // Key 50 names no method.
    auto engine =
        Analyse(AnalysisKind::Method,
                Book({{1, 3}, {2, 2}, {3, 1}, {4, 1}, {5, 2}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {50, 1}}));
    // Equal counts in list order: unnamed entries first, by their number of methods.
    EXPECT_EQ(engine->MainTable(),
              (Lines{"\\+10 Items", "", "Total", "    3 Cambridge Surprise Major", "    2 Plain Bob Minor",
                     "    2 Yorkshire Surprise Major", "    1 Doubles and Minor  (3m)",
                     "    1 Surprise Minor  (7m)", "    1 Spliced Surprise Major  (8m)",
                     "    1 Bristol Surprise Major", "    1 Kent Treble Bob Major", "    1 Stedman Triples",
                     "    1 #50 0"}));
    // Eight peals of Major, three of Minor and one of Triples: every threshold is 2.
    EXPECT_EQ(Alternative(*engine), (Lines{"\\+4 Items",
                                           "",
                                           "Total",
                                           "    3 Minor",
                                           "    1 Triples",
                                           "    8 Major",
                                           "    1 Doubles and Minor",
                                           "",
                                           "Major",
                                           "    3    Cambridge Surprise ",
                                           "    2    Yorkshire Surprise ",
                                           "    1    Single S.",
                                           "    1    Spliced S.(8m)",
                                           "    1    Single T.B.",  //
                                           "",
                                           "Triples",
                                           "    1    Single Method",  //
                                           "",
                                           "Minor",
                                           "    2    Plain Bob ",
                                           "    1    Surprise (7m)",  //
                                           "",
                                           "Totals",
                                           "    3    Cambridge Surprise ",
                                           "    2    Yorkshire Surprise ",
                                           "    2    Plain Bob ",
                                           "    1    Single S.",
                                           "    1    Spliced S.",
                                           "    1    Multi S.",
                                           "    1    Single T.B.",
                                           "    1    Multi Method",
                                           "    2    Single Method"}));
    // The cast holds only because the engine was made for AnalysisKind::Method; the thresholds
    // belong to that class.
    auto& thresholds = static_cast<MethodAnalysis&>(*engine).Thresholds();
    EXPECT_TRUE(thresholds.Set);
    EXPECT_EQ(thresholds.T[8], 2u);
    // A key without an entry still yields a method to read, named "#" and the key, which is the
    // text its row shows in the main table.
    EXPECT_EQ(Methods().GetMethod(50)->Name, "#50");
}

// Each method gets exactly one peal, so the counts never separate two rows and the order rests
// wholly on how the entries compare.
TEST_F(MethodAnalyses, EqualCountsGoInTheListsOrderOfMethodsAsTheirNamesCompareWritten) {
    // Names that differ only as they are written (case, stops, hyphens, spaces, "methods"),
    // and equal names apart by count, stage, class, little or splicing.
    const std::vector<std::tuple<std::string, std::uint16_t, std::uint8_t, std::uint16_t, std::uint16_t>>
        methods = {{"Double Norwich", kBob, 8, 1, 0}, {"double norwich", kBob, 8, 1, 0},
                   {"St. Clement's", kBob, 6, 1, 0},  {"St Clements", kBob, 6, 1, 0},
                   {"Cambridge", kSurprise, 6, 1, 0}, {"Cambridge", kSurprise, 8, 1, 0},
                   {"Cambridge", kDelight, 8, 1, 0},  {"cambridge  ", kSurprise, 8, 2, 0},
                   {"Spliced", kSurprise, 8, 4, 1},   {"Spliced", kSurprise, 8, 4, 0},
                   {"4 methods", 0, 6, 4, 0},         {"4m", 0, 6, 4, 0},
                   {"Grandsire", 0, 7, 1, 0},         {"Grand-sire", 0, 5, 1, 0}};
    std::vector<CPeal> peals;
    std::vector<ItemKey> keys;
    for (std::size_t i = 0; i < methods.size(); ++i) {
        const auto& [name, cls, stage, count, spliced] = methods[i];
        // The fourteen methods get keys 20 to 33, above the nine of the fixture.
        const auto key = static_cast<ItemKey>(20 + i);
        AddMethod(key, name, cls, stage, count, spliced);
        peals.push_back(MakePeal({.method = key}));
        // Keys go in ascending, which the stable sort below relies on: entries that compare equal
        // stay in this order, so the lower key comes first.
        keys.push_back(key);
    }
    // The order the list's own comparison gives, the key breaking ties.
    std::stable_sort(keys.begin(), keys.end(), [](ItemKey a, ItemKey b) {
        // The expected order comes from the entries' own comparison rather than a written list, so
        // the test follows that comparison if its rules change.
        return Methods().GetItem(a)->CompareItems(Methods().GetItem(b)) < 0;
    });
    auto engine = Analyse(AnalysisKind::Method, peals);
    std::vector<ItemKey> rows;
    for (const AnalysisRow* row : engine->Rows()) rows.push_back(row->Key);
    EXPECT_EQ(rows, keys);
}

// Yorkshire always has 3 peals and Bristol 2, so the total is Cambridge's count plus 5. At 100
// peals the hundred and fiftieth part is below 2 and the minimum applies, so Bristol is named. At
// 450 it is 3: Yorkshire, just on the threshold, is still named, while Bristol's 2 peals go under
// "Single S.".
TEST_F(MethodAnalyses, TheMajorThresholdIsAHundredAndFiftiethOfItsPealsAndAtLeastTwo) {
    struct Case {
        int cambridge;
        std::uint32_t threshold;
        Lines major;
    };
    for (const Case& c : {
             Case{95,
                  2,
                  {"   95    Cambridge Surprise ", "    3    Yorkshire Surprise ",
                   "    2    Bristol Surprise "}},
             Case{445,
                  3,
                  {"  445    Cambridge Surprise ", "    3    Yorkshire Surprise ", "    2    Single S."}},
         }) {
        auto engine = Analyse(AnalysisKind::Method, Book({{1, c.cambridge}, {2, 3}, {3, 2}}));
        Lines table = Alternative(*engine);
        EXPECT_EQ(static_cast<MethodAnalysis&>(*engine).Thresholds().T[8], c.threshold);
        // Only the section heading is exactly "Major"; the line in the stage table carries its
        // count in front and does not match.
        auto major = std::find(table.begin(), table.end(), "Major");
        ASSERT_NE(major, table.end());
        // Compares the three lines after the heading, so each case must give a section of at least
        // three lines.
        EXPECT_EQ(Lines(major + 1, major + 4), c.major) << c.cambridge + 5 << " peals";
    }
}

// T holds the peals of each stage, indexed by stage, until Propose replaces them in place with
// thresholds. Stage 8 turns 450 into 3, while stage 10 with 49 peals and stage 7, given none, get
// 2. From stage 13 up the result here depends on odd or even alone: 40, 11 and 9 peals at stages
// 13, 15 and 17 all give 6, and 10 and 30 at stages 14 and 16 give 4.
TEST(AnalysisThresholds, ProposedFromThePealsOfEachStage) {
    AnalysisThresholds t;
    t.T[4] = 35;
    t.T[5] = 90;
    t.T[6] = 100;
    t.T[8] = 450;
    t.T[10] = 49;
    t.T[13] = 40;
    t.T[15] = 11;
    t.T[17] = 9;
    t.T[14] = 10;
    t.T[16] = 30;
    t.Propose();
    EXPECT_TRUE(t.Set);
    const std::uint32_t expected[26] = {0, 0, 0, 0, 3, 3, 5, 2, 3, 2, 2, 2, 2,
                                        6, 4, 6, 4, 6, 4, 6, 4, 6, 4, 6, 4, 6};
    // Starts at 4, so the four leading zeros in expected only keep its index equal to the stage.
    for (std::size_t s = 4; s < 26; ++s) EXPECT_EQ(t.T[s], expected[s]) << "stage " << s;
}

TEST(MethodCategories, ChosenByClassSplicingCountAndDetail) {
    struct Case {
        std::string name;
        std::uint16_t cls;
        std::uint8_t stage;
        std::uint16_t count;
        std::uint16_t spliced;
        // Asks for the categories split by number of methods; the same 41 spliced methods of
        // Surprise Major are "Spliced S.(24+m)" with it and "Spliced S." without.
        bool detail;
        std::string_view category;
    };
    // The counts sit on or near the edges of the bands: 8, 22 and 23 for spliced Surprise at stage
    // 8, and 6, 7 and 9 for unspliced methods at stage 6. Detail changes nothing where no bands
    // apply, so spliced Surprise at stage 10 stays "Spliced S." and unspliced Surprise at stage 5
    // stays "Multi S.".
    const Case cases[] = {
        {"Cambridge", kSurprise, 8, 1, 0, false, "Single S."},
        {"Bristol", kDelight, 10, 1, 0, false, "Single D."},
        {"Kent", kTrebleBob, 8, 1, 0, false, "Single T.B."},
        {"Grandsire", 0, 7, 1, 0, false, "Single Method"},
        {"", kSurprise, 8, 5, 1, true, "Spliced S.(2-7m)"},
        {"", kSurprise, 8, 8, 1, true, "Spliced S.(8m)"},
        {"", kSurprise, 8, 22, 1, true, "Spliced S.(9-22m)"},
        {"", kSurprise, 8, 23, 1, true, "Spliced S.(23m)"},
        {"", kSurprise, 8, 41, 1, true, "Spliced S.(24+m)"},
        {"", kSurprise, 8, 41, 1, false, "Spliced S."},
        {"", kSurprise, 10, 8, 1, true, "Spliced S."},
        {"", kTrebleBob, 8, 4, 1, true, "Spliced T.B."},
        {"", kBob, 6, 4, 1, true, "Spliced"},
        {"", kSurprise, 6, 6, 0, true, "Surprise (2-6m)"},
        {"(7m)", kSurprise, 6, 7, 0, true, "Surprise (7m)"},
        {"", kSurprise, 6, 9, 0, true, "Surprise (8+m)"},
        {"", kSurprise, 6, 9, 0, false, "Multi S."},
        {"", kSurprise, 5, 3, 0, true, "Multi S."},
        {"", kBob, 6, 3, 0, true, "(2-6m)"},
        {"", kBob, 6, 7, 0, true, "(7m)"},
        {"", kBob, 6, 12, 0, true, "(8+m)"},
        {"", kBob, kMixedStage + 6, 3, 0, false, "Multi Method"},
        {"", kBob, 8, 3, 0, true, "Single Method"},
    };
    for (const Case& c : cases) {
        const CMethod m = MakeMethod(c.name, c.cls, c.stage, c.count, c.spliced);
        // The category's value is the index into the table of names, so the two must keep the same
        // order. The full name in the message tells which case failed.
        EXPECT_EQ(MethodCategoryNames[static_cast<std::size_t>(MethodCategory(m, c.detail))], c.category)
            << FullName(m, true, false);
    }
}

}  // namespace
}  // namespace chimelog::test
