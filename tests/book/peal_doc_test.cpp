// The single-peal window: its title, how it shows the book's current peal, its styles
// and Clip, and its steps through the book.
#include "book/peal_doc.h"

#include <gtest/gtest.h>

#include "book/chimelog_view.h"
#include "book/peal_view.h"
#include "formats/prose_style.h"
#include "formats/sgml_export.h"
#include "framework/app.h"
#include "framework/archive.h"
#include "framework/doc_template.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "items/register_item_lists.h"
#include "refdb/reference_lists.h"
#include "resources/book_resources.h"
#include "resources/command_ids.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"
#include "text/date.h"

namespace chimelog {
namespace {

// Runs an application object with a main frame, two document templates and a scripted platform,
// and checks how the single-peal document follows the book. SetUp opens the peal document first,
// then the book, and links the two in both directions. A test then fills the book from an archive
// written to a temporary folder, dispatches commands, and reads the outcome from the documents,
// the view and what the platform recorded. The frame activated last decides which window a command
// goes to, so a test activates a frame before it dispatches. The title test alone needs none of
// this.
class PealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemLists();
        Lists().Open(lists.Path());
        main = app.SetMainWnd(std::make_unique<fw::MDIFrameWnd>());
        ASSERT_TRUE(main->LoadFrame(IDR_MAINFRAME));
        bookTemplate = app.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            IDR_PEALTYPE, "", [] { return std::make_unique<CChimelogDoc>(Lists()); },
            [] { return std::make_unique<CChimelogView>(); }));
        pealTemplate = app.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            IDR_PEALDOC, "", [] { return std::make_unique<CPealDoc>(); },
            [] { return std::make_unique<CPealView>(); }));
        // The cast relies on the factory given to pealTemplate, which makes a CPealDoc. Passing
        // false here, unlike for the book below, goes with the frame that the tests expect to stay
        // hidden until a peal is shown.
        pealDoc = static_cast<CPealDoc*>(pealTemplate->OpenDocumentFile("", false));
        pealDoc->SetTitle("Current Peal");
        pealDoc->PrepareStanding();
        book = static_cast<CChimelogDoc*>(bookTemplate->OpenDocumentFile(""));
        // Both links are needed before a test reads a file into the book, because opening one is
        // expected to put its last peal in this window.
        book->m_pPealDoc = pealDoc;
        pealDoc->m_pBook = book;
        pealView = static_cast<CPealView*>(pealDoc->GetFirstView());
    }
    void TearDown() override {
        // Documents go before the lists: the book was created with a reference to Lists() and must
        // not outlive their contents.
        app.CloseAllDocuments();
        Lists().Drop();
    }

    // A book of count peals, numbered 1 up, rung on successive days of 1997.
    void OpenBook(int count) {
        {
            // The inner block ends the archive and the file before OnOpenDocument reads the same
            // path.
            fw::File f(dir.File("book.cg3"), fw::File::modeWrite | fw::File::modeCreate);
            fw::Archive ar(f, fw::Archive::store);
            for (int i = 0; i < count; ++i) {
                CPeal p;
                // The day is 1 + i in March, so count must not pass 31. The largest book here, 12
                // peals, runs from 1 to 12 March.
                p.m_date = MakeDate(static_cast<std::uint8_t>(1 + i), 3, 1997);
                p.m_nChanges = 5040;
                // Records are written in date order, so this number is also the node number the
                // book gives: the stepping test reads 6 from both ShownNumber and CurrentNode.
                p.m_nNumber = static_cast<std::uint32_t>(i + 1);
                p.Exchange(ar, false);
            }
            ar.Close();
        }
        ASSERT_TRUE(book->OnOpenDocument(dir.File("book.cg3")));
    }
    fw::MDIChildWnd& PealFrame() { return static_cast<fw::MDIChildWnd&>(*pealDoc->GetPealFrame()); }
    fw::MDIChildWnd& BookFrame() { return static_cast<fw::MDIChildWnd&>(*book->GetFrames().front()); }
    // Runs a command as the user would, in the single-peal window.
    void Run(int id) {
        platform.UserActivates(PealFrame());
        // A failed ASSERT leaves only this helper, not the test that called it, so later checks of
        // the test still run.
        ASSERT_TRUE(app.DispatchCommand(id)) << id;
    }
    // 0 stands for no peal. It cannot be mistaken for one, since OpenBook numbers from 1.
    std::uint32_t ShownNumber() { return pealDoc->m_pPeal ? pealDoc->m_pPeal->m_nNumber : 0; }

    fw::test::TempFolder dir;
    fw::test::TempFolder lists;
    fw::test::ScriptedPlatform platform;
    // Declared after the platform and the folders, so it is built after them and destroyed before
    // them.
    fw::App app{"Chimelog"};
    // Borrowed pointers: the frame and both templates were handed to app as unique_ptr, so the
    // fixture never deletes them.
    fw::MDIFrameWnd* main = nullptr;
    fw::DocTemplate* bookTemplate = nullptr;
    fw::DocTemplate* pealTemplate = nullptr;
    CChimelogDoc* book = nullptr;
    CPealDoc* pealDoc = nullptr;
    CPealView* pealView = nullptr;
};

