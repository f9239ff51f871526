// Start-up, the standing windows, opening peal files and the main frame's commands.
#include <gtest/gtest.h>

#include "app/acc_mult.h"
#include "app/app_test_fixture.h"
#include "app/command_line.h"
#include "app/program_lists.h"
#include "framework/accelerator_table.h"
#include "framework/standard_messages.h"
#include "items/person_list.h"
#include "resources/program_resources.h"
#include "resources/shell_resources.h"
#include "support/test_world.h"

namespace chimelog::test {
namespace {

using fw::ShowCommand;

TEST(CommandLine, AQuotedPathLosesItsFirstAndLastCharacters) {
    const std::pair<const char*, const char*> rows[] = {
        {"book.cg3", "book.cg3"},
        {"\"My Peals/book 1.cg3\"", "My Peals/book 1.cg3"},
        {"\"", ""},
        {"\"\"", ""},
        {"a \"b\"", "a \"b\""},
    };
    for (const auto& [line, path] : rows) EXPECT_EQ(CommandLinePath(line), path) << line;
}

TEST_F(AppTest, StartingShowsOnlyTheEmptyPealListInAMaximisedMainWindow) {
    Start();
    EXPECT_TRUE(Main().IsZoomed());
    EXPECT_EQ(m_platform.DialogBackground(), fw::Rgb(192, 192, 192));
    EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"Peal List"});
    std::vector<std::string> titles;
    for (fw::Document* d : Documents()) titles.push_back(d->GetTitle());
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Peal List", "Current Peal", "Select", "Select", "Analysis"}));
    for (fw::Document* d : Documents()) ASSERT_EQ(d->GetFrames().size(), 1u) << d->GetTitle();

    std::vector<int> templates;
    for (fw::DocTemplate* t : m_app->GetDocTemplates()) templates.push_back(t->GetResourceId());
    EXPECT_EQ(templates, (std::vector<int>{IDR_PEALTYPE, IDR_PEALDOC, IDR_CHOOSEDOC, IDR_ANALDOC}));

    EXPECT_EQ(Main().MDIGetActive(), &FrameOf(&Book()));
    EXPECT_EQ(m_platform.MenuId(), IDR_PEALTYPE);
    EXPECT_EQ(Book().m_nCount, 0u);
    EXPECT_TRUE(Book().GetPathName().empty());

    // The standing documents are linked and reachable.
    EXPECT_EQ(Book().m_pPealDoc, m_app->m_pPealDoc);
    EXPECT_EQ(m_app->m_pPealDoc->m_pBook, &Book());
    EXPECT_EQ(Lists().Choosers().Get(StandingChooser::Main), m_app->m_pChooser);
    EXPECT_EQ(Lists().Choosers().Get(StandingChooser::Second), m_app->m_pTowerChooser);
    EXPECT_NE(m_app->m_pChooser, m_app->m_pTowerChooser);
    EXPECT_TRUE(Lists().IsOpen());
    EXPECT_NE(Lists().Find(ListId::Persons), nullptr);
    EXPECT_NE(Lists().Find(ListId::Sxm), nullptr);
}

TEST_F(AppTest, TheMainFrameCarriesTheToolbarAndTheStatusPanes) {
    Start();
    EXPECT_EQ(Main().GetToolbar().buttons, MainToolbar().buttons);
    EXPECT_EQ(Main().GetStatusIndicators(),
              (std::vector<int>{ID_SEPARATOR, ID_INDICATOR_PEAL, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                ID_INDICATOR_SCRL}));
}

TEST_F(AppTest, AQuotedCommandLinePathWithSpacesIsLoaded) {
    std::string path = WriteBook("My Peals/book one.cg3", 3);
    Start("\"" + path + "\"");
    EXPECT_EQ(Book().m_nCount, 3u);
    EXPECT_EQ(Book().GetPathName(), path);
    EXPECT_EQ(Book().GetTitle(), "book one.cg3");
    EXPECT_FALSE(Book().IsModified());
    EXPECT_EQ(m_app->GetRecentFileList().GetPaths().front(), path);
    // The book shows its current peal in the single-peal window.
    EXPECT_EQ(m_app->m_pPealDoc->GetTitle(), "No 3 (RW970000)");
    EXPECT_EQ(VisibleWindows(), (std::vector<std::string>{"book one.cg3", "No 3 (RW970000)"}));
    EXPECT_EQ(Main().MDIGetActive(), &FrameOf(&Book()));
}

