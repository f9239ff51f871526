// The analysis by association and stage, and the society table.
#include <gtest/gtest.h>

#include "analysis/analysis_fixture.h"

namespace chimelog::test {
namespace {

using Lines = std::vector<std::string>;

// Runs one analysis by association and stage over six peals and compares both of its tables with
// literal text. The fixture's lists supply the association names and kinds and the method stages,
// so the entries go in before the run. The engine then gathers the peals into rows, and the main
// table and the society table are two views of that same count. Among the peals, one is in hand,
// one has no association and one has no method.
TEST_F(AnalysisTest, AssociationsByStageWithStageTotalsAndTheSocietyTable) {
    // The kind decides which heading of the society table the name is printed under; the main
    // table takes no notice of it.
    AddAssociation(1, "Oxford Diocesan Guild", "ODG", kCcAffiliated);
    AddAssociation(2, "Cambridge University Guild", "CUG", kNonAffiliated);
    AddMethod(1, "Cambridge", 4, 8);
    AddMethod(2, "Plain", 2, 6);
    std::vector<CPeal> peals = {
        MakePeal({.association = 1, .method = 1}),
        MakePeal({.association = 1, .method = 2}),
        MakePeal({.association = 1, .method = 1, .hand = true}),
        MakePeal({.association = 2, .method = 1}),
        MakePeal({.association = 0, .method = 2}),  // no association: under 255
        MakePeal({.association = 1}),               // no method: the association's total only
    };
    // The nine items are two stage totals, two rows for 255, two for Cambridge and three for
    // Oxford, whose total of 4 includes its handbell peal.
    auto engine = Analyse(AnalysisKind::CcPac, peals);
    // Rows without an association come first: the stage totals, then 255 (no entry).
    EXPECT_EQ(engine->MainTable(),
              (Lines{"\\+9 Items", "", "Total Hand", "    2      Minor", "    3    1 Major",
                     "    1      #255", "    1      #255 Minor", "    1      Cambridge University Guild",
                     "    1      Cambridge University Guild Major", "    4    1 Oxford Diocesan Guild",
                     "    1      Oxford Diocesan Guild Minor", "    2    1 Oxford Diocesan Guild Major"}));
    EXPECT_EQ(engine->KindName(), "Association and Stage");

    // Names fill a column of 27 characters, so the heading lines are padded to the same width.
    const std::string name = Sp(27);
    // Stage columns need not add up to the total: Oxford has 1, 1 and 1 in hand but 4 in all,
    // because the peal without a method counts in its tower figure of 3 and in no stage.
    EXPECT_EQ(Alternative(*engine), (Lines{
                                        name + "TOWER         HAND  Total  Total",
                                        "SOCIETY" + Sp(20) + "     6     8     8  tower   hand  Total",
                                        "",
                                        "Affiliated Societies",
                                        "Oxford Diocesan Guild      "
                                        "     1     1"
                                        "     1"
                                        "      3      1      4",
                                        "",
                                        "Non-Affiliated Societies",
                                        "Cambridge University Guild "
                                        "           1"
                                        "      "
                                        "      1       "
                                        "      1",
                                        "",
                                        "Non-Attributed             "
                                        "     1      "
                                        "      "
                                        "      1       "
                                        "      1",
                                        "",
                                        "Totals                     "
                                        "     2     2"
                                        "     1"
                                        "      5      1      6",
                                    }));
}

}  // namespace
}  // namespace chimelog::test
