// The analysis window: showing an analysis, the commands' states, Switch, Chart, Clip,
// Export, Save As, the Threshold dialog, the Equivalence command and the drawing of the view.
#include <gtest/gtest.h>
#include <optional>
#include "framework/file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "analysis/anal_doc.h"
#include "analysis/anal_view.h"
#include "analysis/analysis_fixture.h"
#include "analysis/method_analysis.h"
#include "analysis/person_analyses.h"
#include "analysis/table_text.h"
#include "framework/app.h"
#include "framework/doc_template.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "items/equivalences.h"
#include "resources/analysis_resources.h"

namespace chimelog::test {
namespace {

using Lines = std::vector<std::string>;

// Gives each test a main window, one analysis document with its view, and a small book of three
// peals. The expected tables and charts below are worked out from these persons, methods and
// peals, so a change to them changes many expectations.
class AnalysisWindow : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        // The app takes ownership of the frame; m_pMain only borrows it, as the other raw pointers
        // borrow their objects.
        m_pMain = m_app.SetMainWnd(std::make_unique<fw::MDIFrameWnd>());
        ASSERT_TRUE(m_pMain->LoadFrame(IDR_MAINFRAME));
        fw::DocTemplate* analysis = m_app.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            IDR_ANALDOC, "\nAnalysis", [] { return std::make_unique<CAnalDoc>(); },
            [] { return std::make_unique<CAnalView>(); }));
        m_pDoc = static_cast<CAnalDoc*>(analysis->OpenDocumentFile("", false));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers without checking them.
        ASSERT_NE(m_pDoc, nullptr);
        m_pDoc->SetTitle("Analysis");
        m_pFrame = m_pDoc->GetFrames().front();
        m_pView = static_cast<CAnalView*>(m_pDoc->GetFirstView());

        AddPerson(1, "Keith", "Able");
        AddPerson(2, "Anne", "Archer");
        AddPerson(3, "John", "Smith");
        AddPerson(4, "Jon", "Smyth");
        AddPerson(5, "Paul", "Writer");
        // Person 4 is counted into person 3, so Jon Smyth's peal goes to John Smith.
        AddEquivalence(m_equivalences, 4, 3);
        AddMethod(1, "Cambridge", 4, 8);
        AddMethod(2, "Yorkshire", 4, 8);
        // By ringer this gives person 3 three peals (two of his own and one from person 4) and
        // persons 1 and 2 two each. Person 5 only composes. The three lengths differ, so each has
        // one row in the analysis by changes, and the 1260 is the one rung on handbells.
        m_peals = {
            MakePeal({.method = 1, .changes = 5040, .ringers = {1, 2, 3}, .conductor = 3, .composer = 5}),
            MakePeal({.method = 1, .changes = 5056, .ringers = {2, 4}, .conductor = 2}),
            MakePeal({.method = 2, .changes = 1260, .hand = true, .ringers = {1, 3}}),
        };
    }
    // Runs one analysis of m_peals to its end in the document. The assertion returns from this
    // helper alone, so after a failure the calling test still goes on.
    void Run(AnalysisKind kind, AnalysisOptions options = {}) {
        options.Kind = static_cast<int>(kind);
        const AnalysisContext context{.Equivalences = &m_equivalences, .Lists = &Lists()};
        ASSERT_TRUE(
            m_pDoc->Analyse(options, context, SourceOf(m_peals), static_cast<long long>(m_peals.size())));
    }

    fw::App m_app{"Chimelog"};
    fw::MDIFrameWnd* m_pMain = nullptr;
    CAnalDoc* m_pDoc = nullptr;
    fw::FrameWnd* m_pFrame = nullptr;
    CAnalView* m_pView = nullptr;
    std::vector<CPeal> m_peals;
};

// The rows come to 21 characters: 5 + 5 + 7 + 4 with a hand count, and 5 + 12 + 4 where the hand
// column is blank. The drawing test relies on that width. The two characters "\\+" are a colour
// marker and are not shown.
const Lines kChangesTable = {"\\+3 Items",
                             "",
                             "Total Hand",
                             "    1    1" + Sp(7) + "1260",
                             "    1" + Sp(12) + "5040",
                             "    1" + Sp(12) + "5056"};
// The same as plain text.
const std::string kChangesText = "3 Items\r\n\r\nTotal Hand\r\n    1    1" + Sp(7) + "1260\r\n    1" +
                                 Sp(12) + "5040\r\n    1" + Sp(12) + "5056\r\n";

TEST_F(AnalysisWindow, AnAnalysisShowsItsHiddenWindowOnTopTitledByItsKind) {
    // These two checks have to come before Run, which shows the window and fills the table.
    EXPECT_FALSE(m_platform.Window(*m_pFrame).visible);
    EXPECT_FALSE(m_pDoc->HasTable());
    Run(AnalysisKind::Changes);
    EXPECT_TRUE(m_platform.Window(*m_pFrame).visible);
    EXPECT_GE(m_platform.Window(*m_pFrame).raises, 1);
    EXPECT_EQ(m_pDoc->GetTitle(), "Analysis by Changes");
    EXPECT_EQ(m_pDoc->GetMainTable(), kChangesTable);
    // This kind has no second table of its own, so both getters give the same lines.
    EXPECT_EQ(m_pDoc->GetAlternativeTable(), kChangesTable);
    ASSERT_EQ(m_platform.Progresses().size(), 1u);
    EXPECT_EQ(m_platform.Progresses()[0].label, kAnalysisProgressLabel);
    // The total is the number of peals that Run passes to Analyse.
    EXPECT_EQ(m_platform.Progresses()[0].total, 3);
    EXPECT_TRUE(m_platform.Progresses()[0].ended);

    // No kind chosen: nothing happens.
    EXPECT_FALSE(m_pDoc->Analyse({}, {}, SourceOf(m_peals)));
    EXPECT_EQ(m_pDoc->GetTitle(), "Analysis by Changes");
}

