/*
 * Checks how the set of reference lists is opened, seeded from older files, flushed, closed and
 * dropped, and how a chooser answers a request. Factories registered by the fixture put simple
 * name lists in place of the real kinds, so each test can write files, open the set over a
 * temporary folder and inspect both the lists and the files left behind. The factories are shared
 * by the whole program, so every test registers them before opening and clears them afterwards.
 */
#include "refdb/reference_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "framework/archive.h"
#include "framework/file.h"
#include "refdb/chooser_service.h"
#include "refdb/name_list.h"
#include "support/thrown_file_error.h"

namespace chimelog::test {
namespace {

// Registers four kinds of list and leaves the others without a factory, which lets tests see both
// a list that exists and one that does not.
class ReferenceListsTest : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        for (ListId id : {ListId::Assocs, ListId::Persons, ListId::Towers, ListId::Sxm})
            ReferenceLists::RegisterFactory(id,
                                            [this](const std::string& baseName, const std::string& dataDir) {
                                                // Records the order in which the set asks for its
                                                // lists, by base name.
                                                m_opened.push_back(baseName);
                                                return std::make_unique<NameList>(baseName, dataDir);
                                            });
    }
    void TearDown() override {
        // The lists go first, without writing anything. The factories hold a pointer to this
        // fixture, so they must be cleared before it is destroyed.
        m_lists.Drop();
        for (int i = 0; i < kListCount; ++i) ReferenceLists::RegisterFactory(static_cast<ListId>(i), nullptr);
        ListFixture::TearDown();
    }

    // A data file of the previous generation holding the given entries.
    void WriteOld(const std::string& baseName, const std::vector<std::pair<ItemKey, std::string>>& entries) {
        fw::File file(m_dir.File(baseName + ".old"), fw::File::modeWrite | fw::File::modeCreate);
        fw::Archive ar(file, fw::Archive::store);
        // One byte stands before the first record; the records follow it directly, each closed by
        // its own end byte.
        ar.WriteByte(0);
        for (const auto& [key, name] : entries) {
            NameItem item(name);
            // The key is set by hand because no list assigns one here; this lets a test choose
            // gaps, large keys and an order unlike that of the names.
            item.Key = key;
            item.WriteFields(ar);
        }
        ar.Close();
    }

    ReferenceLists m_lists;
    std::vector<std::string> m_opened;
};

TEST(ListBaseNames, InOpeningOrder) {
    std::vector<std::string> names;
    // The names are tied to the numeric order of ListId, so moving a value in the enumeration
    // fails here. They are also file stems: "persons" gives persons.da3.
    for (int i = 0; i < kListCount; ++i) names.push_back(ListBaseName(static_cast<ListId>(i)));
    EXPECT_EQ(names, (std::vector<std::string>{"assocs", "methods", "persons", "saints", "counts", "towers",
                                               "comps", "stplx", "sxs", "sxi", "sxc", "sxa", "sxn", "sxm"}));
}

TEST_F(ReferenceListsTest, OpensTheRegisteredListsInOrderOverTheDataDirectory) {
    m_lists.Open(m_dir.Path());  // no trailing separator
    EXPECT_TRUE(m_lists.IsOpen());
    EXPECT_EQ(m_lists.DataDir(), Dir());
    // Kinds without a factory are passed over rather than stopping the opening.
    EXPECT_EQ(m_opened, (std::vector<std::string>{"assocs", "persons", "towers", "sxm"}));
    EXPECT_EQ(m_lists.Get(ListId::Persons).DataPath(), Dir() + "persons.da3");
    // The two ways of asking differ for a list that is not there: Find gives null, while Get
    // throws.
    EXPECT_EQ(m_lists.Find(ListId::Methods), nullptr);
    EXPECT_THROW(m_lists.Get(ListId::Methods), std::logic_error);
    // Opening for writing creates a missing data file even when nothing has been added.
    EXPECT_TRUE(Exists("sxm.da3"));
    EXPECT_EQ(&Lists(), &Lists());
}

