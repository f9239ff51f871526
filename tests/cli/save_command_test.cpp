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
    // Loading and saving without a change must give back the same bytes; the equivalences go to a
    // file of their own with the book's name.
    EXPECT_EQ(Read("book.cg3"), before);
    EXPECT_TRUE(std::filesystem::exists(File("book.eq3")));
}

TEST_F(SaveCommand, AnOldLayoutBookIsSavedUnderItsNameEndingIn3) {
    // The last argument asks for the old layout, so the book differs from book.cg3 in its bytes
    // though it holds the same peals.
    WriteBook("old.cg0", FixturePeals(), true);
    const std::string old = Read("old.cg0");
    ToolRun run = Run({"save", "old.cg0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    // Saving goes to the new name, so the old file must stay exactly as it was read.
    EXPECT_EQ(Read("old.cg0"), old);
    EXPECT_EQ(ReadBook("old.cg3"), FixturePeals());
    EXPECT_EQ(Read("old.cg3"), Read("book.cg3"));  // the current layout
}

// The book of the name ending in 3 is another book: it is replaced only with --force.
TEST_F(SaveCommand, AnOldLayoutBookIsSavedOverAnotherBookOnlyWithForce) {
    WriteBook("old.cg0", FixturePeals(), true);
    // This book holds just the first peal, so it can be told from the result of the save: one peal
    // while the save is refused, all of the fixture's once it is forced.
    WriteBook("old.cg3", {FixturePeals()[0]});
    const auto before = Snapshot();
    ToolRun refused = Run({"save", "old.cg0"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    // The question is printed as an error and the run ends with status 1; no answer is waited for,
    // and --force is the way to say yes.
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
    // Without a selection the copy holds the whole book, so it equals the source byte for byte.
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
    // A failed load must not go on to the save, which would leave an empty book under the missing
    // name.
    EXPECT_FALSE(std::filesystem::exists(File("missing.cg3")));
}

TEST_F(SaveCommand, SaveAsIntoAFolderThatDoesNotExistFails) {
    ToolRun run = Run({"save", "book.cg3", "--as", "nowhere/copy.cg3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // A target that cannot be created is reported in the same words as a book that cannot be
    // opened, but with the target's path in front.
    EXPECT_EQ(run.err,
              File("nowhere/copy.cg3") +
                  "\nCannot find this file.\nPlease verify that the correct path and file name are given.\n");
    // The missing folder is not created on the way to the failure.
    EXPECT_FALSE(std::filesystem::exists(File("nowhere")));
}

// A file that does not read as a peal file fails every command that loads a book, and
// none of them writes over it.
TEST_F(SaveCommand, AFileThatIsNotAPealFileIsRefusedAndLeftAlone) {
    // This is valid text for an import but not a book, so it can stand in the book's place for
    // every command below.
    Write("season.sgm", "<k>144271/1\n<a>Oxford Diocesan Guild\n");
    const auto before = Snapshot();
    // In the import row the file is named twice, first as the text to import and then as the book
    // to add to. The message is about the second use, where it has to load as a peal file.
    for (std::vector<std::string> args : {std::vector<std::string>{"save", "season.sgm"},
                                          {"export", "season.sgm", "--format", "line"},
                                          {"analyse", "season.sgm", "--by", "tower"},
                                          {"import", "sgml", "season.sgm", "season.sgm"}}) {
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_EQ(run.err, File("season.sgm") + " is not a peal file: it was not opened.\n") << args[0];
    }
    // One comparison after all the commands is enough, since none of them may change any file.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SaveCommand, ADamagedBookIsReportedAndSavedOverOnlyWithForceKeepingTheDamagedFile) {
    std::string damaged = Read("book.cg3");
    // Two bytes less cut only the last of the four peals, so the three before it can still be
    // read; that is the 3 in the message below and the size of the book after the forced save.
    damaged.resize(damaged.size() - 2);  // the last peal cut short
    Write("book.cg3", damaged);
    ToolRun shown = Run({"export", "book.cg3", "--format", "line"});
    // A command that only reads the book still succeeds with the peals it could get, and gives the
    // damage as a warning on standard error.
    EXPECT_EQ(shown.status, 0);
    EXPECT_NE(shown.err.find(File("book.cg3") + " is damaged from byte "), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find(" 3 peals were read."), std::string::npos) << shown.err;

    // Both of these would write the book back, losing whatever lies after the damage, so they are
    // refused where export was not.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"save", "book.cg3"},
          {"replace", "book.cg3", "--item", "person", "--from-key", "1", "--to-key", "2"}}) {
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_NE(run.err.find(File("book.cg3") +
                               " was damaged when it was read: it is saved over only with --force"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(Read("book.cg3"), damaged);
        // The copy of the damaged file is made only when the save goes ahead, so a refusal leaves
        // no trace.
        EXPECT_FALSE(std::filesystem::exists(File("book.cg3.damaged")));
    }
    ToolRun forced = Run({"save", "book.cg3", "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    // The bytes as they were before the save are kept beside the book, so the unread end of the
    // last peal is not lost with it.
    EXPECT_EQ(Read("book.cg3.damaged"), damaged);
    EXPECT_EQ(ReadBook("book.cg3").size(), 3u);
    // The forced save wrote three whole peals, so the next load finds no damage and --force is no
    // longer needed.
    EXPECT_EQ(Run({"save", "book.cg3"}).status, 0);  // sound again
}

}  // namespace
}  // namespace chimelog::test
