/*
 * Tests the peal book document and its list windows inside a scripted application: books are
 * written to a temporary folder, opened, changed by command id, saved and read back. The document
 * keeps peals as numbered nodes in buffers, with the deleted ones in buffer 0, and m_current holds
 * a current node for each buffer. Tests set m_current directly to choose the peal a command acts
 * on. Answers to dialogs and questions have to be queued before the command that asks. A recording
 * window notes the peals shown, and the platform keeps the painted lines, messages and clipboard
 * texts.
 */
#include "book/chimelog_doc.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/program_lists.h"
#include "book/chimelog_view.h"
#include "formats/list_line.h"
#include "framework/app.h"
#include "framework/archive.h"
#include "framework/doc_template.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/standard_commands.h"
#include "items/equivalences.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "peals/peal_file.h"
#include "refdb/reference_lists.h"
#include "resources/book_resources.h"
#include "support/failing_file.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"
#include "text/clock.h"
#include "text/date_text.h"

namespace chimelog {
namespace {

// Takes the place of the single-peal window and records what the document tells it. The entries
// point to the document's own peals, not to copies, so a pointer is of use only while its peal is
// in the book.
struct ShownPeals : CurrentPealWindow {
    std::vector<CPeal*> peals;
    std::vector<CPeal*> edited;
    void SetPeal(CPeal* peal) override { peals.push_back(peal); }
    // Takes the peal shown last as the one edited, so a test can see that a double click moved to
    // the peal before opening it.
    void EditPeal() override { edited.push_back(peals.empty() ? nullptr : peals.back()); }
};

CPeal DatedPeal(DateNumber date, std::uint8_t seq = 0) {
    CPeal p;
    p.m_date = date;
    p.m_nDaySeq = seq;
    return p;
}

const char* kPealStrings =
    "\nPeal\nPEAL Document\nPeal Files (*.cg*;*.qg*)\n.*g*\nPealFileType\nPeal File Type";

class PealBook : public ::testing::Test {
protected:
    // The order matters: the lists are open before a book is made on them, the main frame is
    // loaded before the template opens a window, and the document exists before the recording
    // window is tied to it.
    void SetUp() override {
        // The list lines name the peals' entries, so the reference lists are open.
        RegisterItemLists();
        Lists().Open(lists.Path());
        main = app.SetMainWnd(std::make_unique<fw::MDIFrameWnd>());
        ASSERT_TRUE(main->LoadFrame(2));
        tmpl = app.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            3, kPealStrings, [] { return std::make_unique<CChimelogDoc>(Lists()); },
            [] { return std::make_unique<CChimelogView>(); }));
        doc = static_cast<CChimelogDoc*>(tmpl->OpenDocumentFile(""));
        ASSERT_NE(doc, nullptr);
        doc->m_pPealDoc = &shown;
        view = static_cast<CChimelogView*>(doc->GetFirstView());
    }
    void TearDown() override { Lists().Drop(); }

    // Writes the peals as plain records one after another, in the order given, so a test can lay
    // out a file that no book has saved, in the old layout too.
    void WriteBook(const std::string& name, const std::vector<CPeal>& peals, bool oldLayout = false) {
        fw::File f(dir.File(name), fw::File::modeWrite | fw::File::modeCreate);
        fw::Archive ar(f, fw::Archive::store);
        // Numbered as the program numbers every record it writes.
        std::uint32_t n = 0;
        for (CPeal p : peals) {
            // A number the test has set is kept but still takes up a place: numbers 0, 9, 0 are
            // written as 1, 9, 3.
            if (p.m_nNumber == 0) p.m_nNumber = n + 1;
            ++n;
            p.Exchange(ar, oldLayout);
        }
        ar.Close();
    }
    // Reads through ReadPealFile rather than a document, so a saved file is judged apart from the
    // book that wrote it. The reader hands over each peal as an owned pointer, and the copy in the
    // vector outlives it.
    std::vector<CPeal> ReadBook(const std::string& name) {
        fw::File f(dir.File(name), fw::File::modeRead);
        fw::Archive ar(f, fw::Archive::load);
        std::vector<CPeal> peals;
        ReadPealFile(ar, false, [&](std::unique_ptr<CPeal> p) { peals.push_back(*p); });
        return peals;
    }
    std::vector<DateNumber> Dates(const std::vector<CPeal>& peals) {
        std::vector<DateNumber> dates;
        for (const CPeal& p : peals) dates.push_back(p.m_date);
        return dates;
    }
    // A book of count peals dated 1000, 1001, ... opened from a file.
    void OpenBook(std::uint32_t count, const std::string& name = "book.cg3") {
        // Peal n gets the date 999 + n, so the dates in a saved file tell which peals are in it:
        // 1002 is peal 3.
        std::vector<CPeal> peals;
        for (std::uint32_t i = 0; i < count; ++i)
            peals.push_back(DatedPeal(static_cast<DateNumber>(1000 + i)));
        WriteBook(name, peals);
        doc->SetPathName(dir.File(name));
        ASSERT_TRUE(doc->OnOpenDocument(dir.File(name)));
    }
    bool Run(int id) { return app.DispatchCommand(id); }
    // A second window on the book, as New Window makes it.
    CChimelogView* SecondView() {
        fw::FrameWnd* frame = tmpl->CreateNewFrame(doc, doc->GetFrames().front());
        tmpl->InitialUpdateFrame(frame, doc, true);
        return static_cast<CChimelogView*>(frame->GetViews().front().get());
    }

