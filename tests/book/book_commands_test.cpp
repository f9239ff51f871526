// The peal book's exchange commands as the menus run them: the export format with its
// check mark and the Export item's text, Export, the imports, the Steeplex import,
// Analyse, and the analysis window's Set Equivalence.
#include "book/book_commands.h"

#include <filesystem>

#include "analysis/anal_doc.h"
#include "analysis/anal_view.h"
#include "book/book_export.h"
#include "book/book_import.h"
#include "editing_fixture.h"
#include "framework/mdi_child_wnd.h"
#include "resources/analysis_resources.h"
#include "resources/editing_resources.h"
#include "text/date.h"

namespace chimelog {
namespace {

using fw::FileDialogRequest;
using fw::test::ScriptedDialog;

// Fixed keys, so that a test can expect them in exported text, where they appear as 20 and 21.
constexpr ItemKey kJohnSmith = 20;
constexpr ItemKey kMaryJones = 21;

class BookCommands : public test::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        AddPerson(kJohnSmith, "John", "J", "Smith");
        AddPerson(kMaryJones, "Mary", "M", "Jones");
    }
    fw::CmdUI State(int id) { return app.UpdateCommand(id); }
    // The book's window is the one the user works in.
    void ActivateBook() { platform.UserActivates(static_cast<fw::MDIChildWnd&>(*doc->GetFrames().front())); }

    fw::test::TempFolder files;
};

// Runs the formats in table order, so each case starts from the state the one before it left. The
// quarter format has no extension of its own: after HTML the item still says htm, after short SGML
// it still says sgm, which is why it is in the table twice.
TEST_F(BookCommands, TheChosenExportFormatIsCheckedAndNamesTheExtensionOffered) {
    EXPECT_EQ(State(ID_FORMAT_LINE).GetCheck(), 1);
    EXPECT_EQ(State(ID_EXPORT).GetText(), "&Export (prn)");
    struct Case {
        int command;
        const char* text;
    };
    const Case cases[] = {
        {ID_FORMAT_HTML, "&Export (htm)"},         {ID_FORMAT_QUARTER, "&Export (htm)"},  // keeps the last
        {ID_FORMAT_SGML_SHORT, "&Export (sgm)"},   {ID_FORMAT_QUARTER, "&Export (sgm)"},
        {ID_FORMAT_RW, "&Export (prn)"},           {ID_FORMAT_ASCY, "&Export (prn)"},
        {ID_FORMAT_GUILD, "&Export (prn)"},        {ID_FORMAT_SGML_MAIN, "&Export (sgm)"},
        {ID_FORMAT_SGML_KEYS, "&Export (prn)"},    {ID_FORMAT_PEAL_TABLE, "&Export (csv)"},
        {ID_FORMAT_RINGER_TABLE, "&Export (csv)"}, {ID_FORMAT_EXTRAS_TABLE, "&Export (csv)"},
        {ID_FORMAT_LINE, "&Export (prn)"},
    };
    const int all[] = {ID_FORMAT_LINE,       ID_FORMAT_SGML_SHORT,   ID_FORMAT_RW,
                       ID_FORMAT_QUARTER,    ID_FORMAT_ASCY,         ID_FORMAT_GUILD,
                       ID_FORMAT_HTML,       ID_FORMAT_SGML_MAIN,    ID_FORMAT_SGML_KEYS,
                       ID_FORMAT_PEAL_TABLE, ID_FORMAT_RINGER_TABLE, ID_FORMAT_EXTRAS_TABLE};
    for (const Case& c : cases) {
        ASSERT_TRUE(Run(c.command));
        EXPECT_EQ(State(ID_EXPORT).GetText(), c.text) << c.command;
        for (int id : all) EXPECT_EQ(State(id).GetCheck(), id == c.command ? 1 : 0) << c.command << " " << id;
    }
}

