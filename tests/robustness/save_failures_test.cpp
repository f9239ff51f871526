// Saves that cannot be made: the data folder cannot be written, or a write runs out of
// room. Each fails with the program's message, leaves the files as they were, and keeps
// the changes for a save that can be made later.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "app/program_lists.h"
#include "book/chimelog_doc.h"
#include "framework/file.h"
#include "items/equivalences.h"
#include "items/person.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "methods/method_list.h"
#include "refdb/list_files.h"
#include "refdb/reference_lists.h"
#include "robustness/child_process.h"
#include "robustness/saved_state.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace chimelog::robustness {
namespace {

namespace fs = std::filesystem;

ItemKey AddPerson(const std::string& first, const std::string& surname) {
    auto item = Persons().NewItem();
    auto& person = static_cast<Person&>(*item);
    person.FirstNames = first;
    person.Surname = surname;
    return Persons().InsertItem(std::move(item));
}

void AddMethod(const std::string& name) {
    auto item = Methods().NewItem();
    auto& m = static_cast<CMethod&>(*item);
    m.Name = name;
    m.Stage = 8;
    Methods().InsertItem(std::move(item));
}

void WriteBook(const std::string& path, int peals, ItemKey persons) {
    fw::File file(path, fw::File::modeWrite | fw::File::modeCreate);
    fw::Archive ar(file, fw::Archive::store);
    for (int i = 0; i < peals; ++i) {
        CPeal peal;
        peal.m_date = 140000 + i;
        peal.m_nChanges = 5040;
        for (int b = 0; b < 8; ++b) peal.m_ringers.push_back(1 + static_cast<ItemKey>(i + b) % persons);
        peal.m_nNumber = static_cast<std::uint32_t>(i + 1);
        peal.Exchange(ar, false);
    }
    ar.Close();
}

class SaveFailures : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemLists();
        fs::create_directory(m_data = m_temp.File("data"));
        fs::create_directory(m_books = m_temp.File("books"));
    }
    void TearDown() override { Lists().Drop(); }

    fw::test::TempFolder m_temp;
    std::string m_data, m_books;
};

// The data folder's place taken by a file: nothing in it can be opened or created, by
// any user. The lists are small enough to be held whole, so a flush has nothing to read.
TEST_F(SaveFailures, ADataFolderThatCannotBeWrittenKeepsEveryChangeForTheNextSave) {
    Lists().Open(m_data);
    for (int i = 0; i < 40; ++i) AddPerson("Ann", "Bell" + std::to_string(i));
    AddMethod("Cambridge");
    Lists().FlushAll();
    const std::string book = m_books + "/book.cg3";
    WriteBook(book, 30, 40);

    fw::test::ScriptedPlatform platform;
    CChimelogDoc doc{Lists()};
    ASSERT_TRUE(doc.OnOpenDocument(book));
    doc.SetPathName(book, false);
    doc.PealOf(doc.BufferNodes(1).front())->m_nChanges = 5056;
    doc.SetModifiedFlag();
    ItemKey added = AddPerson("New", "Comer");
    Persons().GetPerson(3)->Surname = "Changed";
    Persons().MarkModified(3);
    AddMethod("Bristol");

    const std::string bookBefore = m_temp.Read("books/book.cg3");
    fs::rename(m_data, m_temp.File("aside"));
    { std::ofstream(m_data) << "not a folder"; }
    doc.OnBookSave();
    // Each list says which of its files failed; the book, which names the entries they
    // could not write, is not written either, though it lies elsewhere.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(m_temp.Read("books/book.cg3"), bookBefore);
    const std::string dir = DataDirectoryOf(m_data);
    std::vector<std::string> messages = platform.MessageTexts();
    for (const char* name : {"persons", "methods"})
        EXPECT_NE(std::find(messages.begin(), messages.end(), dir + name + ".da3" + kCannotBeCreated),
                  messages.end())
            << name;
    for (const std::string& text : messages) EXPECT_TRUE(text.ends_with(kCannotBeCreated)) << text;
    EXPECT_TRUE(Persons().IsModified());
    EXPECT_TRUE(Methods().IsModified());

    // The folder is back: the next save writes every change that waited.
    fs::remove(m_data);
    fs::rename(m_temp.File("aside"), m_data);
    platform.ClearMessageBoxes();
    doc.OnBookSave();
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{});
    EXPECT_FALSE(doc.IsModified());
    EXPECT_NE(m_temp.Read("books/book.cg3"), bookBefore);
    EXPECT_FALSE(Persons().IsModified());
    Lists().Drop();
    Lists().Open(m_data);
    EXPECT_EQ(Persons().GetPerson(added)->Surname, "Comer");
    EXPECT_EQ(Persons().GetPerson(3)->Surname, "Changed");
    EXPECT_NE(Methods().FindText("Bristol", 0), 0u);
    EXPECT_EQ(static_cast<CMethod*>(Methods().GetItem(Methods().FindText("Bristol", 0)))->Name, "Bristol");
}

// A write that runs into the file size limit fails like a full disk: the book, the full
// save and the flush of a list each fail cleanly, and the folder still opens as it was.
TEST_F(SaveFailures, AWriteBeyondTheFileSizeLimitLeavesTheOldFiles) {
    constexpr rlim_t kLimit = 150 * 1024;
    Lists().Open(m_data);
    for (int i = 0; i < 9000; ++i)
        AddPerson("Ringer" + std::to_string(i % 31), "Surname" + std::to_string(i));
    Lists().FlushAll();
    Lists().Drop();
    const std::string book = m_data + "/book.cg3";
    WriteBook(book, 8000, 9000);
    ASSERT_GT(fs::file_size(book), kLimit);
    ASSERT_GT(fs::file_size(m_data + "/persons.da3"), kLimit);
    const SavedState before = ReadSavedState(m_data, "book.cg3");

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    ChildResult child = RunInChild(
        [&] {
            rlimit limit{kLimit, kLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);  // the write fails with an error instead
        },
        [&] {
            std::string report;
            fw::test::ScriptedPlatform platform;
            Lists().Open(m_data);
            CChimelogDoc doc{Lists()};
            doc.OnOpenDocument(book);
            report += doc.OnSaveDocument(book) ? "book saved;" : "book not saved;";
            for (ItemKey k = 1; k <= 9000; k += 100) {
                Persons().GetPerson(k)->Surname += "x";
                Persons().MarkModified(k);
            }
            using Save = void (KeyedList::*)();
            for (Save save : {Save(&KeyedList::SaveList), Save(&KeyedList::FlushList)}) {
                try {
                    (Persons().*save)();
                    report += "list saved;";
                } catch (const fw::FileException&) {
                    report += "list not saved;";
                }
            }
            report += Persons().IsModified() ? "changes kept;" : "changes lost;";
            for (const std::string& text : platform.MessageTexts()) report += text + ";";
            Lists().Drop();
            ::write(pipe[1], report.data(), report.size());
        });
    ::close(pipe[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    ASSERT_TRUE(child.exited) << "the child was ended by signal " << child.signal;
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(report,
              "book not saved;list not saved;list not saved;changes kept;Destination disk drive is full.;");

    SavedState after = ReadSavedState(m_data, "book.cg3");
    EXPECT_TRUE(after.problems.empty());
    EXPECT_EQ(after.book, before.book);
    EXPECT_EQ(after.peals, before.peals);
    EXPECT_EQ(after.lists, before.lists);
}

}  // namespace
}  // namespace chimelog::robustness
