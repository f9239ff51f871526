// The analyse command: every kind's table printed as the analysis window's Export
// writes it, less its first two lines, equal to what the analysis gives in this
// process for the same book; the options, the selection as the analysis context, and
// Save As.
#include <filesystem>

#include <gtest/gtest.h>

#include "analysis/anal_doc.h"
#include "analysis/table_text.h"
#include "book/chimelog_doc.h"
#include "cli_fixture.h"
#include "items/person_list.h"
#include "resources/editing_resources.h"
#include "text/date.h"

namespace chimelog::test {
namespace {

const char* const kKinds[] = {"association", "tower",  "changes", "time", "composer",
                              "method",      "ringer", "cc-pac",  "day",  "month"};

class AnalyseCommand : public CliTest {
protected:
    struct Analysis {
        int kind = 0;
        bool changes = false, time = false, recent = false, alternative = false;
        ItemKey selectedRinger = 0;  // the book first selected by this ringer
    };

    // The book's Analyse run in this process, and the table's export text less its
    // date and empty line.
    std::string CoreTable(const Analysis& a) {
        auto open = OpenLists();
        CChimelogDoc book{Lists()};
        CAnalDoc analysis;
        book.m_pAnalDoc = &analysis;
        EXPECT_TRUE(book.OnOpenDocument(File("book.cg3")));
        if (a.selectedRinger) {
            book.m_select.m_nCriterion = kSelectRinger;
            book.m_select.m_nKey = a.selectedRinger;
            book.m_selection.DivideBuffer();
        }
        m_platform.QueueDialog(AnalyseTemplate().id, [&](fw::test::ScriptedDialog& d) {
            d.Click(kAnalyseKindButtons[static_cast<std::size_t>(a.kind)]);
            if (a.changes) d.Click(IDC_ANALYSE_CHANGES);
            if (a.time) d.Click(IDC_ANALYSE_TIME);
            if (a.recent) d.Click(IDC_ANALYSE_RECENT);
            d.PressOk();
        });
        book.OnAnalyse();
        EXPECT_TRUE(analysis.HasTable());
        std::string text = AnalysisExportText(
            a.alternative ? analysis.GetAlternativeTable() : analysis.GetMainTable(), Today());
        const std::string heading = DateHeading();
        EXPECT_EQ(text.substr(0, heading.size()), heading);
        return text.substr(heading.size());
    }
    // The date line and the empty line of an export file.
    static std::string DateHeading() { return AnalysisExportText({}, Today()); }