    // Members are destroyed in reverse order, so the application goes first, while the platform,
    // the recording window and the folders it works with still exist.
    fw::test::TempFolder dir;
    fw::test::TempFolder lists;
    ShownPeals shown;
    fw::test::ScriptedPlatform platform;
    fw::App app{"Chimelog"};
    fw::MDIFrameWnd* main = nullptr;
    fw::DocTemplate* tmpl = nullptr;
    CChimelogDoc* doc = nullptr;
    CChimelogView* view = nullptr;
};

TEST_F(PealBook, OpeningAFileNumbersThePealsByPositionAndShowsTheLast) {
    CPeal a = DatedPeal(1000), b = DatedPeal(1001), c = DatedPeal(1002);
    a.m_nNumber = 77;  // numbers in the file give way to positions
    WriteBook("book.cg3", {a, b, c});
    // An equivalence is two 32-bit numbers with the low byte first, here 5 counted as 7. The
    // length 8 is given because the text holds zero bytes, at which a plain C string would end.
    dir.Write("book.eq3", std::string("\x05\x00\x00\x00\x07\x00\x00\x00", 8));
    doc->m_select.m_nCriterion = kSelectRinger;
    ASSERT_TRUE(doc->OnOpenDocument(dir.File("book.cg3")));
    EXPECT_EQ(doc->m_nCount, 3u);
    // The root of a buffer of three peals is the middle node, not the first one.
    EXPECT_EQ(doc->m_roots[1], 2u);
    EXPECT_EQ(doc->CurrentNode(), 3u);
    EXPECT_EQ(doc->PealOf(1)->m_nNumber, 1u);
    EXPECT_EQ(doc->BufferNodes(1), (std::vector<NodeNumber>{1, 2, 3}));
    EXPECT_EQ(doc->m_select.m_nCriterion, kSelectDate);
    EXPECT_FALSE(doc->IsModified());
    ASSERT_FALSE(shown.peals.empty());
    EXPECT_EQ(shown.peals.back(), doc->PealOf(3));
    EXPECT_EQ(EquivalentOf(doc->m_equivalences, 5), 7u);
}

// Two books open side by side each count the equivalences read beside their own file.
TEST_F(PealBook, EachBookKeepsTheEquivalencesReadBesideItsFile) {
    WriteBook("book.cg3", {DatedPeal(1000)});
    dir.Write("book.eq3", std::string("\x05\x00\x00\x00\x07\x00\x00\x00", 8));
    WriteBook("other.cg3", {DatedPeal(1001)});
    dir.Write("other.eq3", std::string("\x06\x00\x00\x00\x08\x00\x00\x00", 8));
    ASSERT_TRUE(doc->OnOpenDocument(dir.File("book.cg3")));
    CChimelogDoc other{Lists()};
    ASSERT_TRUE(other.OnOpenDocument(dir.File("other.cg3")));
    EXPECT_EQ(EquivalentOf(doc->m_equivalences, 5), 7u);
    EXPECT_EQ(EquivalentOf(doc->m_equivalences, 6), 0u);
    EXPECT_EQ(EquivalentOf(other.m_equivalences, 6), 8u);
    EXPECT_EQ(EquivalentOf(other.m_equivalences, 5), 0u);
}

TEST_F(PealBook, AFileCutShortKeepsEveryCompletePeal) {
    WriteBook("book.cg3", {DatedPeal(1000), DatedPeal(1001), DatedPeal(1002)});
    std::string bytes = dir.Read("book.cg3");
    // Three bytes fewer reach into the last record, so peal 3 is incomplete and peals 1 and 2
    // stay.
    dir.Write("book.cg3", bytes.substr(0, bytes.size() - 3));
    ASSERT_TRUE(doc->OnOpenDocument(dir.File("book.cg3")));
    EXPECT_EQ(doc->BufferNodes(1), (std::vector<NodeNumber>{1, 2}));
    EXPECT_EQ(doc->CurrentNode(), 2u);
}

TEST_F(PealBook, AFileThatCannotBeOpenedLeavesTheBookAsItWas) {
    OpenBook(3);
    EXPECT_FALSE(doc->OnOpenDocument(dir.File("missing.cg3")));
    EXPECT_EQ(doc->BufferNodes(1).size(), 3u);
    EXPECT_EQ(platform.MessageBoxes().size(), 1u);
}

TEST_F(PealBook, AFileThatIsNotAPealFileIsRefusedAndNeverWrittenOver) {
    OpenBook(3);
    const std::string sgml = "<k>144271/1\n<a>Oxford Diocesan Guild\n";
    dir.Write("season.sgm", sgml);
    dir.Write("persons.csv", "Key,Surname\n1,Smith\n");
    std::filesystem::create_directory(dir.File("folder.cg3"));
    for (const char* name : {"season.sgm", "persons.csv", "folder.cg3"}) {
        EXPECT_FALSE(doc->OnOpenDocument(dir.File(name))) << name;
        ASSERT_EQ(platform.MessageTexts().size(), 1u) << name;
        EXPECT_EQ(platform.MessageTexts()[0].rfind(dir.File(name), 0), 0u) << platform.MessageTexts()[0];
        EXPECT_NE(platform.MessageTexts()[0].find(std::string(name) == "folder.cg3" ? "is a folder"
                                                                                    : "not a peal file"),
                  std::string::npos)
            << platform.MessageTexts()[0];
        platform.ClearMessageBoxes();
        // The book is the one that was open, under its own name.
        EXPECT_EQ(doc->BufferNodes(1).size(), 3u) << name;
        EXPECT_EQ(doc->GetPathName(), dir.File("book.cg3")) << name;
    }
    // Had the book taken over a refused path, this save would write it over one of those files.
    Run(fw::ID_FILE_SAVE);
    EXPECT_EQ(dir.Read("season.sgm"), sgml);
    EXPECT_EQ(ReadBook("book.cg3").size(), 3u);
}