// A list whose files cannot be held open for the run answers all the same; the window
// names its file once, and the analysis goes on.
TEST_F(AnalysisWindow, AListWhoseFilesCannotBeHeldIsToldOnceAndTheAnalysisGoesOn) {
    // Only opening towers.da3 fails; nullopt lets the other file operations through.
    fw::SetFileFaultHook([](fw::FileOperation op, const std::string& path, unsigned) {
        bool hit = op == fw::FileOperation::Open && std::filesystem::path(path).filename() == "towers.da3";
        return hit ? std::optional(fw::FileException::Cause::AccessDenied) : std::nullopt;
    });
    Run(AnalysisKind::Changes);
    // The hook is not tied to this fixture, so it is cleared before anything else opens a file.
    // This line is reached even when the assertion inside Run fails.
    fw::SetFileFaultHook(nullptr);
    EXPECT_EQ(m_platform.MessageTexts(),
              std::vector<std::string>{m_folder.Path() + "/towers.da3 Cannot be Created"});
    EXPECT_EQ(m_pDoc->GetMainTable(), kChangesTable);
}

TEST_F(AnalysisWindow, CommandsAreEnabledByTheKindOfTheAnalysis) {
    // The order here is the order of the flags in each Case below, with Switch at index 0.
    const int commands[] = {
        ID_ANALYSIS_SWITCH, ID_ANALYSIS_THRESHOLD, ID_ANALYSIS_EQUIVALENCE, ID_FILE_SAVE_AS,
        ID_EXPORT,          ID_EDIT_COPY,          ID_ANALYSIS_CHART};
    // Asks for the state of each command afresh, so it can be called again after each run.
    auto states = [&] {
        std::vector<bool> on;
        for (int id : commands) on.push_back(m_app.UpdateCommand(id).IsEnabled());
        return on;
    };
    struct Case {
        AnalysisKind kind;
        std::vector<bool> enabled;  // Switch, Threshold, Equivalence, Save As, Export, Clip, Chart
    };
    // Nothing is shown before the first analysis, nor while one is being counted.
    EXPECT_EQ(states(), std::vector<bool>(std::size(commands), false));
    for (const Case& c : {
             Case{AnalysisKind::Association, {false, false, false, true, true, true, true}},
             Case{AnalysisKind::Tower, {true, false, false, true, true, true, true}},
             Case{AnalysisKind::Changes, {false, false, false, false, true, true, true}},
             Case{AnalysisKind::Time, {false, false, false, false, true, true, true}},
             Case{AnalysisKind::Composer, {true, false, true, true, true, true, true}},
             Case{AnalysisKind::Method, {true, true, false, true, true, true, true}},
             Case{AnalysisKind::Ringer, {true, false, true, true, true, true, true}},
             Case{AnalysisKind::CcPac, {true, false, false, false, true, true, true}},
             Case{AnalysisKind::DayOfYear, {true, false, false, false, true, true, true}},
             Case{AnalysisKind::Month, {true, false, false, false, true, true, true}},
         }) {
        // The same document is used again for each kind. A new analysis starts on its main table,
        // so a Switch from the previous round does not carry over.
        Run(c.kind);
        EXPECT_EQ(states(), c.enabled) << m_pDoc->GetTitle();
        EXPECT_FALSE(m_app.UpdateCommand(ID_FILE_SAVE).IsEnabled());
        // Switched to the alternative table, the chart stays offered.
        if (c.enabled[0]) {
            m_app.DispatchCommand(ID_ANALYSIS_SWITCH);
            EXPECT_TRUE(m_app.UpdateCommand(ID_ANALYSIS_CHART).IsEnabled()) << m_pDoc->GetTitle();
        }
    }
    // Starting without finishing holds the document in the middle of a count, the one state Run
    // cannot show. The chart command has to be off until FinishAnalysis.
    ASSERT_TRUE(m_pDoc->StartAnalysis({.Kind = static_cast<int>(AnalysisKind::Month)}, {}, 1));
    EXPECT_FALSE(m_app.UpdateCommand(ID_ANALYSIS_CHART).IsEnabled());
    m_pDoc->FinishAnalysis();
    EXPECT_TRUE(m_app.UpdateCommand(ID_ANALYSIS_CHART).IsEnabled());
}

