// Persons named in other scripts: their order among the old names, the typed-initials
// and surname searches, and a list mixing old and new names kept whole and sound
// through inserts, deletes, flushes, full saves, Index and Audit.
#include <algorithm>
#include <array>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "item_lists_fixture.h"
#include "items/person_list.h"
#include "support/test_world.h"

namespace chimelog::test {
namespace {

struct Name {
    const char* first;
    const char* surname;
    const char* initials;
};

// In the list's order: the surname's first letter with accents folded and case kept,
// then the initials and the surname, both ignoring case and accents first.
constexpr Name kOrdered[] = {
    {"\u00c6r\u00f8", "\u00c6rling", "\u00c6"},
    {"Kate", "Able", "K"},
    {"Anne", "Baker", "A"},
    {"Zo\u00eb", "Bront\u00eb", "Z"},
    {"Clara", "Cole", "C"},
    {"\u0141ukasz", "\u0106wik", "\u0141"},
    {"Jurgen", "Muller", "J"},
    {"J\u00fcrgen", "M\u00fcller", "J"},
    {"Se\u00e1n", "\u00d3 Briain", "S"},
    {"Ann", "Smith & Daughters", "A"},
    {"John", "Smith &#38; Sons", "J"},
    {"John", "de Vere", "J"},
    {"\u0393\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2", "\u03a0\u03b1\u03c0\u03b1\u03c2", "\u0393"},
    {"\u0418\u0432\u0430\u043d", "\u041f\u0435\u0442\u0440\u043e\u0432", "\u0418"},
};

class NamesInAnyScriptTest : public ItemListsTest {
protected:
    static ItemKey Add(const Name& n) {
        return Insert(Persons(), MakePerson(n.first, n.initials, n.surname));
    }
    static std::vector<std::string> NamesInOrder() {
        std::vector<std::string> names;
        for (ItemKey k : KeysInOrder(Persons())) names.push_back(PersonName(*Persons().GetPerson(k)));
        return names;
    }
    static std::vector<std::string> Expected(const std::vector<std::size_t>& skip = {}) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < std::size(kOrdered); ++i)
            if (std::find(skip.begin(), skip.end(), i) == skip.end())
                names.push_back(std::string(kOrdered[i].first) + " " + kOrdered[i].surname);
        return names;
    }
    // The tree's in-order walk gives the threaded order, and that order is sorted.
    static void ExpectSoundTree(PersonList& list) {
        std::vector<ItemKey> inOrder;
        std::function<void(ItemKey, int)> walk = [&](ItemKey k, int depth) {
            if (k == 0 || depth > 64) return;
            walk(list.GetEntry(k).Left, depth + 1);
            inOrder.push_back(k);
            walk(list.GetEntry(k).Right, depth + 1);
        };
        walk(list.Root(), 0);
        const std::vector<ItemKey> threaded = KeysInOrder(list);
        EXPECT_EQ(inOrder, threaded);
        for (std::size_t i = 1; i < threaded.size(); ++i)
            EXPECT_LE(list.GetItem(threaded[i - 1])->CompareItems(list.GetItem(threaded[i])), 0) << i;
    }
    using Links = std::vector<std::array<ItemKey, 5>>;
    static Links LinksOf(PersonList& list) {
        Links links;
        for (ItemKey k = 0; k < list.KeyPlaceCount(); ++k) {
            const IndexEntry& e = list.GetEntry(k);
            links.push_back({e.Parent, e.Left, e.Right, e.Prev, e.Next});
        }
        return links;
    }
};

TEST_F(NamesInAnyScriptTest, NewNamesSortAmongTheirPlainLetters) {
    // Inserted backwards and from the middle, so that the order comes from comparing.
    for (std::size_t i : {7u, 13u, 0u, 3u, 9u, 1u, 11u, 4u, 6u, 2u, 10u, 5u, 8u, 12u}) Add(kOrdered[i]);
    EXPECT_EQ(NamesInOrder(), Expected());
    Reopen();
    EXPECT_EQ(NamesInOrder(), Expected());
}