TEST_F(PealBook, ADamagedBookIsReportedAndKeptBesideItBeforeASaveReplacesIt) {
    OpenBook(5);
    std::string bytes = dir.Read("book.cg3");
    const std::string cut = bytes.substr(0, bytes.size() - 3);  // the last record cut short
    // The five records are taken to be of equal length, as the peals differ just in number and
    // date. The fifth then starts at 4 * recordSize, and the two bytes put in front below move
    // that on by 2.
    const std::size_t recordSize = bytes.size() / 5;
    dir.Write("book.cg3", std::string("\0\0", 2) + cut);  // two empty records first, skipped
    platform.ClearMessageBoxes();
    ASSERT_TRUE(doc->OnOpenDocument(dir.File("book.cg3")));
    EXPECT_EQ(doc->BufferNodes(1).size(), 4u);
    EXPECT_EQ(doc->DamagedPath(), dir.File("book.cg3"));
    ASSERT_EQ(platform.MessageTexts().size(), 1u);
    const std::string message = platform.MessageTexts()[0];
    EXPECT_EQ(message.rfind(dir.File("book.cg3"), 0), 0u) << message;
    EXPECT_NE(message.find("damaged from byte " + std::to_string(2 + 4 * recordSize) + " on, after peal 4"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("4 peals were read"), std::string::npos) << message;
    EXPECT_NE(message.find("2 records holding no field were skipped"), std::string::npos) << message;
    platform.ClearMessageBoxes();

    // Declined: nothing is written and the book stays modified.
    doc->SetModifiedFlag(true);
    platform.QueueAnswer(fw::DialogResult::No);
    Run(fw::ID_FILE_SAVE);
    ASSERT_EQ(platform.MessageBoxes().size(), 1u);
    EXPECT_EQ(platform.MessageBoxes()[0].buttons, fw::MessageBoxButtons::YesNo);
    EXPECT_NE(platform.MessageTexts()[0].find(dir.File("book.cg3.damaged")), std::string::npos);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(dir.Read("book.cg3"), std::string("\0\0", 2) + cut);
    EXPECT_FALSE(std::filesystem::exists(dir.File("book.cg3.damaged")));
    platform.ClearMessageBoxes();

    // Accepted: the damaged file first goes beside the book, then the book is written.
    platform.QueueAnswer(fw::DialogResult::Yes);
    Run(fw::ID_FILE_SAVE);
    EXPECT_EQ(platform.MessageBoxes().size(), 1u);
    EXPECT_FALSE(doc->IsModified());
    // The copy holds the damaged bytes as they were, the empty records and the cut one included,
    // so the save does not lose what could not be read.
    EXPECT_EQ(dir.Read("book.cg3.damaged"), std::string("\0\0", 2) + cut);
    EXPECT_EQ(ReadBook("book.cg3").size(), 4u);
    EXPECT_TRUE(doc->DamagedPath().empty());
    platform.ClearMessageBoxes();
    // The book is sound now: the next save asks nothing.
    doc->SetModifiedFlag(true);
    Run(fw::ID_FILE_SAVE);
    EXPECT_TRUE(platform.MessageBoxes().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("book.cg3.damaged2")));
}

TEST_F(PealBook, SaveWritesEveryBufferButTheDeletedPealsInOrder) {
    OpenBook(6);
    // Delete and Transfer act on the current peal, so the test chooses it first. Setting m_current
    // again before each command avoids depending on where the last one left it.
    doc->m_current[1] = 2;
    Run(ID_DELETE);  // peal 2 to buffer 0
    EXPECT_TRUE(doc->IsModified());
    doc->m_current[1] = 4;
    Run(ID_TRANSFER);  // peal 4 to buffer 2
    doc->m_current[1] = 5;
    Run(ID_TRANSFER);
    AddEquivalence(doc->m_equivalences, 9, 8);
    Run(fw::ID_FILE_SAVE);
    EXPECT_FALSE(doc->IsModified());
    // Buffer 1 still has peals 1, 3 and 6, and then come 4 and 5 from buffer 2. Peal 2, dated
    // 1001, is in buffer 0 and left out. The file is thus ordered by buffer first and by date
    // within each.
    EXPECT_EQ(Dates(ReadBook("book.cg3")), (std::vector<DateNumber>{1000, 1002, 1005, 1003, 1004}));
    EXPECT_EQ(dir.Read("book.eq3"), std::string("\x09\x00\x00\x00\x08\x00\x00\x00", 8));
}