TEST_F(AnalysisWindow, SwitchShowsTheOtherTableAndRedraws) {
    Run(AnalysisKind::Ringer);
    // A copy, so that it can still be compared after the document has switched its tables twice.
    const Lines main = m_pDoc->GetMainTable();
    EXPECT_EQ(m_pDoc->GetShownTable(), main);
    // Drops the redraws caused by Run, so that the count below comes from the command alone.
    m_platform.ResetRedraws();
    m_app.DispatchCommand(ID_ANALYSIS_SWITCH);
    EXPECT_TRUE(m_pDoc->IsSwitched());
    // The alternative table goes by name, which puts Keith Able with his two peals ahead of John
    // Smith, the leader of the ranking.
    EXPECT_EQ(m_pDoc->GetShownTable()[4], "    2" + Sp(9) + "1" + Sp(6) + "Keith Able");
    EXPECT_GE(m_platform.RedrawCount(*m_pView), 1);
    m_app.DispatchCommand(ID_ANALYSIS_SWITCH);
    EXPECT_EQ(m_pDoc->GetShownTable(), main);
    // A new analysis starts on its main table.
    m_app.DispatchCommand(ID_ANALYSIS_SWITCH);
    Run(AnalysisKind::Ringer);
    EXPECT_FALSE(m_pDoc->IsSwitched());
}

TEST_F(AnalysisWindow, TheTableShowsTheKeysItCounts) {
    // Asked before the first run, when there is no table to hold a key.
    EXPECT_FALSE(m_pDoc->ShowsKey(3));
    Run(AnalysisKind::Ringer);
    EXPECT_TRUE(m_pDoc->ShowsKey(3));
    EXPECT_TRUE(m_pDoc->ShowsKey(1));
    EXPECT_FALSE(m_pDoc->ShowsKey(4));  // counted into 3
    EXPECT_FALSE(m_pDoc->ShowsKey(5));  // only composed
}

// What a chart should be: its series as names and values.
struct Chart {
    fw::ChartRequest::Kind kind;
    std::string title;
    Lines categories;
    std::vector<std::pair<std::string, std::vector<double>>> series;
    std::string initialName;
};

// Compares a requested chart with the expected one field by field. The title goes along with most
// checks as a message, because a failure is reported at these lines whichever test called.
void ExpectChart(const fw::ChartRequest& got, const Chart& want) {
    EXPECT_EQ(got.kind, want.kind) << want.title;
    EXPECT_EQ(got.title, want.title);
    EXPECT_EQ(got.categories, want.categories) << want.title;
    // Names and values are copied into pairs, which have the equality that the comparison needs.
    std::vector<std::pair<std::string, std::vector<double>>> series;
    for (const fw::ChartSeries& s : got.series) series.emplace_back(s.name, s.values);
    EXPECT_EQ(series, want.series) << want.title;
    EXPECT_EQ(got.valueAxis, "Peals");
    EXPECT_EQ(got.initialName, want.initialName);
}

using Kind = fw::ChartRequest::Kind;

// The window with a platform that can show charts. Without that setting each chart command would
// also raise a message, and ChartOf expects none.
class AnalysisChart : public AnalysisWindow {
protected:
    void SetUp() override {
        AnalysisWindow::SetUp();
        m_platform.SetChartsShown(true);
    }
    // The chart of the shown table, after switching to the alternative when asked.
    fw::ChartRequest ChartOf(AnalysisKind kind, bool switched = false) {
        // Run brings the document back to its main table, so a single Switch is enough to reach
        // the alternative.
        Run(kind);
        if (switched) m_app.DispatchCommand(ID_ANALYSIS_SWITCH);
        EXPECT_EQ(m_pDoc->IsSwitched(), switched);
        // The platform keeps the requests of earlier calls. Comparing the counts stops an old
        // chart from being taken for the answer when no new one was asked for.
        const std::size_t before = m_platform.Charts().size();
        m_app.DispatchCommand(ID_ANALYSIS_CHART);
        EXPECT_TRUE(m_platform.MessageTexts().empty());
        if (m_platform.Charts().size() != before + 1) {
            // The fatal assertions of GoogleTest need a function returning void, so the failure is
            // recorded by hand and an empty request returned.
            ADD_FAILURE() << "no chart asked for";
            return {};
        }
        return m_platform.Charts().back();
    }
};

TEST_F(AnalysisChart, TheMonthAnalysisStacksEachYearsTowerAndHandbellPealsYearsWithoutPealsIncluded) {
    // Tower peals are two in 1995 and one in 1998; handbell peals are two in 1998. The invalid
    // peal of 1996 would make that column 1 if it were counted, but the column stays at 0.
    m_peals = {
        MakePeal({.date = MakeDate(3, 3, 1995)}),
        MakePeal({.date = MakeDate(20, 6, 1995)}),
        MakePeal({.date = MakeDate(1, 1, 1998), .hand = true}),
        MakePeal({.date = MakeDate(9, 9, 1998)}),
        MakePeal({.date = MakeDate(10, 9, 1998), .hand = true}),
        MakePeal({}),                                               // no date
        MakePeal({.date = MakeDate(1, 5, 1996), .invalid = true}),  // left out
    };
    const Chart years{Kind::StackedColumns,
                      "Peals per year",
                      {"1995", "1996", "1997", "1998"},
                      {{"Tower", {2, 0, 0, 1}}, {"Handbell", {0, 0, 0, 2}}},
                      "Month.png"};
    ExpectChart(ChartOf(AnalysisKind::Month), years);
    // The year calendar pictures the same.
    ExpectChart(ChartOf(AnalysisKind::Month, true), years);

    // Only the bells rung have a series; a book without dates has no columns.
    m_peals = {MakePeal({.date = MakeDate(1, 1, 1990), .hand = true})};
    // One handbell peal gives one column and no Tower series.
    ExpectChart(ChartOf(AnalysisKind::Month),
                {Kind::StackedColumns, "Peals per year", {"1990"}, {{"Handbell", {1}}}, "Month.png"});
    m_peals = {MakePeal({})};
    // With no dated peal at all, a Tower series remains, holding no values.
    ExpectChart(ChartOf(AnalysisKind::Month),
                {Kind::StackedColumns, "Peals per year", {}, {{"Tower", {}}}, "Month.png"});
}