    ToolRun RunAnalysis(const Analysis& a) {
        std::vector<std::string> args = {"analyse", "book.cg3", "--by", kKinds[a.kind]};
        if (a.changes) args.push_back("--changes");
        if (a.time) args.push_back("--time");
        if (a.recent) args.push_back("--recent");
        if (a.alternative) args.push_back("--alternative");
        if (a.selectedRinger)
            for (std::string s : {std::string("--select"), std::string("ringer"), std::string("--key"),
                                  std::to_string(a.selectedRinger)})
                args.push_back(s);
        return Run(args);
    }
};

TEST_F(AnalyseCommand, TheAssociationTableIsPrintedLineByLine) {
    ToolRun run = Run({"analyse", "book.cg3", "--by", "association"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "2 Items\r\n"
              "\r\n"
              "Total Hand\r\n"
              "    2    1 Oxford Diocesan Guild\r\n"
              "    2      Ancient Society of College Youths\r\n");
}

TEST_F(AnalyseCommand, EveryKindPrintsItsMainAndAlternativeTables) {
    for (int kind = 0; kind < 10; ++kind)
        for (bool alternative : {false, true}) {
            Analysis a;
            a.kind = kind;
            a.alternative = alternative;
            const std::string expected = CoreTable(a);
            ToolRun run = RunAnalysis(a);
            EXPECT_EQ(run.status, 0) << kKinds[kind];
            EXPECT_EQ(run.err, "") << kKinds[kind];
            EXPECT_EQ(run.out, expected) << kKinds[kind] << (alternative ? " alternative" : "");
        }
}

TEST_F(AnalyseCommand, TheOptionsAndTheSelectionShapeTheTable) {
    Analysis columns;
    columns.kind = 5;
    columns.changes = columns.time = true;
    Analysis recent;
    recent.kind = 6;
    recent.recent = true;
    Analysis conducted;  // the second column counts the peals the selected ringer conducted
    conducted.kind = 1;
    conducted.selectedRinger = kJohnSmith;
    Analysis bells;  // the bells the selected ringer rang, tower by tower
    bells.kind = 1;
    bells.selectedRinger = kClareGreen;
    for (const Analysis& a : {columns, recent, conducted, bells}) {
        const std::string expected = CoreTable(a);
        ToolRun run = RunAnalysis(a);
        EXPECT_EQ(run.status, 0) << kKinds[a.kind];
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, expected) << kKinds[a.kind];
    }
    EXPECT_NE(RunAnalysis(conducted).out.find(" Rung Cond"), std::string::npos);
}

// Every ringer is still printed with Recent: those that the runs by date leave come
// after the last run.
TEST_F(AnalyseCommand, RecentPrintsEveryRinger) {
    ToolRun run = Run({"analyse", "book.cg3", "--by", "ringer", "--recent"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, 11), "6 Items\r\n\r\n");
    for (const char* name :
         {"John Smith", "Mary Jones", "Peter Brown", "Clare Green", "David Black", "Emma Gray"})
        EXPECT_NE(run.out.find(name), std::string::npos) << name;
}

TEST_F(AnalyseCommand, SaveAsWritesTheRowsAsAList) {
    ToolRun run = Run({"analyse", "book.cg3", "--by", "ringer", "--save-as", "ringers.dat"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out, "");
    EXPECT_TRUE(std::filesystem::exists(File("new.eqv")));
    PersonList ringers("ringers", m_folder.Path() + "/");
    ringers.Open();
    std::vector<std::string> names;
    for (ItemKey k = ringers.NextKey(0); k != 0 && names.size() < 10; k = ringers.NextKey(k))
        names.push_back(ringers.GetItem(k)->DisplayName(false));
    EXPECT_EQ(names.size(), 6u);
}

// The data folder's own lists (in any folder: each may be a data folder) are never
// replaced by an analysis's rows.
TEST_F(AnalyseCommand, SaveAsRefusesTheNameOfAReferenceList) {
    const auto before = Snapshot();
    for (const char* name : {"data/towers", "data/towers.dat", "data/Persons.dat", "stplx.dat"}) {
        ToolRun run = Run({"analyse", "book.cg3", "--by", "tower", "--save-as", name, "--force"});
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.out, "") << name;
        const std::string base = std::filesystem::path(name).stem().string();
        EXPECT_EQ(run.err,
                  base + " is the name of a reference list: an analysis cannot be saved under it.\n");
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(AnalyseCommand, SaveAsOverAnExistingListNeedsForceAndKeepsTheReplacedPair) {
    ASSERT_EQ(Run({"analyse", "book.cg3", "--by", "ringer", "--save-as", "ringers.dat"}).status, 0);
    const std::string data = Read("ringers.da3"), index = Read("ringers.id3");
    const auto before = Snapshot();
    ToolRun refused = Run({"analyse", "book.cg3", "--by", "tower", "--save-as", "ringers.dat"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, File("ringers.da3") + " already exists.\nDo you want to replace it?\n");
    EXPECT_EQ(Snapshot(), before);

    ToolRun forced = Run({"analyse", "book.cg3", "--by", "tower", "--save-as", "ringers.dat", "--force"});
    EXPECT_EQ(forced.status, 0);
    EXPECT_EQ(forced.err, "");
    EXPECT_NE(Read("ringers.da3"), data);
    EXPECT_EQ(Read("ringers.old"), data);
    EXPECT_EQ(Read("ringers.odx"), index);

    // A pair that cannot be put in place (a folder holds the name its data file passes
    // through) fails, though a pair of the name is still there.
    std::filesystem::create_directory(File("ringers.new"));
    Write("ringers.new/in-the-way", "");
    ToolRun blocked = Run({"analyse", "book.cg3", "--by", "ringer", "--save-as", "ringers.dat", "--force"});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err, File("ringers.da3") + " Cannot be Created\n");
}

TEST_F(AnalyseCommand, FailuresAndUsageErrors) {
    ToolRun none =
        Run({"analyse", "book.cg3", "--by", "ringer", "--select", "changes", "--start", "1", "--end", "2"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "No Match Found\n");

    const auto before = Snapshot();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"analyse", "book.cg3"},
          std::vector<std::string>{"analyse", "book.cg3", "--by", "bell"}}) {
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--by"), std::string::npos) << run.err;
    }
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace chimelog::test
