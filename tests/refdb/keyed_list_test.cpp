/*
 * Drives a list of names through adding, deleting, relinking, rebuilding and searching, and checks
 * the order, the keys and the soundness of the tree after it. Entries are reached by key, and key
 * 0 is the header: steps start and end there, it stands for "no entry" in results, and its Right
 * holds the hint from which new keys are sought. A Name changed in place leaves the index out of
 * date until RelinkItem or RebuildIndex is called. Tests that open a list a second time flush or
 * save the first one beforehand, because the second reads the files.
 */
#include "refdb/keyed_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "refdb/name_list.h"

namespace chimelog::test {
namespace {

using KeyedListTest = ListFixture;

// In an empty list the header is its own neighbour, so a step from 0 gives 0 again. With one
// entry, both directions from 0 reach key 1.
TEST_F(KeyedListTest, NewListStartsEmptyAndGivesKeysFromOne) {
    auto list = OpenList();
    EXPECT_EQ(list->NextKey(0, 1), 0u);
    EXPECT_EQ(list->PrevKey(0, 1), 0u);
    EXPECT_EQ(list->FindText("any", 0), 0u);
    EXPECT_EQ(list->Add("Alpha"), 1u);
    EXPECT_EQ(list->NextKey(0, 1), 1u);
    EXPECT_EQ(list->PrevKey(0, 1), 1u);
    EXPECT_EQ(list->NextKey(1, 1), 0u);
    EXPECT_EQ(list->GetItem(0), nullptr);
    EXPECT_EQ(list->GetItem(2), nullptr);
}

TEST_F(KeyedListTest, StepsGoRoundThroughTheHeader) {
    auto list = OpenList();
    for (const char* name : {"Delta", "Alpha", "Echo", "Charlie", "Bravo"}) list->Add(name);
    EXPECT_EQ(list->Names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));
    // Keys: Delta 1, Alpha 2, Echo 3, Charlie 4, Bravo 5.
    EXPECT_EQ(list->NextKey(0, 1), 2u);
    // As a ring of keys the order is 0, 2, 5, 4, 1, 3 and back to 0, and the header counts as one
    // step. Two steps on from 4 pass 1 and reach 3, three reach 0, four reach 2.
    EXPECT_EQ(list->PrevKey(0, 1), 3u);
    EXPECT_EQ(list->NextKey(4, 2), 3u);
    EXPECT_EQ(list->NextKey(4, 3), 0u);
    EXPECT_EQ(list->NextKey(4, 4), 2u);
    EXPECT_EQ(list->PrevKey(2, 1), 0u);
    // Back from 5: 2, then the header 0, then 3.
    EXPECT_EQ(list->PrevKey(5, 3), 3u);
    EXPECT_TRUE(TreeIsSound(*list));
}

TEST_F(KeyedListTest, EqualEntriesGoBeforeTheOnesTheyEqual) {
    auto list = OpenList();
    ItemKey b1 = list->Add("B");
    ItemKey a = list->Add("A");
    ItemKey c = list->Add("C");
    // "b" and "B" are equal in the list's order, so case does not separate them and the later one
    // goes in front.
    ItemKey b2 = list->Add("b");
    ItemKey b3 = list->Add("B");
    EXPECT_EQ(list->Keys(), (std::vector<ItemKey>{a, b3, b2, b1, c}));
    EXPECT_TRUE(TreeIsSound(*list));
}

TEST_F(KeyedListTest, RebuildKeepsRunsOfEqualEntriesInTheirOrder) {
    auto list = OpenList();
    ItemKey b1 = list->Add("B");
    ItemKey a = list->Add("A");
    ItemKey c = list->Add("C");
    ItemKey b2 = list->Add("b");
    ItemKey b3 = list->Add("B");
    const std::vector<ItemKey> order{a, b3, b2, b1, c};
    ASSERT_EQ(list->Keys(), order);
    // The rebuild must carry the present order over. Adding the entries afresh from first to last
    // would turn b3, b2, b1 into b1, b2, b3, as a new entry goes before its equals.
    list->RebuildIndex();
    EXPECT_EQ(list->Keys(), order);
    EXPECT_TRUE(TreeIsSound(*list));
    list->SaveList();
    EXPECT_EQ(list->Keys(), order);
    auto fresh = OpenList();
    EXPECT_EQ(fresh->Keys(), order);
    EXPECT_TRUE(TreeIsSound(*fresh));
}

TEST_F(KeyedListTest, RebuildPutsAnEntryChangedInPlaceBackInItsPlaceAndBalances) {
    auto list = OpenList();
    for (int i = 0; i < 31; ++i)
        list->Add("N" + std::string(1, static_cast<char>('A' + i / 10)) + std::to_string(i % 10));
    ASSERT_EQ(list->Height(), 31);  // added in order: a chain
    // Key 1 is "NA0", the first of the names, and "Zulu" sorts after them, so the entry has to
    // travel from one end to the other.
    list->Item(1)->Name = "Zulu";   // out of place until the rebuild
    list->RebuildIndex();
    EXPECT_EQ(list->Names().back(), "Zulu");
    // 31 entries fill five levels exactly: 1 + 2 + 4 + 8 + 16.
    EXPECT_EQ(list->Height(), 5);  // the middle of each range is its subtree's root
    EXPECT_TRUE(TreeIsSound(*list));
    EXPECT_EQ(list->GetEntry(0).Right, 0u);
    // Nothing has been flushed yet, so after the rebuild the entries must still be marked as held
    // in memory.
    for (ItemKey k : list->Keys()) EXPECT_EQ(list->GetEntry(k).Offset, kOffsetInMemory);
}

TEST_F(KeyedListTest, DeleteGivesTheNextKeyAndFreesTheKey) {
    auto list = OpenList();
    // The keys are D 1, B 2, F 3, A 4, C 5, E 6, G 7.
    for (const char* name : {"D", "B", "F", "A", "C", "E", "G"}) list->Add(name);
    EXPECT_EQ(list->DeleteEntry(1), 6u);  // D, the root: E follows
    EXPECT_EQ(list->Names(), (std::vector<std::string>{"A", "B", "C", "E", "F", "G"}));
    EXPECT_TRUE(TreeIsSound(*list));
    // Offset 0 marks a key as free.
    EXPECT_EQ(list->GetEntry(1).Offset, 0);
    // After the last entry comes the header, hence 0, and F with key 3 is now the last.
    EXPECT_EQ(list->DeleteEntry(7), 0u);  // G, the last
    EXPECT_EQ(list->PrevKey(0, 1), 3u);
    EXPECT_EQ(list->DeleteEntry(4), 2u);  // A, the first
    EXPECT_EQ(list->NextKey(0, 1), 2u);
    EXPECT_TRUE(TreeIsSound(*list));
    EXPECT_EQ(list->DeleteEntry(0), 0u);  // the header is never deleted
    EXPECT_EQ(list->Names(), (std::vector<std::string>{"B", "C", "E", "F"}));
}

TEST_F(KeyedListTest, AllocationHintAfterDeletes) {
    auto list = OpenList();
    for (int i = 1; i <= 9; ++i) list->Add("N" + std::to_string(i));
    EXPECT_EQ(list->GetEntry(0).Right, 9u);
    // Key 7 lies below the hint 9, so the hint stays. Deleting 9, which is at the hint, sets it to
    // one less than the key, 8.
    list->DeleteEntry(7);
    EXPECT_EQ(list->GetEntry(0).Right, 9u);
    list->DeleteEntry(9);
    EXPECT_EQ(list->GetEntry(0).Right, 8u);
    EXPECT_EQ(list->Add("again"), 9u);  // the key deleted at the hint is given out first
    EXPECT_EQ(list->Add("more"), 10u);
    list->FlushList();
    auto fresh = OpenList();
    EXPECT_EQ(fresh->GetEntry(0).Right, 0u);  // a list opens with the hint at 0
    // The search from hint 0 passes the held keys 1 to 6 and finds 7, which the earlier list had
    // passed over because its hint was higher.
    EXPECT_EQ(fresh->Add("reuse"), 7u);
}

TEST_F(KeyedListTest, RelinkingMovesTheAllocationHintAsDeletingDoes) {
    {
        auto list = OpenList();
        for (int i = 1; i <= 10; ++i) list->Add("N" + std::to_string(i));
        list->FlushList();
    }
    auto list = OpenList();
    ASSERT_EQ(list->GetEntry(0).Right, 0u);
    list->DeleteEntry(3);  // at or above the hint 0: the hint becomes 2
    EXPECT_EQ(list->GetEntry(0).Right, 2u);
    list->Item(9)->Name = "Renamed";
    list->RelinkItem(9);  // taken out as a delete takes it out: the hint becomes 8
    EXPECT_EQ(list->GetEntry(0).Right, 8u);
    // Key 3 is free too, but it lies below the hint 8, where the search starts.
    EXPECT_EQ(list->Add("new"), 11u);  // 9 and 10 are held
    EXPECT_TRUE(TreeIsSound(*list));
}

// A list that gives out keys 100 and 101 only, by the list's own rule otherwise.
class TwoKeyList : public NameList {
public:
    using NameList::NameList;
    // The names for which a key was asked, in order, including the one that was refused.
    std::vector<std::string> Asked;

protected:
    // Raises the key that the base class finds to at least 100. A result above 101 becomes 0,
    // which InsertItem's caller gets back as a refusal.
    ItemKey AllocateKey(const ListItem& item) override {
        Asked.push_back(static_cast<const NameItem&>(item).Name);
        ItemKey key = std::max<ItemKey>(NameList::AllocateKey(item), 100);
        return key <= 101 ? key : 0;
    }
};

TEST_F(KeyedListTest, AListChoosesItsNewKeysAndMayRefuseOne) {
    TwoKeyList list("names", Dir());
    list.Open();
    EXPECT_EQ(list.Add("Bravo"), 100u);
    EXPECT_EQ(list.Add("Alpha"), 101u);
    // Refused: the entry is dropped and the list is as it was.
    EXPECT_EQ(list.Add("Charlie"), 0u);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Alpha", "Bravo"}));
    // The refused entry must not move the hint, which stays at the last key given.
    EXPECT_EQ(list.GetEntry(0).Right, 101u);
    EXPECT_TRUE(TreeIsSound(list));
    // Entries under keys of their own, and entries put back, ask for none.
    list.PutItem(std::make_unique<NameItem>("Delta"), 7);
    list.RelinkItem(100);
    EXPECT_EQ(list.Asked, (std::vector<std::string>{"Bravo", "Alpha", "Charlie"}));
    // With 100 held, this frees the one key that the override can still give.
    list.DeleteEntry(101);
    EXPECT_EQ(list.Add("Echo"), 101u);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Bravo", "Delta", "Echo"}));
}

TEST_F(KeyedListTest, ReSortingMovesTheEntryToItsNewPlace) {
    auto list = OpenList();
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) list->Add(name);
    // The name alone is changed here. RelinkItem takes the entry out of its old place and puts it
    // in by the new name.
    list->Item(1)->Name = "Zulu";
    list->RelinkItem(1);
    EXPECT_EQ(list->Names(), (std::vector<std::string>{"Bravo", "Charlie", "Zulu"}));
    EXPECT_TRUE(TreeIsSound(*list));
    // An item not yet cached passes to the list.
    list->PutItem(std::make_unique<NameItem>("Able"), 3);
    EXPECT_EQ(list->Names(), (std::vector<std::string>{"Able", "Bravo", "Zulu"}));
    // Key 2 held "Bravo": putting an item under a key in use replaces the entry and moves the key
    // to the new name's place.
    list->PutItem(std::make_unique<NameItem>("Yankee"), 2);
    EXPECT_EQ(list->Names(), (std::vector<std::string>{"Able", "Yankee", "Zulu"}));
    list->PutItem(std::make_unique<NameItem>("Mike"), 12);
    EXPECT_EQ(list->Names(), (std::vector<std::string>{"Able", "Mike", "Yankee", "Zulu"}));
    // The header counts as a place, so keys 0 to 12 make 13.
    EXPECT_EQ(list->KeyPlaceCount(), 13u);
    // Key 20 lies well past the end. The places skipped on the way must not turn up as entries.
    list->PutItem(std::make_unique<NameItem>("Kilo"), 20);
    EXPECT_EQ(list->Names(), (std::vector<std::string>{"Able", "Kilo", "Mike", "Yankee", "Zulu"}));
    EXPECT_TRUE(TreeIsSound(*list));
}