TEST_F(AnalysisChart, TheDayAnalysisStacksThePealsOfEachMonthWhateverTheYear) {
    // The five peals fall in five different years and are not in date order. December gets two,
    // from 2001 and 1890, and March one tower and one handbell peal. 29 February checks that the
    // leap day counts into February.
    m_peals = {
        MakePeal({.date = MakeDate(29, 2, 1996)}),
        MakePeal({.date = MakeDate(5, 3, 1997)}),
        MakePeal({.date = MakeDate(5, 3, 1995), .hand = true}),
        MakePeal({.date = MakeDate(31, 12, 2001)}),
        MakePeal({.date = MakeDate(1, 12, 1890)}),
    };
    // All twelve months are listed, those without peals as zeros, unlike the charts by year, which
    // start at the first year with a peal.
    const Chart months{
        Kind::StackedColumns,
        "Peals by month of the year",
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {{"Tower", {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2}}, {"Handbell", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
        "Date.png"};
    ExpectChart(ChartOf(AnalysisKind::DayOfYear), months);
    ExpectChart(ChartOf(AnalysisKind::DayOfYear, true), months);
}

TEST_F(AnalysisChart, RankingKindsBarTheirFirstRowsWithPealsTopRowFirst) {
    // The window's peals: John Smith rang three (one as Jon Smyth, counted into him) and
    // conducted one, Anne Archer rang two and conducted one, Keith Able rang two.
    const Chart ringers{Kind::HorizontalBars,
                        "Peals by ringer",
                        {"John Smith", "Anne Archer", "Keith Able"},
                        {{"Peals", {3, 2, 2}}},
                        "Ringer.png"};
    ExpectChart(ChartOf(AnalysisKind::Ringer), ringers);
    // The table by name still pictures the ranking.
    ExpectChart(ChartOf(AnalysisKind::Ringer, true), ringers);

    // Cambridge has two peals and Yorkshire one. Both methods are Major, so the stage table below
    // puts them in one column: two on tower bells and one on handbells.
    ExpectChart(ChartOf(AnalysisKind::Method), {Kind::HorizontalBars,
                                                "Peals by method",
                                                {"Cambridge Surprise Major", "Yorkshire Surprise Major"},
                                                {{"Peals", {2, 1}}},
                                                "Method.png"});
    // The stage table pictures the peals of each stage.
    ExpectChart(ChartOf(AnalysisKind::Method, true), {Kind::StackedColumns,
                                                      "Peals by stage",
                                                      {"Major"},
                                                      {{"Tower", {2}}, {"Handbell", {1}}},
                                                      "Stage.png"});

    // A composer who only arranged has no bar.
    m_peals[1].m_nArranger = 1;
    // Person 1 now arranges the second peal but composes none. Paul Writer composed the first
    // peal, so his is the only bar.
    ExpectChart(
        ChartOf(AnalysisKind::Composer),
        {Kind::HorizontalBars, "Peals by composer", {"Paul Writer"}, {{"Peals", {1}}}, "Composer.png"});
}

TEST_F(AnalysisChart, AssociationsAndTowersBarTheTop25AndTheCountyTableItsCounties) {
    // Association n has n peals; the last holds its handbell peals too.
    m_peals.clear();
    // Association a gets a peals, so no two are level and the ranking is certain. The largest also
    // has five of its 27 on handbells, which must not split or shorten its bar.
    for (ItemKey a = 1; a <= 27; ++a) {
        AddAssociation(a, "Guild " + std::to_string(a), "G" + std::to_string(a));
        for (ItemKey n = 0; n < a; ++n)
            m_peals.push_back(
                MakePeal({.association = static_cast<std::uint8_t>(a), .hand = a == 27 && n < 5}));
    }
    Chart top{
        Kind::HorizontalBars, "Peals by association (top 25 of 27)", {}, {{"Peals", {}}}, "Association.png"};
    // The expected bars run from 27 down to 3, which makes 25; the guilds with 2 and 1 peals are
    // cut off.
    for (int a = 27; a >= 3; --a) {
        top.categories.push_back("Guild " + std::to_string(a));
        top.series[0].second.push_back(a);
    }
    ExpectChart(ChartOf(AnalysisKind::Association), top);

    AddCounty(1, "Kent", "Kt");
    AddCounty(2, "Essex", "Ex");
    AddTower(1, "Ashford", 1, 8);
    AddTower(2, "Deal", 1, 6);
    AddTower(3, "Harlow", 2, 8);
    // This tower has no county, so its bar below carries the bare name without a county code.
    AddTower(4, "Nowhere", 0, 5);
    // Nowhere has three peals, Deal two, Ashford and Harlow one each, and the last peal has no
    // tower and so no bar. By county Kent has 1 + 2 = 3 and Essex 1; Nowhere's three peals belong
    // to no county and are left out there.
    m_peals = {MakePeal({.tower = 1}), MakePeal({.tower = 2}), MakePeal({.tower = 2}), MakePeal({.tower = 3}),
               MakePeal({.tower = 4}), MakePeal({.tower = 4}), MakePeal({.tower = 4}), MakePeal({})};
    ExpectChart(ChartOf(AnalysisKind::Tower), {Kind::HorizontalBars,
                                               "Peals by tower",
                                               {"NOWHERE", "DEAL,Kt", "ASHFORD,Kt", "HARLOW,Ex"},
                                               {{"Peals", {3, 2, 1, 1}}},
                                               "Tower.png"});
    ExpectChart(
        ChartOf(AnalysisKind::Tower, true),
        {Kind::HorizontalBars, "Peals by county", {"Kent", "Essex"}, {{"Peals", {3, 1}}}, "County.png"});
}

TEST_F(AnalysisChart, ChangesAndTimesBarTheCommonestInAscendingOrder) {
    // 27 lengths rung once, but 5013 twice and 5026 three times: the 25 commonest keep
    // the shortest of the lengths rung once.
    m_peals.clear();
    // The lengths run from 5000 to 5026. The nested condition gives 5026 three peals, 5013 two and
    // the other 25 lengths one each.
    for (int i = 0; i <= 26; ++i)
        for (int n = 0; n < (i == 26 ? 3 : i == 13 ? 2 : 1); ++n)
            m_peals.push_back(MakePeal({.changes = 5000 + i}));
    Chart lengths{Kind::HorizontalBars,
                  "Peals by number of changes (top 25 of 27)",
                  {},
                  {{"Peals", {}}},
                  "Changes.png"};
    for (int i = 0; i <= 26; ++i) {
        // 5026 and 5013 take two of the 25 places. The other 23 go to the shortest lengths rung
        // once, which are 5000 to 5023 without 5013, so 5024 and 5025 drop out.
        if (i == 24 || i == 25) continue;
        lengths.categories.push_back(std::to_string(5000 + i));
        lengths.series[0].second.push_back(i == 26 ? 3 : i == 13 ? 2 : 1);
    }
    ExpectChart(ChartOf(AnalysisKind::Changes), lengths);

    // The times are given out of order and expected back ascending: 178, 180 and 185 minutes. The
    // two peals of 180 share one bar although one of them is on handbells.
    m_peals = {MakePeal({.time = 185}), MakePeal({.time = 178}), MakePeal({.time = 180}),
               MakePeal({.time = 180, .hand = true})};
    ExpectChart(
        ChartOf(AnalysisKind::Time),
        {Kind::HorizontalBars, "Peals by time", {"2h58", "3h", "3h5"}, {{"Peals", {1, 2, 1}}}, "Time.png"});
}

TEST_F(AnalysisChart, CcPacStacksThePealsOfEachStage) {
    AddAssociation(1, "North Guild", "NG");
    AddAssociation(2, "South Guild", "SG");
    AddMethod(3, "Grandsire", 2, 5);
    // Grandsire has two tower peals, one of them without an association, so Doubles shows 2. Major
    // has one tower and one handbell peal. The last peal has an association but no method and
    // appears in no column.
    m_peals = {
        MakePeal({.association = 1, .method = 1}),
        MakePeal({.association = 2, .method = 2, .hand = true}),
        MakePeal({.association = 2, .method = 3}),
        MakePeal({.method = 3}),
        MakePeal({.association = 1}),  // no method: no stage
    };
    const Chart stages{Kind::StackedColumns,
                       "Peals by stage",
                       {"Doubles", "Major"},
                       {{"Tower", {2, 1}}, {"Handbell", {0, 1}}},
                       "Association and Stage.png"};
    ExpectChart(ChartOf(AnalysisKind::CcPac), stages);
    ExpectChart(ChartOf(AnalysisKind::CcPac, true), stages);
}

TEST_F(AnalysisWindow, ChartSaysSoWhenThePlatformHasNoCharts) {
    // Before the first analysis the command is disabled, so sending it must not reach the
    // platform.
    m_app.DispatchCommand(ID_ANALYSIS_CHART);
    EXPECT_TRUE(m_platform.Charts().empty());  // nothing shown yet
    Run(AnalysisKind::Month);
    m_app.DispatchCommand(ID_ANALYSIS_CHART);
    // The chart is requested even from a platform that cannot show it. The refusal is what leads
    // to the message, so one request and one message are expected together.
    ASSERT_EQ(m_platform.Charts().size(), 1u);
    ASSERT_EQ(m_platform.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_platform.MessageBoxes()[0].text, "Charts are not available.");
    EXPECT_EQ(m_platform.MessageBoxes()[0].buttons, fw::MessageBoxButtons::Ok);
    m_platform.SetChartsShown(true);
    m_app.DispatchCommand(ID_ANALYSIS_CHART);
    EXPECT_EQ(m_platform.Charts().size(), 2u);
    // Still the one message from before: the second chart was shown and raised none.
    EXPECT_EQ(m_platform.MessageBoxes().size(), 1u);
}

TEST_F(AnalysisWindow, ClipCopiesThePlainLinesOfTheShownTable) {
    Run(AnalysisKind::Changes);
    m_app.DispatchCommand(ID_EDIT_COPY);
    // The assertion guards the index on the next line, which would otherwise read past an empty
    // list.
    ASSERT_EQ(m_platform.ClipboardTexts().size(), 1u);
    EXPECT_EQ(m_platform.ClipboardTexts()[0], kChangesText);
    m_platform.SetClipboardResult(fw::Platform::ClipboardResult::CannotOpen);
    m_app.DispatchCommand(ID_EDIT_COPY);
    EXPECT_EQ(m_platform.MessageTexts(), (Lines{"Cannot open the Clipboard"}));
    // A failed copy leaves the document as it was.
    EXPECT_EQ(m_pDoc->GetMainTable(), kChangesTable);
}

TEST(AnalysisClipText, LinesAreTakenWhileTheBlockStaysBelow32768Bytes) {
    // 1 + 327 * 100 = 32701 bytes; a last line of 64 makes 32767, of 65 makes 32768.
    Lines lines(327, std::string(98, 'x'));
    // The marker is dropped from the copied text but counted towards the limit. This line adds its
    // full 98 characters and two for the line end to the sum above, though only 98 bytes of it are
    // copied.
    lines[0] = "\\+" + std::string(96, 'y');
    // The 64 bytes with their line end bring the sum to 32767, so all 328 lines are kept. With 65
    // the line is refused, leaving 327.
    for (auto [last, kept] : {std::pair{std::size_t{64}, 328u}, std::pair{std::size_t{65}, 327u}}) {
        Lines all = lines;
        all.push_back(std::string(last, 'z'));
        // This short line would fit after a refused long one. That it is missing from the count
        // shows that taking stops at the first line that does not fit and does not look for
        // smaller ones.
        all.push_back("z");
        std::string text = AnalysisClipText(all);
        std::size_t lineEnds = 0;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
            ++lineEnds;
        EXPECT_EQ(lineEnds, kept) << "last line " << last;
        EXPECT_EQ(text.substr(0, 98), std::string(96, 'y') + "\r\n");
    }
    // A line holding only a marker, or only a backslash, still yields an empty line.
    EXPECT_EQ(AnalysisClipText({"\\-", "\\", "plain"}), "\r\n\r\nplain\r\n");
}

TEST_F(AnalysisWindow, ExportWritesTodayAnEmptyLineAndThePlainLines) {
    Run(AnalysisKind::Changes);
    const std::string path = m_folder.File("changes.prn");
    // The answer must be queued before the command is sent, because the dialog takes it while the
    // command runs.
    m_platform.QueueFile(path);
    m_app.DispatchCommand(ID_EXPORT);
    ASSERT_EQ(m_platform.FileDialogs().size(), 1u);
    const fw::FileDialogRequest& request = m_platform.FileDialogs()[0].request;
    EXPECT_EQ(request.kind, fw::FileDialogRequest::Kind::Save);
    EXPECT_EQ(request.initialName, "Changes.prn");
    EXPECT_EQ(request.defaultExt, "*.prn");
    EXPECT_EQ(request.filter, "(*.prn)|*.prn|(*.txt)|*.txt|(*.*)|*.*||");
    // The expected day is written out, so this holds only while the test's clock stands at 5 March
    // 1997.
    EXPECT_EQ(m_folder.Read("changes.prn"), "Wed Mar 5 1997\r\n\r\n" + kChangesText);
    // A file that cannot be made is passed over without a message; a cancel writes nothing.
    m_platform.QueueFile(m_folder.File("missing/changes.prn"));
    // Queued answers are used in order: the first export gets the path in a folder that does not
    // exist, the second gets the cancel.
    m_platform.QueueFileCancel();
    m_app.DispatchCommand(ID_EXPORT);
    m_app.DispatchCommand(ID_EXPORT);
    EXPECT_TRUE(m_platform.MessageTexts().empty());
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("missing")));
}