TEST_F(PealBook, SaveAsWritesOnlyTheCurrentBufferAndLeavesTheBookAlone) {
    OpenBook(4);
    doc->m_current[1] = 3;
    Run(ID_TRANSFER);
    doc->MakeBufferCurrent(2);
    platform.QueueFile(dir.File("part.cg3"));
    Run(fw::ID_FILE_SAVE_AS);
    EXPECT_EQ(Dates(ReadBook("part.cg3")), std::vector<DateNumber>{1002});
    // The book now goes by the new path, though it still holds the peals of both buffers. The
    // equivalences written below therefore go to part.eq3.
    EXPECT_EQ(doc->GetPathName(), dir.File("part.cg3"));
    EXPECT_EQ(doc->BufferNodes(1), (std::vector<NodeNumber>{1, 2, 4}));
    EXPECT_EQ(doc->BufferNodes(2), std::vector<NodeNumber>{3});
    EXPECT_TRUE(dir.Read("part.eq3").empty());
    EXPECT_NE(dir.Read("book.cg3"), dir.Read("part.cg3"));

    // Save As cancelled still writes the equivalences for the book's path.
    AddEquivalence(doc->m_equivalences, 3, 4);
    platform.QueueFileCancel();
    Run(fw::ID_FILE_SAVE_AS);
    EXPECT_EQ(dir.Read("part.eq3").size(), 8u);
}

// Changes one step of saving, the making of the file, so that the rest of the save runs as usual
// into a write that fails.
class FailingBook : public CChimelogDoc {
public:
    using CChimelogDoc::CChimelogDoc;
    // Read when a save makes its file, so a test can open the book first and set the limit just
    // before saving.
    std::size_t m_limit = 0;

protected:
    std::unique_ptr<fw::AtomicFile> CreateSaveFile() override {
        return std::make_unique<fw::test::FailingWrites<fw::AtomicFile>>(m_limit);
    }
};

TEST_F(PealBook, ASaveThatFailsLeavesTheFileAsItWasAndTheBookModified) {
    WriteBook("book.cg3", {DatedPeal(1000), DatedPeal(1001), DatedPeal(1002)});
    const std::string before = dir.Read("book.cg3");
    FailingBook book{Lists()};
    book.SetPathName(dir.File("book.cg3"), false);
    ASSERT_TRUE(book.OnOpenDocument(dir.File("book.cg3")));
    book.m_current[1] = 2;
    book.OnPealDelete();
    book.m_limit = 10;
    book.OnBookSave();
    EXPECT_EQ(dir.Read("book.cg3"), before);
    EXPECT_TRUE(book.IsModified());
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"Destination disk drive is full."});
    // Nothing the book names is written when the book itself cannot be.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"book.cg3"}));
}

TEST_F(PealBook, SavingAnOldLayoutFileWritesTheCurrentLayoutUnderANameEndingIn3) {
    CPeal a = DatedPeal(1000), b = DatedPeal(1001);
    a.m_nNumber = 1;
    b.m_nNumber = 2;
    WriteBook("book.cg0", {a, b}, true);
    const std::string old = dir.Read("book.cg0");
    // The opening bytes tell the layouts apart. This file must start with the old ones, or the
    // test would prove nothing about the change of layout.
    EXPECT_EQ(old.substr(0, 3), std::string("\x01\x00\x4B", 3));
    doc->SetPathName(dir.File("book.cg0"));
    ASSERT_TRUE(doc->OnOpenDocument(dir.File("book.cg0")));
    ASSERT_EQ(doc->BufferNodes(1).size(), 2u);
    EXPECT_EQ(doc->PealOf(2)->m_date, 1001);
    Run(fw::ID_FILE_SAVE);
    EXPECT_EQ(doc->GetPathName(), dir.File("book.cg3"));
    EXPECT_EQ(dir.Read("book.cg0"), old);
    std::string now = dir.Read("book.cg3");
    ASSERT_GE(now.size(), 2u);
    EXPECT_EQ(now.substr(0, 2), std::string("\x1F\x01", 2));  // the 0x7F field, number 1
    EXPECT_EQ(ReadBook("book.cg3").size(), 2u);
    EXPECT_EQ(ReadBook("book.cg3")[1].m_nNumber, 2u);
}

// The name ending in 3 may belong to another book: Save asks before replacing it.
TEST_F(PealBook, SavingAnOldLayoutFileAsksBeforeReplacingAFileOfTheNewName) {
    WriteBook("book.cg0", {DatedPeal(1000), DatedPeal(1001)}, true);
    WriteBook("book.cg3", {DatedPeal(2000)});
    const std::string other = dir.Read("book.cg3");
    doc->SetPathName(dir.File("book.cg0"));
    ASSERT_TRUE(doc->OnOpenDocument(dir.File("book.cg0")));
    doc->SetModifiedFlag();
    const std::string question = dir.File("book.cg3") + " already exists.\nDo you want to replace it?";

    platform.QueueAnswer(fw::DialogResult::No);
    Run(fw::ID_FILE_SAVE);
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{question});
    EXPECT_EQ(dir.Read("book.cg3"), other);
    // With No the book also keeps its old name, so the next save asks the same question again.
    EXPECT_EQ(doc->GetPathName(), dir.File("book.cg0"));
    EXPECT_TRUE(doc->IsModified());

    platform.QueueAnswer(fw::DialogResult::Yes);
    Run(fw::ID_FILE_SAVE);
    EXPECT_EQ(doc->GetPathName(), dir.File("book.cg3"));
    EXPECT_EQ(ReadBook("book.cg3").size(), 2u);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(PealBook, MovingCommandsChangeTheCurrentPealAndTellTheWindows) {
    OpenBook(40);
    doc->m_current[1] = 20;
    struct Case {
        int command;
        NodeNumber expected;
    };
    // Each case starts where the one before ended. A page is 25 peals: from 40 back gives 15, and
    // from 20 forward would give 45 but stops at the last, 40. Forward at the end and Back at the
    // start stay where they are.
    const Case cases[] = {
        {ID_BACK, 19},      {ID_FORWARD, 20}, {ID_PAGE_FORWARD, 40}, {ID_FORWARD, 40},
        {ID_PAGE_BACK, 15}, {ID_TOP, 1},      {ID_BACK, 1},          {ID_BOTTOM, 40},
    };
    for (const Case& c : cases) {
        platform.ResetRedraws();
        shown.peals.clear();
        EXPECT_TRUE(Run(c.command));
        EXPECT_EQ(doc->CurrentNode(), c.expected) << c.command;
        EXPECT_EQ(shown.peals, std::vector<CPeal*>{doc->PealOf(c.expected)});
        EXPECT_GT(platform.RedrawCount(*view), 0);
    }
    EXPECT_FALSE(doc->IsModified());
}

