// The lists commands: the chooser's maintenance commands and outputs on a list named
// by its base name, and the methods list's import of first-rung dates.
#include <filesystem>

#include <sys/resource.h>
#include <csignal>
#include <iterator>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "cli_fixture.h"
#include "items/person_list.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "refdb/reference_lists.h"
#include "text/date.h"

namespace chimelog::test {
namespace {

class ListsCommand : public CliTest {
protected:
    // The display names of a list in its order, as the threads give it.
    std::vector<std::string> Walk(ListId id) {
        auto open = OpenLists();
        KeyedList& list = Lists().Get(id);
        std::vector<std::string> names;
        for (ItemKey k = list.NextKey(0); k != 0 && names.size() < 100; k = list.NextKey(k))
            names.push_back(list.GetItem(k) ? list.GetItem(k)->DisplayName(false) : "#");
        return names;
    }
};

TEST_F(ListsCommand, ShowPrintsTheChoosersLineOfEveryEntryInListOrder) {
    struct Case {
        const char* list;
        std::string out;
    };
    const Case cases[] = {
        {"persons", "David Black\nPeter Brown\nClare Green\nEmma Gray\nMary Jones\nJohn Smith\n"},
        {"towers", "BURFORD,Oxon\nCAMBRIDGE,Cambs,S Mary\nDORCHESTER,Oxon\n"},
        {"methods", "Cambridge Surprise Major\nGrandsire Doubles\nPlain Bob Minor\n"},
        {"sxs", ""},  // an empty list
    };
    for (const Case& c : cases) {
        ToolRun run = Run({"lists", "show", c.list});
        EXPECT_EQ(run.status, 0) << c.list;
        EXPECT_EQ(run.out, c.out) << c.list;
        EXPECT_EQ(run.err, "") << c.list;
    }
}

TEST_F(ListsCommand, ShowWithKeysPutsTheKeyParentSubtreeAndLinksInFront) {
    ToolRun run = Run({"lists", "show", "towers", "--keys"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Cambridge is the root, Burford its left child and Dorchester its right.
    EXPECT_EQ(run.out,
              "00003 00001 00001 00000 00000 00000 00001 BURFORD,Oxon\n"
              "00001 00000 00003 00003 00002 00003 00002 CAMBRIDGE,Cambs,S Mary\n"
              "00002 00001 00001 00000 00000 00001 00000 DORCHESTER,Oxon\n");
}

// Marked entries keep their codes; an entry whose record is gone shows its key.
TEST_F(ListsCommand, ShowAndFindKeepMarkerCodesAndShowTheKeysOfRecordsNotFound) {
    {
        auto open = OpenLists();
        static_cast<Tower*>(Towers().GetItem(kBurford))->RedirectKey = kDorchester;
        Towers().MarkModified(kBurford);
        Towers().FlushList();
        static_cast<Person*>(Persons().GetItem(kEmmaGray))->Deceased = 1;
        Persons().MarkModified(kEmmaGray);
        Persons().FlushList();
        Persons().MarkModified(kJohnSmith);
        Persons().GetEntry(kMaryJones).Offset = 0;  // still in the tree, its record lost
        Persons().FlushList();
        Methods().GetMethod(kCambridgeMajor)->FirstRung = MakeDate(15, 6, 1911);
        Methods().MarkModified(kCambridgeMajor);
        Methods().FlushList();
    }
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"show", "towers"}, "\\+BURFORD,Oxon\nCAMBRIDGE,Cambs,S Mary\nDORCHESTER,Oxon\n"},
        {{"show", "persons"}, "David Black\nPeter Brown\nClare Green\n\\-Emma Gray\n#2\nJohn Smith\n"},
        {{"show", "methods", "--keys"},
         "00001 00000 00003 00000 00002 00000 00003 \\=Cambridge Surprise Major\n"
         "00003 00002 00001 00000 00000 00001 00002 Grandsire Doubles\n"
         "00002 00001 00002 00003 00000 00003 00000 Plain Bob Minor\n"},
        {{"find", "towers", "Bur"}, "3\t\\+BURFORD,Oxon\n"},
        {{"find", "methods", "Cam"}, "1\t\\=Cambridge Surprise Major\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"lists"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 0) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(run.out, c.out) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(run.err, "") << c.args[0] << " " << c.args[1];
    }
}

// A thread that runs round a loop is shown once round and a little more, never forever.
TEST_F(ListsCommand, ShowEndsOnALoopedThreadAfterAsManyLinesAsTheListHasKeys) {
    {
        auto open = OpenLists();
        Persons().GetEntry(kJohnSmith).Next = kDavidBlack;  // the last entry leads to the first
        Persons().MarkModified(kJohnSmith);
        Persons().FlushList();
    }
    ToolRun run = Run({"lists", "show", "persons"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "David Black\nPeter Brown\nClare Green\nEmma Gray\nMary Jones\nJohn Smith\nDavid Black\n");
}

// The key and line of the entry that FindText(TEXT, 0) gives, as the chooser would open
// on it; "0" when it gives none.
TEST_F(ListsCommand, FindPrintsTheKeyAndLineOfTheEntryTheChooserOpensOn) {
    struct Case {
        const char* list;
        const char* text;
        std::string out;
    };
    const Case cases[] = {
        {"towers", "Dor", "2\tDORCHESTER,Oxon\n"},
        {"towers", "cambridge", "1\tCAMBRIDGE,Cambs,S Mary\n"},
        {"methods", "Plain", "2\tPlain Bob Minor\n"},
        {"assocs", "ODG", "2\tOxford Diocesan Guild\n"},  // by its abbreviation
        {"towers", "Zennor", "0\n"},                      // after every entry
        {"sxs", "anything", "0\n"},                       // an empty list
    };
    for (const Case& c : cases) {
        ToolRun run = Run({"lists", "find", c.list, c.text});
        EXPECT_EQ(run.status, 0) << c.list << " " << c.text;
        EXPECT_EQ(run.out, c.out) << c.list << " " << c.text;
        EXPECT_EQ(run.err, "") << c.list << " " << c.text;
    }
    // The persons list searches in its own way: the tool answers as the core does.
    ItemKey smith = 0;
    {
        auto open = OpenLists();
        smith = Persons().FindText("Smith", 0);
    }
    ASSERT_NE(smith, 0u);
    const char* names[] = {
        "", "John Smith", "Mary Jones", "Peter Brown", "Clare Green", "David Black", "Emma Gray"};
    ASSERT_LT(smith, std::size(names));
    EXPECT_EQ(Run({"lists", "find", "persons", "Smith"}).out,
              std::to_string(smith) + "\t" + names[smith] + "\n");
}

TEST_F(ListsCommand, SgmlAndCsvWriteTheListsOutputsInTheDataDirectorySilently) {
    ToolRun sgml = Run({"lists", "sgml", "counts"});
    EXPECT_EQ(sgml.status, 0);
    EXPECT_EQ(sgml.out + sgml.err, "");
    EXPECT_EQ(Read("data/counts.sgm"),
              "<k>1<n>\"Cambridgeshire\"<a>\"Cambs\"\r\n"
              "<k>2<n>\"Oxfordshire\"<a>\"Oxon\"\r\n");

    ToolRun csv = Run({"lists", "csv", "persons"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out + csv.err, "");
    const std::string table = Read("data/persons.csv");
    EXPECT_EQ(table.substr(0, table.find('\n') + 1),
              "\"Person No\",\"Title\",\"First Names\",\"Surname\",\"Suffix\"\n");
    EXPECT_NE(table.find("1,\"\",\"John\",\"Smith\",\"\""), std::string::npos) << table;
    EXPECT_FALSE(std::filesystem::exists(File("persons.csv")));
}

TEST_F(ListsCommand, SaveWritesTheListInFullAndKeepsThePreviousGeneration) {
    const std::string before = Read("data/persons.da3");
    const std::vector<std::string> order = Walk(ListId::Persons);
    ASSERT_EQ(order.size(), 6u);
    ToolRun run = Run({"lists", "save", "persons"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(Read("data/persons.old"), before);
    EXPECT_EQ(Walk(ListId::Persons), order);
}

// An entry renamed without being put back in its place lies out of order until the
// index is rebuilt.
TEST_F(ListsCommand, IndexPutsEveryEntryBackInItsSortedPlace) {
    {
        auto open = OpenLists();
        auto* smith = static_cast<Person*>(Persons().GetItem(kJohnSmith));
        smith->Surname = "Abbot";
        Persons().MarkModified(kJohnSmith);
        Persons().FlushList();
    }
    ASSERT_EQ(Walk(ListId::Persons).back(), "John Abbot");
    ToolRun run = Run({"lists", "index", "persons"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(Walk(ListId::Persons).front(), "John Abbot");
}

// The rebuilt index is written as the tool ends; a write that fails there is told.
TEST_F(ListsCommand, AnIndexThatCannotBeWrittenSaysWhy) {
    const std::string index = Read("data/persons.id3");
    ASSERT_GT(index.size(), 64u);  // beyond the limit, which standard error stays within
    ToolRun run = RunWith({"lists", "index", "persons"}, [] {
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Destination disk drive is full.\n");
    EXPECT_EQ(Read("data/persons.id3"), index);
}

// A list that cannot be opened is named once, by the tool, and the command fails.
TEST_F(ListsCommand, AListThatCannotBeOpenedIsToldOnce) {
    std::filesystem::remove(File("data/persons.da3"));
    ToolRun refused = Run({"lists", "show", "persons"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, File("data/persons.da3") +
                               " Not Found: the list is not opened without it (its index " +
                               File("data/persons.id3") + " is there)\n");

    std::filesystem::create_directory(File("data/persons.da3"));
    ToolRun folder = Run({"lists", "show", "persons"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, File("data/persons.da3") + " is a folder, not a file\n");
}

// A folder that holds no list is a new data folder: the tool says so and goes on.
TEST_F(ListsCommand, AFolderWithoutListsIsSaidToStartANewDataFolder) {
    std::filesystem::create_directory(File("fresh"));
    ToolRun run = RunIn(m_folder.Path(), {"--data-dir", "fresh", "lists", "show", "persons"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Starting a new data folder in " + File("fresh") + "/\n");
    ToolRun again = Run({"lists", "show", "counts"});
    EXPECT_EQ(again.err, "");
}

// An entry cut off from its parent (with its subtree) is found by no search; the
// audit hangs every entry back into the tree.
TEST_F(ListsCommand, AuditPutsBackEntriesCutOffFromTheTree) {
    auto everyEntryHangsInTheTree = [this] {
        auto open = OpenLists();
        KeyedList& persons = Persons();
        for (ItemKey k = 1; k <= kEmmaGray; ++k) {
            ItemKey parent = persons.ParentOf(k);
            const IndexEntry& p = persons.GetEntry(parent);
            if (parent == 0 ? persons.Root() != k : p.Left != k && p.Right != k) return false;
        }
        return true;
    };
    {
        auto open = OpenLists();
        KeyedList& persons = Persons();
        ItemKey root = persons.Root();
        IndexEntry& entry = persons.GetEntry(root);
        (entry.Left ? entry.Left : entry.Right) = 0;
        persons.MarkModified(root);
        persons.FlushList();
    }
    ASSERT_FALSE(everyEntryHangsInTheTree());
    ToolRun run = Run({"lists", "audit", "persons"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_TRUE(everyEntryHangsInTheTree());
    EXPECT_EQ(Walk(ListId::Persons).size(), 6u);
}

TEST_F(ListsCommand, ImportMethodsReadsFirstRungDates) {
    Write("dates.sgm", "<n>1<mn>Cambridge<mc>Surprise<ms>Major<f>15/6/1911\r\n");
    ToolRun run = Run({"lists", "import-methods", "dates.sgm"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    auto open = OpenLists();
    EXPECT_EQ(Methods().GetMethod(kCambridgeMajor)->FirstRung, MakeDate(15, 6, 1911));
}

TEST_F(ListsCommand, AMissingImportFileIsNamedAndNothingIsRead) {
    const std::string methods = Read("data/methods.da3");
    ToolRun run = Run({"lists", "import-methods", "missing.sgm"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, File("missing.sgm") + " Not Found\n");
    EXPECT_EQ(Read("data/methods.da3"), methods);
}

TEST_F(ListsCommand, ImportMethodsOfAFileOfAnotherKindSaysSoAndReadsNothing) {
    const auto before = Snapshot();
    ToolRun run = Run({"lists", "import-methods", "book.cg3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              File("book.cg3") + " is not an SGML file of the list's entries: nothing was imported.\n");
    EXPECT_EQ(Snapshot(), before);
    ToolRun folder = Run({"lists", "import-methods", "data"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, File("data") + " is a folder, not a file to import: nothing was imported.\n");
    EXPECT_EQ(Snapshot(), before);
}

// Lists whose files cannot be made fail with the list's own message; the failed
// command then writes nothing more.
TEST_F(ListsCommand, AListFileThatCannotBeMadeFailsTheCommand) {
    // A writer that cannot take the folder writes nothing there: the lock file is the
    // first it would make.
    ToolRun run = RunIn(m_folder.Path(), {"--data-dir", "nowhere", "lists", "sgml", "counts"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, File("nowhere/chimelog.lck") + " Cannot be Created\n");
    EXPECT_FALSE(std::filesystem::exists(File("nowhere")));
}

}  // namespace
}  // namespace chimelog::test
