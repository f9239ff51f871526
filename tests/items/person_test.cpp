// Persons: the order of the list, the abbreviation and surname searches, finding or
// making a person from an imported name, the placeholder, and the stored form
// through the list outputs.
#include <sstream>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "item_lists_fixture.h"
#include "items/person_list.h"
#include "refdb/list_export.h"
#include "support/test_world.h"
#include "text/compare_text.h"
#include "text/unicode_text.h"

namespace chimelog::test {
namespace {

// Checks persons at two levels. The PersonTest cases fill a list in a temporary folder through Add
// or FindOrCreatePerson, then look at its order, its searches and the files written from it. Keys
// follow the order of insertion from 1, and some expectations name them as plain numbers, so
// moving an Add changes the answers. The PersonCompareName cases need no list: they set the
// surname and initials of a bare Person and check the sign that CompareName gives, first against a
// table and then against a slower comparison of whole strings.
class PersonTest : public ItemListsTest {
protected:
    // Takes the surname before the initials, while MakePerson wants the initials first; the call
    // swaps them.
    static ItemKey Add(const char* first, const char* surname, const char* initials, const char* title = "",
                       const char* suffix = "") {
        return Insert(Persons(), MakePerson(first, initials, surname, title, suffix));
    }
    // The key must belong to a person in the list, as the result is dereferenced unchecked.
    static const Person& P(ItemKey key) { return *Persons().GetPerson(key); }
    static std::vector<std::string> NamesInOrder() {
        std::vector<std::string> names;
        for (ItemKey k : KeysInOrder(Persons())) names.push_back(PersonName(P(k)));
        return names;
    }
};

// Case is kept for the surname's letter, so "de Vere" comes after every S. Among the S names the
// initials go JA, JB, K, and Sands precedes Smith under JA. The two John A Smiths differ only by
// title: the one without comes first though it was added last.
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
    // The last typed character stands for the surname and the rest for the initials, so "JAS" is S
    // with JA. John B Smith, S with JB, comes after it.
    EXPECT_EQ(list.CompareEntry(jas, "JAS", true), 0);
    EXPECT_GT(list.CompareEntry(jbs, "JAS", true), 0);
    // "JS" matches every S with initials beginning J, and nothing else.
    EXPECT_EQ(list.CompareEntry(jas, "JS", false), 0);
    EXPECT_EQ(list.CompareEntry(jbs, "JS", false), 0);
    // Kate Sands has the right surname letter but initials K; Jane Able has initials J but the
    // letter A.
    EXPECT_NE(list.CompareEntry(ks, "JS", false), 0);
    EXPECT_NE(list.CompareEntry(ja, "JS", false), 0);
    // A key with no entry compares as -1.
    EXPECT_EQ(list.CompareEntry(999, "JS", false), -1);

    // Both Smiths match, and the first in list order is the answer.
    EXPECT_EQ(list.FindText("JS", 0), jas);
    EXPECT_EQ(list.FindText("JBS", 0), jbs);
    EXPECT_EQ(list.FindText("ks", 0), ks);
    // Read as initials J and surname letter A, this is Jane Able, not the Smith whose initials are
    // JA.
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

    // Nothing further: the current entry stays, and the walk is known as one for the
    // chooser to tell "No Match Found"; nothing is shown here.
    EXPECT_TRUE(list.FindsNextFrom("Smy", smythe));
    EXPECT_EQ(list.FindText("Smy", smythe), smythe);
    EXPECT_TRUE(m_platform.Messages.empty());
    // "KS" does not begin a surname after Smith, and key 0 gives no entry to walk on from, so
    // neither counts as a walk.
    EXPECT_FALSE(list.FindsNextFrom("KS", smith));
    EXPECT_FALSE(list.FindsNextFrom("Smy", 0));

