// Opening a list over files that are not a sound pair: files that cannot be read, a
// pair with one half missing, an index far larger than its data file, what killed
// saves left behind; and a list opened read-only, which writes nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "framework/atomic_file.h"
#include "framework/file.h"
#include "refdb/keyed_list.h"
#include "refdb/list_files.h"
#include "refdb/name_list.h"
#include "refdb/reference_lists.h"
#include "support/thrown_file_error.h"

namespace chimelog::test {
namespace {

// Sets up a list folder on disk and simulated failures over it. MakeList writes a sound pair,
// Files takes the bytes of the folder for a before-and-after comparison, and FailOn makes one kind
// of operation on one file fail.
class ListOpeningTest : public ListFixture {
protected:
    // The hook is set through a free function and is not held by the fixture, so one left set by a
    // test that stopped early would go on failing file operations in later tests. It goes before
    // the base teardown, which then runs without it.
    void TearDown() override {
        fw::SetFileFaultHook(nullptr);
        ListFixture::TearDown();
    }

    // A flushed list of three names, then the bytes of every file in the folder.
    void MakeList() {
        auto list = OpenList();
        // Carol gets key 1, Alice key 2 and Bob key 3, while Names() gives them sorted, so key
        // order and name order differ.
        for (const char* name : {"Carol", "Alice", "Bob"}) list->Add(name);
        list->FlushList();
    }
    // Comparing two of these maps shows a changed byte, an added file and a removed file in one
    // check.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : m_dir.Names()) files[name] = Read(name);
        return files;
    }
    // Fails the operation on the file with the given name with the cause.
    static void FailOn(fw::FileOperation op, const std::string& name, fw::FileException::Cause cause) {
        // The lambda captures by copy because it outlives this call. The path is cut down to its
        // file name and must match in full, so a hidden copy such as ".names.id3.~12-0" is not
        // hit. The number argument is ignored: each matching operation fails, not just the first.
        fw::SetFileFaultHook([=](fw::FileOperation o, const std::string& path, unsigned) {
            bool hit = o == op && std::filesystem::path(path).filename() == name;
            return hit ? std::optional(cause) : std::nullopt;
        });
    }
};

TEST_F(ListOpeningTest, AListFileThatCannotBeReadIsAnErrorAndNothingIsWritten) {
    using Cause = fw::FileException::Cause;
    struct Case {
        fw::FileOperation op;
        const char* file;
        Cause cause;
        std::string message;
    };
    const std::vector<Case> cases = {
        {fw::FileOperation::Open, "names.id3", Cause::AccessDenied,
         "Unable to read from " + Dir() + "names.id3, it is protected or opened by someone else."},
        {fw::FileOperation::Read, "names.id3", Cause::Generic,
         "An unexpected error occurred while reading " + Dir() + "names.id3."},
        {fw::FileOperation::Open, "names.da3", Cause::AccessDenied,
         "Unable to read from " + Dir() + "names.da3, it is protected or opened by someone else."},
        {fw::FileOperation::Read, "names.da3", Cause::Generic,
         "An unexpected error occurred while reading " + Dir() + "names.da3."},
    };
    MakeList();
    const auto before = Files();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.op == fw::FileOperation::Open ? " open" : " read"));
        FailOn(c.op, c.file, c.cause);
        std::vector<std::string> told;
        // Both modes must give the same message. Each gets its own NameList, so nothing left by
        // the first failed opening reaches the second.
        for (bool readOnly : {false, true}) {
            NameList list("names", Dir());
            list.SetReadOnly(readOnly);
            told.push_back(fw::test::ThrownFileErrorText([&] { list.Open(); }));
        }
        // Cleared before Files() runs, so the comparison reads the folder with no simulated
        // failure in place.
        fw::SetFileFaultHook(nullptr);
        EXPECT_EQ(told, (std::vector<std::string>{c.message, c.message}));
        EXPECT_TRUE(m_platform.Messages.empty());
        EXPECT_EQ(Files(), before);
    }
}

TEST_F(ListOpeningTest, ADataFileThatBecomesUnreadableIsNotCalledMissing) {
    MakeList();
    // The list is opened while both files can still be read, so the error below comes from GetItem
    // opening the data file for the record.
    auto list = OpenList();
    FailOn(fw::FileOperation::Open, "names.da3", fw::FileException::Cause::AccessDenied);
    // Told as a read whatever the caller was doing.
    EXPECT_EQ(fw::test::ThrownFileErrorText([&] { list->GetItem(1); }, true),
              "Unable to read from " + Dir() + "names.da3, it is protected or opened by someone else.");
    fw::SetFileFaultHook(nullptr);
    EXPECT_TRUE(m_platform.Messages.empty());
}