// Goes through Export four times: to a text file, to a table under a named book, from an empty
// buffer, and cancelled. Each file answer is queued before the command, because the dialog takes
// it while the command is running.
TEST_F(BookCommands, ExportProposesANameAndWritesTheCurrentBuffer) {
    CPeal a;
    a.m_date = 1000;
    a.m_ringers = {kJohnSmith};
    CPeal b = a;
    b.m_date = 1001;
    b.m_ringers = {kMaryJones, kJohnSmith};
    AddPeal(a, 1);
    AddPeal(b, 2);
    // Buffer 2 holds just peal b, so finding its text alone in the file shows that buffer 1 was
    // left out.
    doc->m_nBuffer = 2;

    platform.QueueFile(files.File("out.prn"));
    ASSERT_TRUE(Run(ID_EXPORT));
    ASSERT_EQ(platform.FileDialogs().size(), 1u);
    const FileDialogRequest& request = platform.FileDialogs()[0].request;
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::Save);
    // Before the test gives the book a path, the proposed name is export with the format's
    // extension.
    EXPECT_EQ(request.initialName, "export.prn");
    EXPECT_EQ(request.defaultExt, "*.prn");
    EXPECT_EQ(request.filter, "(*.prn)|*.prn|(*.*)|*.*||");
    EXPECT_EQ(request.flags, FileDialogRequest::hideReadOnly | FileDialogRequest::overwritePrompt);
    EXPECT_EQ(files.Read("out.prn"),
              ExportPealText(Lists(), kExportLine, *doc->PealOf(2)));  // buffer 2's one peal

    // From here the proposal takes the book's own name and swaps the extension: 1997.cg3 with a
    // table format gives 1997.csv.
    doc->SetPathName(files.File("1997.cg3"), false);
    ASSERT_TRUE(Run(ID_FORMAT_RINGER_TABLE));
    platform.QueueFile(files.File("ringers.csv"));
    ASSERT_TRUE(Run(ID_EXPORT));
    EXPECT_EQ(platform.FileDialogs()[1].request.initialName, "1997.csv");
    // One row for each ringer: peal 2, place 1, key 21 for Mary Jones, then place 2, key 20 for
    // John Smith. The header ends in a bare newline but the rows in a carriage return and newline,
    // and the comparison holds both.
    EXPECT_EQ(files.Read("ringers.csv"),
              "\"Peal No\",\"Ringer No\",\"Ringer\"\n"
              "2,1,21\r\n"
              "2,2,20\r\n");

    // m_roots and m_current are indexed by buffer number, so both must grow together; with buffers
    // 0 to 2 in place the new entries are number 3.
    doc->m_roots.push_back(0);  // an empty buffer: nothing but the header
    doc->m_current.push_back(0);
    doc->m_nBuffer = 3;
    platform.QueueFile(files.File("empty.csv"));
    ASSERT_TRUE(Run(ID_EXPORT));
    EXPECT_EQ(files.Read("empty.csv"), "\"Peal No\",\"Ringer No\",\"Ringer\"\n");

    platform.QueueFileCancel();
    // A cancelled dialog still counts as a handled command, and the folder listing shows that it
    // wrote no fourth file.
    ASSERT_TRUE(Run(ID_EXPORT));
    EXPECT_EQ(files.Names(), (std::vector<std::string>{"empty.csv", "out.prn", "ringers.csv"}));
}

// Each dialog is cancelled, so the loop looks at the request without importing anything. The last
// step picks a file that does not exist and expects exactly one message, which also means that the
// cancelled imports showed none.
TEST_F(BookCommands, EachImportOffersItsOwnFiles) {
    struct Case {
        int command;
        const char* name;
        const char* ext;
        const char* filter;
    };
    const Case cases[] = {
        {ID_IMPORT_NEW_SGML, "1997.sgm", "*.sgm", "Peal Files (*.sgm)|*.sgm||"},
        {ID_IMPORT_OLD_SGML, "1997.pea", "*.pea", "Peal Files (*.pea)|*.pea||"},
        {ID_IMPORT_ZELVOR, "all.zpf", "*.zpf", "Zelvor Files (*.zpf)|*.zpf||"},
        {ID_IMPORT_QUORVIN, "peals.plf", "*.plf", "Quorvin Files (*.plf)|*.plf||"},
        {ID_IMPORT_CHECK_SGML, "1997.pea", "*.pea", "Peal Files (*.pea)|*.pea||"},
        {ID_IMPORT_PERFORMANCE_XML, "performances.xml", "*.xml", "Performance XML (*.xml)|*.xml||"},
    };
    for (const Case& c : cases) {
        platform.QueueFileCancel();
        ASSERT_TRUE(Run(c.command));
        const FileDialogRequest& request = platform.FileDialogs().back().request;
        EXPECT_EQ(request.kind, FileDialogRequest::Kind::Open);
        EXPECT_EQ(request.initialName, c.name);
        EXPECT_EQ(request.defaultExt, c.ext);
        EXPECT_EQ(request.filter, c.filter);
        EXPECT_EQ(request.flags, FileDialogRequest::hideReadOnly | FileDialogRequest::overwritePrompt);
    }
    // A file that is not there is named, and the book stays as it was.
    platform.QueueFile(files.File("missing.sgm"));
    ASSERT_TRUE(Run(ID_IMPORT_NEW_SGML));
    EXPECT_EQ(doc->m_nCount, 0u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{files.File("missing.sgm") + " Not Found"});
}