TEST(PealTitle, IsTheNumberAndTheFullJournalPage) {
    struct Row {
        std::uint32_t number;
        // In the second row the 4096 moves the journal year from 97 to 98 and the remaining 123 is
        // printed as 0123. In the third, 2003 gives the single digit 3, so RW30045 is year 3 and
        // page 0045.
        std::uint16_t page;
        std::int32_t year;
        const char* title;
    };
    const Row rows[] = {
        {7, 0, 1997, "No 7 (RW970000)"},
        {12, 4096 + 123, 1997, "No 12 (RW980123)"},  // reported in the next year's journal
        {3, 45, 2003, "No 3 (RW30045)"},
    };
    for (const Row& r : rows) {
        CPeal p;
        p.m_nNumber = r.number;
        p.m_nRWPage = r.page;
        p.m_date = MakeDate(1, 6, r.year);
        EXPECT_EQ(CPealDoc::PealTitle(p), r.title);
    }
}

TEST_F(PealWindow, IsHiddenUntilTheBookShowsAPealThenShownWithoutActivation) {
    EXPECT_FALSE(PealFrame().IsVisible());
    OpenBook(3);
    EXPECT_EQ(ShownNumber(), 3u);
    EXPECT_TRUE(PealFrame().IsVisible());
    // The last show command must be the one that leaves activation alone, and the next check
    // confirms that the book's frame kept it.
    EXPECT_EQ(platform.Window(PealFrame()).shows.back(), fw::ShowCommand::ShowNoActivate);
    EXPECT_EQ(main->MDIGetActive(), &BookFrame());
    // OpenBook sets no page, so the title ends in 0000 after the 97 of 1997.
    EXPECT_EQ(pealDoc->GetTitle(), "No 3 (RW970000)");
    EXPECT_EQ(platform.Window(PealFrame()).title, "No 3 (RW970000)");

    // Closed by the user, it hides and comes back with the next peal shown.
    EXPECT_FALSE(platform.UserCloses(PealFrame()));
    EXPECT_FALSE(PealFrame().IsVisible());
    app.DispatchCommand(ID_BACK);  // in the book's window
    EXPECT_EQ(ShownNumber(), 2u);
    EXPECT_TRUE(PealFrame().IsVisible());
}

TEST_F(PealWindow, AMinimisedWindowIsRestoredWithoutActivationByTheNextPealShown) {
    OpenBook(3);
    PealFrame().ShowWindow(fw::ShowCommand::Minimize);
    platform.UserActivates(BookFrame());
    // Counted after the book's frame was activated, so an activation caused by the restore would
    // show as a difference.
    const int activations = platform.Window(PealFrame()).activations;
    ASSERT_TRUE(app.DispatchCommand(ID_BACK));
    EXPECT_EQ(ShownNumber(), 2u);
    EXPECT_TRUE(PealFrame().IsVisible());
    EXPECT_EQ(PealFrame().GetState(), fw::FrameWnd::State::Normal);
    // The frame's own state and the platform's record are checked apart, as one could change
    // without the other.
    EXPECT_EQ(platform.Window(PealFrame()).state, fw::FrameWnd::State::Normal);
    EXPECT_EQ(platform.Window(PealFrame()).activations, activations);
    EXPECT_EQ(main->MDIGetActive(), &BookFrame());
}

