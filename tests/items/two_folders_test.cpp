// Two data folders open side by side: the collate, the links to Steeplex and a tower's
// follow-up work on the lists they are given and leave the other folder (the program's
// own lists here, where any stray use of them would land) as it was, file for file,
// entry for entry, and with its Steeplex cross-reference unchanged.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "item_lists_fixture.h"
#include "items/county.h"
#include "items/steeplex_collate.h"
#include "items/steeplex_tower.h"
#include "items/tower_dialog.h"
#include "items/tower_lookup.h"
#include "support/test_world.h"

namespace chimelog::test {
namespace {

// Records the list each question is asked on, so that a question on the other folder's
// list of the same name shows.
class ListRecordingChooser : public ChooserService {
public:
    struct Request {
        KeyedList* List;
        std::string Text;
        ChooserClient* Requester;
    };
    void OpenChooser(KeyedList& list, std::string_view text, ChooserClient* requester,
                     std::string_view) override {
        Requests.push_back({&list, std::string(text), requester});
    }
    std::vector<Request> Requests;
};

std::map<std::string, std::string> FilesOf(const fw::test::TempFolder& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : folder.Names()) files[name] = folder.Read(name);
    return files;
}

std::vector<std::uint64_t> StampsOf(const ReferenceLists& lists) {
    std::vector<std::uint64_t> stamps;
    for (int i = 0; i < kListCount; ++i)
        if (KeyedList* list = lists.Find(static_cast<ListId>(i))) stamps.push_back(list->ChangeStamp());
    return stamps;
}

class TwoFolders : public ItemListsTest {
protected:
    struct Entries {
        ItemKey ely = 0;
        ItemKey norfolk = 0;
    };

    void SetUp() override {
        ItemListsTest::SetUp();
        // The questions about our entries go to our lists' choosers.
        m_ours.Choosers().Set(StandingChooser::Main, &m_chooser);
        m_ours.Choosers().Set(StandingChooser::Second, &m_chooser);
        // Both folders hold the same entries under the same keys, so that only the list
        // a question is asked on, or the folder a change lands in, tells them apart.
        m_otherEntries = Fill(Lists());
        Lists().FlushAll();
        m_otherFiles = FilesOf(m_folder);
        m_otherStamps = StampsOf(Lists());
        m_ours.Open(m_oursFolder.Path());
        m_entries = Fill(m_ours);
    }
    void TearDown() override {
        m_ours.Drop();
        ItemListsTest::TearDown();
    }

    static Entries Fill(const ReferenceLists& lists) {
        auto steeplex = std::make_unique<SteeplexTower>();
        steeplex->Location = "Ely";
        steeplex->Bells = 8;
        SteeplexTowers(lists).PutItem(std::move(steeplex), 8192);
        Entries entries;
        entries.norfolk = Insert(Counties(lists), MakeNamed(Counties(lists), "Norfolk", "Norf"));
        entries.ely = Insert(Towers(lists), MakeTower({.place = "Ely"}));
        return entries;
    }

    void ExpectTheOtherFolderUntouched() {
        EXPECT_EQ(StampsOf(Lists()), m_otherStamps);
        EXPECT_FALSE(Xref().IsChanged());
        EXPECT_EQ(Xref().Tower(8192), 0u);
        EXPECT_FALSE(CollateWaiting(Lists()));
        const Tower* ely = Towers().GetTower(m_otherEntries.ely);
        ASSERT_NE(ely, nullptr);
        EXPECT_EQ(ely->SteeplexKey, 0u);
        EXPECT_EQ(ely->County, 0);
        Lists().FlushAll();
        EXPECT_EQ(FilesOf(m_folder), m_otherFiles);
    }

    fw::test::TempFolder m_oursFolder;
    ReferenceLists m_ours;
    Entries m_entries;
    Entries m_otherEntries;
    std::map<std::string, std::string> m_otherFiles;
    std::vector<std::uint64_t> m_otherStamps;
    ListRecordingChooser m_chooser;
};

TEST_F(TwoFolders, TheCollateAsksOnItsOwnTowersAndLinksThere) {
    CollateSteeplex(m_ours);
    ASSERT_EQ(m_chooser.Requests.size(), 1u);
    EXPECT_EQ(m_chooser.Requests[0].List, &Towers(m_ours));
    EXPECT_EQ(m_chooser.Requests[0].Text, "Ely");
    EXPECT_TRUE(CollateWaiting(m_ours));
    ExpectTheOtherFolderUntouched();

    m_chooser.Requests[0].Requester->OnChosen(m_entries.ely);
    EXPECT_FALSE(CollateWaiting(m_ours));
    EXPECT_EQ(Towers(m_ours).GetTower(m_entries.ely)->SteeplexKey, 8192u);
    EXPECT_EQ(Towers(m_ours).GetTower(m_entries.ely)->Bells, 8);
    EXPECT_EQ(m_ours.Xref().Tower(8192), m_entries.ely);
    ExpectTheOtherFolderUntouched();
}

TEST_F(TwoFolders, ATowersFollowUpResolvesInItsOwnLists) {
    Tower& ely = *Towers(m_ours).GetTower(m_entries.ely);
    LinkAndRecordSteeplexTower(m_ours, ely, 8192);
    ASSERT_EQ(m_ours.Xref().Tower(8192), m_entries.ely);

    CTowerDialog dialog(m_ours, ely);
    EXPECT_EQ(dialog.m_nBells, 8);  // the Steeplex tower's, from this folder's list
    dialog.m_strCounty = "Norf";
    dialog.m_bSteeplex = 0;  // the box cleared: the link goes once the county is chosen
    RunTowerFollowUp(m_ours, ely, dialog);
    ASSERT_EQ(m_chooser.Requests.size(), 1u);
    EXPECT_EQ(m_chooser.Requests[0].List, &Counties(m_ours));
    EXPECT_EQ(m_chooser.Requests[0].Requester, &ely);
    EXPECT_TRUE(TowerFollowUpWaiting(ely));

    // The other folder's tower of the same key is not the one waiting.
    Towers().GetTower(m_otherEntries.ely)->OnChosen(m_otherEntries.norfolk);
    ExpectTheOtherFolderUntouched();

    ely.OnChosen(m_entries.norfolk);
    EXPECT_FALSE(TowerFollowUpWaiting(ely));
    EXPECT_EQ(ely.County, m_entries.norfolk);
    EXPECT_EQ(ely.SteeplexKey, 0u);
    EXPECT_EQ(m_ours.Xref().Tower(8192), 0u);
    EXPECT_TRUE(m_ours.Xref().IsChanged());
    ExpectTheOtherFolderUntouched();
}

}  // namespace
}  // namespace chimelog::test
