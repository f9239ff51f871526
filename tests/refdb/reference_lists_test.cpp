#include "refdb/reference_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "framework/archive.h"
#include "framework/file.h"
#include "refdb/chooser_service.h"
#include "refdb/name_list.h"

namespace chimelog::test {
namespace {

class ReferenceListsTest : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        for (ListId id : {ListId::Assocs, ListId::Persons, ListId::Towers, ListId::Sxm})
            ReferenceLists::RegisterFactory(id, [this](const std::string& baseName, const std::string& dataDir) {
                m_opened.push_back(baseName);
                return std::make_unique<NameList>(baseName, dataDir);
            });
    }
    void TearDown() override {
        m_lists.Drop();
        for (int i = 0; i < kListCount; ++i) ReferenceLists::RegisterFactory(static_cast<ListId>(i), nullptr);
        ListFixture::TearDown();
    }

    // A data file of the previous generation holding the given entries.
    void WriteOld(const std::string& baseName, const std::vector<std::pair<ItemKey, std::string>>& entries) {
        fw::File file(m_dir.File(baseName + ".old"), fw::File::modeWrite | fw::File::modeCreate);
        fw::Archive ar(file, fw::Archive::store);
        ar.WriteByte(0);
        for (const auto& [key, name] : entries) {
            NameItem item(name);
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
    for (int i = 0; i < kListCount; ++i) names.push_back(ListBaseName(static_cast<ListId>(i)));
    EXPECT_EQ(names, (std::vector<std::string>{"assocs", "methods", "persons", "saints", "counts", "towers", "comps",
                                               "stplx", "sxs", "sxi", "sxc", "sxa", "sxn", "sxm"}));
}

TEST_F(ReferenceListsTest, OpensTheRegisteredListsInOrderOverTheDataDirectory) {
    m_lists.Open(m_dir.Path());  // no trailing separator
    EXPECT_TRUE(m_lists.IsOpen());
    EXPECT_EQ(m_lists.DataDir(), Dir());
    EXPECT_EQ(m_opened, (std::vector<std::string>{"assocs", "persons", "towers", "sxm"}));
    EXPECT_EQ(m_lists.Get(ListId::Persons).DataPath(), Dir() + "persons.da3");
    EXPECT_EQ(m_lists.Find(ListId::Methods), nullptr);
    EXPECT_THROW(m_lists.Get(ListId::Methods), std::logic_error);
    EXPECT_TRUE(Exists("sxm.da3"));
    EXPECT_EQ(&Lists(), &Lists());
}

TEST_F(ReferenceListsTest, AssociationsAndTowersWithAnEmptyIndexAreRebuiltFromTheOldFile) {
    const std::vector<std::pair<ItemKey, std::string>> entries = {{2, "Beta"}, {1, "Gamma"}, {3, "Alpha"}, {5, "Delta"}};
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
    for (ItemKey key = 40; key <= 200000; key += 40) sparse.emplace_back(key, "Tower " + std::to_string(key));
    WriteOld("towers", sparse);
    m_lists.Open(Dir());

    auto& assocs = static_cast<NameList&>(m_lists.Get(ListId::Assocs));
    EXPECT_EQ(assocs.Names(), (std::vector<std::string>{"Edge", "Kept"}));
    EXPECT_EQ(assocs.KeyPlaceCount(), 65537u);
    auto& towers = static_cast<NameList&>(m_lists.Get(ListId::Towers));
    EXPECT_EQ(towers.Keys().size(), sparse.size());
    EXPECT_EQ(towers.Item(200000)->Name, "Tower 200000");
    EXPECT_TRUE(TreeIsSound(towers));
}

TEST_F(ReferenceListsTest, AListWithAnIndexIsNotSeeded) {
    {
        auto assocs = OpenList("assocs");
        assocs->Add("Kept");
        assocs->FlushList();
    }
    WriteOld("assocs", {{1, "Old"}, {2, "Older"}});
    m_lists.Open(Dir());
    EXPECT_EQ(static_cast<NameList&>(m_lists.Get(ListId::Assocs)).Names(), (std::vector<std::string>{"Kept"}));
}

TEST_F(ReferenceListsTest, DropLeavesTheFilesAsTheyWere) {
    m_lists.Open(Dir());
    static_cast<NameList&>(m_lists.Get(ListId::Persons)).Add("Unsaved");
    m_lists.Drop();
    EXPECT_FALSE(Exists("persons.id3"));
    EXPECT_EQ(Read("persons.da3"), std::string(3, '\0'));
}

class RecordingClient : public ChooserClient {
public:
    void OnChosen(ItemKey key) override { Answers.push_back(key); }
    std::vector<ItemKey> Answers;
};

class ChooserDouble : public ChooserService {
public:
    void OpenChooser(KeyedList& list, std::string_view text, ChooserClient* requester,
                     std::string_view listName) override {
        Asked = std::string(listName) + ":" + std::string(text);
        if (requester) requester->OnChosen(list.FindText(text, 0));
    }
    std::string Asked;
};

TEST_F(ReferenceListsTest, ChooserIsAskedThroughTheStandingChooser) {
    auto list = OpenList();
    list->Add("Alpha");
    ItemKey beta = list->Add("Beta");
    RecordingClient client;
    OpenChooser(StandingChooser::Main, *list, "Be", &client, "County");
    EXPECT_EQ(client.Answers, (std::vector<ItemKey>{0}));  // no chooser: the answer is 0
    ChooserDouble chooser;
    SetChooser(StandingChooser::Main, &chooser);
    OpenChooser(StandingChooser::Main, *list, "Be", &client, "County");
    EXPECT_EQ(chooser.Asked, "County:Be");
    EXPECT_EQ(client.Answers, (std::vector<ItemKey>{0, beta}));
    EXPECT_EQ(GetChooser(StandingChooser::Second), nullptr);
    SetChooser(StandingChooser::Main, nullptr);
}

}  // namespace
}  // namespace chimelog::test