TEST_F(KeyedListTest, FindTextByKeyOrByText) {
    auto list = OpenList();
    // Key 3 is "12 Acre" and the others run from "NameB", key 1, to "NameP", key 15, so each key
    // is also a place in the alphabet.
    for (int i = 1; i <= 15; ++i)
        list->Add(i == 3 ? "12 Acre" : "Name" + std::string(1, static_cast<char>('A' + i)));
    struct Case {
        const char* text;
        ItemKey current;
        ItemKey expected;
    };
    // A number is taken as a key when the current key is not 0, and as text when it is. "(8)" as
    // text sorts before "12 Acre", which is therefore the first entry at or after it.
    const Case cases[] = {
        {"12", 0, 3},                    // searched as text
        {"12", 5, 12},                   // taken as a key
        {"(8)", 5, 8},   {"(8)", 0, 3},  // as text: the first entry at or after it
        {"", 5, 0},      {"NameE", 0, 4},
        {"namef", 9, 5}, {"Name", 0, 1},  // the first of the entries it abbreviates
        {"Zed", 0, 0},                    // after every entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.current));
        EXPECT_EQ(list->FindText(c.text, c.current), c.expected);
    }
}

TEST_F(KeyedListTest, MarksOfferTheEntryChosenLast) {
    auto list = OpenList();
    ItemKey smyth = list->Add("Smyth");
    ItemKey smith = list->Add("Smith");
    ItemKey smithson = list->Add("Smithson");
    EXPECT_EQ(list->FindText("Smi", 0), smith);
    list->SetMark(smithson, 1);
    EXPECT_EQ(list->FindText("Smi", 0), smithson);
    EXPECT_EQ(list->SetMark(smith, 0), 0);
    // SetMark returns the mark it replaces. It is 0 here because the search that offered
    // "Smithson" has already taken the mark off.
    EXPECT_EQ(list->SetMark(smithson, 0), 0);
    EXPECT_EQ(list->FindText("Smi", 0), smith);
    // A mark beyond the entries the text abbreviates is left alone.
    list->SetMark(smyth, 1);
    EXPECT_EQ(list->FindText("Smi", 0), smith);
    EXPECT_EQ(list->SetMark(smyth, 0), 1);
}