// Delete, Transfer, Undelete and Clear hand the window the new current peal but leave a
// window the user hid hidden; the moving commands, New, Swap and Rotate bring it back.
TEST_F(PealWindow, OnlyTheMovingCommandsBringBackAWindowTheUserHid) {
    OpenBook(6);
    platform.UserActivates(BookFrame());
    ASSERT_TRUE(PealFrame().IsVisible());
    EXPECT_FALSE(platform.UserCloses(PealFrame()));
    struct Quiet {
        int command;
        std::uint32_t shown;  // the current peal after it
    };
    // Delete 6; transfer 5; the deleted 6 becomes buffer 1; clearing it leaves 1 to 4.
    const Quiet quiet[] = {{ID_DELETE, 5}, {ID_TRANSFER, 4}, {ID_BUFFER_UNDELETE, 6}, {ID_BUFFER_CLEAR, 4}};
    for (const Quiet& q : quiet) {
        if (q.command == ID_BUFFER_CLEAR) platform.QueueAnswer(fw::DialogResult::Yes);  // Clear asks first
        ASSERT_TRUE(app.DispatchCommand(q.command)) << q.command;
        EXPECT_FALSE(PealFrame().IsVisible()) << q.command;
        EXPECT_EQ(ShownNumber(), q.shown) << q.command;
        // Compares pointers: even while hidden, the window must hold the very peal the book has as
        // current, and its title must follow.
        EXPECT_EQ(pealDoc->m_pPeal, book->CurrentPeal()) << q.command;
        EXPECT_EQ(platform.Window(PealFrame()).title, "No " + std::to_string(q.shown) + " (RW970000)");
    }
    // Undelete gave 6 a buffer of its own and moved the others up by one. Clear took that buffer
    // away, so 1 to 4 are buffer 1 again and the transferred 5 is buffer 2. The rows of shows
    // depend on this layout.
    ASSERT_EQ(book->BufferNodes(1), (std::vector<NodeNumber>{1, 2, 3, 4}));
    ASSERT_EQ(book->BufferNodes(2), std::vector<NodeNumber>{5});

    // Takes the place of the editor for New. True accepts the peal, which becomes number 7 after
    // the six that were read.
    book->SetNewPealEditor([](CPeal& peal) {
        peal.m_date = MakeDate(1, 1, 1998);
        return true;
    });
    // Answers the dialog of Goto with 2 March 1997, the day OpenBook gave to peal 2.
    platform.OnDialog(IDD_ENTER_DATE, [](fw::test::ScriptedDialog& d) {
        d.Type(IDC_PEAL_DATE, "2/3/1997");
        d.PressOk();
    });
    struct Shows {
        int command;
        std::uint32_t shown;
    };
    // Each row starts where the one before ended, so their order matters. From 4: Back 3, Forward
    // 4, a page back stops at 1, a page forward stops at 4. After Goto 2, Swap brings up the other
    // buffer with 5, and Rotate returns to the first, still on 2.
    const Shows shows[] = {{ID_BACK, 3},          {ID_FORWARD, 4}, {ID_PAGE_BACK, 1}, {ID_PAGE_FORWARD, 4},
                           {ID_TOP, 1},           {ID_BOTTOM, 4},  {ID_GOTO, 2},      {ID_BUFFER_SWAP, 5},
                           {ID_BUFFER_ROTATE, 2}, {ID_NEW_ITEM, 7}};
    for (const Shows& c : shows) {
        // Hidden again before each command, so that being visible afterwards is the work of that
        // command alone.
        platform.UserCloses(PealFrame());
        ASSERT_TRUE(app.DispatchCommand(c.command)) << c.command;
        EXPECT_TRUE(PealFrame().IsVisible()) << c.command;
        EXPECT_EQ(ShownNumber(), c.shown) << c.command;
        EXPECT_EQ(main->MDIGetActive(), &BookFrame()) << c.command;
    }
}

TEST_F(PealWindow, StylesSwitchAtOnceMoveTheCheckMarkAndClipCopiesTheTextLastDrawn) {
    OpenBook(2);
    const CPeal& peal = *pealDoc->m_pPeal;
    // Collects every style that reports a check mark, so comparing with a list of one id also
    // proves that the other three are unchecked.
    auto checked = [&] {
        std::vector<int> ids;
        for (int id : {ID_STYLE_RW, ID_STYLE_RWQ, ID_STYLE_SGML, ID_STYLE_ASCY})
            if (app.UpdateCommand(id).GetCheck()) ids.push_back(id);
        return ids;
    };
    platform.UserActivates(PealFrame());
    EXPECT_EQ(checked(), std::vector<int>{ID_STYLE_RW});

    // Clears the redraws caused by opening the book, so the count of 1 belongs to the style
    // command.
    platform.ResetRedraws();
    Run(ID_STYLE_SGML);
    EXPECT_EQ(platform.RedrawCount(*pealView), 1);
    EXPECT_EQ(checked(), std::vector<int>{ID_STYLE_SGML});
    fw::test::RecordingCanvas canvas = platform.Paint(*pealView);
    // The expected text comes straight from the exporter for the same peal, and the check that
    // follows keeps two empty strings from passing as equal.
    const std::string sgml = SgmlMainText(Lists(), peal);
    ASSERT_FALSE(sgml.empty());
    EXPECT_EQ(pealView->m_strText, sgml);
    EXPECT_EQ(canvas.Lines().front().font, fw::Font::Default);
    Run(ID_EDIT_COPY);
    EXPECT_EQ(platform.ClipboardTexts().back(), sgml);

    Run(ID_STYLE_ASCY);
    EXPECT_EQ(checked(), std::vector<int>{ID_STYLE_ASCY});
    // Clip copies what was last drawn, until the window draws again.
    Run(ID_EDIT_COPY);
    EXPECT_EQ(platform.ClipboardTexts().back(), sgml);
    canvas = platform.Paint(*pealView);
    EXPECT_EQ(pealView->m_strText, ProseStyleText(Lists(), peal));
    for (const auto& line : canvas.Lines()) EXPECT_EQ(line.font, fw::Font::FixedPitch);
    // The fixed-pitch font is for the lines only; the canvas must have its default font back when
    // drawing ends.
    EXPECT_EQ(canvas.GetFont(), fw::Font::Default);

    Run(ID_STYLE_RWQ);
    EXPECT_EQ(checked(), std::vector<int>{ID_STYLE_RWQ});
    Run(ID_STYLE_RW);
    EXPECT_EQ(checked(), std::vector<int>{ID_STYLE_RW});
}