TEST_F(AppTest, ACommandLinePathThatCannotBeOpenedLeavesAnEmptyBook) {
    Start(m_files.File("missing.cg3"));
    ASSERT_EQ(m_platform.MessageBoxes().size(), 1u);
    EXPECT_NE(m_platform.MessageTexts()[0].find("missing.cg3"), std::string::npos);
    EXPECT_EQ(Book().m_nCount, 0u);
    EXPECT_EQ(Book().GetTitle(), "Peal List");
    EXPECT_TRUE(Book().GetPathName().empty());
}

TEST_F(AppTest, OpeningASecondFileReplacesTheBookInTheSameWindow) {
    std::string first = WriteBook("first.cg3", 3);
    std::string second = WriteBook("second.cg3", 5);
    Start(first);
    const std::vector<fw::Document*> before = Documents();
    fw::FrameWnd* window = &FrameOf(&Book());
    m_platform.QueueFile(second);
    ASSERT_TRUE(m_app->DispatchCommand(ID_FILE_OPEN));
    ASSERT_EQ(m_platform.FileDialogs().size(), 1u);
    const fw::FileDialogRequest& request = m_platform.FileDialogs()[0].request;
    EXPECT_EQ(request.filter, "Peal Files (*.cg*;*.qg*)|*.cg*;*.qg*|All Files (*.*)|*.*||");
    EXPECT_EQ(request.flags,
              unsigned(fw::FileDialogRequest::hideReadOnly | fw::FileDialogRequest::fileMustExist));

    EXPECT_EQ(Documents(), before);
    EXPECT_EQ(&FrameOf(&Book()), window);
    EXPECT_EQ(Book().m_nCount, 5u);
    EXPECT_EQ(Book().GetTitle(), "second.cg3");
    EXPECT_EQ(window->GetWindowText(), "second.cg3");
    EXPECT_EQ(m_app->GetRecentFileList().GetPaths(), (std::vector<std::string>{second, first}));
}

TEST_F(AppTest, OpeningAFileOverAModifiedBookAsksToSaveItFirst) {
    std::string first = WriteBook("first.cg3", 3);
    std::string second = WriteBook("second.cg3", 2);
    Start(first);
    Book().SetModifiedFlag(true);
    m_platform.QueueAnswer(fw::DialogResult::Cancel);
    EXPECT_EQ(m_app->OpenDocumentFile(second), &Book());
    EXPECT_EQ(Book().m_nCount, 3u);  // cancelled: nothing read
    EXPECT_TRUE(Book().IsModified());
    m_platform.QueueAnswer(fw::DialogResult::No);
    EXPECT_EQ(m_app->OpenDocumentFile(second), &Book());
    EXPECT_EQ(Book().m_nCount, 2u);
    EXPECT_EQ(m_platform.MessageTexts(),
              (std::vector<std::string>(2, fw::FormatText(fw::kAskToSave, "first.cg3"))));
}

TEST_F(AppTest, AFileThatCannotBeReadIsDroppedFromTheRecentFiles) {
    std::string first = WriteBook("first.cg3", 3);
    Start(first);
    m_app->AddToRecentFileList(m_files.File("gone.cg3"));
    ASSERT_TRUE(m_app->DispatchCommand(ID_FILE_MRU_FILE1));
    EXPECT_EQ(m_app->GetRecentFileList().GetPaths(), std::vector<std::string>{first});
    // The book it had is kept, under its own name.
    EXPECT_EQ(Book().m_nCount, 3u);
    EXPECT_EQ(Book().GetPathName(), first);
}

