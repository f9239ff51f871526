/*
 * Checks that a file written through AtomicFile replaces its target at Commit and not before, and
 * that any other ending leaves the target as it was. Each test works in a folder of its own and
 * lists the names in it, which shows up a temporary file left behind. Where an archive does the
 * writing, it is closed before Commit, because its buffer must reach the file before the file
 * takes the target's place.
 */
#include "framework/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/archive.h"
#include "support/failing_file.h"
#include "support/temp_folder.h"

namespace {

using fw::AtomicFile;
using fw::FileException;
using fw::test::TempFolder;

TEST(AtomicFile, CommitReplacesTheTargetAndLeavesNoTemporaryFile) {
    TempFolder dir;
    dir.Write("book.cg3", "old contents");
    {
        AtomicFile f(dir.File("book.cg3"));
        EXPECT_EQ(f.GetFilePath(), dir.File("book.cg3"));
        fw::Archive ar(f, fw::Archive::store);
        ar.WriteText("new");
        ar.Close();
        EXPECT_EQ(dir.Read("book.cg3"), "old contents");  // untouched until the commit
        f.Commit();
        EXPECT_TRUE(f.IsCommitted());
    }
    EXPECT_EQ(dir.Read("book.cg3"), "new");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.cg3"});
}

TEST(AtomicFile, CreatesAMissingTargetAndKeepsAnExistingTargetsPermissions) {
    TempFolder dir;
    {
        AtomicFile f(dir.File("fresh.da3"));
        f.Write("abc", 3);
        f.Commit();
    }
    EXPECT_EQ(dir.Read("fresh.da3"), "abc");

    dir.Write("kept.id3", "x");
    // The mode is octal: read and write for the owner, read for the group. A replacement file made
    // with default permissions would usually differ from it.
    std::filesystem::permissions(dir.File("kept.id3"), std::filesystem::perms(0640));
    {
        AtomicFile f(dir.File("kept.id3"));
        f.Write("y", 1);
        f.Commit();
    }
    EXPECT_EQ(std::filesystem::status(dir.File("kept.id3")).permissions(), std::filesystem::perms(0640));
}

TEST(AtomicFile, WithoutCommitTheTargetStaysAndTheTemporaryFileGoes) {
    TempFolder dir;
    dir.Write("book.cg3", "old");
    {
        AtomicFile f(dir.File("book.cg3"));
        // The block ends without Commit, so the destructor has to discard these four bytes and the
        // temporary file.
        f.Write("half", 4);
    }
    EXPECT_EQ(dir.Read("book.cg3"), "old");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.cg3"});
}

TEST(AtomicFile, AWriteThatFailsNamesTheTargetAndLeavesItAsItWas) {
    TempFolder dir;
    dir.Write("book.cg3", "old contents");
    try {
        fw::test::FailingWrites<AtomicFile> f(5);
        ASSERT_TRUE(f.Open(dir.File("book.cg3")));
        // Ten characters exceed both the 4-byte buffer and the write limit of 5, so the error may
        // surface in WriteText or as late as Close. The catch below accepts it from either.
        fw::Archive ar(f, fw::Archive::store, 4);
        ar.WriteText("0123456789");
        ar.Close();
        f.Commit();
        FAIL() << "the write should have failed";
    } catch (const FileException& e) {
        EXPECT_EQ(e.GetCause(), FileException::Cause::DiskFull);
        // The error has to name the file the caller asked for, not the temporary one where the
        // write really failed.
        EXPECT_EQ(e.GetPath(), dir.File("book.cg3"));
    }
    EXPECT_EQ(dir.Read("book.cg3"), "old contents");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.cg3"});
}

TEST(AtomicFile, ATargetInAFolderThatIsARegularFileCannotBeOpened) {
    TempFolder dir;
    dir.Write("plain", "not a folder");
    // A path that runs through a regular file gives BadPath, while a file missing from a real
    // place gives FileNotFound.
    const std::string target = dir.File("plain/book.cg3");
    FileException::Cause cause{};
    AtomicFile f;
    EXPECT_FALSE(f.Open(target, &cause));
    EXPECT_EQ(cause, FileException::Cause::BadPath);
    try {
        // The constructor reports by throwing what Open reports by returning false.
        AtomicFile g(target);
        FAIL() << "expected a FileException";
    } catch (const FileException& e) {
        EXPECT_EQ(e.GetPath(), target);
    }
    EXPECT_EQ(dir.Read("plain"), "not a folder");
}

TEST(AtomicFile, ACommitThatCannotRenameKeepsTheTargetAndRemovesTheTemporaryFile) {
    TempFolder dir;
    std::filesystem::create_directory(dir.File("book.cg3"));  // a folder cannot be replaced by a file
    AtomicFile f(dir.File("book.cg3"));
    f.Write("new", 3);
    EXPECT_THROW(f.Commit(), FileException);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("book.cg3")));
    // f is still alive here, so the failed Commit itself must have removed the temporary file; the
    // destructor has not run yet.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.cg3"});
}

TEST(AtomicFile, SavingThroughASymbolicLinkKeepsTheLink) {
    TempFolder dir;
    dir.Write("real.cg3", "old");
    std::filesystem::create_symlink(dir.File("real.cg3"), dir.File("link.cg3"));
    AtomicFile f(dir.File("link.cg3"));
    f.Write("new", 3);
    f.Commit();
    // Renaming over the link's own name would turn it into a regular file, so the replacement has
    // to happen at the file the link points to.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.cg3")));
    EXPECT_EQ(dir.Read("real.cg3"), "new");
}

}  // namespace
