// Two data folders open side by side: the collate, the links to Steeplex and a tower's
// follow-up work on the lists they are given and leave the other folder (the program's
// own lists here, where any stray use of them would land) as it was, file for file,
// entry for entry, and with its Steeplex cross-reference unchanged; and the entries
// that name other lists' entries are ordered and named from their own folder's lists.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "item_lists_fixture.h"
#include "items/composition.h"
#include "items/county.h"
#include "items/steeplex_collate.h"
#include "items/steeplex_tower.h"
#include "items/tower_dialog.h"
#include "items/tower_lookup.h"
#include "items/tower_text.h"
#include "methods/method_list.h"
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

TEST_F(TwoFolders, EntriesAreOrderedAndNamedFromTheirOwnFoldersLists) {
    // The same keys name other entries in the other folder, whose order of the two
    // counties is the reverse of ours.
    const auto avon =
        static_cast<std::uint8_t>(Insert(Counties(m_ours), MakeNamed(Counties(m_ours), "Avon", "Av")));
    ASSERT_EQ(Insert(Counties(Lists()), MakeNamed(Counties(Lists()), "Zeeland", "Zl")), avon);
    const auto norfolk = static_cast<std::uint8_t>(m_entries.norfolk);
    TowerList& towers = Towers(m_ours);
    const ItemKey wellsNorfolk = Insert(towers, MakeTower({.place = "Wells", .county = norfolk}));
    const ItemKey wellsAvon = Insert(towers, MakeTower({.place = "Wells", .county = avon}));
    // A new tower of the list, as the chooser's Insert makes one before its dialog.
    std::unique_ptr<ListItem> made = towers.NewItem();
    static_cast<Tower&>(*made).Place = "Wells";
    static_cast<Tower&>(*made).County = avon;

    Put(SteeplexNames(m_ours, kSteeplexCounty),
        MakeNamed(SteeplexNames(m_ours, kSteeplexCounty), "Cambs", ""), 1);
    Put(SteeplexNames(Lists(), kSteeplexCounty),
        MakeNamed(SteeplexNames(Lists(), kSteeplexCounty), "Norfolk", ""), 1);
    SteeplexTowers(m_ours).GetSteeplexTower(8192)->CountyKey = 1;
    SteeplexTowers(m_ours).MarkModified(8192);

    const ItemKey method = Insert(Methods(m_ours), MakeMethod("Cambridge", 4, 8));
    Insert(Methods(Lists()), MakeMethod("Yorkshire", 4, 8));
    const ItemKey composer = Insert(Persons(m_ours), MakePerson("John", "J", "Smith"));
    Insert(Persons(Lists()), MakePerson("Ann", "A", "Bell"));
    CompositionList& compositions = Compositions(m_ours);
    compositions.SetContext({.Composer = composer, .Method = method, .Length = 5040});
    std::unique_ptr<ListItem> composition = compositions.NewItem();
    compositions.SetContext({});

    auto expectOurs = [&] {
        EXPECT_EQ(KeysInOrder(Towers(m_ours)),
                  (std::vector<ItemKey>{m_entries.ely, wellsAvon, wellsNorfolk}));
        EXPECT_EQ(Towers(m_ours).GetTower(wellsAvon)->DisplayName(false), "WELLS,Av");
        EXPECT_EQ(PlaceHeading(*Towers(m_ours).GetTower(wellsAvon), false), "Wells,Av");
        EXPECT_EQ(SteeplexTowers(m_ours).GetSteeplexTower(8192)->DisplayName(false), "8192: Ely,Cambs");
    };
    expectOurs();
    EXPECT_EQ(made->DisplayName(false), "WELLS,Av");
    EXPECT_LT(Towers(m_ours).GetTower(wellsAvon)->CompareItems(Towers(m_ours).GetTower(wellsNorfolk)), 0);
    EXPECT_EQ(composition->DisplayName(false), "\\-5040 Cambridge Surprise Major JS ");

    // Read back from their records, the entries still reach their own folder's lists.
    m_ours.Close();
    m_ours.Open(m_oursFolder.Path());
    expectOurs();
}

}  // namespace
}  // namespace chimelog::test