TEST_F(NamesInAnyScriptTest, InitialsAndSurnamesAreFoundWithOrWithoutAccents) {
    std::vector<ItemKey> keys;
    for (const Name& n : kOrdered) keys.push_back(Add(n));
    Reopen();
    PersonList& list = Persons();
    struct Find {
        const char* text;
        ItemKey current;
        std::size_t found;
    };
    const Find finds[] = {
        {"LC", 0, 5},            // Łukasz Ćwik, by plain letters
        {"\u0141\u0106", 0, 5},  // and by his own
        {"lc", 0, 5},
        {"ZB", 0, 3},
        {"JM", 0, 6},  // Jurgen Muller, and Jürgen Müller after him
        {"SO", 0, 8},  // Ó Briain lies under O
        {"\u0393\u03a0", 0, 12},
        {"\u0438\u043f", 0, 13},  // Cyrillic, ignoring case
        {"Bronte", keys[2], 3},   // the surname search walks on from Baker
        {"Bront\u00eb", keys[2], 3},
        {"Cw", keys[4], 5},
        {"\u0106w", keys[4], 5},
        {"M\u00fc", keys[6], 7},
        {"Mul", keys[6], 7},
    };
    for (const Find& f : finds) {
        EXPECT_EQ(list.FindText(f.text, f.current), keys[f.found]) << f.text;
        for (ItemKey k : keys) list.SetMark(k, 0);
    }
    EXPECT_TRUE(m_platform.Messages.empty());
    EXPECT_EQ(InitialsKey(*list.GetPerson(keys[5])), "\u0141\u0106");
}

TEST_F(NamesInAnyScriptTest, AMixedListInsertsDeletesAndSavesWithASoundTree) {
    PersonList& list = Persons();
    std::vector<ItemKey> keys;
    for (const Name& n : kOrdered) keys.push_back(Add(n));
    list.FlushList();
    ExpectSoundTree(list);

    list.DeleteEntry(keys[5]);
    list.DeleteEntry(keys[10]);
    list.FlushList();
    Reopen();
    EXPECT_EQ(NamesInOrder(), Expected({5, 10}));
    ExpectSoundTree(Persons());

    // The names come back whole from their records.
    Add(kOrdered[5]);
    Persons().SaveList();
    Reopen();
    EXPECT_EQ(NamesInOrder(), Expected({10}));
    ExpectSoundTree(Persons());
    const Person& lukasz = *Persons().GetPerson(Persons().FindText("LC", 0));
    EXPECT_EQ(lukasz.Surname, "\u0106wik");
    EXPECT_EQ(lukasz.Initials, "\u0141");

    // Index rebuilds the same order, and Audit then finds no link to mend.
    Persons().RebuildIndex();
    Persons().FlushList();
    Reopen();
    EXPECT_EQ(NamesInOrder(), Expected({10}));
    const Links before = LinksOf(Persons());
    Persons().AuditIndex();
    EXPECT_EQ(LinksOf(Persons()), before);
    ExpectSoundTree(Persons());
}

TEST_F(NamesInAnyScriptTest, ImportedNamesAreFoundAgainAfterTheirRecordsAreRead) {
    std::vector<ItemKey> keys;
    for (const Name& n : kOrdered)
        keys.push_back(FindOrCreatePerson(Persons(), std::string(n.first) + " " + n.surname, true, nullptr));
    Reopen();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Name& n = kOrdered[i];
        const std::string name = std::string(n.first) + " " + n.surname;
        EXPECT_EQ(FindOrCreatePerson(Persons(), name, false, nullptr), keys[i]) << name;
        EXPECT_EQ(PersonName(*Persons().GetPerson(keys[i])), name);
    }
    // A decomposed name is the same person.
    EXPECT_EQ(FindOrCreatePerson(Persons(), "Zoe\u0308 Bronte\u0308", false, nullptr), keys[3]);
}

}  // namespace
}  // namespace chimelog::test
