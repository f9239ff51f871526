// Steeplex: the name files and the tower file read into the Steeplex lists, the
// cross-reference file, and the collate's walk and its questions.
#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "item_lists_fixture.h"
#include "items/county.h"
#include "items/steeplex_collate.h"
#include "items/steeplex_import.h"
#include "items/steeplex_tower.h"
#include "items/tower.h"
#include "items/tower_lookup.h"
#include "refdb/list_export.h"
#include "refdb/reference_lists.h"
#include "refdb/tagged_field.h"

namespace chimelog::test {
namespace {

class SteeplexTest : public ItemListsTest {
protected:
    // The bytes of records written by the given writer.
    template <class Writer>
    std::string Bytes(Writer write) {
        const std::string path = m_folder.File("bytes.tmp");
        {
            fw::File file(path, fw::File::modeWrite | fw::File::modeCreate);
            fw::Archive out(file, fw::Archive::store);
            write(out);
            out.Close();
        }
        return m_folder.Read("bytes.tmp");
    }
    static SteeplexTower MakeTower(ItemKey key, const char* location, std::uint16_t county,
                                   std::uint16_t saint) {
        SteeplexTower t;
        t.Key = key;
        t.Location = location;
        t.CountyKey = county;
        t.SaintKey = saint;
        return t;
    }
    static ItemKey AddTower(const char* place, ItemKey steeplexKey = 0) {
        auto t = std::make_unique<Tower>();
        t->Place = place;
        t->SteeplexKey = steeplexKey;
        return Towers().InsertItem(std::move(t));
    }
    static void PutSteeplex(ItemKey key, const char* location) {
        auto t = std::make_unique<SteeplexTower>();
        t->Location = location;
        SteeplexTowers().PutItem(std::move(t), key);
    }
};

TEST_F(SteeplexTest, NameFilesGiveOneEntryPerText) {
    m_folder.Write("sxs.sxd", "ST MARY\r\nST JOHN\r\n");
    m_folder.Write("sxc.sxd", " Norfolk \r\n\r\nCambridgeshire");
    NamedItemList& saints = SteeplexNames(Lists(), kSteeplexSaint);
    ASSERT_TRUE(ReadSteeplexNames(saints, m_folder.File("sxs.sxd")));
    EXPECT_EQ(KeysInOrder(saints).size(), 2u);
    EXPECT_EQ(saints.GetNamed(1)->Name, "ST MARY");
    EXPECT_EQ(saints.GetNamed(1)->Abbrev, "STMARY");
    EXPECT_EQ(saints.GetNamed(2)->Name, "ST JOHN");
    EXPECT_EQ(SteeplexNameText(Lists(), kSteeplexSaint, 2), "ST JOHN");
    EXPECT_EQ(SteeplexNameText(Lists(), kSteeplexSaint, 3), "");
    EXPECT_EQ(SteeplexNameText(Lists(), kSteeplexSaint, 0), "");

    NamedItemList& counties = SteeplexNames(Lists(), kSteeplexCounty);
    ASSERT_TRUE(ReadSteeplexNames(counties, m_folder.File("sxc.sxd")));
    EXPECT_EQ(counties.GetNamed(1)->Name, "Norfolk");  // one space off each end
    EXPECT_EQ(counties.GetNamed(2)->Name, "");         // an empty text within the file is kept
    EXPECT_EQ(counties.GetNamed(3)->Name, "Cambridgeshire");
    EXPECT_EQ(counties.GetNamed(3)->Abbrev, "C");
    EXPECT_FALSE(ReadSteeplexNames(counties, m_folder.File("missing.sxd")));
    EXPECT_EQ(counties.FindText("C", 0), 3u);  // found by abbreviation
}

TEST_F(SteeplexTest, TowerRecordsHoldTheKeysAsOneArray) {
    SteeplexTower t = MakeTower(300, "Ely", 2, 1);
    t.Bells = 8;
    t.Tenor = 2771;
    t.MapKey = 5;
    static const char expected[] =
        "\x3F\x2C\x01"  // key 300
        "\x6C"
        "Ely\0"         // l
        "\x02\x08"      // b
        "\x34\xD3\x0A"  // t 2771
        "\xA4\x06"      // d: six 16-bit keys, Map to Saint
        "\x05\x00\x00\x00\x00\x00\x00\x00\x02\x00\x01\x00"
        "\x00";
    EXPECT_EQ(Bytes([&](fw::Archive& out) { t.WriteFields(out); }),
              std::string(expected, sizeof expected - 1));
}

TEST_F(SteeplexTest, TheTowerFileIsReadUpToItsFirstBrokenRecord) {
    // Two whole records (the second with its keys as single fields, as the reader
    // also takes them) and one cut short.
    std::string file = Bytes([](fw::Archive& out) {
        SteeplexTower a = MakeTower(8123, "Little Snoring", 1, 1);
        a.Easting = 15450;
        a.WriteFields(out);
        WriteLongField(out, kKeyFieldLetter, 20000);
        WriteTextField(out, 'l', "Ely");
        WriteShortField(out, 'c', 1);
        WriteShortField(out, 'i', 2);
        EndRecord(out);
        WriteLongField(out, kKeyFieldLetter, 9);
        WriteTextField(out, 'l', "Cut");
    });
    m_folder.Write("stplx.sxd", file);
    m_folder.Write("sxc.sxd", "Norfolk\r\n");
    m_folder.Write("sxs.sxd", "S Andrew\r\n");
    ImportSteeplex(Lists(), m_folder.File("stplx.sxd"));

    SteeplexTowerList& list = SteeplexTowers();
    EXPECT_EQ(KeysInOrder(list), (std::vector<ItemKey>{20000, 8123}));
    EXPECT_EQ(list.GetSteeplexTower(8123)->DisplayName(true), "8123: Little Snoring,Norfolk,S Andrew");
    EXPECT_EQ(list.GetSteeplexTower(8123)->Easting, 15450);
    EXPECT_EQ(list.GetSteeplexTower(20000)->DisplayName(false), "20000: Ely,Norfolk");
    EXPECT_EQ(list.GetSteeplexTower(20000)->BuildingKey, 2);
    EXPECT_EQ(list.GetSteeplexTower(9), nullptr);
    // Every list was flushed.
    EXPECT_FALSE(list.IsModified());
    for (int i = 0; i < kSteeplexNameLists; ++i) EXPECT_FALSE(SteeplexNames(Lists(), i).IsModified());
    EXPECT_TRUE(m_platform.Messages.empty());

    // Imported again, the same keys are replaced, not added.
    ImportSteeplex(Lists(), m_folder.File("stplx.sxd"));
    EXPECT_EQ(KeysInOrder(list).size(), 2u);
    EXPECT_EQ(KeysInOrder(SteeplexNames(Lists(), kSteeplexCounty)).size(), 1u);
    Reopen();
    EXPECT_EQ(SteeplexTowers().GetSteeplexTower(8123)->DisplayName(true),
              "8123: Little Snoring,Norfolk,S Andrew");
}

TEST_F(SteeplexTest, EveryTenThousandAndFirstTowerIsReported) {
    std::string file = Bytes([](fw::Archive& out) {
        for (ItemKey key = 1; key <= 20003; ++key)
            MakeTower(key, ("T" + std::to_string(key)).c_str(), 0, 0).WriteFields(out);
    });
    m_folder.Write("big.sxd", file);
    std::vector<std::string> reported;
    EXPECT_EQ(ReadSteeplexTowers(SteeplexTowers(), m_folder.File("big.sxd"),
                                 [&](const std::string& location) { reported.push_back(location); }),
              20003);
    EXPECT_EQ(reported, (std::vector<std::string>{"T10001", "T20002"}));
    EXPECT_TRUE(m_platform.Messages.empty());
    EXPECT_EQ(ReadSteeplexTowers(SteeplexTowers(), m_folder.File("none.sxd")), -1);
}

TEST_F(SteeplexTest, TowerKeysBeyondWhatTheFileCanHoldAreLeftOut) {
    // A file of a few records: keys up to 65536 are taken whatever its length; the
    // larger ones are damage, read but put nowhere, and the list never grows to them.
    std::string small = Bytes([](fw::Archive& out) {
        MakeTower(65536, "Ely", 0, 0).WriteFields(out);
        MakeTower(65537, "Junk", 0, 0).WriteFields(out);
        MakeTower(0x100000, "Junk", 0, 0).WriteFields(out);
        MakeTower(7, "Wells", 0, 0).WriteFields(out);
    });
    m_folder.Write("small.sxd", small);
    SteeplexTowerList& list = SteeplexTowers();
    EXPECT_EQ(ReadSteeplexTowers(list, m_folder.File("small.sxd")), 4);
    EXPECT_EQ(KeysInOrder(list), (std::vector<ItemKey>{65536, 7}));
    EXPECT_EQ(list.KeyPlaceCount(), 65537u);

    // A real database whose keys have wide gaps is read whole.
    std::string sparse = Bytes([](fw::Archive& out) {
        for (ItemKey key = 50; key <= 150000; key += 50)
            MakeTower(key, ("T" + std::to_string(key)).c_str(), 0, 0).WriteFields(out);
    });
    m_folder.Write("sparse.sxd", sparse);
    EXPECT_EQ(ReadSteeplexTowers(list, m_folder.File("sparse.sxd")), 3000);
    EXPECT_EQ(list.GetSteeplexTower(150000)->Location, "T150000");
    EXPECT_EQ(KeysInOrder(list).size(), 3002u);
}

TEST_F(SteeplexTest, TheImportAsksForTheMainFile) {
    ChooseAndImportSteeplex(Lists());  // cancelled: nothing happens
    ASSERT_EQ(m_platform.Requests.size(), 1u);
    EXPECT_EQ(m_platform.Requests[0].filter, "(*.sxd) | *.sxd | (*.*) | *.* || ");
    EXPECT_EQ(m_platform.Requests[0].initialName, "stplx.sxd");
    EXPECT_EQ(m_platform.Requests[0].defaultExt, "*.sxd");
    m_folder.Write("sxm.sxd", "TL\r\n");
    m_platform.ChosenFile = m_folder.File("stplx.sxd");  // the main file itself is missing
    EXPECT_TRUE(ChooseAndImportSteeplex(Lists()));
    EXPECT_EQ(SteeplexNameText(Lists(), kSteeplexMap, 1), "TL");
}

TEST_F(SteeplexTest, CrossReferenceFile) {
    SteeplexXref xref;
    EXPECT_TRUE(xref.Set(3, 12));
    EXPECT_TRUE(xref.Set(1, 300));
    EXPECT_FALSE(xref.Set(2, 70000));  // a 16-bit tower key cannot hold it
    EXPECT_FALSE(xref.Set(65535, 1));
    EXPECT_EQ(xref.Tower(3), 12u);
    EXPECT_EQ(xref.Tower(2), 0u);
    EXPECT_EQ(xref.Tower(1000), 0u);
    EXPECT_TRUE(xref.IsChanged());
    xref.Save(m_folder.File("stplx.xrf"));
    EXPECT_FALSE(xref.IsChanged());
    EXPECT_EQ(m_folder.Read("stplx.xrf"), std::string("\x04\x00\x00\x00\x2C\x01\x00\x00\x0C\x00", 10));

    SteeplexXref back;
    back.Load(m_folder.File("stplx.xrf"));
    EXPECT_EQ(back.Tower(1), 300u);
    EXPECT_EQ(back.Tower(3), 12u);
    EXPECT_FALSE(back.IsChanged());

    // A file cut short keeps its whole keys; a missing one gives none.
    m_folder.Write("short.xrf", std::string("\x09\x00\x00\x00\x05\x00\x07", 7));
    back.Load(m_folder.File("short.xrf"));
    EXPECT_EQ(back.Tower(1), 5u);
    EXPECT_EQ(back.Tower(2), 0u);
    back.Load(m_folder.File("missing.xrf"));
    EXPECT_EQ(back.Tower(1), 0u);
}

TEST_F(SteeplexTest, TheRunsCrossReferenceIsWrittenOnlyWhenChanged) {
    const std::string dir = m_folder.Path() + "/";
    SaveSteeplexXref(Xref(), dir);
    EXPECT_EQ(m_folder.Read("stplx.xrf"), "");
    Xref().Set(2, 9);
    SaveSteeplexXref(Xref(), dir);
    Xref().Clear();
    LoadSteeplexXref(Xref(), dir);
    EXPECT_EQ(Xref().Tower(2), 9u);
}

TEST_F(SteeplexTest, CollateAsksAboutUnlinkedTowersInItsOrder) {
    PutSteeplex(8192, "Ely");
    PutSteeplex(4096, "Wells");
    PutSteeplex(12288, "Norwich");
    PutSteeplex(20000, "Far Away");  // beyond the walk
    ItemKey ely = AddTower("Ely");
    ItemKey wells = AddTower("Wells");
    CollateSteeplex(Lists());
    ASSERT_EQ(m_chooser.Requests.size(), 1u);
    EXPECT_EQ(m_chooser.Requests[0].List, "towers");
    EXPECT_EQ(m_chooser.Requests[0].Text, "Ely");
    EXPECT_EQ(m_chooser.Requests[0].ListName, "Tower");
    EXPECT_TRUE(CollateWaiting(Lists()));

    m_chooser.Requests[0].Requester->OnChosen(ely);
    EXPECT_EQ(Xref().Tower(8192), ely);
    EXPECT_EQ(Towers().GetTower(ely)->SteeplexKey, 8192u);
    ASSERT_EQ(m_chooser.Requests.size(), 2u);
    EXPECT_EQ(m_chooser.Requests[1].Text, "Wells");

    // An answer for a tower not asked about now changes nothing.
    m_chooser.Requests[0].Requester->OnChosen(wells);
    EXPECT_EQ(m_chooser.Requests.size(), 2u);

    // Cancel ends the collate.
    m_chooser.Requests[1].Requester->OnChosen(0);
    EXPECT_FALSE(CollateWaiting(Lists()));
    EXPECT_EQ(m_chooser.Requests.size(), 2u);
    EXPECT_EQ(Xref().Tower(4096), 0u);

    // A new collate starts again and passes the linked tower.
    CollateSteeplex(Lists());
    ASSERT_EQ(m_chooser.Requests.size(), 3u);
    EXPECT_EQ(m_chooser.Requests[2].Text, "Wells");
}

TEST_F(SteeplexTest, CollateWithEveryTowerLinkedAsksNothing) {
    PutSteeplex(1, "Ely");
    PutSteeplex(16383, "Wells");
    ItemKey ely = AddTower("Ely", 1);
    ItemKey wells = AddTower("Wells", 16383);
    Xref().Set(1, ely);
    Xref().Set(16383, wells);
    CollateSteeplex(Lists());
    EXPECT_TRUE(m_chooser.Requests.empty());
    EXPECT_FALSE(CollateWaiting(Lists()));
}

TEST_F(SteeplexTest, CollateClearsLinksThatDisagree) {
    PutSteeplex(8192, "Ely");
    PutSteeplex(4096, "Wells");
    ItemKey elsewhere = AddTower("Ely", 77);  // linked to another Steeplex key, without its record
    Xref().Set(8192, elsewhere);
    PutSteeplex(100, "Wells");
    ItemKey sound = AddTower("Wells", 100);  // soundly linked to 100, and stale under 2048
    Xref().Set(100, sound);
    PutSteeplex(2048, "Wells Cathedral");
    Xref().Set(2048, sound);
    Xref().Set(4096, 999);   // a tower that does not exist
    PutSteeplex(12288, "");  // nothing to look for: passed by
    CollateSteeplex(Lists());
    // The walk clears the links on its way and asks nothing about those keys this time.
    EXPECT_EQ(Towers().GetTower(elsewhere)->SteeplexKey, 0u);
    EXPECT_EQ(Xref().Tower(8192), 0u);
    EXPECT_EQ(Xref().Tower(4096), 0u);
    EXPECT_EQ(Xref().Tower(2048), 0u);
    EXPECT_EQ(Towers().GetTower(sound)->SteeplexKey, 100u);
    EXPECT_EQ(Xref().Tower(100), sound);
    EXPECT_TRUE(m_chooser.Requests.empty());
    // The next collate asks about them.
    CollateSteeplex(Lists());
    ASSERT_EQ(m_chooser.Requests.size(), 1u);
    EXPECT_EQ(m_chooser.Requests[0].Text, "Ely");
}

// A chooser that answers at once, as a script would: the walk must not nest.
class AnsweringChooser : public ChooserService {
public:
    void OpenChooser(KeyedList&, std::string_view text, ChooserClient* requester, std::string_view) override {
        ++Asked;
        requester->OnChosen(Towers().FindText(text, 0));
    }
    int Asked = 0;
};

TEST_F(SteeplexTest, CollateAnsweredAtOnceWalksTheWholeDatabase) {
    for (ItemKey key = 1; key < 3000; ++key) {
        PutSteeplex(key, ("Place " + std::to_string(key)).c_str());
        AddTower(("Place " + std::to_string(key)).c_str());
    }
    AnsweringChooser chooser;
    Lists().Choosers().Set(StandingChooser::Main, &chooser);
    CollateSteeplex(Lists());
    EXPECT_EQ(chooser.Asked, 2999);
    for (ItemKey key = 1; key < 3000; ++key)
        ASSERT_EQ(Towers().GetTower(Xref().Tower(key))->SteeplexKey, key);
    EXPECT_FALSE(CollateWaiting(Lists()));
}

TEST_F(SteeplexTest, ListOutputsLeaveTheKeyArrayOut) {
    m_folder.Write("sxc.sxd", "Norfolk\r\n");
    ReadSteeplexNames(SteeplexNames(Lists(), kSteeplexCounty), m_folder.File("sxc.sxd"));
    auto t = std::make_unique<SteeplexTower>(MakeTower(0, "Ely", 1, 0));
    t->Bells = 6;
    SteeplexTowers().PutItem(std::move(t), 5);
    WriteListSgml(SteeplexTowers());
    WriteListCsv(SteeplexTowers());
    WriteListCsv(SteeplexNames(Lists(), kSteeplexCounty));
    EXPECT_EQ(m_folder.Read("stplx.sgm"), "<k>5<l>\"Ely\"<b>6\r\n");
    EXPECT_EQ(m_folder.Read("stplx.csv"), "\"key\",\"name\"\n5,\"5: Ely,Norfolk\"\r\n");
    EXPECT_EQ(m_folder.Read("sxc.csv"), "\"key\",\"name\"\n1,\"Norfolk\"\r\n");
}

}  // namespace
}  // namespace chimelog::test
