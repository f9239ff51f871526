// Saving the cross-reference from Steeplex towers: a save that fails or is cut short
// leaves every link of the old file.
#include "refdb/steeplex_xref.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "app/program_lists.h"
#include "framework/file_exception.h"
#include "refdb/reference_lists.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace chimelog {
namespace {

// The stored bytes of a count and its keys.
std::string XrefBytes(const std::vector<std::uint16_t>& towers) {
    std::string bytes;
    auto put = [&](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    put(static_cast<std::uint16_t>(towers.size()));
    for (std::uint16_t t : towers) put(t);
    return bytes;
}

// A write of the saved file stops after limit bytes with EFBIG, as it would on a full disk.
using WritesStopAfter = fw::test::FileSizeLimit;

TEST(SteeplexXrefSave, ReplacesTheFileWholeAndLeavesNothingBeside) {
    fw::test::TempFolder dir;
    dir.Write(kSteeplexXrefFileName, XrefBytes({0, 4}));
    SteeplexXref xref;
    xref.Load(dir.File(kSteeplexXrefFileName));
    ASSERT_TRUE(xref.Set(3, 700));
    xref.Save(dir.File(kSteeplexXrefFileName));
    EXPECT_FALSE(xref.IsChanged());
    EXPECT_EQ(dir.Read(kSteeplexXrefFileName), XrefBytes({0, 4, 0, 700}));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{kSteeplexXrefFileName});
}

TEST(SteeplexXrefSave, AWriteThatStopsShortKeepsEveryOldLink) {
    fw::test::TempFolder dir;
    const std::string old = XrefBytes({0, 11, 12, 13});
    dir.Write(kSteeplexXrefFileName, old);
    SteeplexXref xref;
    xref.Load(dir.File(kSteeplexXrefFileName));
    ASSERT_TRUE(xref.Set(2000, 9));  // 2001 keys: the file grows past the limit
    try {
        WritesStopAfter limit(64);
        xref.Save(dir.File(kSteeplexXrefFileName));
        FAIL() << "the save should have failed";
    } catch (const fw::FileException& e) {
        EXPECT_EQ(e.GetPath(), dir.File(kSteeplexXrefFileName));
        EXPECT_EQ(e.GetCause(), fw::FileException::Cause::DiskFull);
    }
    EXPECT_EQ(dir.Read(kSteeplexXrefFileName), old);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{kSteeplexXrefFileName});
    EXPECT_TRUE(xref.IsChanged());  // the links are written again at the next save
    xref.Save(dir.File(kSteeplexXrefFileName));
    SteeplexXref back;
    back.Load(dir.File(kSteeplexXrefFileName));
    EXPECT_EQ(back.Tower(1), 11u);
    EXPECT_EQ(back.Tower(2000), 9u);
}

// The end of the run reports a file error by the path it names, as "... Cannot be Created".
TEST(SteeplexXrefSave, AFolderThatCannotHoldTheFileNamesTheFile) {
    fw::test::TempFolder dir;
    dir.Write("plain", "not a folder");
    const std::string dataDir = dir.File("plain") + "/";
    Xref().Clear();
    ASSERT_TRUE(Xref().Set(1, 5));
    try {
        SaveSteeplexXref(Xref(), dataDir);
        FAIL() << "the save should have failed";
    } catch (const fw::FileException& e) {
        EXPECT_EQ(e.GetPath(), dataDir + kSteeplexXrefFileName);
    }
    EXPECT_TRUE(Xref().IsChanged());
    Xref().Clear();
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"plain"});
}

}  // namespace
}  // namespace chimelog
