// Counting peals into rows and the main tables of the kinds keyed by an association, a
// tower, a number or a date, with their alternative tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "analysis/analysis_fixture.h"
#include "app/program_lists.h"
#include "items/equivalences.h"
#include "text/date.h"
#include "text/date_text.h"
#include "text/number_text.h"

namespace chimelog::test {
namespace {

using Lines = std::vector<std::string>;

// Runs analyses of several kinds over small vectors of peals and compares the resulting rows, main
// tables and alternative tables with literal text. Three associations are put in the program's
// lists before each test, and a test adds the towers, counties or equivalences it needs before it
// calls the fixture's run. The engine that comes back holds the counts, and its tables and row
// lookups are read from it afterwards. A main table opens with an item count, a blank line and a
// heading, so its first row is at index 3.
class Counting : public AnalysisTest {
protected:
    // The fixture's members are constructed before SetUp runs, so the lists are already open when
    // the entries go in. Key order differs from name order on purpose of the ties: Ancient has key
    // 2 but is listed before Oxford with key 1.
    void SetUp() override {
        AnalysisTest::SetUp();
        AddAssociation(1, "Oxford Diocesan Guild", "ODG");
        AddAssociation(2, "Ancient Society of College Youths", "ASCY");
        AddAssociation(3, "Yorkshire Association", "YACR");
    }
};

TEST_F(Counting, AssociationsByCountThenListOrderAMissingOneLastUnderItsPlaceholder) {
    // Six of the eight peals are counted: the one with association 0 gets no row here, and the
    // invalid one is left out, which keeps Yorkshire at 1.
    std::vector<CPeal> peals = {
        MakePeal({.association = 1}), MakePeal({.association = 5}),
        MakePeal({.association = 2}), MakePeal({.association = 3}),
        MakePeal({.association = 0}), MakePeal({.association = 2}),
        MakePeal({.association = 1}), MakePeal({.association = 3, .invalid = true}),
    };
    auto engine = Analyse(AnalysisKind::Association, peals);
    EXPECT_EQ(engine->MainTable(),
              (Lines{"\\+4 Items", "", "Total", "    2 Ancient Society of College Youths",
                     "    2 Oxford Diocesan Guild", "    1 Yorkshire Association", "    1 #5"}));
    // The lookup does not create the entry by itself, so finding "#5" shows that the run made the
    // placeholder.
    EXPECT_EQ(Associations().GetNamed(5)->Name, "#5");
    EXPECT_FALSE(engine->HasAlternativeTable());
    Lines none;
    // A kind without an alternative table must refuse by returning false, not merely report that
    // it has none.
    EXPECT_FALSE(engine->BuildAlternativeTable(none));
}

// An analysis labels its rows from the lists its context names (a book over a second
// data folder's), and makes its placeholders there; the program's lists are not touched.
TEST_F(Counting, RowsAreLabelledFromTheListsTheContextNames) {
    // Declared before the lists, so the folder object is destroyed after the lists that were
    // opened on its path.
    fw::test::TempFolder folder;
    ReferenceLists other;
    other.Open(folder.Path());
    auto entry = std::make_unique<Association>();
    entry->Name = "Ely Diocesan Association";
    entry->Abbrev = "EDA";
    // Key 1 is Ely here and Oxford in the program's lists, so the label alone tells which lists a
    // run read. Key 5 is in neither.
    Associations(other).PutItem(std::move(entry), 1);
    const std::vector<CPeal> peals = {MakePeal({.association = 1}), MakePeal({.association = 5}),
                                      MakePeal({.association = 1})};
    for (AnalysisKind kind : {AnalysisKind::Association, AnalysisKind::CcPac}) {
        // The fixture fills in the program's lists only when the context names none, so this
        // pointer reaches the engine; the equivalences are still supplied.
        auto engine = Analyse(kind, peals, {}, {.Lists = &other});
        const Lines table = engine->MainTable();
        EXPECT_NE(std::find(table.begin(), table.end(), "    2 Ely Diocesan Association"), table.end())
            << engine->KindName();
        EXPECT_EQ(std::find(table.begin(), table.end(), "    2 Oxford Diocesan Guild"), table.end());
    }
    EXPECT_EQ(Associations(other).GetNamed(5)->Name, "#5");
    // A placeholder made in the wrong lists would show up here, after both kinds have met key 5.
    EXPECT_EQ(Associations(Lists()).GetNamed(5), nullptr);
    other.Drop();
}

TEST_F(Counting, ChangesAndTimeColumnsAndTheHandColumnOnceHandbellPealsAreSeen) {
    std::vector<CPeal> peals = {
        MakePeal({.association = 1, .changes = 5040, .time = 180}),
        MakePeal({.association = 1, .changes = 5000, .time = 150, .hand = true}),
        MakePeal({.association = 2, .changes = 1260, .time = 45}),
        MakePeal({.association = 2, .changes = 1260, .time = 45}),
        MakePeal({.association = 2, .changes = 1260, .time = 45}),
    };
    // The most changes come first with that option; the time column is whole hours.
    auto engine = Analyse(AnalysisKind::Association, peals, {.Changes = true, .Time = true});
    // Oxford has 5040 + 5000 = 10040 changes and 180 + 150 = 330 minutes, shown as 5 hours.
    // Ancient has 3 x 1260 = 3780 changes and 135 minutes, shown as 2. Oxford therefore leads with
    // fewer peals.
    EXPECT_EQ(engine->MainTable(),
              (Lines{"\\+2 Items", "", "Total Hand   Changes  Time",
                     "    2    1    10040     5 Oxford Diocesan Guild",
                     "    3" + Sp(10) + "3780     2 Ancient Society of College Youths"}));
    // Without it, the most peals.
    engine = Analyse(AnalysisKind::Association, peals);
    EXPECT_EQ(engine->MainTable(),
              (Lines{"\\+2 Items", "", "Total Hand", "    3      Ancient Society of College Youths",
                     "    2    1 Oxford Diocesan Guild"}));
}

TEST_F(Counting, PealsTheSelectedRingerConductedFillTheCondColumns) {
    // Ringer 7 conducts two of Oxford's three peals, one of them in hand. The Rung figure of 3
    // includes the handbell peal, just as the Cond figure of 2 does.
    std::vector<CPeal> peals = {
        MakePeal({.association = 1, .conductor = 7}),
        MakePeal({.association = 1, .conductor = 8}),
        MakePeal({.association = 1, .hand = true, .conductor = 7}),
        MakePeal({.association = 2}),
    };
    auto engine = Analyse(AnalysisKind::Association, peals, {}, {kSelectedByRinger, 7});
    // Zero counts are left blank: the 16 spaces are three empty columns of five and the space
    // before the name.
    EXPECT_EQ(engine->MainTable(), (Lines{"\\+2 Items", "", "   Total     Hand", " Rung Cond Rung Cond",
                                          "    3    2    1    1 Oxford Diocesan Guild",
                                          "    1" + Sp(16) + "Ancient Society of College Youths"}));
    // A selection by ringer that chose nobody counts no conductor, not the peals without one.
    engine = Analyse(AnalysisKind::Association, peals, {}, {kSelectedByRinger, 0});
    EXPECT_EQ(engine->MainTable()[2], "Total Hand");
}

TEST_F(Counting, PealsWithAValidityNoteAreLeftOut) {
    std::vector<CPeal> peals = {MakePeal({.association = 1, .changes = 5040, .invalid = true}),
                                MakePeal({.association = 2, .changes = 5056, .hand = true, .invalid = true})};
    // One of the peals is in hand, yet the heading stays at "Total": a peal that is left out must
    // not switch on a column either.
    for (AnalysisKind kind : {AnalysisKind::Association, AnalysisKind::Changes, AnalysisKind::Ringer}) {
        auto engine = Analyse(kind, peals);
        EXPECT_EQ(engine->MainTable(), (Lines{"\\+0 Items", "", "Total"})) << engine->KindName();
    }
    // An empty note is no note: it is dropped when the peal is saved.
    CPeal blank = MakePeal({.association = 1});
    blank.m_texts[Validity].push_back("");
    // The temporary vector lives to the end of the full expression. That matters because the peal
    // source holds a reference to it, not a copy.
    EXPECT_EQ(Analyse(AnalysisKind::Association, {blank})->MainTable()[3], "    1 Oxford Diocesan Guild");
}

TEST_F(Counting, TowersShowTheBellsTheSelectedRingerOrItsEquivalentsRangAndGatherByCounty) {
    AddCounty(1, "Cambridgeshire", "Cambs");
    AddCounty(2, "Oxfordshire", "Oxon");
    AddTower(1, "Cambridge", 1, 8);
    AddTower(2, "Ely", 1, 6);
    AddTower(3, "Oxford", 2, 6);
    AddTower(4, "Nowhere", 0, 0);
    // Makes ringer 9 count as ringer 7, so the second Cambridge peal, where only 9 appears, still
    // marks a bell.
    AddEquivalence(m_equivalences, 9, 7);
    // A ringer's place in the band is the bell rung: 7 stands third in the first peal, and 9
    // stands first in the second, giving Cambridge a 1 under bells 1 and 3.
    std::vector<CPeal> peals = {
        MakePeal({.tower = 1, .ringers = {1, 2, 7, 4, 5, 6, 8, 10}}),
        MakePeal({.tower = 1, .ringers = {9, 2, 3, 4, 5, 6, 8, 10}}),
        MakePeal({.tower = 2, .ringers = {7, 1, 2, 3, 4, 5}}),
        MakePeal({.tower = 4, .ringers = {1, 2, 3, 4, 5, 7}}),
        // More ringers than the tower has bells: the array grows to the band.
        MakePeal({.tower = 3, .ringers = {1, 2, 3, 4, 5, 6, 8, 7}}),
    };
    auto engine = Analyse(AnalysisKind::Tower, peals, {}, {kSelectedByRinger, 7});
    // One peal each: the longer bell array first, then the towers' order.
    EXPECT_EQ(engine->MainTable(),
              (Lines{"\\+4 Items", "", "Total  Bells", "    2  1  0  1  0  0  0  0  0 CAMBRIDGE,Cambs",
                     "    1  0  0  0  0  0  0  0  1 OXFORD,Oxon", "    1  1  0  0  0  0  0 ELY,Cambs",
                     "    1  0  0  0  0  0  1 NOWHERE"}));
    // The tower without a county is left out.
    EXPECT_EQ(Alternative(*engine),
              (Lines{"\\+2 Items", "", "Total  Bells", "    3  2  0  1  0  0  0  0  0 Cambridgeshire",
                     "    1  0  0  0  0  0  0  0  1 Oxfordshire"}));
    // Without a selection by ringer there are no bells.
    EXPECT_EQ(Analyse(AnalysisKind::Tower, peals)->MainTable()[3], "    2 CAMBRIDGE,Cambs");
}

TEST_F(Counting, ChangesAndTimesInAscendingOrder) {
    std::vector<CPeal> peals = {
        MakePeal({.changes = 5040, .time = 180}),  MakePeal({.changes = 5056, .time = 178}),
        MakePeal({.changes = 5040, .time = 180}),  MakePeal({.changes = 0, .time = 0}),
        MakePeal({.changes = 1260, .hand = true}),
    };
    // Rows follow the value, not the count, and the peal with 0 changes gets no row, so five peals
    // give three rows adding up to 4.
    EXPECT_EQ(Analyse(AnalysisKind::Changes, peals)->MainTable(),
              (Lines{"\\+3 Items", "", "Total Hand", "    1    1" + Sp(7) + "1260", "    2" + Sp(12) + "5040",
                     "    1" + Sp(12) + "5056"}));
    // The handbell peal has no time and so no row, but the Hand heading still appears, because the
    // column depends on the peals counted and not on the rows shown. 178 minutes prints as 2h58,
    // and 180 as 3h without minutes.
    EXPECT_EQ(Analyse(AnalysisKind::Time, peals)->MainTable(),
              (Lines{"\\+2 Items", "", "Total Hand", "    1" + Sp(10) + "2h58", "    2" + Sp(10) + "3h"}));
}

TEST_F(Counting, EveryDayOfALeapYearHasARowAndTheDayCalendarStarsDaysThatDoNotExist) {
    std::vector<CPeal> peals = {
        MakePeal({.date = MakeDate(29, 2, 1996)}), MakePeal({.date = MakeDate(1, 1, 1997)}),
        MakePeal({.date = MakeDate(1, 1, 1998)}), MakePeal({.date = 0}),  // no date: no day
    };
    auto engine = Analyse(AnalysisKind::DayOfYear, peals);
    Lines main = engine->MainTable();
    // 366 days and three heading lines. The size is asserted, not just expected, because the
    // iterators and indexes below would run past a shorter table.
    ASSERT_EQ(main.size(), 369u);
    EXPECT_EQ(Lines(main.begin(), main.begin() + 5),
              (Lines{"\\+366 Items", "", "Total", "    2     Jan 1", "\\+    0     Jan 2"}));
    // The offset is the day's place in a leap year counted from 0: 31 days of January and 28 of
    // February come first, giving 59. March 1 is at 60 whatever the year of the peals.
    EXPECT_EQ(main[3 + 59], "    1     Feb 29");
    EXPECT_EQ(main[3 + 60], "\\+    0     Mar 1");
    EXPECT_EQ(main.back(), "\\+    0     Dec 31");

    Lines calendar = Alternative(*engine);
    // One heading and 31 day lines, so the index of a line is its day number.
    ASSERT_EQ(calendar.size(), 32u);
    EXPECT_EQ(calendar[0], "Day Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec");
    EXPECT_EQ(calendar[1], "  1   2" + Sp(44));
    EXPECT_EQ(calendar[2], "  2" + Sp(48));
    // February 29 takes a count and no star, since it exists in leap years; the stars begin at
    // February 30.
    EXPECT_EQ(calendar[29], " 29" + Sp(4) + "   1" + Sp(40));
    EXPECT_EQ(calendar[30], " 30" + Sp(4) + "   *" + Sp(40));
    EXPECT_EQ(calendar[31],
              " 31    "
              "   *    "
              "   *    "
              "   *        "
              "   *    "
              "   *    ");
}

TEST_F(Counting, MonthsInOrderAndTheYearCalendarHasALineOnlyForYearsWithPeals) {
    std::vector<CPeal> peals = {
        MakePeal({.date = MakeDate(12, 3, 1995)}),
        MakePeal({.date = MakeDate(1, 1, 1997), .hand = true}),
        MakePeal({.date = MakeDate(25, 12, 1995)}),
        MakePeal({.date = MakeDate(30, 3, 1995)}),
        MakePeal({.date = 0}),
    };
    auto engine = Analyse(AnalysisKind::Month, peals);
    // Rows run by date even where counts differ, and the undated peal has no row, which leaves 4
    // of the 5 peals.
    EXPECT_EQ(engine->MainTable(), (Lines{"\\+3 Items", "", "Total Hand", "    2" + Sp(10) + "Mar 1995",
                                          "    1" + Sp(10) + "Dec 1995", "    1    1" + Sp(5) + "Jan 1997"}));
    // No line is printed for 1996. Handbell peals are included in the cells, as January 1997
    // shows, and the last line adds up each month over the years.
    EXPECT_EQ(Alternative(*engine),
              (Lines{"Year   Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec Total",
                     "1995 " + Sp(8) + "   2" + Sp(32) + "   1     3", "1997    1" + Sp(44) + "     1",
                     "Total   1" + Sp(4) + "   2" + Sp(32) + "   1     4"}));
}

// A peal file's date field holds any day number of 24 bits: years before 0 and far ahead
// count under their own month and day, and the calendars place them.
TEST_F(Counting, DatesAtEitherEndOfWhatAFileHoldsCountInTheMonthAndDayTablesAndCalendars) {
    // The outer values are the limits of a signed 24-bit number, -2^23 and 2^23 - 1. The value -1
    // lies right beside 0, which alone means no date, and must still be counted.
    const DateNumber dates[] = {-8388608, -1, 8388607, -584400, MakeDate(12, 3, 1995)};
    std::vector<CPeal> peals;
    for (DateNumber d : dates) peals.push_back(MakePeal({.date = d}));
    auto months = Analyse(AnalysisKind::Month, peals);
    Lines table = months->MainTable();
    // Each date falls in a different year, so five rows are expected and a map keyed by year keeps
    // a label for each.
    ASSERT_EQ(table.size(), 3u + 5u);
    std::map<std::int32_t, std::string> labels;  // by year, as the rows come in date order
    for (DateNumber d : dates) {
        DateParts p = SplitDate(d);
        labels[p.year] = MonthName(p.month, false) + " " + std::to_string(p.year);
    }
    std::size_t line = 3;
    for (const auto& [year, label] : labels) {
        EXPECT_TRUE(table[line].ends_with(label)) << table[line] << " for " << label;
        ++line;
    }
    Lines calendar = Alternative(*months);
    // A heading, five year lines and the totals line; the walk below therefore starts at 1, not 3.
    ASSERT_EQ(calendar.size(), 2u + 5u);
    line = 1;
    for (const auto& [year, label] : labels) {
        // A search for the prefix from position 0 that returns 0 means the line starts with the
        // year.
        EXPECT_EQ(calendar[line].rfind(NumberText(year, 4) + " ", 0), 0u) << calendar[line];
        EXPECT_TRUE(calendar[line].ends_with("     1")) << calendar[line];
        ++line;
    }
    EXPECT_TRUE(calendar.back().ends_with("     5")) << calendar.back();

    auto days = Analyse(AnalysisKind::DayOfYear, peals);
    std::uint32_t counted = 0;
    // The day table also has rows for days without peals, so the totals are added up instead of
    // counting rows.
    for (const AnalysisRow* row : days->Rows()) counted += row->Total();
    EXPECT_EQ(counted, 5u);
    Lines dayCalendar = Alternative(*days);
    EXPECT_EQ(dayCalendar.size(), 32u);
}

// A damaged peal may name any key: a key far past the list's own gets its placeholder
// without the list's index growing to it.
TEST_F(Counting, AKeyFarPastTheListsOwnIsShownUnderItsPlaceholderWithoutGrowingTheList) {
    const ItemKey far = 100000000;
    // One peal carries the far key in four fields, so the same vector serves the four kinds below.
    std::vector<CPeal> peals = {MakePeal({.tower = far, .method = far, .ringers = {far}, .composer = far})};
    for (AnalysisKind kind :
         {AnalysisKind::Tower, AnalysisKind::Method, AnalysisKind::Ringer, AnalysisKind::Composer}) {
        auto engine = Analyse(kind, peals);
        Lines table = engine->MainTable();
        ASSERT_FALSE(table.empty());
        // The peal yields a single row, so the last line is the one to look at; a search is
        // enough, as the columns before the label differ by kind.
        EXPECT_NE(table.back().find("#100000000"), std::string::npos) << table.back();
    }
    EXPECT_LT(Towers().KeyPlaceCount(), 1000u);
    EXPECT_LT(Methods().KeyPlaceCount(), 1000u);
    EXPECT_LT(Persons().KeyPlaceCount(), 1000u);
    // Showing the placeholder must not leave an entry in the list under that key.
    EXPECT_EQ(Towers().GetItem(far), nullptr);
}

// Rows are found by their key however large it is: small keys, keys either side of the
// ones held by index, and numbers that only the signed order puts first.
TEST_F(Counting, RowsOfSmallAndLargeKeysCountTogetherAndAreFound) {
    // Ten peals fall on six distinct values, with 262143 (2^18 - 1) and 262144 (2^18) next to each
    // other and repeated, so that a mix-up between neighbours would change the counts.
    const std::int32_t changes[] = {5040, 262143, 262144, 262144, -1, 40000000, 5040, 262143, 262144, 1};
    std::vector<CPeal> peals;
    for (std::int32_t c : changes) peals.push_back(MakePeal({.changes = c}));
    auto engine = Analyse(AnalysisKind::Changes, peals);
    EXPECT_EQ(engine->RowCount(), 6u);
    std::vector<std::pair<ItemKey, std::uint32_t>> rows;
    for (const AnalysisRow* row : engine->Rows()) rows.emplace_back(row->Key, row->Total());
    // The key is unsigned, so -1 is held as 0xFFFFFFFF; it still comes first because the order
    // compares the values as signed.
    EXPECT_EQ(rows, (std::vector<std::pair<ItemKey, std::uint32_t>>{
                        {0xFFFFFFFFu, 1}, {1, 1}, {5040, 2}, {262143, 2}, {262144, 3}, {40000000, 1}}));
    for (ItemKey key : {0xFFFFFFFFu, 1u, 5040u, 262143u, 262144u, 40000000u}) {
        ASSERT_NE(engine->FindRow(key), nullptr) << key;
        EXPECT_EQ(engine->FindRow(key)->Key, key);
    }
    // These keys are mostly neighbours of those counted, and a lookup must return null for them,
    // not the nearest row.
    for (ItemKey key : {0u, 2u, 5041u, 262142u, 262145u, 40000001u, 0xFFFFFFFEu})
        EXPECT_EQ(engine->FindRow(key), nullptr) << key;
}

}  // namespace
}  // namespace chimelog::test