TEST_F(ReferenceListsTest, AssociationsAndTowersWithAnEmptyIndexAreRebuiltFromTheOldFile) {
    // Keys follow neither the file order nor the name order, and 4 is left out, so the checks
    // below can tell a kept key from a renumbered one.
    const std::vector<std::pair<ItemKey, std::string>> entries = {
        {2, "Beta"}, {1, "Gamma"}, {3, "Alpha"}, {5, "Delta"}};
    // Persons gets an old file too, to show that it is not seeded from it.
    for (const char* base : {"assocs", "towers", "persons"}) WriteOld(base, entries);
    m_lists.Open(Dir());
    auto& assocs = static_cast<NameList&>(m_lists.Get(ListId::Assocs));
    EXPECT_EQ(assocs.Names(), (std::vector<std::string>{"Alpha", "Beta", "Delta", "Gamma"}));
    EXPECT_EQ(assocs.Item(5)->Name, "Delta");
    EXPECT_EQ(assocs.GetItem(4), nullptr);
    EXPECT_TRUE(TreeIsSound(assocs));
    EXPECT_EQ(static_cast<NameList&>(m_lists.Get(ListId::Towers)).Names().size(), 4u);
    EXPECT_TRUE(static_cast<NameList&>(m_lists.Get(ListId::Persons)).Names().empty());

    // Closing flushes: the seeded entries reach the list's own files.
    m_lists.Close();
    EXPECT_FALSE(m_lists.IsOpen());
    EXPECT_EQ(m_lists.Find(ListId::Assocs), nullptr);
    EXPECT_TRUE(Exists("assocs.id3"));
    // With the old file gone, the names found after the second opening can only come from the
    // list's own files.
    std::filesystem::remove(m_dir.File("assocs.old"));
    m_lists.Open(Dir());
    EXPECT_EQ(static_cast<NameList&>(m_lists.Get(ListId::Assocs)).Names(),
              (std::vector<std::string>{"Alpha", "Beta", "Delta", "Gamma"}));
}

TEST_F(ReferenceListsTest, SeedingSkipsKeysBeyondWhatTheOldFileCanHold) {
    // A small damaged file: keys up to 65536 are taken whatever its length, a larger
    // one is left out and the list's index and cache never reach it.
    WriteOld("assocs", {{65536, "Edge"}, {65537, "Junk"}, {0x100000, "Junk"}, {3, "Kept"}});
    // A real list whose keys have wide gaps, left by deletions, comes back whole.
    std::vector<std::pair<ItemKey, std::string>> sparse;
    // Makes 5000 entries with keys from 40 to 200000. The highest lies well above 65536, so it is
    // accepted only because the limit grows with the length of the file.
    for (ItemKey key = 40; key <= 200000; key += 40) sparse.emplace_back(key, "Tower " + std::to_string(key));
    WriteOld("towers", sparse);
    m_lists.Open(Dir());

    auto& assocs = static_cast<NameList&>(m_lists.Get(ListId::Assocs));
    EXPECT_EQ(assocs.Names(), (std::vector<std::string>{"Edge", "Kept"}));
    // Places run from 0 to 65536, which makes 65537: the edge key has a place and the refused keys
    // added none.
    EXPECT_EQ(assocs.KeyPlaceCount(), 65537u);
    auto& towers = static_cast<NameList&>(m_lists.Get(ListId::Towers));
    EXPECT_EQ(towers.Keys().size(), sparse.size());
    EXPECT_EQ(towers.Item(200000)->Name, "Tower 200000");
    EXPECT_TRUE(TreeIsSound(towers));
}

TEST_F(ReferenceListsTest, AListWithAnIndexIsNotSeeded) {
    {
        // The block destroys this list before the set opens the same files; the flush is what
        // gives it an index on disk.
        auto assocs = OpenList("assocs");
        assocs->Add("Kept");
        assocs->FlushList();
    }
    WriteOld("assocs", {{1, "Old"}, {2, "Older"}});
    m_lists.Open(Dir());
    EXPECT_EQ(static_cast<NameList&>(m_lists.Get(ListId::Assocs)).Names(),
              (std::vector<std::string>{"Kept"}));
}

TEST_F(ReferenceListsTest, DropLeavesTheFilesAsTheyWere) {
    m_lists.Open(Dir());
    static_cast<NameList&>(m_lists.Get(ListId::Persons)).Add("Unsaved");
    m_lists.Drop();
    EXPECT_FALSE(Exists("persons.id3"));
    // The data file holds just the three zero bytes it was created with, as the new entry was
    // still in memory.
    EXPECT_EQ(Read("persons.da3"), std::string(3, '\0'));
}