TEST_F(AnalysisWindow, SaveAsWritesTheCountedPersonsAsANewListWithTheirEquivalences) {
    Run(AnalysisKind::Ringer);
    // A folder of its own, so that the listing further down holds the saved files and nothing else
    // from the fixture.
    std::filesystem::create_directory(m_folder.File("out"));
    const std::string dir = m_folder.File("out");
    {
        // The inner block closes the stream, so the stale file is complete on disk before the save
        // meets it.
        std::ofstream stale(dir + "/new.da3");
        stale << "not a list";
    }
    // The name is chosen with .dat, but the files of the list carry their own extensions. The
    // question about replacing therefore names new.da3.
    m_platform.QueueFile(dir + "/new.dat");
    m_platform.QueueAnswer(fw::DialogResult::Yes);
    m_app.DispatchCommand(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_platform.FileDialogs().size(), 1u);
    // What the save replaces is asked first, and kept as the previous generation.
    EXPECT_EQ(m_platform.MessageTexts(), Lines{dir + "/new.da3 already exists.\nDo you want to replace it?"});
    const fw::FileDialogRequest& request = m_platform.FileDialogs()[0].request;
    EXPECT_EQ(request.initialName, "new.dat");
    EXPECT_EQ(request.defaultExt, "*.dat");
    EXPECT_EQ(request.filter, "(*.dat) | *.dat | (*.*) | *.* || ");

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Lines{"new.da3", "new.eqv", "new.id3", "new.old"}));
    std::string eqv;
    {
        std::ifstream in(dir + "/new.eqv", std::ios::binary);
        eqv.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Two 32-bit keys, low byte first: 4, then the 3 it counts into. The length is given because
    // the zero bytes would otherwise end the string after its first character.
    EXPECT_EQ(eqv, std::string("\x04\0\0\0\x03\0\0\0", 8));

    // Opens the written files as a new list, so the checks below see what is on disk and not what
    // the document still holds in memory.
    PersonList saved("new", dir + "/");
    saved.Open();
    // Person 4 is saved under his own key although the table counts him as person 3.
    EXPECT_EQ(saved.GetPerson(4)->Surname, "Smyth");
    EXPECT_EQ(saved.GetItem(5), nullptr);  // composed, never rang
    Lines order;
    for (ItemKey key = saved.FirstKey(); key != 0; key = saved.NextKey(key))
        order.push_back(saved.GetPerson(key)->DisplayName(false));
    EXPECT_EQ(order, (Lines{"Anne Archer", "Keith Able", "John Smith", "Jon Smyth"}));
}