    // Initials, or a surname of another letter, use the order by initials.
    EXPECT_EQ(list.FindText("KS", smith), smyth);
    EXPECT_EQ(list.FindText("BJ", smith), 5u);
    // A key typed with a current entry goes to that key.
    EXPECT_EQ(list.FindText("3", smith), sands);
}

TEST_F(PersonTest, FindOrCreatePersonFromAnImportedName) {
    std::ostringstream log;
    // The last word becomes the surname and the words before it the first names, whose first
    // letters give the initials: "Mary Ann Jones" gives MA, and MAJ as the key to search by.
    ItemKey mary = FindOrCreatePerson(Persons(), "Mary Ann Jones", true, &log);
    EXPECT_EQ(P(mary).FirstNames, "Mary Ann");
    EXPECT_EQ(P(mary).Surname, "Jones");
    EXPECT_EQ(P(mary).Initials, "MA");
    EXPECT_EQ(InitialsKey(P(mary)), "MAJ");
    EXPECT_EQ(log.str(), " ->Mary Ann Jones ");
    EXPECT_EQ(Persons().FindText("MAJ", 0), mary);

    EXPECT_EQ(FindOrCreatePerson(Persons(), "Mary Ann Jones", true, &log), mary);
    EXPECT_EQ(FindOrCreatePerson(Persons(), PersonName(P(mary)), false, nullptr), mary);  // the name it shows
    EXPECT_EQ(FindOrCreatePerson(Persons(), "Mary Ann Jones", false, nullptr), mary);
    // Her initials M and letter J would abbreviate Mary Ann Jones, but the whole name has to
    // match. With false nothing is made, and the answer is 0.
    EXPECT_EQ(FindOrCreatePerson(Persons(), "Mary Jones", false, nullptr), 0u);
    EXPECT_EQ(FindOrCreatePerson(Persons(), "mary ann jones", false, nullptr), 0u);  // matched exactly
    ItemKey single = FindOrCreatePerson(Persons(), "Cher", true, nullptr);
    EXPECT_EQ(P(single).FirstNames, "");
    EXPECT_EQ(P(single).Surname, "Cher");
    EXPECT_EQ(FindOrCreatePerson(Persons(), "Cher", true, nullptr), single);
    // An empty name makes no person even when creating is allowed.
    EXPECT_EQ(FindOrCreatePerson(Persons(), "", true, nullptr), 0u);
}

TEST_F(PersonTest, ATitleOrSuffixMakesAnotherPerson) {
    ItemKey rev = Add("John", "Smith", "J", "Rev");
    ItemKey jnr = Add("John", "Smith", "J", "", "jnr");
    std::ostringstream log;
    // All three persons share the abbreviation JS, so the search must look past the two with a
    // title or suffix before it decides to create one.
    ItemKey plain = FindOrCreatePerson(Persons(), "John Smith", true, &log);
    EXPECT_NE(plain, rev);
    EXPECT_NE(plain, jnr);
    EXPECT_EQ(log.str(), " ->John Smith ");
    EXPECT_EQ(FindOrCreatePerson(Persons(), "John Smith", true, nullptr), plain);
}

TEST_F(PersonTest, ImportingTheSameNamesTwiceAddsNothing) {
    const char* names[] = {"John de Vere",   "Anne Smith",    "J A Sands",  "Kate Able",
                           "Mary Ann Jones", "Jos\xE9 Brown", "Bob  Jones", "Zo\u00eb Bront\u00eb"};
    std::vector<ItemKey> keys;
    for (const char* n : names) keys.push_back(FindOrCreatePerson(Persons(), n, true, nullptr));
    // Marks set by the chooser do not lead the search astray.
    for (ItemKey k : keys) Persons().SetMark(k, 1);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(FindOrCreatePerson(Persons(), names[i], true, nullptr), keys[i]);
    // The second pass compares against names read back from the records, including the one
    // converted from another code page.
    Reopen();
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(FindOrCreatePerson(Persons(), names[i], true, nullptr), keys[i]) << names[i];
    EXPECT_EQ(KeysInOrder(Persons()).size(), keys.size());
    // A name that is not UTF-8 is read in the older programs' code page.
    EXPECT_EQ(P(keys[5]).FirstNames, "Jos\u00e9");
    EXPECT_EQ(P(keys[7]).Surname, "Bront\u00eb");
}

TEST_F(PersonTest, TextsByKeyAndThePlaceholder) {
    ItemKey key = Add("John A", "Smith", "JA", "Dr");
    EXPECT_EQ(PersonNameByKey(Persons(), key), "Dr John A Smith");
    EXPECT_EQ(PersonInitialsKey(Persons(), key), "JAS");
    EXPECT_EQ(PersonNameByKey(Persons(), 0), "");
    EXPECT_EQ(PersonInitialsKey(Persons(), 4242), "");

    // The number goes into the first names and the surname stays empty, so the shown name ends
    // with the space that would precede a surname.
    Person* placeholder = CreatePlaceholderPerson(Persons(), 501);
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
    // A person with empty fields and a quote in the surname: the SGML output leaves the empty
    // fields out, while the CSV keeps them as "" and doubles the quote.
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
    for (bool full : {true, false}) {
        // The text already in the line must stay in front of the appended name.
        std::string line = "> ";
        P(1).AppendDisplayName(line, full);
        EXPECT_EQ(line, "> " + P(1).DisplayName(full));
    }
}

// The abbreviation order: the surname's letter and the initials against the typed text's
// last letter and the rest, ignoring case, by unsigned bytes; shorter first when one is the
// start of the other.
TEST(PersonCompareName, SurnameLetterAndInitialsAgainstTheTypedText) {
    struct Case {
        const char* surname;
        const char* initials;
        const char* typed;
        int expected;
    };
    // Both sides are compared with the surname's letter in front: Smith with JA against "JS" is
    // SJA against SJ, so 1. With no surname the initials stand alone, so JA equals "AJ" turned
    // round. An accent counts only when the plain letters tie: É falls after E but before F. The
    // "[" and "`" rows fix the folding to lower case, since both sort below "a" (0x5B and 0x60
    // against 0x61).
    const Case cases[] = {
        {"Smith", "JA", "JAS", 0},
        {"smith", "ja", "JAS", 0},
        {"Smith", "JA", "jas", 0},
        {"Smith", "JA", "JS", 1},
        {"Smith", "J", "JAS", -1},
        {"Smith", "JA", "JBS", -1},
        {"Smith", "JB", "JAS", 1},
        {"Smith", "JA", "S", 1},
        {"Smith", "", "S", 0},
        {"Smith", "", "", 1},
        {"", "", "", 0},
        {"", "JA", "", 1},
        {"", "JA", "AJ", 0},
        {"", "", "S", -1},
        {"Able", "JA", "JAS", -1},
        {"Zeal", "JA", "JAS", 1},
        {"Smith", "JA", "JA", 1},
        {"\u00c9tienne", "A", "A\u00c9", 0},
        {"\u00c9tienne", "A", "AZ", -1},
        {"\u00c9tienne", "A", "AE", 1},
        {"\u00c9tienne", "A", "AF", -1},
        {"\u0106wik", "\u0141", "LC", 1},
        {"\u0106wik", "\u0141", "\u0142\u0107", 0},
        {"Smith", "J-A", "J-AS", 0},
        {"Smith", "J.", "J.S", 0},
        {"Smith", "[", "aS", -1},
        {"Smith", "A", "[S", 1},
        {"Smith", "A", "`S", 1},
        {"[", "", "[", 0},
        {"S", "A", "AS\u00ff", -1},
    };
    for (const Case& c : cases) {
        Person p;
        p.Surname = c.surname;
        p.Initials = c.initials;
        EXPECT_EQ(p.CompareName(c.typed), c.expected) << "surname \"" << c.surname << "\", initials \""
                                                      << c.initials << "\", typed \"" << c.typed << "\"";
    }
}

// The same order as the text built whole and compared, over every pairing of awkward names
// and typed texts.
TEST(PersonCompareName, AgreesWithTheBuiltText) {
    // Moves the last typed character to the front, "JAS" to "SJA". LastCharacterAt gives where
    // that character starts, so a letter of several bytes moves whole.
    auto built = [](const Person& p, std::string_view text) {
        std::string mine = FirstCharacter(p.Surname) + p.Initials;
        const std::size_t last = LastCharacterAt(text);
        std::string typed = std::string(text.substr(last)) + std::string(text.substr(0, last));
        return CompareNoCaseSign(mine, typed);
    };
    // Strings holding a zero byte are built with their length, since a plain literal would end at
    // that byte.
    const std::vector<std::string> surnames{"",  "S",      "s",      "Smith",  "[ab",
                                            "`", "\u00c9", "\u00ff", "\u0106", std::string("\0x", 2)};
    const std::vector<std::string> initials{"",     "J", "j",      "JA",     "ja",
                                            "J.A.", "[", "\u00e9", "\u0141", std::string("A\0", 2)};
    const std::vector<std::string> typed{"",
                                         "S",
                                         "s",
                                         "JS",
                                         "js",
                                         "JAS",
                                         "JaS",
                                         "JASX",
                                         "[S",
                                         "`s",
                                         "\u00c9",
                                         "J\u00ff",
                                         "A\u00e9",
                                         "\u0142\u0107",
                                         "LC",
                                         std::string("\0", 1),
                                         std::string("A\0S", 3)};
    // 10 surnames, 10 initials and 17 typed texts make 1700 comparisons.
    for (const std::string& surname : surnames)
        for (const std::string& init : initials) {
            Person p;
            p.Surname = surname;
            p.Initials = init;
            for (const std::string& text : typed)
                EXPECT_EQ(p.CompareName(text), built(p, text))
                    << "surname \"" << surname << "\", initials \"" << init << "\", typed \"" << text << "\"";
        }
}

}  // namespace
}  // namespace chimelog::test