TEST_F(ListOpeningTest, AnIndexThatIsAFolderIsCalledOne) {
    std::filesystem::create_directory(m_dir.File("names.id3"));
    NameList list("names", Dir());
    EXPECT_EQ(fw::test::ThrownFileErrorText([&] { list.Open(); }),
              Dir() + "names.id3 is a folder, not a file");
    EXPECT_TRUE(m_platform.Messages.empty());
    // The refusal must come before a new data file is made beside the folder.
    EXPECT_FALSE(Exists("names.da3"));
}

TEST_F(ListOpeningTest, AHalfMissingPairIsRefusedAndNeitherFileIsWritten) {
    MakeList();
    // The bytes are held in memory because each case empties the folder and writes back only its
    // own half.
    const std::string index = Read("names.id3");
    const std::string data = Read("names.da3");
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        std::string message;
    };
    // An index alone is refused because its data file is gone; a data file alone is refused
    // because it holds records, as the message says. A data file without records is treated
    // differently, in the next test.
    const std::vector<Case> cases = {
        {"index without data",
         {{"names.id3", index}},
         Dir() + "names.da3 Not Found: the list is not opened without it (its index " + Dir() +
             "names.id3 is there)"},
        {"data holding records without index",
         {{"names.da3", data}},
         Dir() + "names.id3 Not Found: the list is not opened without it (its data file " + Dir() +
             "names.da3 holds records)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : m_dir.Names()) std::filesystem::remove(m_dir.File(name));
        for (const auto& [name, bytes] : c.files) Write(name, bytes);
        std::vector<std::string> told;
        for (bool readOnly : {false, true}) {
            NameList list("names", Dir());
            list.SetReadOnly(readOnly);
            told.push_back(fw::test::ThrownFileErrorText([&] { list.Open(); }));
        }
        EXPECT_EQ(told, (std::vector<std::string>{c.message, c.message}));
        EXPECT_TRUE(m_platform.Messages.empty());
        // Checks two things at once: the half that is there keeps its bytes, and the missing half
        // was not created.
        EXPECT_EQ(Files(), c.files);
    }
}

TEST_F(ListOpeningTest, ANewDataFileWithoutItsIndexIsANewList) {
    // This data file holds no records, so its missing index loses nothing and the opening starts
    // an empty list.
    Write("names.da3", std::string(3, '\0'));
    auto list = OpenList();
    // Key 0 stands for "no entry", which is what an empty list gives as its first key.
    EXPECT_EQ(list->FirstKey(), 0u);
    list->Add("Alice");
    list->FlushList();
    EXPECT_EQ(OpenList()->Names(), (std::vector<std::string>{"Alice"}));
    EXPECT_TRUE(m_platform.Messages.empty());
}

TEST_F(ListOpeningTest, AnIndexFarLargerThanItsDataFileCanFillIsRefused) {
    MakeList();
    const auto before = Files();
    // A sparse index claiming many million key places beside a data file of a few bytes.
    constexpr std::int64_t kClaimed = 3'000'000;
    // An index entry takes 24 bytes, so the file grows to 72,000,000 bytes, which the message
    // counts as 3000000 keys. The added part reads as zeros.
    std::filesystem::resize_file(m_dir.File("names.id3"), kClaimed * 24);
    NameList list("names", Dir());
    EXPECT_EQ(fw::test::ThrownFileErrorText([&] { list.Open(); }),
              Dir() + "names.id3 claims 3000000 keys, more than its data file " + Dir() +
                  "names.da3 can hold: the index is damaged");
    EXPECT_TRUE(m_platform.Messages.empty());
    // The size stands in for the content here, as a byte comparison would have to read all
    // 72,000,000 bytes.
    EXPECT_EQ(std::filesystem::file_size(m_dir.File("names.id3")),
              static_cast<std::uintmax_t>(kClaimed * 24));
    EXPECT_EQ(Read("names.da3"), before.at("names.da3"));

    // Keys freed in great numbers are plausible: a million key places always are.
    std::filesystem::resize_file(m_dir.File("names.id3"), 1'000'000 * 24);
    m_platform.Messages.clear();
    // Growing and shrinking the file touched only its end, so the entries of the three names are
    // still at its start and must be read as before.
    EXPECT_EQ(OpenList()->Names(), (std::vector<std::string>{"Alice", "Bob", "Carol"}));
    EXPECT_TRUE(m_platform.Messages.empty());
}

