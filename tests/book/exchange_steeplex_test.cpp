/*
 * Checks the import of Steeplex files: a main file of towers, and files of names lying beside it
 * that the towers refer to by key. The tests write small files to one folder, import them into
 * lists kept in another, and then look at the lists and at their files on disk. The name files are
 * optional, but without the main file the import stops before it touches any list.
 */
#include "book/book_steeplex.h"

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "items/named_item.h"
#include "items/register_item_lists.h"
#include "items/steeplex_tower.h"
#include "refdb/reference_lists.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace chimelog {
namespace {

class ExchangeSteeplex : public ::testing::Test {
protected:
    void SetUp() override {
        // The list kinds have to be registered before the lists are opened.
        RegisterItemLists();
        Xref().Clear();
        Lists().Open(m_lists.Path());
    }
    void TearDown() override { Lists().Drop(); }

    void WriteTowers(const std::string& name, const std::vector<std::pair<ItemKey, const char*>>& towers) {
        fw::File file(m_files.File(name), fw::File::modeWrite | fw::File::modeCreate);
        fw::Archive ar(file, fw::Archive::store);
        for (auto [key, location] : towers) {
            SteeplexTower tower;
            tower.Key = key;
            tower.Location = location;
            tower.Tenor = 1000;
            // Saint 2 is the second line of the saints file, ST JOHN, which the tower's display
            // name shows later.
            tower.SaintKey = 2;
            tower.WriteFields(ar);
        }
        ar.Close();
    }

    fw::test::ScriptedPlatform m_platform;
    fw::test::TempFolder m_lists;
    fw::test::TempFolder m_files;
};

TEST_F(ExchangeSteeplex, NameFilesBesideTheMainFileThenTheMainFileEachSaved) {
    m_files.Write("sxs.sxd", "ST MARY\r\nST JOHN\r\n");
    m_files.Write("sxc.sxd", "NORFOLK\r\n");
    // No sxi, sxa, sxn or sxm: those lists are passed over.
    WriteTowers("stplx.sxd", {{8123, "Little Snoring"}, {20000, "Far Away"}});
    EXPECT_EQ(ImportSteeplexFiles(Lists(), m_files.File("stplx.sxd")), 2);
    // Depth 0 means that each wait cursor begun was also ended, and the count below shows that
    // there was one.
    EXPECT_EQ(m_platform.WaitCursorDepth(), 0);
    EXPECT_GE(m_platform.WaitCursorCount(), 1);

    // Saved in full: the lists' files hold them when they are opened again.
    Lists().Close();
    // Reopening drops what was in memory, so the checks below see what reached the disk.
    Lists().Open(m_lists.Path());
    ASSERT_NE(SteeplexNames(Lists(), 0).GetNamed(2), nullptr);
    EXPECT_EQ(SteeplexNames(Lists(), 0).GetNamed(2)->Name, "ST JOHN");
    // The abbreviation is made from the name by taking out the space.
    EXPECT_EQ(SteeplexNames(Lists(), 0).GetNamed(2)->Abbrev, "STJOHN");
    EXPECT_EQ(SteeplexNames(Lists(), 2).GetNamed(1)->Name, "NORFOLK");
    // This list had no file to read and stays empty, while its neighbours 0 and 2 were filled.
    EXPECT_EQ(SteeplexNames(Lists(), 1).FirstKey(), 0u);
    ASSERT_NE(SteeplexTowers().GetSteeplexTower(8123), nullptr);
    // Built from two lists: key and location from the tower, and the saint's name looked up
    // through its SaintKey.
    EXPECT_EQ(SteeplexTowers().GetSteeplexTower(8123)->DisplayName(false), "8123: Little Snoring,ST JOHN");
    EXPECT_NE(SteeplexTowers().GetSteeplexTower(20000), nullptr);
    EXPECT_TRUE(fw::File::Exists(m_lists.File("stplx.da3")));
}

TEST_F(ExchangeSteeplex, AMissingMainFileIsNamedAndNoListIsReadOrRewritten) {
    m_files.Write("sxs.sxd", "ST MARY\r\n");
    // Kept to show below that the index is the same, byte for byte, after the failed import.
    const std::string saintsIndex = m_lists.Read("sxs.id3");
    // The saints file is there, but the missing main file is noticed before it is read.
    EXPECT_EQ(ImportSteeplexFiles(Lists(), m_files.File("stplx.sxd")), -1);
    EXPECT_EQ(m_platform.MessageTexts(), std::vector<std::string>{m_files.File("stplx.sxd") + " Not Found"});
    EXPECT_EQ(SteeplexTowers().FirstKey(), 0u);
    EXPECT_EQ(SteeplexNames(Lists(), 0).FirstKey(), 0u);
    EXPECT_EQ(m_lists.Read("sxs.id3"), saintsIndex);
    EXPECT_FALSE(fw::File::Exists(m_lists.File("sxs.old")));  // no full save ran
}

}  // namespace
}  // namespace chimelog
