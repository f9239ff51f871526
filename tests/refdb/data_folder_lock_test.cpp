// The data folder's lock: one holder at a time, named to those it keeps out, and
// nothing held by a process that has ended.
#include "refdb/data_folder_lock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace chimelog::test {
namespace {

// A second lock object in the same process is refused as well, so the holder named to it here
// carries this test's own process id.
TEST(DataFolderLock, OneHolderAtATimeNamedToTheOthers) {
    fw::test::TempFolder folder;
    const std::string dir = folder.Path() + "/";
    DataFolderLock first;
    ASSERT_EQ(first.Take(dir, "chimelog"), DataFolderLock::Result::Taken);
    EXPECT_TRUE(first.IsHeld());

    DataFolderLock second;
    ASSERT_EQ(second.Take(dir, "chimelog-cli"), DataFolderLock::Result::Held);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(second.Holder().program, "chimelog");
    EXPECT_EQ(second.Holder().pid, ::getpid());
    // The time changes with each run, so just its length is checked: 23 characters.
    EXPECT_EQ(second.Holder().started.size(), std::string("2026-12-20 17:44:01 UTC").size());
    const std::string text = FolderInUseText(dir, second.Holder());
    EXPECT_EQ(text, "The data folder " + dir + " is in use by chimelog (process " +
                        std::to_string(::getpid()) + ", since " + second.Holder().started + ").");

    // After the release the roles swap, and the refused Take must replace what Holder gives with
    // the new holder's name.
    first.Release();
    EXPECT_EQ(second.Take(dir, "chimelog-cli"), DataFolderLock::Result::Taken);
    EXPECT_EQ(first.Take(dir, "chimelog"), DataFolderLock::Result::Held);
    EXPECT_EQ(first.Holder().program, "chimelog-cli");
}

TEST(DataFolderLock, AProcessThatEndedHoldingTheFolderHoldsNothing) {
    fw::test::TempFolder folder;
    const std::string dir = folder.Path() + "/";
    // The child sends one byte once it has tried the lock, and the blocking read below keeps the
    // parent from asking too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    if (child == 0) {
        DataFolderLock lock;
        char taken = lock.Take(dir, "killed") == DataFolderLock::Result::Taken ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        ::pause();  // held until killed, never released
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    // Made after the fork, so the child holds no copy of it.
    DataFolderLock lock;
    EXPECT_EQ(lock.Take(dir, "chimelog"), DataFolderLock::Result::Held);
    EXPECT_EQ(lock.Holder().pid, child);
    ::kill(child, SIGKILL);
    // kill just sends the signal. Waiting for the child makes sure that it has ended, and its lock
    // with it, before the last Take.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Its file still names it, but the kernel let the lock go with the process.
    EXPECT_EQ(lock.Take(dir, "chimelog"), DataFolderLock::Result::Taken);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheFileFails) {
    fw::test::TempFolder folder;
    DataFolderLock lock;
    // The folder itself is missing, which must read as Failed and not as Held: there is no holder
    // to name.
    EXPECT_EQ(lock.Take(folder.Path() + "/missing/", "chimelog"), DataFolderLock::Result::Failed);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_EQ(HolderText({}), "another program");
}

}  // namespace
}  // namespace chimelog::test
