// Documents read and write through Serialize, report failures in the standard words,
// keep the old file and the modified mark when a save fails, and ask before closing.
#include "framework/document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "framework/app.h"
#include "framework/archive.h"
#include "framework/doc_template.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/standard_commands.h"
#include "framework/view.h"
#include "support/failing_file.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace {

using fw::DialogResult;
using fw::test::TempFolder;

// A document whose contents are the bytes of its file.
class TextDoc : public fw::Document {
public:
    std::string m_text;
    std::function<void()> m_failRead;  // runs during a read, to throw
    // Makes the file a save writes to. Tests set it to get one whose writes fail; when empty, the
    // base class makes the usual file.
    std::function<std::unique_ptr<fw::AtomicFile>()> m_makeFile;

    // Loading appends to m_text, so the old contents have to be cleared before a new read.
    void DeleteContents() override { m_text.clear(); }
    void Serialize(fw::Archive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteText(m_text);
            return;
        }
        std::uint8_t b;
        while (ar.TryReadByte(b)) m_text.push_back(static_cast<char>(b));
        // Runs after the whole file has been read, so a throw here leaves m_text filled, and
        // opening has to empty it again.
        if (m_failRead) m_failRead();
    }

protected:
    std::unique_ptr<fw::AtomicFile> CreateSaveFile() override {
        return m_makeFile ? m_makeFile() : Document::CreateSaveFile();
    }
};

class CountingView : public fw::View {
public:
    std::vector<long> hints;
    void OnDraw(fw::Canvas&) override {}
    void OnUpdate(fw::View* sender, long hint, void* object) override {
        // Keeps the hint and then passes the call on, so the view still updates as an ordinary one
        // would.
        hints.push_back(hint);
        View::OnUpdate(sender, hint, object);
    }
};

// Seven fields separated by line ends, the first of them empty. The second, "Peal", is the
// document's name and the fourth describes its files. The patterns a file dialog is expected to
// show stand in that field's brackets; the fifth field, ".*g*", is a wildcard and so is not added
// to a proposed file name.
const char* kPealStrings =
    "\nPeal\nPEAL Document\nPeal Files (*.cg*;*.qg*)\n.*g*\nPealFileType\nPeal File Type";

// An application with a main frame and one template whose documents are TextDocs shown in
// CountingViews. The platform stands in for the user, so answers and file names are queued before
// the command that asks for them.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.SetMainWnd(std::make_unique<fw::MDIFrameWnd>())->LoadFrame(2);
        tmpl = app.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            3, kPealStrings, [] { return std::make_unique<TextDoc>(); },
            [] { return std::make_unique<CountingView>(); }));
    }
    // An empty path asks for a new document. The cast holds because this template makes TextDocs.
    TextDoc* NewDoc() { return static_cast<TextDoc*>(tmpl->OpenDocumentFile("")); }
    // The message expected for a path that cannot be used, with the path itself on the first line.
    std::string InvalidPath(const std::string& path) {
        return path +
               "\nCannot find this file.\nPlease verify that the correct path and file name are given.";
    }

    // Declared first, so the folder outlives the application and its documents when the test ends.
    TempFolder dir;
    fw::test::ScriptedPlatform platform;
    fw::App app{"Chimelog"};
    fw::DocTemplate* tmpl = nullptr;
};

TEST_F(DocumentTest, OpenReadsTheFileWithTheWaitCursorAndLeavesTheDocumentUnmodified) {
    dir.Write("book.cg3", "peals");
    TextDoc* doc = static_cast<TextDoc*>(app.OpenDocumentFile(dir.File("book.cg3")));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_text, "peals");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), dir.File("book.cg3"));
    EXPECT_EQ(doc->GetTitle(), "book.cg3");
    // The cursor was shown at least once, and a depth of 0 means that each start was matched by an
    // end.
    EXPECT_GT(platform.WaitCursorCount(), 0);
    EXPECT_EQ(platform.WaitCursorDepth(), 0);
    // Opening the same file again gives the document that has it.
    EXPECT_EQ(app.OpenDocumentFile(dir.File("book.cg3")), doc);
    EXPECT_EQ(tmpl->GetDocuments().size(), 1u);
}

