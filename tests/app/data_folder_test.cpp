// The program as the writer of its data folder: it holds the folder while it runs,
// opens a folder that another writer holds read-only (every writing command grey, the
// title saying so), and asks before it overwrites a book changed on disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/main_frame.h"
#include "app_test_fixture.h"
#include "refdb/data_folder_lock.h"

namespace chimelog::test {
namespace {

using DataFolderApp = AppTest;

TEST_F(DataFolderApp, TheProgramHoldsItsDataFolderUntilItEnds) {
    Start();
    EXPECT_FALSE(Lists().IsReadOnly());
    const std::string dir = m_data.Path() + "/";
    DataFolderLock other;
    ASSERT_EQ(other.Take(dir, "chimelog-cli"), DataFolderLock::Result::Held);
    EXPECT_EQ(other.Holder().program, "Chimelog");
    EXPECT_EQ(other.Holder().pid, ::getpid());
    m_app.reset();
    EXPECT_EQ(other.Take(dir, "chimelog-cli"), DataFolderLock::Result::Taken);
}

TEST_F(DataFolderApp, AFolderAnotherWriterHoldsOpensReadOnly) {
    const std::string dir = m_data.Path() + "/";
    DataFolderLock holder;
    ASSERT_EQ(holder.Take(dir, "chimelog-cli"), DataFolderLock::Result::Taken);
    const std::string book = WriteBook("book.cg3", 3);
    Start(book);
    DataFolderLock probe;
    ASSERT_EQ(probe.Take(dir, "probe"), DataFolderLock::Result::Held);
    EXPECT_EQ(m_platform.MessageTexts(),
              (std::vector<std::string>{FolderInUseText(dir, probe.Holder()) +
                                        "\nIts lists are opened read-only: nothing can be saved."}));
    EXPECT_TRUE(Lists().IsReadOnly());
    EXPECT_EQ(Main().GetWindowText(), "Chimelog - book.cg3 (read-only)");
    for (int id : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_IMPORT_NEW_SGML, ID_GLOBAL_EDIT, ID_STEEPLEX_IMPORT,
                   ID_NEW_ITEM, ID_DELETE})
        EXPECT_FALSE(m_app->UpdateCommand(id).IsEnabled()) << id;
    // Reading goes on: walking the book, exporting, analysing.
    for (int id : {ID_FORWARD, ID_ANALYSE, ID_FILE_OPEN})
        EXPECT_TRUE(m_app->UpdateCommand(id).IsEnabled()) << id;

    // A save sent all the same writes nothing, and the book refuses a save of its own.
    const std::string bytes = m_files.Read("book.cg3");
    m_platform.ClearMessageBoxes();
    m_app->DispatchCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_platform.MessageTexts().empty());
    Book().SetModifiedFlag(true);
    EXPECT_FALSE(Book().OnSaveDocument(book));
    EXPECT_EQ(m_platform.MessageTexts(),
              (std::vector<std::string>{book + " is not saved: the data folder is open read-only."}));
    Book().SetModifiedFlag(false);
    m_app.reset();
    EXPECT_EQ(m_files.Read("book.cg3"), bytes);
    EXPECT_EQ(m_data.Names(), (std::vector<std::string>{"chimelog.lck"}));
}

TEST_F(DataFolderApp, AListThatCannotBeOpenedOpensTheFolderReadOnly) {
    const std::string dir = m_data.Path() + "/";
    m_data.Write("persons.id3", std::string(48, '\0'));  // its data file is gone
    Start();
    EXPECT_EQ(m_platform.MessageTexts(),
              (std::vector<std::string>{
                  dir + "persons.da3 Not Found: the list is not opened without it (its index " + dir +
                      "persons.id3 is there)",
                  "The lists of " + dir + " are opened read-only."}));
    EXPECT_TRUE(Lists().IsReadOnly());
    EXPECT_EQ(Lists().Get(ListId::Persons).FirstKey(), 0u);
    EXPECT_EQ(Main().GetWindowText(), "Chimelog - Peal List (read-only)");
    // The folder is not held: another writer may take it and mend the list.
    DataFolderLock other;
    EXPECT_EQ(other.Take(dir, "chimelog-cli"), DataFolderLock::Result::Taken);
    other.Release();
    m_app.reset();
    EXPECT_EQ(m_data.Names(), (std::vector<std::string>{"chimelog.lck", "persons.id3"}));
    EXPECT_EQ(m_data.Read("persons.id3"), std::string(48, '\0'));
}

TEST_F(DataFolderApp, SavingOverABookChangedOnDiskAsksFirst) {
    const std::string book = WriteBook("book.cg3", 3);
    Start(book);
    // Another program writes the file after the book was read.
    WriteBook("book.cg3", 5);
    const std::string theirs = m_files.Read("book.cg3");
    const std::string question =
        book + "\nhas changed on disk since this book was read.\nOverwrite it with the book as it is here?";

    m_platform.QueueAnswer(fw::DialogResult::No);
    m_app->DispatchCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_platform.MessageTexts(), (std::vector<std::string>{question}));
    EXPECT_EQ(m_files.Read("book.cg3"), theirs);

    m_platform.ClearMessageBoxes();
    m_platform.QueueAnswer(fw::DialogResult::Yes);
    m_app->DispatchCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_platform.MessageTexts(), (std::vector<std::string>{question}));
    EXPECT_NE(m_files.Read("book.cg3"), theirs);
    EXPECT_EQ(Book().m_nCount, 3u);

    // What this book wrote last is no change: the next save asks nothing.
    m_platform.ClearMessageBoxes();
    m_app->DispatchCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_platform.MessageTexts().empty());
}

}  // namespace
}  // namespace chimelog::test
