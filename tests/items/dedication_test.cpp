// Dedications: finding or making the entry that a long or short text names, their
// order by name alone, and the stored form through the list outputs.
#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "item_lists_fixture.h"
#include "items/dedication.h"
#include "refdb/list_export.h"

namespace chimelog::test {
namespace {

// Checks how a written dedication is turned into a kind and a name, and how the same or a shorter
// text finds that entry again. The kind is a type times 4 plus a prefix, as in 3 * 4 + 2 for
// "Cathedral Church of St". Finding regards case and the kind, while sorting looks at the name
// without regard to either. Entries that sort as equal lie newest first, and Reopen() checks that
// this and the finding hold after a reload.
class DedicationTest : public ItemListsTest {
protected:
    // The key must belong to an entry, since the result is dereferenced unchecked.
    static const Dedication& D(ItemKey key) { return *Dedications().GetDedication(key); }
};

TEST_F(DedicationTest, TextsGiveTheirKindAndName) {
    struct Row {
        const char* text;
        int kind;
        const char* name;
    };
    // Long and short forms give the same number: "Cathedral Church of St" and "Cathedral of S"
    // both make 14. Spaces around the parts are dropped, as in the row for All Saints.
    const Row rows[] = {
        {"Abbey Church of SS Peter & Paul", 2 * 4 + 1, "Peter & Paul"},
        {"Cathedral Church of St Mary", 3 * 4 + 2, "Mary"},
        {"Cathedral of S Mary", 3 * 4 + 2, "Mary"},
        {"the Church of St Mary", 3, "Church of St Mary"},  // "the " is read as the prefix
        {"Church of St John", 1 * 4 + 2, "John"},
        {"  Parish Church of   All Saints ", 4 * 4, "All Saints"},
        {"Priory of the Holy Cross", 5 * 4 + 3, "Holy Cross"},
        {"St Andrew", 2, "Andrew"},
        {"S Andrew", 2, "Andrew"},
        {"ST Andrew", 0, "ST Andrew"},  // the prefix is matched with regard to case
        {"The Holy Trinity", 3, "Holy Trinity"},
        {"SS Simon & Jude", 1, "Simon & Jude"},
    };
    for (const Row& r : rows) {
        ItemKey key = FindOrCreateDedication(Dedications(), r.text);
        // Stops the test on key 0, for which D() would have no entry to refer to.
        ASSERT_NE(key, 0u) << r.text;
        EXPECT_EQ(D(key).ChurchKind, r.kind) << r.text;
        EXPECT_EQ(D(key).Name, r.name) << r.text;
    }
}

TEST_F(DedicationTest, TheShortTextFindsItsEntryAgain) {
    ItemKey cathedral = FindOrCreateDedication(Dedications(), "Cathedral Church of St Mary");
    ItemKey church = FindOrCreateDedication(Dedications(), "Church of St Mary");
    ItemKey bare = FindOrCreateDedication(Dedications(), "Holy Trinity");
    EXPECT_NE(cathedral, church);
    // Both Marys are found by name; each text finds its own.
    EXPECT_EQ(FindOrCreateDedication(Dedications(), "Cathedral of S Mary"), cathedral);
    // The short text leaves out "Church of", so it finds the entry of kind 6 although the text
    // alone would give a new entry kind 2. The cathedral of the same name is passed over.
    EXPECT_EQ(FindOrCreateDedication(Dedications(), "S Mary"), church);
    EXPECT_EQ(FindOrCreateDedication(Dedications(), "St Mary"), church);
    for (ItemKey key : {cathedral, church, bare})
        EXPECT_EQ(FindOrCreateDedication(Dedications(), DedicationText(D(key), false)), key) << D(key).Name;
    // Written and read back, nothing is added by the same texts.
    Reopen();
    for (const char* text : {"Cathedral Church of St Mary", "S Mary", "Holy Trinity", "Cathedral of S Mary"})
        FindOrCreateDedication(Dedications(), text);
    // Counted before the next call, which does add an entry.
    EXPECT_EQ(KeysInOrder(Dedications()).size(), 3u);
    // The long text of a "Church of" entry is a different dedication.
    EXPECT_NE(FindOrCreateDedication(Dedications(), "the Church of St Mary"), church);
    // Empty and blank texts name no dedication: the result is key 0.
    EXPECT_EQ(FindOrCreateDedication(Dedications(), ""), 0u);
    EXPECT_EQ(FindOrCreateDedication(Dedications(), "   "), 0u);
}

TEST_F(DedicationTest, TheNameIsMatchedWithRegardToCase) {
    ItemKey mary = FindOrCreateDedication(Dedications(), "S Mary");
    EXPECT_NE(FindOrCreateDedication(Dedications(), "S MARY"), mary);
    EXPECT_EQ(FindOrCreateDedication(Dedications(), "S Mary"), mary);
    // Key 2 is the entry made by the second call, so this text was found and not added again.
    EXPECT_EQ(FindOrCreateDedication(Dedications(), "S MARY"), 2u);
}

TEST_F(DedicationTest, SortingIgnoresTheChurchKindNewestFirst) {
    ItemKey first = FindOrCreateDedication(Dedications(), "Cathedral Church of St Mary");
    ItemKey andrew = FindOrCreateDedication(Dedications(), "S Andrew");
    ItemKey second = FindOrCreateDedication(Dedications(), "Church of St Mary");
    ItemKey third = FindOrCreateDedication(Dedications(), "Priory of S Mary");
    // The three entries named Mary are equal whatever their kinds, so they lie in reverse order of
    // their making, after Andrew.
    EXPECT_EQ(KeysInOrder(Dedications()), (std::vector<ItemKey>{andrew, third, second, first}));
    EXPECT_EQ(D(first).CompareItems(nullptr), -1);
    EXPECT_EQ(D(first).CompareItems(&D(second)), 0);
    // The comparison ignores case, although finding an entry by its text does not.
    EXPECT_EQ(D(first).CompareName("mary"), 0);
    // A new entry of the list.
    auto fresh = Dedications().NewItem();
    EXPECT_EQ(static_cast<Dedication&>(*fresh).Name, "??");
    EXPECT_EQ(static_cast<Dedication&>(*fresh).ChurchKind, 0);
}

TEST_F(DedicationTest, TheNewestOfEqualEntriesIsFoundBeforeAndAfterAFullSave) {
    // Puts in three identical entries under fixed keys. FindOrCreateDedication could not make
    // them, as it would return the first one each time.
    for (ItemKey key = 1; key <= 3; ++key) {
        auto d = std::make_unique<Dedication>();
        d->Name = "Mary";
        d->ChurchKind = 2;
        Dedications().PutItem(std::move(d), key);
    }
    EXPECT_EQ(FindOrCreateDedication(Dedications(), "S Mary"), 3u);
    // Looked up before the save, after it and after reopening, the answer must stay 3; the order
    // of equal entries has to survive being stored.
    Dedications().SaveList();
    EXPECT_EQ(FindOrCreateDedication(Dedications(), "S Mary"), 3u);
    Reopen();
    EXPECT_EQ(FindOrCreateDedication(Dedications(), "S Mary"), 3u);
    EXPECT_EQ(KeysInOrder(Dedications()), (std::vector<ItemKey>{3, 2, 1}));
}

TEST_F(DedicationTest, ListOutputsHoldEveryStoredField) {
    auto d = std::make_unique<Dedication>();
    d->ChurchKind = 14;
    d->Name = "Peter";
    Dedications().PutItem(std::move(d), 12);
    // The new entry gets key 1, although 12 is already taken.
    FindOrCreateDedication(Dedications(), "Holy Trinity");
    WriteListSgml(Dedications());
    WriteListCsv(Dedications());
    // The kind is written as its number, and left out where it is 0.
    EXPECT_EQ(m_folder.Read("saints.sgm"), "<k>1<n>\"Holy Trinity\"\r\n<k>12<p>14<n>\"Peter\"\r\n");
    // This form has no kind column; the kind goes into the name as its long text, so 14 and
    // "Peter" become "Cathedral Church of St Peter".
    EXPECT_EQ(m_folder.Read("saints.csv"),
              "\"key\",\"name\"\n1,\"Holy Trinity\"\r\n12,\"Cathedral Church of St Peter\"\r\n");
}

}  // namespace
}  // namespace chimelog::test