TEST_F(DocumentTest, AFileThatCannotBeReadIsReportedAndLeavesAnEmptyUnmodifiedDocument) {
    dir.Write("plain", "x");
    dir.Write("book.cg3", "peals");
    struct Case {
        std::string path;
        std::function<void()> failRead;
        std::string message;
        std::string textAfter;
    };
    // A file that cannot be opened leaves the old text alone, because the failure comes before
    // anything is cleared. A failure during reading leaves the document empty, since half-read
    // contents must not stay. Running out of bytes is told apart from other exceptions by its
    // message, and a path through a regular file reads like a missing file.
    const std::vector<Case> cases = {
        {dir.File("missing.cg3"), nullptr, InvalidPath(dir.File("missing.cg3")), "kept"},
        {dir.File("plain/book.cg3"), nullptr, InvalidPath(dir.File("plain/book.cg3")), "kept"},
        {dir.File("book.cg3"), [this] { throw fw::EndOfFileException(dir.File("book.cg3")); },
         "Unexpected file format.", ""},
        {dir.File("book.cg3"), [] { throw std::runtime_error("bad record"); }, "Failed to open document.",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        platform.ClearMessageBoxes();
        // Stands alone, without template or frame, and OnOpenDocument is called directly, so the
        // result and the message are its own.
        TextDoc doc;
        doc.m_text = "kept";
        doc.SetModifiedFlag(false);
        doc.m_failRead = c.failRead;
        EXPECT_FALSE(doc.OnOpenDocument(c.path));
        EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(doc.m_text, c.textAfter);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(DocumentTest, SaveWritesTheFileAndClearsTheModifiedMark) {
    TextDoc* doc = NewDoc();
    doc->m_text = "new peals";
    doc->SetModifiedFlag();
    // Given a path, DoSave writes there without asking for a name, and the document takes that
    // path as its own.
    ASSERT_TRUE(doc->DoSave(dir.File("book.cg3")));
    EXPECT_EQ(dir.Read("book.cg3"), "new peals");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), dir.File("book.cg3"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.cg3"});
}

TEST_F(DocumentTest, ASaveThatFailsKeepsTheOldFileAndTheModifiedMark) {
    std::string big(200000, 'p');  // more than one buffer of the archive
    // Fails on the first byte, shortly after the start, and halfway through, when a good part of
    // the text is already in the temporary file.
    for (std::size_t failAfter : {std::size_t{0}, std::size_t{3}, std::size_t{100000}}) {
        SCOPED_TRACE(failAfter);
        platform.ClearMessageBoxes();
        dir.Write("book.cg3", "old peals");
        TextDoc* doc = NewDoc();
        // With a path already set, Save writes to it and opens no file dialog.
        doc->SetPathName(dir.File("book.cg3"));
        doc->m_text = big;
        doc->SetModifiedFlag();
        doc->m_makeFile = [failAfter] {
            return std::make_unique<fw::test::FailingWrites<fw::AtomicFile>>(failAfter);
        };
        app.DispatchCommand(fw::ID_FILE_SAVE);
        EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"Destination disk drive is full."});
        EXPECT_EQ(dir.Read("book.cg3"), "old peals");
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.cg3"});
        EXPECT_TRUE(doc->IsModified());
        // Clearing the mark lets the document go without a question. It must be gone before the
        // next round, and doc is not used again after this.
        doc->SetModifiedFlag(false);
        doc->OnCloseDocument();
    }
}

TEST_F(DocumentTest, ASaveIntoAFolderThatIsAFileIsReportedAndChangesNothing) {
    dir.Write("plain", "not a folder");
    TextDoc* doc = NewDoc();
    doc->m_text = "peals";
    doc->SetModifiedFlag();
    EXPECT_FALSE(doc->DoSave(dir.File("plain/book.cg3")));
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{InvalidPath(dir.File("plain/book.cg3"))});
    EXPECT_TRUE(doc->IsModified());
    // A failed save must not move the document: it was new and still has no path.
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(dir.Read("plain"), "not a folder");
}