// The window's Performance XML import: its progress as the other imports show it, the
// status line, and the message of a file broken part-way.
TEST_F(BookCommands, ThePerformanceXmlImportShowsItsProgressAndItsFault) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(files.Path());
    files.Write("in.xml",
                "<performances>\n<performance id=\"P1\"><date>2024-01-06</date></performance>\n"
                "<performance><date>2024-01-07</date>\n");
    platform.QueueFile(files.File("in.xml"));
    bool ran = Run(ID_IMPORT_PERFORMANCE_XML);
    // Put back before the first ASSERT: a failing ASSERT returns from the test at once and would
    // leave later tests running in a temporary folder.
    std::filesystem::current_path(before);
    ASSERT_TRUE(ran);
    // The complete performance stays in the book although the file breaks off after it.
    EXPECT_EQ(doc->m_nCount, 1u);
    ASSERT_FALSE(platform.Progresses().empty());
    EXPECT_EQ(platform.Progresses().back().label, "Importing in.xml");
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<std::string>{"in.xml: no element found at line 4, column 1"});
    EXPECT_EQ(platform.StatusText().substr(0, platform.StatusText().find(';')),
              "Imported 1 peal from in.xml (0 replaced)");
}

TEST_F(BookCommands, AnImportAddsThePealsAndWritesItsLogInTheCurrentFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(files.Path());
    // The later date comes first in the file. Node numbers follow the file, so 4 January is node 1
    // and 1 January node 2, while the buffer runs by date and gives 2, 1.
    files.Write("in.sgm", "<k>1997-01-04<n>5040<r>John Smith\r\n<k>1997-01-01/1<n>5056\r\n");
    // Set to something other than date, so that the import's return to date can be seen.
    doc->m_select.m_nCriterion = kSelectRinger;
    platform.QueueFile(files.File("in.sgm"));
    bool ran = Run(ID_IMPORT_NEW_SGML);
    std::filesystem::current_path(before);
    ASSERT_TRUE(ran);
    EXPECT_EQ(doc->m_nCount, 2u);
    EXPECT_EQ(doc->BufferNodes(1), (std::vector<NodeNumber>{2, 1}));
    EXPECT_EQ(doc->m_nBuffer, 1);
    EXPECT_EQ(doc->CurrentNode(), 2u);
    EXPECT_EQ(doc->m_select.m_nCriterion, kSelectDate);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_NE(files.Read(kImportLogName), "");
    // The status bar says what was done and where the log went.
    const std::string log = std::filesystem::absolute(files.File(kImportLogName)).string();
    EXPECT_EQ(platform.StatusText(), "Imported 2 peals from in.sgm (0 replaced); the log is in " + log);

    // The check imports nothing, and says so in the same place.
    files.Write("in.pea", "<p>1997-01-01 1<w>24\r\n<p>1997-01-02 1@5<w>20");
    std::filesystem::current_path(files.Path());
    platform.QueueFile(files.File("in.pea"));
    ran = Run(ID_IMPORT_CHECK_SGML);
    std::filesystem::current_path(before);
    ASSERT_TRUE(ran);
    // Still the two peals of the import: the check read two records and added neither.
    EXPECT_EQ(doc->m_nCount, 2u);
    EXPECT_EQ(platform.StatusText().substr(0, platform.StatusText().find(';')),
              "Checked 2 records of in.pea");
    EXPECT_EQ(platform.StatusText().substr(platform.StatusText().find(';')), "; the log is in " + log);
}

