// The data folder shared by runs of the tool: one writer at a time, the others refused
// at once and naming it, and the commands that only read running beside it and writing
// no file of the folder.
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli_fixture.h"
#include "refdb/data_folder_lock.h"

namespace chimelog::test {
namespace {

using DataFolder = CliTest;

const std::vector<std::vector<std::string>> kWriters = {
    {"save", "book.cg3"},
    {"import", "sgml", "season.sgm", "book.cg3"},
    {"replace", "book.cg3", "--item", "person", "--from-key", "1", "--to-key", "2"},
    {"analyse", "book.cg3", "--by", "ringer", "--save-as", "ringers.dat"},
    {"lists", "index", "persons"},
    {"lists", "csv", "persons"},
};

const std::vector<std::vector<std::string>> kReaders = {
    {"export", "book.cg3", "--format", "line", "--output", "out.prn"},
    {"show", "book.cg3"},
    {"analyse", "book.cg3", "--by", "ringer"},
    {"lists", "show", "towers"},
    {"lists", "find", "persons", "Smith"},
};

std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += a + " ";
    return text;
}

TEST_F(DataFolder, ASecondWriterIsRefusedAtOnceNamingTheFirst) {
    // The test is the first writer: it holds the folder as the desktop program would.
    DataFolderLock holder;
    const std::string dir = File("data") + "/";
    ASSERT_EQ(holder.Take(dir, "chimelog"), DataFolderLock::Result::Taken);
    DataFolderLock probe;
    ASSERT_EQ(probe.Take(dir, "probe"), DataFolderLock::Result::Held);
    const std::string since = probe.Holder().started;
    Write("season.sgm", "");
    const auto before = Snapshot();
    for (const auto& args : kWriters) {
        SCOPED_TRACE(Joined(args));
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "The data folder " + dir + " is in use by chimelog (process " +
                               std::to_string(::getpid()) + ", since " + since + ").\n");
        EXPECT_EQ(Snapshot(), before);
    }
    // Readers run beside the writer.
    for (const auto& args : kReaders) {
        SCOPED_TRACE(Joined(args));
        EXPECT_EQ(Run(args).status, 0);
    }

    holder.Release();
    ToolRun run = Run({"save", "book.cg3"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

TEST_F(DataFolder, CommandsThatOnlyReadWriteNoFileOfTheFolder) {
    // The fixture's folder lacks the Steeplex lists; an empty folder lacks every list,
    // which then reads as empty.
    std::filesystem::create_directory(File("empty"));
    // The folder's files but the export's own output.
    auto folder = [this] {
        auto files = Snapshot();
        std::erase_if(files, [&](const auto& file) { return file.first == File("out.prn"); });
        return files;
    };
    for (const char* dataDir : {"data", "empty"}) {
        const auto before = folder();
        for (auto args : kReaders) {
            SCOPED_TRACE(std::string(dataDir) + ": " + Joined(args));
            args.insert(args.begin(), {"--data-dir", dataDir});
            ToolRun run = RunIn(m_folder.Path(), args);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(folder() == before);
        }
    }
}

TEST_F(DataFolder, AListTheUserMayNotReadFailsAReaderAndNothingIsWritten) {
    // Permissions do not bind the superuser: the list layer's tests inject the failure.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, every file can be read";
    const auto before = Snapshot();
    std::filesystem::permissions(DataFile("towers.id3"), std::filesystem::perms::none);
    ToolRun run = Run({"export", "book.cg3", "--format", "line"});
    std::filesystem::permissions(DataFile("towers.id3"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Unable to read from " + DataFile("towers.id3") +
                           ", it is protected or opened by someone else.\n");
    EXPECT_TRUE(Snapshot() == before);
}

// The process id of a process that has ended.
long EndedProcess() {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

TEST_F(DataFolder, AWriterClearsWhatKilledSavesLeftBesideItsBookAndAReaderDoesNot) {
    const std::string left = ".book.cg3.~" + std::to_string(EndedProcess()) + "-0";
    Write(left, "half a book");
    EXPECT_EQ(Run({"show", "book.cg3"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(File(left)));
    EXPECT_EQ(Run({"save", "book.cg3"}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(File(left)));
}

}  // namespace
}  // namespace chimelog::test