TEST_F(DocumentTest, SaveOfANewDocumentAsksForANameWithTheTemplatesFilter) {
    TextDoc* doc = NewDoc();
    doc->SetTitle("Peal List");
    doc->m_text = "peals";
    doc->SetModifiedFlag();

    // Cancelling the file dialog ends the save, with no file written and the document still
    // modified.
    platform.QueueFileCancel();
    app.DispatchCommand(fw::ID_FILE_SAVE);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{});

    platform.QueueFile(dir.File("book.cg3"));
    app.DispatchCommand(fw::ID_FILE_SAVE);
    ASSERT_EQ(platform.FileDialogs().size(), 2u);
    // Index 1 is the second request, since the cancelled one was recorded too. r is last read
    // before Save As adds a third.
    const fw::FileDialogRequest& r = platform.FileDialogs()[1].request;
    EXPECT_EQ(r.kind, fw::FileDialogRequest::Kind::Save);
    EXPECT_EQ(r.title, "Save As");
    EXPECT_EQ(r.initialName, "Peal");  // the title up to its first space; a wildcard extension is not added
    // The template's own filter comes first, followed by one for all files.
    EXPECT_EQ(r.filter, "Peal Files (*.cg*;*.qg*)|*.cg*;*.qg*|All Files (*.*)|*.*||");
    EXPECT_EQ(r.flags, fw::FileDialogRequest::hideReadOnly | fw::FileDialogRequest::pathMustExist |
                           fw::FileDialogRequest::overwritePrompt);
    EXPECT_EQ(dir.Read("book.cg3"), "peals");
    // The title given before gives way to the file's name once the document has a path.
    EXPECT_EQ(doc->GetTitle(), "book.cg3");
    EXPECT_EQ(app.GetRecentFileList().GetPaths(), std::vector<std::string>{dir.File("book.cg3")});
    // The recent list is written to the profile as part of the save, not left until the
    // application ends.
    EXPECT_EQ(platform.ProfileRecentFiles(), std::vector<std::string>{dir.File("book.cg3")});

    // Save As proposes the current path and moves the document to the new one.
    platform.QueueFile(dir.File("copy.cg3"));
    app.DispatchCommand(fw::ID_FILE_SAVE_AS);
    EXPECT_EQ(platform.FileDialogs()[2].request.initialName, dir.File("book.cg3"));
    EXPECT_EQ(doc->GetPathName(), dir.File("copy.cg3"));
    EXPECT_EQ(dir.Read("copy.cg3"), "peals");
}

TEST_F(DocumentTest, ClosingAModifiedDocumentAsksToSaveIt) {
    struct Case {
        DialogResult answer;
        bool closed;
        std::string fileAfter;
    };
    // Yes writes the new text and closes, No closes and drops it, and Cancel does neither.
    for (const Case& c : {Case{DialogResult::Yes, true, "new"}, Case{DialogResult::No, true, "old"},
                          Case{DialogResult::Cancel, false, "old"}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        platform.ClearMessageBoxes();
        // Written anew for each round, because the Yes round leaves "new" in the file.
        dir.Write("book.cg3", "old");
        TextDoc* doc = static_cast<TextDoc*>(app.OpenDocumentFile(dir.File("book.cg3")));
        ASSERT_NE(doc, nullptr);
        doc->m_text = "new";
        doc->SetModifiedFlag();
        // The answer must be waiting before the command runs, since the question comes up during
        // it.
        platform.QueueAnswer(c.answer);
        app.DispatchCommand(fw::ID_FILE_CLOSE);
        ASSERT_EQ(platform.MessageBoxes().size(), 1u);
        EXPECT_EQ(platform.MessageBoxes()[0].text, "Save changes to book.cg3?");
        EXPECT_EQ(platform.MessageBoxes()[0].buttons, fw::MessageBoxButtons::YesNoCancel);
        EXPECT_EQ(tmpl->GetDocuments().empty(), c.closed);
        EXPECT_EQ(dir.Read("book.cg3"), c.fileAfter);
        // After Cancel the document is still open. Left so, a later open of the same path would
        // give it back instead of reading the file.
        if (!c.closed) {
            doc->SetModifiedFlag(false);
            doc->OnCloseDocument();
        }
    }
}

TEST_F(DocumentTest, AFailedSaveOnClosingKeepsTheDocumentOpen) {
    TextDoc* doc = NewDoc();
    doc->SetPathName(dir.File("book.cg3"));
    doc->SetModifiedFlag();
    doc->m_makeFile = [] { return std::make_unique<fw::test::FailingWrites<fw::AtomicFile>>(0); };
    doc->m_text = "x";
    platform.QueueAnswer(DialogResult::Yes);
    // False tells the caller that closing must not go on. The answer was Yes, but the save behind
    // it failed, so the changes exist nowhere but in memory.
    EXPECT_FALSE(doc->SaveModified());
    // The order matters: first the question, then the reason why the save did not work.
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<std::string>{"Save changes to book.cg3?", "Destination disk drive is full."}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(tmpl->GetDocuments().size(), 1u);
    doc->SetModifiedFlag(false);
}

TEST_F(DocumentTest, UpdateAllViewsTellsEveryViewButTheSender) {
    TextDoc* doc = NewDoc();
    auto* first = static_cast<CountingView*>(doc->GetFirstView());
    // Opens a second window on the same document, which gives it a second view.
    app.DispatchCommand(fw::ID_WINDOW_NEW);
    ASSERT_EQ(doc->GetViews().size(), 2u);
    auto* second = static_cast<CountingView*>(doc->GetViews()[1]);
    // Forgets the redraws from opening the windows, so the counts below belong to the two updates
    // alone.
    platform.ResetRedraws();
    // The view that made a change is named as sender and skipped, so hint 7 reaches the second
    // view alone. A null sender skips none, so 8 reaches both.
    doc->UpdateAllViews(first, 7);
    doc->UpdateAllViews(nullptr, 8);
    EXPECT_EQ(first->hints, (std::vector<long>{0, 8}));  // 0: the initial update
    EXPECT_EQ(second->hints, (std::vector<long>{0, 7, 8}));
    EXPECT_EQ(platform.RedrawCount(*first), 1);
    EXPECT_EQ(platform.RedrawCount(*second), 2);
}

TEST_F(DocumentTest, TheRecentFileListKeepsFourNewestFirstAndDropsAFileThatWillNotOpen) {
    // The empty entry and the repeated one are dropped on loading, which leaves two of the four.
    platform.SetProfileRecentFiles({"/old/a.cg3", "", "/old/a.cg3", "/old/b.cg3"});
    app.LoadStdProfileSettings();
    EXPECT_EQ(app.GetRecentFileList().GetPaths(), (std::vector<std::string>{"/old/a.cg3", "/old/b.cg3"}));
    // After the fourth file the list reads 4, 3, 2, 1, and both old entries have been pushed out.
    // 2.cg3 stays open for the next step.
    for (const char* name : {"1.cg3", "2.cg3", "3.cg3", "4.cg3"}) {
        dir.Write(name, name);
        fw::Document* doc = app.OpenDocumentFile(dir.File(name));
        ASSERT_NE(doc, nullptr);
        if (std::string(name) != "2.cg3") doc->OnCloseDocument();
    }
    // Moves the existing entry up instead of adding a second one, so the order becomes 2, 4, 3, 1.
    ASSERT_NE(app.OpenDocumentFile(dir.File("2.cg3")), nullptr);  // already open: it goes to the top
    const std::vector<std::string> expected = {dir.File("2.cg3"), dir.File("4.cg3"), dir.File("3.cg3"),
                                               dir.File("1.cg3")};
    EXPECT_EQ(app.GetRecentFileList().GetPaths(), expected);
    EXPECT_EQ(platform.ProfileRecentFiles(), expected);
    // The index counts from 0 and the menu from 1, so index 1 gets the label 2. A file in the
    // given folder is shown by its name, any other by its full path.
    EXPECT_EQ(app.GetRecentFileList().GetMenuText(1, dir.Path()), "&2 4.cg3");
    EXPECT_EQ(app.GetRecentFileList().GetMenuText(1, "/elsewhere"), "&2 " + dir.File("4.cg3"));
    EXPECT_TRUE(app.UpdateCommand(fw::ID_FILE_MRU_FILE4).IsEnabled());

    std::filesystem::remove(dir.File("3.cg3"));
    // The third entry is 3.cg3, which has just been deleted. The failed open is reported and takes
    // the entry out, leaving three, so the fourth menu command turns grey.
    app.DispatchCommand(fw::ID_FILE_MRU_FILE3);
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{InvalidPath(dir.File("3.cg3"))});
    EXPECT_EQ(app.GetRecentFileList().GetPaths(),
              (std::vector<std::string>{dir.File("2.cg3"), dir.File("4.cg3"), dir.File("1.cg3")}));
    EXPECT_FALSE(app.UpdateCommand(fw::ID_FILE_MRU_FILE4).IsEnabled());
}