TEST_F(ListOpeningTest, AReadOnlyListWritesNoFile) {
    {
        // Starts with an empty folder: a read-only opening that finds no pair gives an empty list
        // and does not create one.
        NameList list("names", Dir());
        list.SetReadOnly(true);
        list.Open();
        EXPECT_EQ(list.FirstKey(), 0u);
        // Opening the list files and asking for an entry must also work when there are no files;
        // the missing entry comes back as null.
        list.OpenListFiles();
        EXPECT_EQ(list.GetItem(1), nullptr);
        list.CloseListFiles();
        // Changing calls do not throw on a read-only list. The point is that neither the flush nor
        // the full save turns the change into a file.
        list.Add("Zed");
        list.FlushList();
        list.SaveList();
    }
    // Checked after the block ends, so the destruction of the list is covered as well.
    EXPECT_TRUE(m_dir.Names().empty());

    MakeList();
    const auto before = Files();
    NameList list("names", Dir());
    list.SetReadOnly(true);
    list.Open();
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Alice", "Bob", "Carol"}));
    list.Add("Dave");
    list.RebuildIndex();
    list.FlushList();
    list.SaveList();
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(m_platform.Messages.empty());
}

TEST_F(ListOpeningTest, AReadOnlyListDoesNotConvertTheOlderPair) {
    Write("names.idx", std::string(14, '\0'));
    Write("names.dat", std::string(2, '\0'));
    const auto before = Files();
    NameList list("names", Dir());
    list.SetReadOnly(true);
    // Converting would mean writing the new pair, so a read-only list reports an error here and
    // does not come up empty.
    EXPECT_EQ(fw::test::ThrownFileErrorText([&] { list.Open(); }),
              Dir() + "names.idx is of the older form, which only a program that may write converts");
    EXPECT_TRUE(m_platform.Messages.empty());
    EXPECT_EQ(Files(), before);
}

// The process id of a process that has ended.
long EndedProcess() {
    pid_t pid = ::fork();
    // _exit ends the child at once, without running the exit handlers or flushing the output
    // buffers it copied from the test program.
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The child has been waited for by now. Until then it would remain as a zombie, and its id
    // would still count as an existing process.
    return pid;
}

TEST_F(ListOpeningTest, AWriterRemovesWhatKilledSavesLeftAndAReaderLeavesIt) {
    MakeList();
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getpid());
    // The hidden names carry the id of the process that wrote them. One of them belongs to
    // book.cg3, not to the list, so the cleaning has to look at the whole folder.
    const std::map<std::string, std::string> leftovers = {
        {"names.new", "half a save"},  // a full save killed before its rotation
        {"names.ndx", "its index"},
        {".names.id3.~" + dead + "-0", "a flush's index"},  // hidden copies of killed writes
        {".book.cg3.~" + dead + "-12", "a book"},
    };
    // A copy goes only if its name has the full form and its process has ended. These miss one
    // condition each: a process that still runs, no number where the id belongs, no leading dot.
    const std::map<std::string, std::string> kept = {
        {".book.cg3.~" + alive + "-3", "a save still running"},
        {".book.cg3.~x-3", "not one of ours"},
        {"book.cg3.~" + dead + "-3", "not hidden"},
    };
    for (const auto* files : {&leftovers, &kept})
        for (const auto& [name, bytes] : *files) Write(name, bytes);
    auto everything = Files();

    // Makes the Persons list use the "names" pair of this folder, so opening the lists opens the
    // files made above.
    ReferenceLists::RegisterFactory(ListId::Persons, [](const std::string&, const std::string& dataDir) {
        return std::make_unique<NameList>("names", dataDir);
    });
    ReferenceLists lists;
    // The reader goes first, while every leftover is still there to be wrongly removed; the second
    // opening, with the default access, is the one that cleans.
    lists.Open(m_dir.Path(), ReferenceLists::Access::ReadOnly);
    EXPECT_EQ(Files(), everything);
    lists.Open(m_dir.Path());
    lists.Drop();
    // The registration belongs to the class, not to the object, so it is taken back here and does
    // not reach later tests.
    ReferenceLists::RegisterFactory(ListId::Persons, nullptr);
    for (const auto& [name, bytes] : leftovers) everything.erase(name);
    EXPECT_EQ(Files(), everything);
    EXPECT_TRUE(m_platform.Messages.empty());
}

TEST_F(ListOpeningTest, RebuildingTheIndexWritesNoSecondCopyOfTheRecords) {
    MakeList();
    const std::string data = Read("names.da3");
    // With three rounds, each on a newly opened list, records appended by a rebuild would show as
    // a longer data file.
    for (int run = 0; run < 3; ++run) {
        auto list = OpenList();
        list->RebuildIndex();
        EXPECT_TRUE(list->IsModified());
        list->FlushList();
    }
    EXPECT_EQ(Read("names.da3"), data);
    auto list = OpenList();
    EXPECT_EQ(list->Names(), (std::vector<std::string>{"Alice", "Bob", "Carol"}));
    EXPECT_TRUE(TreeIsSound(*list));

    // An entry changed in memory is still written by the flush after a rebuild.
    list->Item(2)->Name = "Aaron";
    list->MarkModified(2);
    list->RebuildIndex();
    list->FlushList();
    EXPECT_EQ(OpenList()->Names(), (std::vector<std::string>{"Aaron", "Bob", "Carol"}));
}

}  // namespace
}  // namespace chimelog::test