// The dates leave a gap between 2 and 5 January, so one search can hit a peal and another fall
// between two.
TEST_F(PealBook, GotoAsksForADateAndWalksTowardsIt) {
    WriteBook("book.cg3", {DatedPeal(MakeDate(1, 1, 1996), 1), DatedPeal(MakeDate(2, 1, 1996)),
                           DatedPeal(MakeDate(5, 1, 1996), 1)});
    ASSERT_TRUE(doc->OnOpenDocument(dir.File("book.cg3")));
    // Builds a dialog script for one text. The text is captured by value because the script runs
    // later, when the command opens the dialog.
    auto typeDate = [](const std::string& text) {
        return [text](fw::test::ScriptedDialog& d) {
            EXPECT_EQ(d.Caption(), "Enter Date");
            EXPECT_EQ(d.GetDialog().GetTextLimit(IDC_PEAL_DATE), 10);
            d.SetText(IDC_PEAL_DATE, text);
            d.PressOk();
        };
    };
    platform.QueueDialog(IDD_ENTER_DATE, typeDate("1/1/1996"));
    Run(ID_GOTO);
    EXPECT_EQ(doc->CurrentNode(), 1u);
    platform.QueueDialog(IDD_ENTER_DATE, typeDate("3/1/1996"));  // between two peals: a neighbour
    Run(ID_GOTO);
    EXPECT_TRUE(doc->CurrentNode() == 2 || doc->CurrentNode() == 3);
    platform.QueueDialog(IDD_ENTER_DATE, [](fw::test::ScriptedDialog& d) {
        d.SetText(IDC_PEAL_DATE, "5/1/1996");
        d.PressCancel();
    });
    NodeNumber before = doc->CurrentNode();
    Run(ID_GOTO);
    EXPECT_EQ(doc->CurrentNode(), before);

    // An impossible date is refused on its box; the one typed next is gone to.
    platform.QueueDialog(IDD_ENTER_DATE, [](fw::test::ScriptedDialog& d) {
        // 31 February fails on the length of the month and 0 May on the lowest day.
        for (const char* impossible : {"31/2/1996", "0/5/1996"}) {
            d.SetText(IDC_PEAL_DATE, impossible);
            d.PressOk();
            EXPECT_TRUE(d.IsOpen()) << impossible;
            EXPECT_EQ(d.FailedControl(), IDC_PEAL_DATE);
        }
        d.SetText(IDC_PEAL_DATE, "5/1/1996");
        d.PressOk();
    });
    Run(ID_GOTO);
    EXPECT_EQ(doc->CurrentNode(), 3u);
    EXPECT_EQ(
        platform.MessageTexts(),
        std::vector<std::string>(2, "Please enter a valid date in the Peal Date box (day/month/year)."));
}

TEST_F(PealBook, NewAddsTheEditedPealToBufferOne) {
    // Fixes today's date, so the date offered for a new peal is known: 144271 is 1 January 1996.
    ScopedLocalDate today({1996, 1, 1});
    OpenBook(2);
    // After these steps buffer 1 holds peal 2, buffer 2 holds peal 1, and buffer 2 is current.
    // Adding to buffer 1 can then be told from adding to the current buffer.
    doc->m_current[1] = 1;
    Run(ID_TRANSFER);
    doc->MakeBufferCurrent(2);
    std::uint32_t offered = 0;
    // The editor acts for the user: it gets the proposed peal to change and returns whether to
    // keep it. The number offered is one more than the count, so 3; on false the peal is dropped
    // and the count stays 2.
    doc->SetNewPealEditor([&](CPeal& peal) {
        offered = peal.m_nNumber;
        EXPECT_EQ(peal.m_date, 144271);
        return false;
    });
    Run(ID_NEW_ITEM);  // cancelled
    EXPECT_EQ(offered, 3u);
    EXPECT_EQ(doc->m_nCount, 2u);
    EXPECT_FALSE(doc->IsModified());

    doc->SetNewPealEditor([](CPeal& peal) {
        // Earlier than peal 2's date of 1001, so the new node 3 comes ahead of it and the buffer
        // reads 3, 2.
        peal.m_date = 999;
        return true;
    });
    shown.peals.clear();
    Run(ID_NEW_ITEM);
    EXPECT_EQ(doc->m_nCount, 3u);
    EXPECT_TRUE(doc->IsModified());
    // The new peal is buffer 1's current peal and is shown; the buffer the user works in
    // stays current, so that the commands of its window act on it.
    EXPECT_EQ(doc->m_nBuffer, 2);
    EXPECT_EQ(doc->m_current[1], 3u);
    EXPECT_EQ(doc->CurrentNode(), 1u);
    EXPECT_EQ(doc->BufferNodes(1), (std::vector<NodeNumber>{3, 2}));
    EXPECT_EQ(shown.peals, std::vector<CPeal*>{doc->PealOf(3)});
    // Delete acts on buffer 2, the current one, and so takes peal 1 and not the new peal.
    Run(ID_DELETE);
    EXPECT_EQ(doc->BufferNodes(0), std::vector<NodeNumber>{1});
    EXPECT_EQ(doc->BufferNodes(1), (std::vector<NodeNumber>{3, 2}));
    EXPECT_EQ(doc->m_current[1], 3u);
}

