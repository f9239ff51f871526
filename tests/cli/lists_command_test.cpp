// The lists commands: the chooser's maintenance commands and outputs on a list named
// by its base name, and the methods list's import of first-rung dates.
#include <filesystem>

#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "items/person_list.h"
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

// Lists whose files cannot be made fail with the list's own message, at the command
// and again as the tool ends, as when the program ends.
TEST_F(ListsCommand, AListFileThatCannotBeMadeFailsTheCommand) {
    ToolRun run = RunIn(m_folder.Path(), {"--data-dir", "nowhere", "lists", "sgml", "counts"});
    std::string expected = File("nowhere/counts.da3") + " Cannot be Created\n";
    for (int i = 0; i < kListCount; ++i)
        expected += File(std::string("nowhere/") + ListBaseName(static_cast<ListId>(i)) + ".da3") +
                    " Cannot be Created\n";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, expected);
    EXPECT_FALSE(std::filesystem::exists(File("nowhere")));
}

}  // namespace
}  // namespace chimelog::test