TEST_F(AppTest, CommandsTheProgramDoesNotOfferAreGreyInEveryWindow) {
    Start(WriteBook("book.cg3", 2));
    std::vector<fw::MDIChildWnd*> windows;
    for (fw::Document* d : Documents()) windows.push_back(&FrameOf(d));
    const int grey[] = {ID_FILE_NEW,         ID_FILE_PRINT,   ID_FILE_PRINT_PREVIEW,
                        ID_FILE_PRINT_SETUP, ID_FILE_COMBINE, ID_FILE_MORE,
                        ID_EDIT_CUT,         ID_EDIT_PASTE,   ID_CONTEXT_HELP};
    for (fw::MDIChildWnd* window : windows) {
        m_platform.UserActivates(*window);
        ASSERT_EQ(Main().MDIGetActive(), window);
        for (int id : grey)
            EXPECT_FALSE(m_app->UpdateCommand(id).IsEnabled()) << id << " in " << window->GetWindowText();
        EXPECT_TRUE(m_app->UpdateCommand(ID_APP_ABOUT).IsEnabled());
    }
    // With no window active, and by their keys, they do nothing either.
    for (fw::MDIChildWnd* window : windows) window->ShowWindow(ShowCommand::Hide);
    ASSERT_EQ(Main().MDIGetActive(), nullptr);
    for (int id : grey) EXPECT_FALSE(m_app->UpdateCommand(id).IsEnabled()) << id;
    EXPECT_FALSE(m_app->TranslateAccelerator('N', fw::modControl));
    m_app->DispatchCommand(ID_FILE_NEW);
    EXPECT_EQ(Documents().size(), 5u);
}

TEST_F(AppTest, LoadSelectiveIsOfferedAndDoesNothing) {
    Start(WriteBook("book.cg3", 2));
    EXPECT_TRUE(PealBookMenu().FindCommand(ID_LOAD_SELECTIVE)->grayed);
    EXPECT_TRUE(m_app->UpdateCommand(ID_LOAD_SELECTIVE).IsEnabled());
    EXPECT_TRUE(m_app->DispatchCommand(ID_LOAD_SELECTIVE));
    EXPECT_EQ(Book().m_nCount, 2u);
    EXPECT_FALSE(Book().IsModified());
    EXPECT_TRUE(m_platform.FileDialogs().empty());
}

TEST_F(AppTest, AltGRunsFindNextAndCtrlGNothing) {
    Start();
    PersonList& persons = dynamic_cast<PersonList&>(Lists().Get(ListId::Persons));
    for (const char* first : {"Alan", "Bob", "Carl"}) {
        Insert(persons, MakePerson(first, std::string(1, first[0]), "Smith"));
    }
    CChooseDoc& chooser = *m_app->m_pChooser;
    chooser.OpenChooser(persons, "AS", nullptr, "Ringer");
    ASSERT_EQ(chooser.m_nCurrent, 1u);
    m_platform.UserActivates(FrameOf(&chooser));
    chooser.m_strSearch = "Smi";
    EXPECT_TRUE(m_app->TranslateAccelerator('G', fw::modAlt));
    EXPECT_EQ(chooser.m_nCurrent, 2u);
    EXPECT_FALSE(m_app->TranslateAccelerator('G', fw::modControl));
    EXPECT_EQ(chooser.m_nCurrent, 2u);
    EXPECT_TRUE(m_platform.DialogsRun().empty());
    // The status-bar prompt of Ctrl+Z's command.
    EXPECT_EQ(LoadString(ID_EDIT_UNDO), "Goto Peal");
    EXPECT_EQ(MainAccelerators().Find('Z', fw::modControl), ID_EDIT_UNDO);
    EXPECT_EQ(MainAccelerators().Find(fw::key::Back, fw::modAlt), ID_EDIT_UNDO);
}

TEST_F(AppTest, StandingWindowsClosedByTheUserAreThereForTheNextCommand) {
    Start(WriteBook("book.cg3", 3));
    CChooseDoc* chooser = m_app->m_pChooser;
    CPealDoc* peal = m_app->m_pPealDoc;
    for (fw::Document* doc :
         std::vector<fw::Document*>{chooser, m_app->m_pTowerChooser, m_app->m_pAnalDoc, peal}) {
        doc->GetFrames().at(0)->ShowWindow(ShowCommand::Show);
        EXPECT_FALSE(m_platform.UserCloses(FrameOf(doc))) << doc->GetTitle();
        EXPECT_FALSE(FrameOf(doc).IsVisible());
    }
    EXPECT_EQ(Documents().size(), 5u);
    // The next command finds them.
    ASSERT_TRUE(m_app->DispatchCommand(ID_BACK));
    EXPECT_TRUE(FrameOf(peal).IsVisible());
    EXPECT_EQ(peal->GetTitle(), "No 2 (RW970000)");
    Lists().Choosers().Open(StandingChooser::Main, Lists().Get(ListId::Persons), "x", nullptr, "Ringer");
    EXPECT_TRUE(FrameOf(chooser).IsVisible());
    EXPECT_EQ(chooser->GetTitle(), "Select Ringer");
}