TEST_F(PealBook, BufferCommandsResetTheSelectCriterion) {
    OpenBook(3);
    doc->m_current[1] = 2;
    Run(ID_TRANSFER);
    struct Case {
        int command;
        bool resets;
    };
    // The order of the table matters: Clear destroys peals and comes last, after the other
    // commands have had them to work on. One queued answer is enough for the whole loop.
    const Case cases[] = {{ID_BUFFER_UNDELETE, false}, {ID_BUFFER_SWAP, true}, {ID_BUFFER_ROTATE, true},
                          {ID_BUFFER_COMBINE, true},   {ID_BUFFER_ALL, true},  {ID_BUFFER_CLEAR, false}};
    platform.QueueAnswer(fw::DialogResult::Yes);  // Clear asks first
    for (const Case& c : cases) {
        doc->m_select.m_nCriterion = kSelectRinger;
        platform.ResetRedraws();
        EXPECT_TRUE(Run(c.command));
        EXPECT_EQ(doc->m_select.m_nCriterion, c.resets ? kSelectDate : kSelectRinger) << c.command;
        EXPECT_GT(platform.RedrawCount(*view), 0);
    }
    // Clear destroyed buffer 1's peals; the single-peal window no longer holds one.
    EXPECT_EQ(shown.peals.back(), nullptr);
}

TEST_F(PealBook, ClearAsksNamingThePealsAndTheBufferAndMarksTheBookModified) {
    OpenBook(3);
    // Transfer takes peal 2 to buffer 2, and Swap then leaves it in buffer 1 with peals 1 and 3 in
    // buffer 2. Clearing two peals and then one gives both the plural and the singular wording.
    doc->m_current[1] = 2;
    Run(ID_TRANSFER);
    Run(ID_BUFFER_SWAP);  // buffer 1 holds the transferred peal, buffer 2 the other two
    doc->MakeBufferCurrent(2);
    // Transfer and Swap do not count as changes to the book, so the flag found set later comes
    // from Clear.
    ASSERT_FALSE(doc->IsModified());
    // No: nothing is destroyed.
    platform.QueueAnswer(fw::DialogResult::No);
    Run(ID_BUFFER_CLEAR);
    ASSERT_EQ(platform.MessageBoxes().size(), 1u);
    EXPECT_EQ(platform.MessageBoxes()[0].text,
              "Clear the 2 peals of buffer 2? A save will leave them out of the file.");
    EXPECT_EQ(platform.MessageBoxes()[0].buttons, fw::MessageBoxButtons::YesNo);
    EXPECT_EQ(doc->BufferNodes(2).size(), 2u);
    EXPECT_NE(doc->PealOf(doc->BufferNodes(2)[0]), nullptr);
    EXPECT_FALSE(doc->IsModified());
    // Yes: the peals are gone and the book is modified, so that closing asks to save.
    platform.ClearMessageBoxes();
    platform.QueueAnswer(fw::DialogResult::Yes);
    doc->MakeBufferCurrent(1);
    Run(ID_BUFFER_CLEAR);
    EXPECT_EQ(
        platform.MessageTexts(),
        std::vector<std::string>{"Clear the 1 peal of buffer 1? A save will leave it out of the file."});
    EXPECT_TRUE(doc->IsModified());
    // A cleared peal is destroyed, not moved to buffer 0, and its node number then gives null.
    EXPECT_EQ(doc->PealOf(2), nullptr);
    EXPECT_EQ(doc->BufferNodes(1), (std::vector<NodeNumber>{1, 3}));  // the buffer after it moved up
    // An empty buffer has nothing to lose: it goes without a question.
    platform.ClearMessageBoxes();
    Run(ID_BUFFER_UNDELETE);  // the empty deleted-peals buffer becomes buffer 1
    doc->MakeBufferCurrent(1);
    Run(ID_BUFFER_CLEAR);
    EXPECT_TRUE(platform.MessageBoxes().empty());
    EXPECT_EQ(doc->BufferNodes(1), (std::vector<NodeNumber>{1, 3}));
}

