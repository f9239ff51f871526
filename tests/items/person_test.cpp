// Persons: the order of the list, the abbreviation and surname searches, finding or
// making a person from an imported name, the placeholder, and the stored form
// through the list outputs.
#include <sstream>

#include <gtest/gtest.h>

#include "items/person_list.h"
#include "item_lists_fixture.h"
#include "refdb/list_export.h"

namespace chimelog::test {
namespace {

class PersonTest : public ItemListsTest {
protected:
    static ItemKey Add(const char* first, const char* surname, const char* initials, const char* title = "",
                       const char* suffix = "") {
        auto p = std::make_unique<Person>();
        p->FirstNames = first;
        p->Surname = surname;
        p->Initials = initials;
        p->Title = title;
        p->Suffix = suffix;
        return Persons().InsertItem(p.release(), 0, false);
    }
    static const Person& P(ItemKey key) { return *Persons().GetPerson(key); }
    static std::vector<std::string> NamesInOrder() {
        std::vector<std::string> names;
        for (ItemKey k : KeysInOrder(Persons())) names.push_back(PersonName(P(k)));
        return names;
    }
};

TEST_F(PersonTest, OrderIsSurnameLetterThenInitialsThenSurname) {
    Add("John", "de Vere", "J");
    Add("Kate", "Sands", "K");
    Add("John B", "Smith", "JB");
    Add("Kate", "Able", "K");
    Add("John A", "Sands", "JA");
    Add("John A", "Smith", "JA", "Rev");
    Add("John A", "Smith", "JA");
    EXPECT_EQ(NamesInOrder(),
              (std::vector<std::string>{"Kate Able", "John A Sands", "John A Smith", "Rev John A Smith",
                                        "John B Smith", "Kate Sands", "John de Vere"}));
}

TEST_F(PersonTest, AbbreviationsMatchInitialsThenTheSurnameLetter) {
    ItemKey jas = Add("John A", "Smith", "JA");
    ItemKey jbs = Add("John B", "Smith", "JB");
    ItemKey ks = Add("Kate", "Sands", "K");
    ItemKey ja = Add("Jane", "Able", "J");
    PersonList& list = Persons();
    EXPECT_EQ(list.CompareEntry(jas, "JAS", true), 0);
    EXPECT_GT(list.CompareEntry(jbs, "JAS", true), 0);
    // "JS" matches every S with initials beginning J, and nothing else.
    EXPECT_EQ(list.CompareEntry(jas, "JS", false), 0);
    EXPECT_EQ(list.CompareEntry(jbs, "JS", false), 0);
    EXPECT_NE(list.CompareEntry(ks, "JS", false), 0);
    EXPECT_NE(list.CompareEntry(ja, "JS", false), 0);
    EXPECT_EQ(list.CompareEntry(999, "JS", false), -1);

    EXPECT_EQ(list.FindText("JS", 0), jas);
    EXPECT_EQ(list.FindText("JBS", 0), jbs);
    EXPECT_EQ(list.FindText("ks", 0), ks);
    EXPECT_EQ(list.FindText("JA", 0), ja);
    EXPECT_TRUE(list.CanFindNext());
}

TEST_F(PersonTest, SurnameSearchWalksOnFromTheCurrentEntry) {
    ItemKey smith = Add("John", "Smith", "J");
    ItemKey smyth = Add("Kate", "Smyth", "K");
    ItemKey sands = Add("Anne", "Sands", "A");
    ItemKey smythe = Add("Mary", "Smythe", "M");
    Add("Bob", "Jones", "B");
    PersonList& list = Persons();
    // Order: A Sands, J Smith, K Smyth, M Smythe.
    EXPECT_EQ(list.FindText("Smy", smith), smyth);
    EXPECT_EQ(list.FindText("Smy", smyth), smythe);
    EXPECT_EQ(list.FindText("Sm", sands), smith);
    EXPECT_TRUE(m_platform.Messages.empty());

    // Nothing further: the message, and the current entry stays.
    EXPECT_EQ(list.FindText("Smy", smythe), smythe);
    ASSERT_EQ(m_platform.Messages.size(), 1u);
    EXPECT_EQ(m_platform.Messages[0], "No Match Found");

    // Initials, or a surname of another letter, use the order by initials.
    EXPECT_EQ(list.FindText("KS", smith), smyth);
    EXPECT_EQ(list.FindText("BJ", smith), 5u);
    // A key typed with a current entry goes to that key.
    EXPECT_EQ(list.FindText("3", smith), sands);
}

TEST_F(PersonTest, FindOrCreatePersonFromAnImportedName) {
    std::ostringstream log;
    ItemKey mary = FindOrCreatePerson("Mary Ann Jones", true, &log);
    EXPECT_EQ(P(mary).FirstNames, "Mary Ann");
    EXPECT_EQ(P(mary).Surname, "Jones");
    EXPECT_EQ(P(mary).Initials, "MA");
    EXPECT_EQ(InitialsKey(P(mary)), "MAJ");
    EXPECT_EQ(log.str(), " ->Mary Ann Jones ");
    EXPECT_EQ(Persons().FindText("MAJ", 0), mary);

    EXPECT_EQ(FindOrCreatePerson("Mary Ann Jones", true, &log), mary);
    EXPECT_EQ(FindOrCreatePerson(PersonName(P(mary)), false, nullptr), mary);  // the name it shows
    EXPECT_EQ(FindOrCreatePerson("Mary Ann Jones", false, nullptr), mary);
    EXPECT_EQ(FindOrCreatePerson("Mary Jones", false, nullptr), 0u);
    EXPECT_EQ(FindOrCreatePerson("mary ann jones", false, nullptr), 0u);  // matched exactly
    ItemKey single = FindOrCreatePerson("Cher", true, nullptr);
    EXPECT_EQ(P(single).FirstNames, "");
    EXPECT_EQ(P(single).Surname, "Cher");
    EXPECT_EQ(FindOrCreatePerson("Cher", true, nullptr), single);
    EXPECT_EQ(FindOrCreatePerson("", true, nullptr), 0u);
}

TEST_F(PersonTest, ATitleOrSuffixMakesAnotherPerson) {
    ItemKey rev = Add("John", "Smith", "J", "Rev");
    ItemKey jnr = Add("John", "Smith", "J", "", "jnr");
    std::ostringstream log;
    ItemKey plain = FindOrCreatePerson("John Smith", true, &log);
    EXPECT_NE(plain, rev);
    EXPECT_NE(plain, jnr);
    EXPECT_EQ(log.str(), " ->John Smith ");
    EXPECT_EQ(FindOrCreatePerson("John Smith", true, nullptr), plain);
}

TEST_F(PersonTest, ImportingTheSameNamesTwiceAddsNothing) {
    const char* names[] = {"John de Vere", "Anne Smith", "J A Sands", "Kate Able", "Mary Ann Jones",
                           "Jos\xE9 Brown", "Bob  Jones"};
    std::vector<ItemKey> keys;
    for (const char* n : names) keys.push_back(FindOrCreatePerson(n, true, nullptr));
    // Marks set by the chooser do not lead the search astray.
    for (ItemKey k : keys) Persons().SetMark(k, 1);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(FindOrCreatePerson(names[i], true, nullptr), keys[i]);
    Reopen();
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(FindOrCreatePerson(names[i], true, nullptr), keys[i]) << names[i];
    EXPECT_EQ(KeysInOrder(Persons()).size(), keys.size());
    EXPECT_EQ(P(keys[5]).FirstNames, "Jos?");  // stored as the list file can hold it
}

TEST_F(PersonTest, TextsByKeyAndThePlaceholder) {
    ItemKey key = Add("John A", "Smith", "JA", "Dr");
    EXPECT_EQ(PersonNameByKey(key), "Dr John A Smith");
    EXPECT_EQ(PersonInitialsKey(key), "JAS");
    EXPECT_EQ(PersonNameByKey(0), "");
    EXPECT_EQ(PersonInitialsKey(4242), "");

    Person* placeholder = CreatePlaceholderPerson(501);
    EXPECT_EQ(Persons().GetPerson(501), placeholder);
    EXPECT_EQ(placeholder->FirstNames, "#501");
    EXPECT_EQ(placeholder->Surname, "");
    EXPECT_EQ(placeholder->Initials, "");
    EXPECT_EQ(PersonName(*placeholder), "#501 ");

    auto fresh = Persons().NewItem();
    EXPECT_EQ(static_cast<Person&>(*fresh).Surname, "?");
}

TEST_F(PersonTest, ListOutputsHoldEveryStoredField) {
    ItemKey key = Add("John A", "Smith", "JA", "Rev", "jnr");
    Persons().GetPerson(key)->Deceased = 1;
    Add("", "O\"Brien", "");
    WriteListSgml(Persons());
    WriteListCsv(Persons());
    EXPECT_EQ(m_folder.Read("persons.sgm"),
              "<k>1<i>\"JA\"<s>\"Smith\"<f>\"John A\"<t>\"Rev\"<a>\"jnr\"<d>1\r\n"
              "<k>2<s>\"O\"Brien\"\r\n");
    EXPECT_EQ(m_folder.Read("persons.csv"),
              "\"Person No\",\"Title\",\"First Names\",\"Surname\",\"Suffix\"\n"
              "1,\"Rev\",\"John A\",\"Smith\",\"jnr\"\r\n"
              "2,\"\",\"\",\"O\"\"Brien\",\"\"\r\n");
    Reopen();
    EXPECT_EQ(P(1).DisplayName(true), "\\-Rev John A Smith (jnr)");
}

}  // namespace
}  // namespace chimelog::test