TEST_F(AnalysisWindow, TheThresholdDialogChecksItsRangeAndSetsTheStagesItNames) {
    // Yorkshire rises to four peals, one of them on handbells, while Cambridge stays at two. A
    // Major threshold of 3 then separates them.
    for (int i = 0; i < 3; ++i) m_peals.push_back(MakePeal({.method = 2}));
    Run(AnalysisKind::Method);
    // The cast holds only after a run by method, which is when the engine is a MethodAnalysis.
    auto& engine = static_cast<MethodAnalysis&>(*m_pDoc->GetEngine());
    ASSERT_EQ(engine.Thresholds().T[8], 2u);
    // Kept so that the even stages can be compared later, when the Sextuples+ button has changed
    // the odd ones.
    const std::uint32_t fourteen = engine.Thresholds().T[14];
    // The script is only stored here. It runs when the threshold command below opens the dialog,
    // so its expectations are checked during that call.
    m_platform.QueueDialog(IDD_THRESHOLD, [](fw::test::ScriptedDialog& d) {
        EXPECT_EQ(d.Caption(), "Analysis Threshold");
        for (int id : kThresholdStageButtons) EXPECT_FALSE(d.IsChecked(id));
        EXPECT_EQ(d.Text(IDC_THRESHOLD_VALUE), "1");
        d.Click(242);  // Major
        EXPECT_EQ(d.Text(IDC_THRESHOLD_VALUE), "2");
        // One above the upper limit. OK must refuse it, keep the dialog open and point at the
        // field.
        d.Type(IDC_THRESHOLD_VALUE, "1001");
        d.PressOk();
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(d.FailedControl(), IDC_THRESHOLD_VALUE);
        // Another stage cannot be chosen while the value fails its check.
        d.Click(241);
        EXPECT_TRUE(d.IsChecked(242));
        EXPECT_FALSE(d.IsChecked(241));
        // A valid value can be left: choosing another stage now stores 3 for Major. The 7 typed
        // after that is stored by OK.
        d.Type(IDC_THRESHOLD_VALUE, "3");
        d.Click(247);  // Sextuples+
        d.Type(IDC_THRESHOLD_VALUE, "7");
        d.PressOk();
        EXPECT_FALSE(d.IsOpen());
    });
    m_platform.ResetRedraws();
    m_app.DispatchCommand(ID_ANALYSIS_THRESHOLD);
    // The same message comes twice: once from OK with 1001 and once from the attempt to choose
    // another stage.
    EXPECT_EQ(m_platform.MessageTexts(), (Lines{"Please enter an integer between 1 and 1000.",
                                                "Please enter an integer between 1 and 1000."}));
    const auto& t = engine.Thresholds().T;
    EXPECT_EQ(t[8], 3u);
    // The last button sets the odd stages from 13 to 25 together. The even stages in between keep
    // the value noted before the dialog opened.
    for (unsigned s : {13u, 15u, 17u, 19u, 21u, 23u, 25u}) EXPECT_EQ(t[s], 7u) << "stage " << s;
    for (unsigned s : {14u, 16u, 18u, 20u, 22u, 24u}) EXPECT_EQ(t[s], fourteen) << "stage " << s;
    // The table is made again: Cambridge (2 peals) is now below the Major threshold.
    const Lines& alternative = m_pDoc->GetAlternativeTable();
    auto major = std::find(alternative.begin(), alternative.end(), "Major");
    ASSERT_NE(major, alternative.end());
    // Yorkshire's four peals reach the threshold of 3 and keep a row of their own. Cambridge's two
    // do not, and they are counted in the "Single S." row.
    EXPECT_EQ(Lines(major + 1, major + 3),
              (Lines{"    4    1    Yorkshire Surprise ", "    2" + Sp(9) + "Single S."}));
    EXPECT_GE(m_platform.RedrawCount(*m_pView), 1);

    // Cancel keeps the thresholds.
    m_platform.QueueDialog(IDD_THRESHOLD, [](fw::test::ScriptedDialog& d) {
        d.Click(242);
        // The reopened dialog shows the 3 stored before. The 9 typed next would pass the range
        // check, so only Cancel keeps it out.
        EXPECT_EQ(d.Text(IDC_THRESHOLD_VALUE), "3");
        d.Type(IDC_THRESHOLD_VALUE, "9");
        d.PressCancel();
    });
    m_app.DispatchCommand(ID_ANALYSIS_THRESHOLD);
    EXPECT_EQ(engine.Thresholds().T[8], 3u);
}

