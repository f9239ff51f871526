// The save command: Save and Save As of a loaded book, and a book that cannot be read.
#include <filesystem>

#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace chimelog::test {
namespace {

using SaveCommand = CliTest;

TEST_F(SaveCommand, SaveWritesTheBookAndItsEquivalencesBack) {
    const std::string before = Read("book.cg3");
    ToolRun run = Run({"save", "book.cg3"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(Read("book.cg3"), before);
    EXPECT_TRUE(std::filesystem::exists(File("book.eq3")));
}

TEST_F(SaveCommand, AnOldLayoutBookIsSavedUnderItsNameEndingIn3) {
    WriteBook("old.cg0", FixturePeals(), true);
    const std::string old = Read("old.cg0");
    ToolRun run = Run({"save", "old.cg0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(Read("old.cg0"), old);
    EXPECT_EQ(ReadBook("old.cg3"), FixturePeals());
    EXPECT_EQ(Read("old.cg3"), Read("book.cg3"));  // the current layout
}

// The book of the name ending in 3 is another book: it is replaced only with --force.
TEST_F(SaveCommand, AnOldLayoutBookIsSavedOverAnotherBookOnlyWithForce) {
    WriteBook("old.cg0", FixturePeals(), true);
    WriteBook("old.cg3", {FixturePeals()[0]});
    const auto before = Snapshot();
    ToolRun refused = Run({"save", "old.cg0"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, File("old.cg3") + " already exists.\nDo you want to replace it?\n");
    EXPECT_EQ(Snapshot(), before);

    ToolRun forced = Run({"save", "old.cg0", "--force"});
    EXPECT_EQ(forced.status, 0);
    EXPECT_EQ(forced.out + forced.err, "");
    EXPECT_EQ(ReadBook("old.cg3"), FixturePeals());
}

TEST_F(SaveCommand, SaveAsWritesTheFileNamed) {
    ToolRun run = Run({"save", "book.cg3", "--as", "copy.cg3"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(Read("copy.cg3"), Read("book.cg3"));
    EXPECT_TRUE(std::filesystem::exists(File("copy.eq3")));
}

TEST_F(SaveCommand, AMissingBookFailsWithTheOpenFailureAndSavesNothing) {
    ToolRun run = Run({"save", "missing.cg3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              File("missing.cg3") +
                  "\nCannot find this file.\nPlease verify that the correct path and file name are given.\n");
    EXPECT_FALSE(std::filesystem::exists(File("missing.cg3")));
}

TEST_F(SaveCommand, SaveAsIntoAFolderThatDoesNotExistFails) {
    ToolRun run = Run({"save", "book.cg3", "--as", "nowhere/copy.cg3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              File("nowhere/copy.cg3") +
                  "\nCannot find this file.\nPlease verify that the correct path and file name are given.\n");
    EXPECT_FALSE(std::filesystem::exists(File("nowhere")));
}

}  // namespace
}  // namespace chimelog::test