TEST_F(PealBook, TheViewFillsItsWindowWithFiveLinesAboveTheCurrentPeal) {
    OpenBook(100);
    doc->m_current[1] = 20;
    fw::test::RecordingCanvas canvas = platform.Paint(*view);  // 480 pixels: 30 lines of 16
    ASSERT_EQ(canvas.Lines().size(), 30u);
    // A peal whose tower and method the lists do not hold.
    EXPECT_EQ(canvas.Lines()[0].text, "   15 " + DateSlashText(1014) + "  ???: ???");
    for (std::size_t i = 0; i < canvas.Lines().size(); ++i)
        EXPECT_EQ(canvas.Lines()[i].text,
                  ListLineText(Lists(), *doc->PealOf(static_cast<NodeNumber>(15 + i)), true));
    for (std::size_t i = 0; i < canvas.Lines().size(); ++i) {
        const auto& line = canvas.Lines()[i];
        EXPECT_EQ(line.y, static_cast<int>(i) * 16);
        bool current = i == 5;
        EXPECT_EQ(line.color, current ? fw::Rgb(255, 255, 255) : fw::Rgb(0, 0, 0)) << i;
        EXPECT_EQ(line.background, current ? fw::Rgb(0, 0, 0) : fw::Rgb(255, 255, 255)) << i;
    }
    struct Case {
        NodeNumber current;
        int height;
        NodeNumber first, last;
    };
    // Five above peal 98 would start at 93 and leave the window partly empty, so it starts at 100
    // - 30 + 1 = 71. Ten lines around peal 50 run from 45 to 54. Three lines have no room for five
    // above, so two remain and the current line is the last.
    const Case cases[] = {
        {2, 480, 1, 30},                         // fewer than five above
        {98, 480, 71, 100},                      // near the end the lines above fill the window
        {100, 480, 71, 100}, {50, 160, 45, 54},  // a window of ten lines
        {50, 48, 48, 50},                        // of three: the current line stays in it
        {50, 10, 50, 50},                        // less than a line still shows the current one
    };
    for (const Case& c : cases) {
        doc->m_current[1] = c.current;
        canvas = platform.Paint(*view, {0, 0, 640, c.height});
        ASSERT_FALSE(canvas.Lines().empty());
        EXPECT_EQ(canvas.Lines().front().text, ListLineText(Lists(), *doc->PealOf(c.first), true))
            << c.current;
        EXPECT_EQ(canvas.Lines().back().text, ListLineText(Lists(), *doc->PealOf(c.last), true)) << c.current;
        EXPECT_EQ(canvas.Lines().size(), c.last - c.first + 1) << c.current;
    }
    // A buffer shorter than the window shows all of it.
    doc->m_current[1] = 100;
    Run(ID_TRANSFER);
    CChimelogView* second = SecondView();
    EXPECT_EQ(platform.Paint(*second).Lines().size(), 1u);
    doc->m_current[1] = 0;
    EXPECT_TRUE(platform.Paint(*view).Lines().empty());
}

// The test paints before clicking on a line, because a click's height is matched with the peals
// the window shows.
TEST_F(PealBook, ClicksAndTheScrollBarMoveTheCurrentPealWhosePlaceThePaneGives) {
    OpenBook(100);
    doc->m_current[1] = 20;
    EXPECT_EQ(doc->PositionText(), "Peal 20 of 100 \u00B7 Buffer 1 (of 1)");
    platform.Paint(*view);  // lines 15 to 44, 16 pixels each
    // The height is 53, and 53 / 16 is 3 rounded down, so this is the fourth line shown, peal 15 +
    // 3 = 18.
    view->OnLButtonDown({40, 3 * 16 + 5});
    EXPECT_EQ(doc->CurrentNode(), 18u);
    EXPECT_EQ(shown.peals.back(), doc->PealOf(18));
    EXPECT_TRUE(shown.edited.empty());
    view->OnLButtonDown({40, 30 * 16 + 1});  // below the last line
    EXPECT_EQ(doc->CurrentNode(), 18u);
    // The scroll bar stands at the current peal's place and moves it.
    std::optional<fw::View::ListPosition> at = view->GetListPosition();
    ASSERT_TRUE(at);
    // Scroll positions count from 0, so peal 18 stands at 17, and position 99 below is peal 100.
    EXPECT_EQ(at->position, 17u);
    EXPECT_EQ(at->count, 100u);
    EXPECT_EQ(at->page, 30u);
    view->OnListScroll(99);
    EXPECT_EQ(doc->CurrentNode(), 100u);
    EXPECT_EQ(shown.peals.back(), doc->PealOf(100));
    platform.Paint(*view);  // lines 71 to 100
    // A double click first moves to the peal under it and then asks for it to be edited; after the
    // repaint the top line is peal 71.
    view->OnLButtonDblClk({40, 2});
    EXPECT_EQ(doc->CurrentNode(), 71u);
    EXPECT_EQ(shown.edited, std::vector<CPeal*>{doc->PealOf(71)});
    EXPECT_EQ(doc->PositionText(), "Peal 71 of 100 \u00B7 Buffer 1 (of 1)");

    // A second window's buffer; the pane follows the current buffer.
    Run(ID_TRANSFER);
    // Peal 71 has gone to buffer 2 and peal 72 is now current. The text gives the place in the
    // buffer, not the peal's number, so it still says 71.
    EXPECT_EQ(doc->PositionText(), "Peal 71 of 99 \u00B7 Buffer 1 (of 2)");
    CChimelogView* second = SecondView();
    platform.UserActivates(static_cast<fw::MDIChildWnd&>(*second->GetParentFrame()));
    EXPECT_EQ(doc->PositionText(), "Peal 1 of 1 \u00B7 Buffer 2 (of 2)");
    EXPECT_EQ(second->GetListPosition()->count, 1u);
    // A click into the first window while the second is active makes it the active one.
    platform.Paint(*view);
    view->OnLButtonDown({40, 2});
    // The click has to activate its window as well as move the peal, since the current buffer, on
    // which commands act, follows the active window.
    EXPECT_EQ(main->MDIGetActive(), view->GetParentFrame());
    EXPECT_EQ(doc->m_nBuffer, 1);
    // The current peal is at place 71, so the top line is place 66; below the gap at 71, place and
    // number agree.
    EXPECT_EQ(doc->CurrentNode(), 66u);  // five above 72, 71 having gone
    platform.UserActivates(static_cast<fw::MDIChildWnd&>(*second->GetParentFrame()));
    Run(ID_DELETE);
    // With its one peal deleted, buffer 2 remains as an empty buffer, so the text shows 0 of 0.
    EXPECT_EQ(doc->PositionText(), "Peal 0 of 0 \u00B7 Buffer 2 (of 2)");
}