TEST_F(BookCommands, SteeplexImportOffersTheTowerFile) {
    platform.QueueFileCancel();
    ASSERT_TRUE(Run(ID_STEEPLEX_IMPORT));
    const FileDialogRequest& request = platform.FileDialogs().back().request;
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(request.initialName, "stplx.sxd");
    EXPECT_EQ(request.defaultExt, "*.sxd");
    EXPECT_EQ(request.filter, "(*.sxd) | *.sxd | (*.*) | *.* || ");
    platform.QueueFile(files.File("stplx.sxd"));  // not there: named, and nothing is read
    ASSERT_TRUE(Run(ID_STEEPLEX_IMPORT));
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{files.File("stplx.sxd") + " Not Found"});
}

// Ties an analysis document to the book through m_pAnalDoc, where the command's results are looked
// for. The two peals have different ringers and lie in different buffers, so the keys a table
// shows tell which buffer was counted.
class AnalyseCommand : public BookCommands {
protected:
    void SetUp() override {
        BookCommands::SetUp();
        fw::DocTemplate* analysisTemplate = app.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            IDR_ANALDOC, "", [] { return std::make_unique<CAnalDoc>(); },
            [] { return std::make_unique<CAnalView>(); }));
        analysis = static_cast<CAnalDoc*>(analysisTemplate->OpenDocumentFile("", false));
        ASSERT_NE(analysis, nullptr);
        doc->m_pAnalDoc = analysis;
        InstallEditingHandlers(*doc, nullptr);  // the analysis window's Equivalence
        CPeal a;
        a.m_date = 1000;
        a.m_ringers = {kJohnSmith};
        AddPeal(a, 1);
        CPeal b = a;
        b.m_ringers = {kMaryJones};
        AddPeal(b, 2);  // not in the current buffer
        ActivateBook();
    }
    // The script is queued first, since the dialog runs it while Run is still at work, and the
    // book is activated each time in case another window was left active. The ASSERT inside leaves
    // only this helper, not the test that calls it.
    void Analyse(std::function<void(ScriptedDialog&)> script) {
        platform.QueueDialog(IDD_ANALYSIS, std::move(script));
        ActivateBook();
        ASSERT_TRUE(Run(ID_ANALYSE));
    }

    CAnalDoc* analysis = nullptr;
};

TEST_F(AnalyseCommand, CountsTheCurrentBufferByTheKindChosenAndKeepsTheChoice) {
    doc->m_select.m_nCriterion = kSelectTower;
    doc->m_select.m_nKey = 10;
    Analyse([](ScriptedDialog& d) {
        for (int button : kAnalyseKindButtons) EXPECT_FALSE(d.IsChecked(button));
        // The buttons are listed in the order of the enum, so the kind's value serves as the
        // index.
        d.Click(kAnalyseKindButtons[static_cast<std::size_t>(AnalysisKind::Ringer)]);
        d.Click(IDC_ANALYSE_CHANGES);
        d.PressOk();
    });
    ASSERT_TRUE(analysis->HasTable());
    EXPECT_EQ(analysis->GetTitle(), "Analysis by Ringer");
    EXPECT_TRUE(analysis->ShowsKey(kJohnSmith));
    EXPECT_FALSE(analysis->ShowsKey(kMaryJones));
    EXPECT_TRUE(analysis->GetEngine()->Options().Changes);
    EXPECT_EQ(analysis->GetEngine()->Context().SelectField, kSelectTower);
    EXPECT_EQ(analysis->GetEngine()->Context().SelectKey, 10u);

    // Kept to compare after Cancel: the same engine object means that the cancelled dialog
    // replaced nothing.
    const AnalysisEngine* engine = analysis->GetEngine();
    Analyse([](ScriptedDialog& d) {
        EXPECT_TRUE(d.IsChecked(kAnalyseKindButtons[static_cast<std::size_t>(AnalysisKind::Ringer)]));
        EXPECT_TRUE(d.IsChecked(IDC_ANALYSE_CHANGES));
        EXPECT_FALSE(d.IsChecked(IDC_ANALYSE_TIME));
        d.PressCancel();
    });
    EXPECT_EQ(analysis->GetEngine(), engine);  // Cancel leaves the last analysis
}