TEST_F(AppTest, ClosingThePealListMinimisesItAndKeepsTheBook) {
    Start(WriteBook("book.cg3", 3));
    Book().SetModifiedFlag(true);
    EXPECT_FALSE(m_platform.UserCloses(FrameOf(&Book())));
    EXPECT_TRUE(FrameOf(&Book()).IsIconic());
    EXPECT_EQ(Book().m_nCount, 3u);
    EXPECT_TRUE(m_platform.MessageBoxes().empty());
    // A second window on the book closes as any window does.
    m_platform.UserActivates(FrameOf(&Book()));
    ASSERT_TRUE(m_app->DispatchCommand(ID_WINDOW_NEW));
    ASSERT_EQ(Book().GetFrames().size(), 2u);
    EXPECT_TRUE(m_platform.UserCloses(*Book().GetFrames().back()));
    EXPECT_EQ(Book().GetFrames().size(), 1u);
}

TEST_F(AppTest, AboutShowsTheVersion) {
    Start();
    m_platform.QueueDialog(IDD_ABOUTBOX, [](fw::test::ScriptedDialog& d) {
        EXPECT_EQ(d.Caption(), "About Chimelog");
        EXPECT_EQ(d.Text(IDC_ABOUT_VERSION), "Chimelog  Version 3.02");
        d.PressOk();
    });
    ASSERT_TRUE(m_app->DispatchCommand(ID_APP_ABOUT));
    EXPECT_EQ(m_platform.DialogsRun(), std::vector<int>{IDD_ABOUTBOX});
}

TEST_F(AppTest, EndingTheProgramAsksToSaveTheBookAndFlushesTheLists) {
    std::string path = WriteBook("book.cg3", 2);
    Start(path);
    Insert(dynamic_cast<PersonList&>(Lists().Get(ListId::Persons)), MakePerson("", "", "Jones"));
    Xref().Set(5, 9);
    Book().SetModifiedFlag(true);
    m_platform.QueueAnswer(fw::DialogResult::No);
    EXPECT_TRUE(m_platform.UserCloses(Main()));
    EXPECT_TRUE(m_platform.QuitRequested());
    EXPECT_TRUE(Documents().empty());
    m_app.reset();
    EXPECT_FALSE(Lists().IsOpen());
    EXPECT_GT(m_data.Read("persons.id3").size(), 24u);
    EXPECT_EQ(m_data.Read("stplx.xrf").size(), 2u + 6 * 2);
}

TEST(AccMult, MakesADocumentTitledByTheNameAndNeverOpensAFile) {
    fw::test::ScriptedPlatform platform;
    fw::App app("Chimelog");
    auto* tmpl = static_cast<CAccMult*>(app.AddDocTemplate(std::make_unique<CAccMult>(
        IDR_CHOOSEDOC, "", [] { return std::make_unique<fw::Document>(); },
        [] { return std::unique_ptr<fw::View>(); })));
    fw::Document* doc = tmpl->OpenDocumentFile("Select");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Select");
    EXPECT_EQ(tmpl->m_pLastFrame, doc->GetFrames().at(0));
    EXPECT_TRUE(tmpl->m_pLastFrame->IsVisible());
    EXPECT_TRUE(doc->GetPathName().empty());

    platform.FailNextWindow();
    EXPECT_EQ(tmpl->OpenDocumentFile("Other"), nullptr);
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{std::string(fw::kFailedToCreateDocument)});
    EXPECT_EQ(tmpl->GetDocuments().size(), 1u);
}

}  // namespace
}  // namespace chimelog::test