TEST_F(PealWindow, WithoutAPealNothingIsDrawnAndClipCopiesAnEmptyText) {
    platform.Paint(*pealView);
    EXPECT_EQ(pealView->m_strText, "");
    // Called on the view itself, so neither command routing nor enabling plays a part.
    pealView->OnEditCopy();
    EXPECT_EQ(platform.ClipboardTexts(), std::vector<std::string>{""});
}

TEST_F(PealWindow, BackAndForwardStepOneAndPagesStepFiveThroughTheBook) {
    OpenBook(12);
    // Sets the current node of buffer 1 directly, without telling the window. The first page then
    // goes from 1 to 6. Later 7 goes to 12, the next page is held at 12, and a page back gives 7.
    book->m_current[1] = 1;
    Run(ID_PAGE_FORWARD);
    EXPECT_EQ(ShownNumber(), 6u);
    EXPECT_EQ(book->CurrentNode(), 6u);
    Run(ID_FORWARD);
    EXPECT_EQ(ShownNumber(), 7u);
    Run(ID_PAGE_FORWARD);
    Run(ID_PAGE_FORWARD);
    EXPECT_EQ(ShownNumber(), 12u);  // stops on the last
    Run(ID_PAGE_BACK);
    EXPECT_EQ(ShownNumber(), 7u);
    Run(ID_BACK);
    EXPECT_EQ(ShownNumber(), 6u);
    EXPECT_EQ(pealDoc->GetTitle(), "No 6 (RW970000)");
}

TEST_F(PealWindow, BackOnTheFirstPealLeavesTheWindowAsItWas) {
    OpenBook(2);
    book->m_current[1] = 1;
    // Writing m_current leaves the window on peal 2, so the first peal is shown explicitly before
    // the redraws are counted.
    book->ShowCurrent();
    platform.ResetRedraws();
    Run(ID_BACK);
    EXPECT_EQ(ShownNumber(), 1u);
    EXPECT_EQ(platform.RedrawCount(*pealView), 0);
}

TEST_F(PealWindow, MainRunsTheEditorOnThePealAndMarksTheBookModified) {
    platform.UserActivates(PealFrame());
    EXPECT_FALSE(app.UpdateCommand(ID_PEAL_MAIN).IsEnabled());
    OpenBook(2);
    std::vector<std::uint32_t> edited;
    pealDoc->SetMainEditor([&](CPeal& p) { edited.push_back(p.m_nNumber); });
    platform.UserActivates(PealFrame());
    EXPECT_TRUE(app.UpdateCommand(ID_PEAL_MAIN).IsEnabled());
    EXPECT_FALSE(app.UpdateCommand(ID_PEAL_EXTRA).IsEnabled());
    // The book is unmodified after opening, so the flag checked at the end comes from Main. The
    // editor only notes the number and changes nothing, yet the book counts as modified.
    EXPECT_FALSE(book->IsModified());
    Run(ID_PEAL_MAIN);
    EXPECT_EQ(edited, std::vector<std::uint32_t>{2});
    EXPECT_TRUE(book->IsModified());
}

TEST_F(PealWindow, SaveInThisWindowSavesTheBook) {
    OpenBook(2);
    // With a path set, Save has no need to ask for a name, which the check for no file dialogs
    // confirms.
    book->SetPathName(dir.File("book.cg3"), false);
    book->SetModifiedFlag(true);
    Run(ID_FILE_SAVE);
    EXPECT_FALSE(book->IsModified());
    EXPECT_TRUE(platform.FileDialogs().empty());
}

}  // namespace
}  // namespace chimelog