TEST_F(DocumentTest, OpenAsksForAnExistingFileAmongTheTemplatesFiles) {
    dir.Write("book.cg3", "peals");
    platform.QueueFile(dir.File("book.cg3"));
    app.DispatchCommand(fw::ID_FILE_OPEN);
    ASSERT_EQ(platform.FileDialogs().size(), 1u);
    const fw::FileDialogRequest& r = platform.FileDialogs()[0].request;
    EXPECT_EQ(r.kind, fw::FileDialogRequest::Kind::Open);
    EXPECT_EQ(r.title, "Open");
    // An existing file is required here, where saving asks for an existing folder and a question
    // before overwriting.
    EXPECT_EQ(r.flags, fw::FileDialogRequest::hideReadOnly | fw::FileDialogRequest::fileMustExist);
    EXPECT_EQ(fw::ParseFileFilter(r.filter),
              (std::vector<fw::FileFilter>{{"Peal Files (*.cg*;*.qg*)", {"*.cg*", "*.qg*"}},
                                           {"All Files (*.*)", {"*.*"}}}));
    // The chosen file ended up in this template's list, so the open went through the template and
    // not past it.
    ASSERT_EQ(tmpl->GetDocuments().size(), 1u);
    EXPECT_EQ(static_cast<TextDoc*>(tmpl->GetDocuments()[0])->m_text, "peals");
}

}  // namespace