// The walk along a buffer's thread offers that buffer's peals, in peal order, and no other.
TEST_F(BookCommands, ThePealsOfABufferAreItsOwnInPealOrder) {
    // Since 7 and 40 share no factor, 7 * i % 40 takes each value from 0 to 39 once. The dates
    // 4961 to 5000 are therefore all different but arrive out of order: 5000, 4993, 4986 and so
    // on, with i = 6 jumping back up to 4998.
    for (unsigned i = 0; i < 40; ++i) {
        CPeal peal;
        peal.m_date = 5000 - static_cast<DateNumber>(7 * i % 40);
        // The multiples of 3 from 0 to 39 put 14 peals in buffer 2 and leave 26 for buffer 1.
        AddPeal(peal, i % 3 == 0 ? 2 : 1);
    }
    doc->m_nBuffer = 1;
    // Moves the current peal of buffer 1 to buffer 0, so the walk over the deleted peals has one
    // to offer.
    ASSERT_TRUE(doc->DeletePeal());
    for (unsigned b = 0; b < 4; ++b) {
        std::vector<const CPeal*> expected;
        for (NodeNumber n : doc->BufferNodes(b)) expected.push_back(doc->PealOf(n));
        for (bool ringers : {false, true}) {
            std::vector<const CPeal*> offered;
            // PealsOfBuffer returns a callable that hands each peal to the visitor given to it.
            // Both values of the flag must offer the same objects, compared by address, in the
            // order BufferNodes gives.
            PealsOfBuffer(*doc, b, ringers)([&](const CPeal& peal) { offered.push_back(&peal); });
            EXPECT_EQ(offered, expected) << "buffer " << b;
        }
    }
    EXPECT_EQ(doc->BufferNodes(0).size(), 1u);
    EXPECT_EQ(doc->BufferNodes(2).size(), 14u);
}

TEST_F(AnalyseCommand, WithNoKindChosenNothingIsCounted) {
    Analyse([](ScriptedDialog& d) { d.PressOk(); });
    EXPECT_FALSE(analysis->HasTable());
}

// The work goes in stages. The dialog takes two texts, the chooser then asks for the From person,
// and only that answer brings up the To person. The chooser is answered after OnEquivalence has
// returned, so the state between the stages can be checked.
TEST_F(AnalyseCommand, SetEquivalenceConfirmsBothPersonsThenCountsOneAsTheOther) {
    Analyse([](ScriptedDialog& d) {
        d.Click(kAnalyseKindButtons[static_cast<std::size_t>(AnalysisKind::Ringer)]);
        d.PressOk();
    });
    doc->SetModifiedFlag(false);
    platform.QueueDialog(IDD_EQUIVALENCE, [](ScriptedDialog& d) {
        // At 22 characters this is over the limit of 12, so OK fails on this box and the dialog
        // stays open for a shorter text.
        d.Type(IDC_EQUIVALENCE_FROM, "Mary Jones the Younger");
        d.PressOk();
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(d.FailedControl(), IDC_EQUIVALENCE_FROM);
        d.Type(IDC_EQUIVALENCE_FROM, "MJ");
        d.Type(IDC_EQUIVALENCE_TO, "JS");
        d.PressOk();
    });
    analysis->OnEquivalence();
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"Enter no more than 12 characters."});
    ASSERT_EQ(chooser.Titles(), std::vector<std::string>{"Select From"});
    EXPECT_EQ(chooser.Requests[0].List, "persons");
    EXPECT_EQ(chooser.Requests[0].Text, "MJ");
    chooser.Answer(kMaryJones);
    ASSERT_EQ(chooser.Titles(), (std::vector<std::string>{"Select From", "Select To"}));
    EXPECT_EQ(chooser.Requests[1].Text, "JS");
    // One confirmed person is not enough: nothing is stored until the second is chosen.
    EXPECT_EQ(EquivalentOf(doc->m_equivalences, kMaryJones), 0u);
    chooser.Answer(kJohnSmith);
    EXPECT_EQ(EquivalentOf(doc->m_equivalences, kMaryJones), kJohnSmith);
    EXPECT_TRUE(doc->IsModified());  // the equivalences are saved with the book

    // A cancelled chooser sets nothing.
    platform.QueueDialog(IDD_EQUIVALENCE, [](ScriptedDialog& d) {
        d.Type(IDC_EQUIVALENCE_FROM, "JS");
        d.Type(IDC_EQUIVALENCE_TO, "MJ");
        d.PressOk();
    });
    analysis->OnEquivalence();
    chooser.Answer(kJohnSmith);
    // Key 0 is the chooser's answer for cancel. It comes at the second stage, so the From person
    // already confirmed must be dropped as well.
    chooser.Answer(0);
    EXPECT_EQ(EquivalentOf(doc->m_equivalences, kJohnSmith), 0u);
}

}  // namespace
}  // namespace chimelog