TEST_F(KeyedListTest, CompareEntryMatchesAbbreviationsUnlessOrdering) {
    auto list = OpenList();
    ItemKey smith = list->Add("Smith");
    // The sign is that of the entry against the text. With the last argument true an abbreviation
    // no longer matches, and the longer "Smith" sorts after "Smi".
    EXPECT_EQ(list->CompareEntry(smith, "Smi", false), 0);
    EXPECT_GT(list->CompareEntry(smith, "Smi", true), 0);
    EXPECT_EQ(list->CompareEntry(smith, "smith", true), 0);
    EXPECT_LT(list->CompareEntry(smith, "Smz", false), 0);
    EXPECT_GT(list->CompareEntry(smith, "Sma", false), 0);
    // A key without an entry compares as -1, whatever the text.
    EXPECT_EQ(list->CompareEntry(99, "Smith", true), -1);
}

TEST_F(KeyedListTest, DefaultCsvRowAndHeader) {
    NameItem item("Peter");
    item.Key = 12;
    std::ostringstream out;
    item.WriteCsvRow(out);
    // The item's Name has no star: it is added on the way into the row.
    EXPECT_EQ(out.str(), "12,\"*Peter\"\r\n");
    auto list = OpenList();
    EXPECT_EQ(list->CsvHeader(), "\"key\",\"name\"");
    EXPECT_FALSE(list->CanFindNext());
    EXPECT_FALSE(list->CanImport());
}