TEST_F(AnalysisWindow, EquivalenceRunsTheCommandTheShellSet) {
    std::vector<std::string> asked;
    // Notes the kind at the moment of the call, which shows which analysis was open when the
    // command ran.
    m_pDoc->SetEquivalenceCommand([&] { asked.push_back(m_pDoc->GetEngine()->KindName()); });
    Run(AnalysisKind::Composer);
    m_app.DispatchCommand(ID_ANALYSIS_EQUIVALENCE);
    Run(AnalysisKind::Method);
    // The command is disabled for an analysis by method, so this adds nothing and Composer stays
    // the only entry.
    m_app.DispatchCommand(ID_ANALYSIS_EQUIVALENCE);
    EXPECT_EQ(asked, (Lines{"Composer"}));
}

TEST(AnalysisResources, TheMenuHoldsTheWindowsCommandsAndTheThresholdDialogIsSound) {
    for (int id : {ID_EXPORT, ID_FILE_SAVE_AS, ID_EDIT_COPY, ID_ANALYSIS_SWITCH, ID_ANALYSIS_THRESHOLD,
                   ID_ANALYSIS_EQUIVALENCE, ID_ANALYSIS_CHART})
        EXPECT_NE(AnalysisMenu().FindCommand(id), nullptr) << id;
    // The screenshot tour finds the chart by its text.
    EXPECT_EQ(AnalysisMenu().FindCommand(ID_ANALYSIS_CHART)->text, "&Chart");
    EXPECT_EQ(AnalysisMenu().id, IDR_ANALDOC);
    EXPECT_EQ(ThresholdTemplate().id, IDD_THRESHOLD);
    // The check returns a list of faults, so an empty one means that the template passed.
    EXPECT_TRUE(CheckDialogTemplate(ThresholdTemplate()).empty());
}

