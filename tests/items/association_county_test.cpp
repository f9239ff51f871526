// Associations and counties: their order by abbreviation, finding an association
// by its imported name, finding a county by its name, the 8-bit keys, placeholders,
// and the stored form through the list outputs.
#include <sstream>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "item_lists_fixture.h"
#include "items/association.h"
#include "items/county.h"
#include "refdb/list_export.h"

namespace chimelog::test {
namespace {

class AssociationCountyTest : public ItemListsTest {
protected:
    // A refusal is told to the reporter the user interface gives, never in a message box.
    void SetUp() override {
        ItemListsTest::SetUp();
        for (NamedItemList* list :
             {static_cast<NamedItemList*>(&Associations()), static_cast<NamedItemList*>(&Counties())})
            list->SetRefusalReporter([this](const std::string& message) { m_refused.push_back(message); });
    }
    void TearDown() override {
        EXPECT_TRUE(m_platform.Messages.empty());
        ItemListsTest::TearDown();
    }
    std::vector<std::string> m_refused;

    template <class T>
    static ItemKey Add(NamedItemList& list, const char* abbrev, const char* name, std::uint8_t kind = 0) {
        auto entry = std::make_unique<T>();
        entry->Abbrev = abbrev;
        entry->Name = name;
        entry->Kind = kind;
        return list.InsertItem(std::move(entry));
    }
    static std::vector<std::string> NamesInOrder(NamedItemList& list) {
        std::vector<std::string> names;
        for (ItemKey k : KeysInOrder(list))
            names.push_back(list.GetNamed(k)->Abbrev + "/" + list.GetNamed(k)->Name);
        return names;
    }
};

TEST_F(AssociationCountyTest, SortByAbbreviationThenName) {
    AssociationList& list = Associations();
    Add<Association>(list, "ODG", "Oxford Diocesan Guild");
    Add<Association>(list, "ASCY", "Ancient Society of College Youths");
    Add<Association>(list, "ascy", "Ancient S of College Y");
    Add<Association>(list, "ADG", "Ancient Diocesan Guild");
    EXPECT_EQ(
        NamesInOrder(list),
        (std::vector<std::string>{"ADG/Ancient Diocesan Guild", "ascy/Ancient S of College Y",
                                  "ASCY/Ancient Society of College Youths", "ODG/Oxford Diocesan Guild"}));
    const NamedItem* entry = list.GetNamed(1);
    EXPECT_EQ(entry->CompareItems(nullptr), 1);
    EXPECT_EQ(entry->CompareName("odg"), 0);
    EXPECT_EQ(entry->DisplayName(true), "Oxford Diocesan Guild");
    EXPECT_EQ(AbbrevText(entry), "ODG");
    EXPECT_EQ(AbbrevText(nullptr), "");
}

TEST_F(AssociationCountyTest, NewEntriesOfTheListsAreQuestionMarks) {
    auto item = Counties().NewItem();
    const auto& county = static_cast<const County&>(*item);
    EXPECT_EQ(county.Name, "?");
    EXPECT_EQ(county.Abbrev, "?");
    EXPECT_EQ(county.Kind, 0);
    EXPECT_NE(dynamic_cast<Association*>(Associations().NewItem().get()), nullptr);
}

TEST_F(AssociationCountyTest, FindOrCreateAssociationByWorkingName) {
    AssociationList& list = Associations();
    // An entry stored with the full name is not the one an import finds.
    ItemKey full = Add<Association>(list, "ASCY", "Ancient Society of College Youths", kCcAffiliated);
    std::ostringstream log;
    std::uint8_t made = FindOrCreateAssociation(Associations(), "ANCIENT SOCIETY OF COLLEGE YOUTHS", &log);
    EXPECT_NE(made, full);
    EXPECT_EQ(log.str(), " ->Ancient S of College Y ");
    const NamedItem* entry = list.GetNamed(made);
    EXPECT_EQ(entry->Name, "Ancient S of College Y");
    EXPECT_EQ(entry->Abbrev, "ASCY");
    EXPECT_EQ(entry->Kind, kNonAffiliated);

    // Any spelling that gives the same working name finds it again, and logs nothing.
    std::ostringstream again;
    EXPECT_EQ(FindOrCreateAssociation(Associations(), "Ancient Society of College Youths", &again), made);
    EXPECT_EQ(FindOrCreateAssociation(Associations(), entry->Name, &again), made);  // the name it shows
    EXPECT_EQ(again.str(), "");

    // After the lists are written and read back it is still found.
    Reopen();
    EXPECT_EQ(FindOrCreateAssociation(Associations(), "Ancient Society Of College Youths", nullptr), made);
    EXPECT_EQ(KeysInOrder(Associations()).size(), 2u);
    EXPECT_EQ(FindOrCreateAssociation(Associations(), "", nullptr), 0);
}

TEST_F(AssociationCountyTest, AnImportedNameIsFoundWhateverTheChooserLastMarked) {
    AssociationList& list = Associations();
    std::uint8_t odg = FindOrCreateAssociation(Associations(), "Oxford Diocesan Guild", nullptr);
    ItemKey longer = Add<Association>(list, "ODGX", "Oxford D G X");
    list.SetMark(longer, 1);  // chosen in the chooser
    EXPECT_EQ(FindOrCreateAssociation(Associations(), "Oxford Diocesan Guild", nullptr), odg);
    EXPECT_EQ(KeysInOrder(list).size(), 2u);
    EXPECT_EQ(list.SetMark(longer, 0), 1);  // the mark was left alone
}

TEST_F(AssociationCountyTest, KeysStayBelow256) {
    AssociationList& list = Associations();
    for (int i = 1; i <= 255; ++i)
        ASSERT_EQ(FindOrCreateAssociation(Associations(), "Guild " + std::to_string(i), nullptr), i);
    EXPECT_TRUE(m_refused.empty());

    // Full: the new name is refused with a message and no entry is made.
    EXPECT_EQ(FindOrCreateAssociation(Associations(), "One Too Many Guild", nullptr), 0);
    ASSERT_EQ(m_refused.size(), 1u);
    EXPECT_EQ(
        m_refused[0],
        "The association One Too Many G cannot be added: every association key from 1 to 255 is in use.");
    EXPECT_EQ(KeysInOrder(list).size(), 255u);

    // A freed key is given out again.
    list.DeleteEntry(17);
    std::ostringstream log;
    EXPECT_EQ(FindOrCreateAssociation(Associations(), "One Too Many Guild", &log), 17);
    EXPECT_EQ(log.str(), " ->One Too Many G ");

    // An entry of an older list under a longer key is never cut to 8 bits.
    auto old = std::make_unique<Association>();
    old->Name = "Far G";
    old->Abbrev = "FG";
    list.PutItem(std::move(old), 300);
    EXPECT_EQ(FindOrCreateAssociation(Associations(), "Far Guild", nullptr), 0);
}

TEST_F(AssociationCountyTest, EntriesAddedWithoutAKeyStayBelow256) {
    struct ListCase {
        NamedItemList& list;
        ItemKey (*add)(NamedItemList&, const char*, const char*, std::uint8_t);
        const char* message;
    } cases[] = {
        {Associations(), &Add<Association>,
         "The association Last G cannot be added: every association key from 1 to 255 is in use."},
        {Counties(), &Add<County>,
         "The county Last G cannot be added: every county key from 1 to 255 is in use."},
    };
    for (const ListCase& c : cases) {
        m_refused.clear();
        // An older entry above 255 is kept where it is, and is no reason to go on from it.
        auto old = std::make_unique<NamedItem>();
        old->Name = "Far";
        c.list.PutItem(std::move(old), 300);
        for (int i = 1; i <= 255; ++i) {
            std::string name = "N" + std::to_string(i);
            ASSERT_EQ(c.add(c.list, name.c_str(), name.c_str(), 0), ItemKey(i)) << c.list.BaseName();
        }
        EXPECT_TRUE(m_refused.empty());

        // Full, as the chooser's Add finds it: refused with the message.
        EXPECT_EQ(c.add(c.list, "LG", "Last G", 0), 0u) << c.list.BaseName();
        EXPECT_EQ(m_refused, std::vector<std::string>{c.message});
        EXPECT_EQ(KeysInOrder(c.list).size(), 256u);

        // A key freed below 256 is given out again.
        c.list.DeleteEntry(17);
        EXPECT_EQ(c.add(c.list, "LG", "Last G", 0), 17u) << c.list.BaseName();
        EXPECT_EQ(c.list.GetNamed(17)->Name, "Last G");
    }
}

TEST_F(AssociationCountyTest, KeysAfterTheLastGivenOutComeFirst) {
    AssociationList& list = Associations();
    for (const char* name : {"A Guild", "B Guild", "C Guild", "D Guild"})
        FindOrCreateAssociation(Associations(), name, nullptr);
    list.DeleteEntry(2);
    EXPECT_EQ(FindOrCreateAssociation(Associations(), "E Guild", nullptr), 5);
    EXPECT_EQ(FindOrCreateAssociation(Associations(), "F Guild", nullptr), 6);
}

TEST_F(AssociationCountyTest, TypedAbbreviationFindsTheFirstCountyThatBeginsWithIt) {
    CountyList& list = Counties();
    Add<County>(list, "Yorks", "Yorkshire");
    Add<County>(list, "Cumbria", "Cumbria");
    ItemKey cambs = Add<County>(list, "cambs", "Cambridgeshire");
    Add<County>(list, "Cornwall", "Cornwall");
    Add<County>(list, "CAMS", "Camshire");
    EXPECT_EQ(list.FindText("Ca", 0), cambs);
    EXPECT_EQ(list.FindText("ca", 0), cambs);
    EXPECT_EQ(list.GetNamed(list.FindText("Cam", 0))->Abbrev, "cambs");
    EXPECT_EQ(list.GetNamed(list.FindText("CAMS", 0))->Abbrev, "CAMS");
}

TEST_F(AssociationCountyTest, FindCountyByName) {
    CountyList& list = Counties();
    ItemKey cambs = Add<County>(list, "Cambs", "Cambridgeshire");
    Add<County>(list, "N Yorks", "Yorkshire");
    ItemKey cornwall = Add<County>(list, "cornwall", "Cornwall");
    Add<County>(list, "Ches", "Cheshire");
    struct Row {
        const char* text;
        ItemKey key;
    };
    const Row rows[] = {
        {"Cambridgeshire", cambs},
        {"Cornwall", cornwall},
        {"Yorkshire", 0},       // abbreviated with another letter
        {"cambridgeshire", 0},  // the name must match exactly
        {"Cambs", 0},
        {"", 0},
        {"Nowhere", 0},
    };
    for (const Row& r : rows) EXPECT_EQ(FindCountyByName(Counties(), r.text), r.key) << r.text;
}

TEST_F(AssociationCountyTest, PlaceholdersStandUnderTheirKeys) {
    Association* a = CreatePlaceholderAssociation(Associations(), 42);
    EXPECT_EQ(a->Key, 42u);
    EXPECT_EQ(Associations().GetNamed(42), a);
    EXPECT_EQ(a->Name, "#42");
    EXPECT_EQ(a->Abbrev, "#");
    County* c = CreatePlaceholderCounty(Counties(), 7);
    EXPECT_EQ(Counties().GetNamed(7)->Name, "#7");
    EXPECT_EQ(c->Abbrev, "#");
}

TEST_F(AssociationCountyTest, ListOutputsHoldEveryStoredField) {
    AssociationList& list = Associations();
    Add<Association>(list, "ODG", "Oxford Diocesan Guild", kCcAffiliated);
    Add<Association>(list, "ASCY", "Ancient S of College \"Y\"", kSpecialAffiliation);
    Add<Association>(list, "", "", kNonAffiliated);
    WriteListSgml(list);
    WriteListCsv(list);
    EXPECT_EQ(m_folder.Read("assocs.sgm"),
              "<k>1<n>\"Oxford Diocesan Guild\"<a>\"ODG\"\r\n"
              "<k>2<t>2<n>\"Ancient S of College \"Y\"\"<a>\"ASCY\"\r\n"
              "<k>3<t>1\r\n");
    EXPECT_EQ(m_folder.Read("assocs.csv"),
              "\"key\",\"name\"\n"
              "1,\"Oxford Diocesan Guild\"\r\n"
              "2,\"Ancient S of College \"\"Y\"\"\"\r\n"
              "3,\"\"\r\n");
    // Read back from the files, an empty name stays empty.
    Reopen();
    EXPECT_EQ(Associations().GetNamed(3)->Name, "");
    EXPECT_EQ(Associations().GetNamed(2)->Kind, kSpecialAffiliation);
}

}  // namespace
}  // namespace chimelog::test