// The refusals come back, each with its file, its cause and the words the program
// shows; nothing is shown here, and a damaged list makes the folder read-only.
TEST_F(ReferenceListsTest, ListsThatCannotBeOpenedAreGivenBackWithTheirFilesAndShowNothing) {
    // Makes room for two index entries of 24 bytes each. An index without its data file is refused
    // instead of being taken for a new list.
    Write("persons.id3", std::string(48, '\0'));  // its data file is gone
    // A folder under the data file's name is a second, different cause of refusal.
    std::filesystem::create_directory(m_dir.File("towers.da3"));
    const std::vector<fw::FileException> refused =
        m_lists.OpenShowingWhatOpens(Dir(), ReferenceLists::Access::Write);
    ASSERT_EQ(refused.size(), 2u);
    // Refusals come in opening order, persons before towers.
    EXPECT_EQ(refused[0].GetPath(), Dir() + "persons.da3");
    EXPECT_EQ(refused[0].GetCause(), fw::FileException::Cause::FileNotFound);
    EXPECT_EQ(fw::FileErrorText(refused[0], false),
              Dir() + "persons.da3 Not Found: the list is not opened without it (its index " + Dir() +
                  "persons.id3 is there)");
    EXPECT_EQ(refused[1].GetPath(), Dir() + "towers.da3");
    EXPECT_EQ(refused[1].GetCause(), fw::FileException::Cause::IsAFolder);
    EXPECT_EQ(fw::FileErrorText(refused[1], false), Dir() + "towers.da3 is a folder, not a file");
    EXPECT_TRUE(m_platform.Messages.empty());
    EXPECT_TRUE(m_lists.IsReadOnly());
    // A refused list can still be asked for; it behaves as an empty one.
    EXPECT_EQ(m_lists.Get(ListId::Persons).FirstKey(), 0u);
    EXPECT_FALSE(Exists("assocs.da3"));  // read-only: nothing is made

    // Where the opening may not go on, the first refusal passes on as it is.
    m_lists.Drop();
    // Open throws the same error that the tolerant opening returned as a value.
    EXPECT_EQ(fw::test::ThrownFileErrorText([&] { m_lists.Open(Dir()); }),
              fw::FileErrorText(refused[0], false));
    EXPECT_TRUE(m_platform.Messages.empty());
}

// A flush of every list tries them all; the first error carries those of the later
// lists, in order, for the user interface to tell each.
TEST_F(ReferenceListsTest, AFlushOfAllCarriesTheErrorOfEveryListThatFailed) {
    m_lists.Open(Dir());
    for (ListId id : {ListId::Assocs, ListId::Persons, ListId::Towers})
        static_cast<NameList&>(m_lists.Get(id)).Add("New");
    for (const char* name : {"assocs.da3", "towers.da3"}) {
        std::filesystem::remove(m_dir.File(name));
        // A folder in place of the file makes its creation fail when the list is flushed. Persons,
        // which lies between the two in flushing order, is left able to succeed.
        std::filesystem::create_directory(m_dir.File(name));
    }
    try {
        m_lists.FlushAll();
        FAIL() << "the flush should have failed";
    } catch (const fw::FileException& e) {
        EXPECT_EQ(fw::FileErrorText(e, true), Dir() + "assocs.da3 Cannot be Created");
        // The thrown error is that of assocs, so Further holds just the one for towers.
        ASSERT_EQ(e.Further().size(), 1u);
        EXPECT_EQ(fw::FileErrorText(e.Further()[0], true), Dir() + "towers.da3 Cannot be Created");
    }
    EXPECT_FALSE(m_lists.Get(ListId::Persons).IsModified());  // the list between was flushed
    EXPECT_TRUE(m_platform.Messages.empty());
}

class RecordingClient : public ChooserClient {
public:
    void OnChosen(ItemKey key) override { Answers.push_back(key); }
    std::vector<ItemKey> Answers;
};

// Answers at once, inside OpenChooser, with the key the list finds for the text. It also keeps
// what it was asked as "listName:text", so a test can check that both arguments arrived.
class ChooserDouble : public ChooserService {
public:
    void OpenChooser(KeyedList& list, std::string_view text, ChooserClient* requester,
                     std::string_view listName) override {
        Asked = std::string(listName) + ":" + std::string(text);
        // The requester may be null, in which case the request is only recorded.
        if (requester) requester->OnChosen(list.FindText(text, 0));
    }
    std::string Asked;
};

TEST_F(ReferenceListsTest, ChooserIsAskedThroughTheStandingChooser) {
    auto list = OpenList();
    list->Add("Alpha");
    ItemKey beta = list->Add("Beta");
    RecordingClient client;
    ChooserRegistry choosers;
    choosers.Open(StandingChooser::Main, *list, "Be", &client, "County");
    EXPECT_EQ(client.Answers, (std::vector<ItemKey>{0}));  // no chooser: the answer is 0
    ChooserDouble chooser;
    choosers.Set(StandingChooser::Main, &chooser);
    choosers.Open(StandingChooser::Main, *list, "Be", &client, "County");
    EXPECT_EQ(chooser.Asked, "County:Be");
    // The second answer is added after the first: "Be" is enough to find "Beta".
    EXPECT_EQ(client.Answers, (std::vector<ItemKey>{0, beta}));
    EXPECT_EQ(choosers.Get(StandingChooser::Second), nullptr);
}

}  // namespace
}  // namespace chimelog::test