TEST_F(AnalysisWindow, TheViewDrawsTheShownLinesInTheirMarkersColours) {
    Run(AnalysisKind::Changes);
    fw::test::RecordingCanvas canvas = m_platform.Paint(*m_pView);
    const auto& drawn = canvas.Lines();
    // Without this check the indexes below could run past the recorded lines.
    ASSERT_EQ(drawn.size(), kChangesTable.size());
    EXPECT_EQ(drawn[0].text, "3 Items");
    EXPECT_EQ(drawn[0].color, fw::Rgb(255, 0, 0));
    EXPECT_EQ(drawn[3].text, kChangesTable[3]);
    EXPECT_EQ(drawn[3].color, fw::Rgb(0, 0, 0));
    // Lines are 16 pixels high, so the fourth begins at 48.
    EXPECT_EQ(drawn[3].y, 3 * 16);
    EXPECT_EQ(drawn[3].font, fw::Font::FixedPitch);
    // 21 characters of 8 pixels by 6 lines of 16, the two-character marker not counted in the
    // width.
    EXPECT_EQ(m_pView->GetTotalSize(), (fw::Size{21 * 8, 6 * 16}));

    EXPECT_EQ(MarkerColor('-', fw::Rgb(1, 2, 3)), fw::Rgb(128, 128, 128));
    EXPECT_EQ(MarkerColor('=', fw::Rgb(1, 2, 3)), fw::Rgb(0, 0, 255));
    EXPECT_EQ(MarkerColor('^', fw::Rgb(1, 2, 3)), fw::Rgb(128, 0, 255));
    // An unknown marker gives back the default colour passed as the second argument.
    EXPECT_EQ(MarkerColor('x', fw::Rgb(1, 2, 3)), fw::Rgb(1, 2, 3));

    // A long table: only the lines in the window at the scroll position are drawn.
    Run(AnalysisKind::DayOfYear);
    // 160 pixels are ten lines of 16, so the first line drawn must be the one at index 10.
    m_pView->ScrollToPosition({0, 160});
    canvas = m_platform.Paint(*m_pView, {0, 0, 640, 480});
    // 480 / 16 is 30 lines, and one more is drawn at the lower edge.
    ASSERT_EQ(canvas.Lines().size(), 31u);
    EXPECT_EQ(canvas.Lines().front().y, 160);
    // The drawn text lacks the two-character marker that this table line starts with.
    EXPECT_EQ(canvas.Lines().front().text, m_pDoc->GetMainTable()[10].substr(2));
    EXPECT_EQ(m_pView->GetTotalSize().cy, 369 * 16);
}

}  // namespace
}  // namespace chimelog::test
