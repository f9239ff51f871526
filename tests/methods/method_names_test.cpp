/*
 * Checks the functions that turn a method entry into text and text back into codes. Most tests run
 * a table of cases through one function and print the failing input. Stage codes run through
 * nearly all of them: a plain number is one stage, and 128 plus a number is that stage paired with
 * the one below it. FullName puts the name, class words, stage and count together, and SplitTitle
 * takes the count apart again. Exact spaces matter throughout, including those at the end.
 */
#include "methods/method_names.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using namespace chimelog;
using test::MakeMethod;

TEST(StageText, NamesSingleMixedAndUnknownCodes) {
    // Code 153 is 128 + 25, so it names stages 24 and 25. Code 129 is 128 + 1 and gives "0 and 1",
    // as those stages are shown as digits. Code 255 leads to 126 and 127, both past the last name
    // at 25, hence two unknown marks. Code 128 has no stage below its 0 and gives a single unknown
    // mark.
    struct Case {
        unsigned code;
        const char* text;
    } cases[] = {
        {0, "0"},
        {3, "Singles"},
        {4, "Minimus"},
        {8, "Major"},
        {12, "Maximus"},
        {22, "Twenty-Two"},
        {25, "Dodecuples"},
        {26, "??"},
        {128, "??"},
        {134, "Doubles and Minor"},
        {138, "Caters and Royal"},
        {132, "Singles and Minimus"},
        {153, "Twenty-Four and Dodecuples"},
        {129, "0 and 1"},
        {255, "?? and ??"},
    };
    // The rows hold the code as unsigned because a std::uint8_t in the failure message would be
    // printed as a character, not as a number.
    for (const Case& c : cases) EXPECT_EQ(StageText(static_cast<std::uint8_t>(c.code)), c.text) << c.code;
}

TEST(ParseStage, ReadsNamesAndNeighbouringPairs) {
    // Neighbouring stages form a pair in either order, and the code uses the higher one: "Minor &
    // Doubles" is 128 + 6 = 134. Otherwise the last stage wins, so "Major & Royal" is 10. Of three
    // names the last two decide. Singles is not read alone but is accepted as the lower half of a
    // pair, giving 132. The result is 0 where no stage can be read.
    struct Case {
        const char* text;
        unsigned code;
    } cases[] = {
        {"", 0},
        {"Singles", 0},  // the table is searched from Minimus on
        {"minor", 6},
        {"MAXIMUS", 12},
        {"Twenty-Four", 24},
        {"Twenty Four", 0},
        {"Doubles & Minor", 134},
        {"Minor & Doubles", 134},
        {"Caters & Royal", 138},
        {"Royal & Caters", 138},
        {"Major & Royal", 10},  // not neighbours: the second stage
        {"Major & Nothing", 0},
        {"Twenty-Four & Dodecuples", 153},
        {"Dodecuples & Twenty-Four", 153},
        {"Undecuples & Dodecuples", 25},
        {"& Major", 8},
        {"Major &", 0},
        {"Major&Royal", 0},  // the spaces around "&" are required
        {"Minimus & Doubles & Minor", 134},
        {"Singles & Minimus", 132},
        {"Doubles and Minor", 134},
        {"Minor AND Doubles", 134},
        {"Major and Royal", 10},
        {"Doubles and", 0},
        {"Doubles andMinor", 0},
        {"Minimus and Doubles & Minor", 134},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseStage(c.text), c.code) << c.text;
}

TEST(ParseStage, EveryStageNameReadsBack) {
    // Starts at 4 because "Singles" alone does not read back.
    for (std::uint8_t n = 4; n <= 25; ++n) EXPECT_EQ(ParseStage(StageText(n)), n);
    // A pair is written "Doubles and Minor", from Singles and Minimus up.
    for (unsigned n = kMixedStage + 4; n <= kMixedStage + 25; ++n)
        EXPECT_EQ(ParseStage(StageText(static_cast<std::uint8_t>(n))), n)
            << StageText(static_cast<std::uint8_t>(n));
}

