// The steeplex command: the import of the Steeplex name files and tower file.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "cli_fixture.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "items/steeplex_tower.h"

namespace chimelog::test {
namespace {

class SteeplexCommand : public CliTest {
protected:
    // Towers 8123 and 9 in the tower file, written by the Steeplex tower's own writer.
    void WriteTowerFile(const std::string& name) {
        fw::File f(File(name), fw::File::modeWrite | fw::File::modeCreate);
        fw::Archive ar(f, fw::Archive::store);
        SteeplexTower snoring;
        snoring.Key = 8123;
        snoring.Location = "Little Snoring";
        snoring.Bells = 6;
        // The two keys are line numbers in the name files that the import test writes: county 1 is
        // Norfolk and saint 2 is S Andrew. The second tower sets neither of them.
        snoring.CountyKey = 1;
        snoring.SaintKey = 2;
        snoring.WriteFields(ar);
        SteeplexTower other;
        other.Key = 9;
        other.Location = "Much Wenlock";
        other.WriteFields(ar);
        // Closing the archive writes out what it still buffers while the file under it is open.
        ar.Close();
    }
};

TEST_F(SteeplexCommand, ImportReadsTheNameFilesBesideTheTowerFileThenTheTowers) {
    std::filesystem::create_directory(File("sx"));
    // The second name has a space on each side and both lines end in CR LF; the names expected
    // further down have neither, while their capitals stay as written.
    Write("sx/sxs.sxd", "ST MARY\r\n S Andrew \r\n");
    Write("sx/sxc.sxd", "Norfolk\r\n");
    WriteTowerFile("sx/stplx.sxd");
    ToolRun run = Run({"steeplex", "import", "sx/stplx.sxd"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");

    auto open = OpenLists();
    ASSERT_NE(SteeplexTowers().GetItem(8123), nullptr);
    // The text joins the tower record with names from two other files, so it comes out right only
    // if the names were imported under their line numbers.
    EXPECT_EQ(SteeplexTowers().GetItem(8123)->DisplayName(true), "8123: Little Snoring,Norfolk,S Andrew");
    ASSERT_NE(SteeplexTowers().GetItem(9), nullptr);
    EXPECT_EQ(SteeplexNames(Lists(), kSteeplexSaint).GetItem(1)->DisplayName(false), "ST MARY");
    // Each call takes the key before and gives the one after it, beginning from 0, so this asks
    // for the second key in the list's order.
    EXPECT_EQ(SteeplexTowers().NextKey(SteeplexTowers().NextKey(0)), 9u);
}

TEST_F(SteeplexCommand, AMissingTowerFileIsNamedAndNothingIsImported) {
    // A name file is present although the tower file is not. It must not be imported on its own,
    // which the unchanged saints list shows at the end.
    Write("sxs.sxd", "ST MARY\r\n");
    const std::string names = Read("data/sxs.da3");
    ToolRun run = Run({"steeplex", "import", "stplx.sxd"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, File("stplx.sxd") + " Not Found\n");
    EXPECT_EQ(Read("data/sxs.da3"), names);
}

// The name file beside the book would be readable, so the snapshot shows that the tower file is
// judged before any names are taken in.
TEST_F(SteeplexCommand, APealBookGivenAsTheTowerFileIsRefusedAndNoListIsTouched) {
    Write("sxs.sxd", "ST MARY\r\n");
    const auto before = Snapshot();
    ToolRun run = Run({"steeplex", "import", "book.cg3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, File("book.cg3") + " is not a Steeplex tower file: nothing was imported.\n");
    EXPECT_EQ(Snapshot(), before);
    // A folder exists and so is not reported as missing; it gets a message of its own, and again
    // nothing changes.
    ToolRun folder = Run({"steeplex", "import", "data"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, File("data") + " is a folder, not a file to import: nothing was imported.\n");
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace chimelog::test