TEST_F(KeyedListTest, OrderingCopySharesTheCacheAndHasItsOwnIndex) {
    {
        auto list = OpenList();
        for (const char* name : {"Carol", "Alice", "Bob"}) list->Add(name);
        list->FlushList();
    }
    auto list = OpenList();
    NameList copy(*list);
    EXPECT_TRUE(copy.IsOrderingCopy());
    EXPECT_EQ(copy.KeyPlaceCount(), list->KeyPlaceCount());
    // The copy starts with the places but no tree, and each RelinkItem below adds one entry to its
    // own.
    EXPECT_EQ(copy.Root(), 0u);
    for (ItemKey k : {3u, 1u, 2u}) {
        ListItem* item = copy.GetItem(k);  // read through the first list
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item, list->CachedItem(k));
        copy.RelinkItem(k);
    }
    EXPECT_EQ(copy.Names(), (std::vector<std::string>{"Alice", "Bob", "Carol"}));
    // "Carol", added first, is still the root of the first list.
    EXPECT_EQ(list->Root(), 1u);  // the first list's index is untouched
    EXPECT_FALSE(list->IsModified());
    // Neither call may replace the files that belong to the first list. A full save would have
    // left names.old behind.
    copy.FlushList();
    copy.SaveList();
    EXPECT_FALSE(Exists("names.old"));
}

}  // namespace
}  // namespace chimelog::test