// Each book numbers its own windows: another book's first window shows its buffer 1.
TEST_F(PealBook, EachBookNumbersItsOwnWindowsFromBufferOne) {
    // Gives the first book two windows, so that a count shared between books would start the next
    // one at 3.
    SecondView();
    auto* other = static_cast<CChimelogDoc*>(tmpl->OpenDocumentFile(""));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(static_cast<CChimelogView*>(other->GetFirstView())->GetBuffer(), 1u);
    EXPECT_EQ(view->GetBuffer(), 1u);
}

TEST_F(PealBook, ASecondWindowShowsBufferTwoAndActivatingItMakesItCurrent) {
    OpenBook(3);
    doc->m_current[1] = 1;
    Run(ID_TRANSFER);
    CChimelogView* second = SecondView();
    EXPECT_EQ(view->GetBuffer(), 1u);
    EXPECT_EQ(second->GetBuffer(), 2u);
    fw::test::RecordingCanvas canvas = platform.Paint(*second);
    ASSERT_EQ(canvas.Lines().size(), 1u);
    // The number column is five wide and a space follows it; the peal keeps its number 1 in buffer
    // 2.
    EXPECT_EQ(canvas.Lines()[0].text.substr(0, 6), "    1 ");
    platform.UserActivates(static_cast<fw::MDIChildWnd&>(*second->GetParentFrame()));
    EXPECT_EQ(doc->m_nBuffer, 2);
    EXPECT_EQ(shown.peals.back(), doc->PealOf(1));
    platform.UserActivates(static_cast<fw::MDIChildWnd&>(*view->GetParentFrame()));
    EXPECT_EQ(doc->m_nBuffer, 1);
}

TEST_F(PealBook, ClipCopiesTheViewsBufferAndStopsPast50000Characters) {
    // Every line is the same, with its line end counted: the largest count of lines
    // that stays within 50000 copies without a message, one more crosses.
    const CPeal sample = DatedPeal(MakeDate(1, 1, 1996));
    // The false argument leaves the peal's number out. That is what makes the lines alike, as the
    // peals of the file are numbered 1, 2, 3 and so on.
    const std::string line = ListLineText(Lists(), sample, false);
    // The 2 is the carriage return and newline. For a line of 30 characters, say, 50000 / 32 gives
    // 1562: that many lines make 49984 characters, and 1563 make 50016.
    const std::uint32_t fit = static_cast<std::uint32_t>(50000 / (line.size() + 2));
    for (std::uint32_t count : {fit, fit + 1}) {
        SCOPED_TRACE(count);
        WriteBook("big.cg3", std::vector<CPeal>(count, sample));
        ASSERT_TRUE(doc->OnOpenDocument(dir.File("big.cg3")));
        platform.ClearMessageBoxes();
        view->OnEditCopy();
        EXPECT_EQ(platform.MessageTexts(), count > fit ? std::vector<std::string>{"Truncated: Size > 50k "}
                                                       : std::vector<std::string>{});
        ASSERT_FALSE(platform.ClipboardTexts().empty());
        EXPECT_EQ(platform.ClipboardTexts().back().substr(0, 2 * line.size() + 4),
                  line + "\r\n" + line + "\r\n");
    }
    EXPECT_GT(platform.WaitCursorCount(), 0);

    // A second window copies its own buffer.
    OpenBook(3);
    doc->m_current[1] = 2;
    Run(ID_TRANSFER);
    CChimelogView* second = SecondView();
    second->OnEditCopy();
    EXPECT_EQ(platform.ClipboardTexts().back(), ListLineText(Lists(), *doc->PealOf(2), false) + "\r\n");
}

// Needs no application: the resources go into a set of their own, where the dialog is looked up
// and checked. The limit of 10 characters is just enough for a date such as 31/12/1996.
TEST(BookResources, TheEnterDateDialogJoinsTheProgramsResourcesSound) {
    ResourceSet set;
    AddBookResources(set);
    const fw::DialogTemplate* dialog = set.FindDialog(IDD_ENTER_DATE);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(CheckDialogTemplate(*dialog).empty());
    ASSERT_NE(dialog->FindControl(IDC_PEAL_DATE), nullptr);
    EXPECT_EQ(dialog->FindControl(IDC_PEAL_DATE)->textLimit, 10);
}

TEST_F(PealBook, SavingAndDestroyingTheBookFlushTheLists) {
    OpenBook(1);
    // A new person marks the list as changed, so a cleared flag afterwards shows that the list was
    // flushed.
    Persons().InsertItem(std::make_unique<Person>());
    ASSERT_TRUE(Persons().IsModified());
    Run(fw::ID_FILE_SAVE);
    EXPECT_FALSE(Persons().IsModified());

    Persons().InsertItem(std::make_unique<Person>());
    ASSERT_TRUE(Persons().IsModified());
    // Closing destroys the documents, so doc and view must not be used after this line.
    tmpl->CloseAllDocuments();
    EXPECT_FALSE(Persons().IsModified());
}

}  // namespace
}  // namespace chimelog