TEST(NormaliseName, StopsHyphensApostrophesAndCounts) {
    // Stops and hyphens become spaces, apostrophes vanish, runs of spaces shrink to one and the
    // ends are trimmed. So "a . - ' b" becomes "a b", and a lone apostrophe becomes empty.
    struct Case {
        const char* text;
        const char* normal;
    } cases[] = {
        {"St. Clement's", "St Clements"},
        {"St Clements", "St Clements"},
        {"St-Clements", "St Clements"},
        {"  London No.3  ", "London No 3"},
        {"(8 methods)", "(8m)"},
        {"(8 methods) (2 methods)", "(8m) (2 methods)"},  // the first only
        {"(3 variations)", "(3v)"},
        {"a . - ' b", "a b"},
        {"'", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NormaliseName(c.text), c.normal) << c.text;
}

TEST(FullName, BuildsTheTitleWithItsExactSpacing) {
    // Has both a redirect and a first date, to show which marker wins: the expected text carries
    // the plus sign of the redirect and no equals sign.
    CMethod redirected = MakeMethod("Cambridge", 4, 8);
    redirected.RedirectKey = 3;
    redirected.FirstRung = 100;
    CMethod dated = MakeMethod("Cambridge", 4, 8);
    dated.FirstRung = 100;
    // A name that starts with a bracket is written after the stage instead of in front of the
    // class.
    CMethod bracketed = MakeMethod("(mixed)", 4, 6);
    // An unnamed title ends in a space, and a count adds " (8m)" after it, hence the two spaces
    // there. Leaving out the stage also leaves the space after the class.
    struct Case {
        CMethod method;
        bool withStage;
        bool markers;
        const char* text;
    } cases[] = {
        {MakeMethod("Cambridge", 4, 8), true, false, "Cambridge Surprise Major"},
        {MakeMethod("Cambridge", 4, 8), false, false, "Cambridge Surprise "},
        {MakeMethod("Grandsire", 0, 7), true, false, "Grandsire Triples"},
        {MakeMethod("", 2, 6, 1, 0, 1), true, false, "Little Bob Minor "},
        {MakeMethod("", 4, 8, 8, 1), true, false, "Spliced Surprise Major  (8m)"},
        {MakeMethod("", 0, 134, 3), true, false, "Doubles and Minor  (3m)"},
        {MakeMethod("Kent", 3, 12, 1, 0, 1), true, false, "Kent Little Treble Bob Maximus"},
        {bracketed, true, false, "Surprise Minor (mixed)"},
        {MakeMethod("Erin", 0, 200), true, false, "Erin ?? and ??"},
        {MakeMethod("Odd", 13, 8), true, false, "Odd Major"},  // a damaged class shows no class word
        {redirected, true, true, "\\+Cambridge Surprise Major"},
        {dated, true, true, "\\=Cambridge Surprise Major"},
        {dated, true, false, "Cambridge Surprise Major"},
        {MakeMethod("", 4, 8, 8, 1), true, true, "Spliced Surprise Major  (8m)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FullName(c.method, c.withStage, c.markers), c.text) << c.method.Name;
    // The argument of DisplayName decides about the marker; the stage is shown either way.
    EXPECT_EQ(dated.DisplayName(true), "\\=Cambridge Surprise Major");
    EXPECT_EQ(dated.DisplayName(false), "Cambridge Surprise Major");
}

TEST(MethodSgml, WritesNameCountClassAndStage) {
    // A count of 1 is not written, and without a class or the spliced and little words there is no
    // mc tag. An empty name leaves the m tag directly followed by the next one.
    EXPECT_EQ(MethodSgml(MakeMethod("Cambridge", 4, 8)), "<m>Cambridge<mc>Surprise<ms>Major");
    EXPECT_EQ(MethodSgml(MakeMethod("", 4, 8, 8, 1)), "<m><mn>8<mc>Spliced Surprise<ms>Major");
    EXPECT_EQ(MethodSgml(MakeMethod("Grandsire", 0, 7)), "<m>Grandsire<ms>Triples");
    EXPECT_EQ(MethodSgml(MakeMethod("", 0, 134, 4, 1)), "<m><mn>4<mc>Spliced<ms>Doubles and Minor");
    EXPECT_EQ(MethodSgml(MakeMethod("", 2, 8, 1, 0, 1)), "<m><mc>Little Bob<ms>Major");
}

TEST(SplitTitle, SeparatesTheMethodCount) {
    // A bracketed text is split off where it closes the title: "(5m)" turns into "5 methods",
    // while "(mixed)" is kept as it is. In "Yorkshire (No. 2)" the bracket is inside the title and
    // stays. A lone "(" has no closing bracket, so it stays too, after the "0" of stage 0.
    struct Case {
        CMethod method;
        const char* title;
        const char* methods;
    } cases[] = {
        {MakeMethod("", 4, 8, 8, 1), "Spliced Surprise Major ", "8 methods"},
        {MakeMethod("Cambridge", 4, 8), "Cambridge Surprise Major", ""},
        {MakeMethod("(5m)", 4, 8), "Surprise Major", "5 methods"},  // a count still held as the name
        {MakeMethod("(mixed)", 4, 8), "Surprise Major", "(mixed)"},
        {MakeMethod("Yorkshire (No. 2)", 4, 8), "Yorkshire (No. 2) Surprise Major", ""},
        {MakeMethod("(", 0, 0), "0 (", ""},
    };
    for (const Case& c : cases) {
        SplitMethodTitle split = SplitTitle(c.method);
        EXPECT_EQ(split.Title, c.title) << c.method.Name;
        EXPECT_EQ(split.Methods, c.methods) << c.method.Name;
    }
}

TEST(InStageRange, MixedStagesNeedBothStagesInRange) {
    // Code 134 stands for stages 5 and 6. The range 5 to 6 holds both, 6 to 12 misses the 5, and 4
    // to 5 misses the 6. Both ends of a range belong to it, as 8 in 8 to 8 shows.
    struct Case {
        unsigned stage, low, high;
        bool in;
    } cases[] = {
        {8, 8, 8, true},     {8, 9, 12, false},  {0, 0, 25, true},   {134, 5, 6, true},
        {134, 6, 12, false}, {134, 4, 5, false}, {138, 9, 10, true}, {12, 4, 12, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InStageRange(MakeMethod("", 0, static_cast<std::uint8_t>(c.stage)), c.low, c.high), c.in)
            << c.stage << " in " << c.low << ".." << c.high;
}

}  // namespace
