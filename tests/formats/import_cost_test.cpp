// What an import costs the reference lists: each name is found by one descent of
// its list's index and a short walk, never by a pass over the list.
#include <sstream>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "formats/sgml_import.h"
#include "items/association.h"
#include "items/composition.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "items/tower.h"
#include "items/tower_lookup.h"
#include "methods/method_list.h"
#include "methods/method_title.h"
#include "refdb/reference_lists.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace chimelog {
namespace {

// Every entry read from a file, every comparison an entry makes, and the comparisons
// made at a list's root, which each descent of the index begins with.
struct Cost {
    static inline long reads = 0;
    static inline long compares = 0;
    static inline long searches = 0;
    static void Reset() { reads = compares = searches = 0; }
};

template <class Item>
class Counting : public Item {
public:
    static inline ItemKey root = 0;
    ItemKey ReadFields(fw::Archive& file) override {
        ++Cost::reads;
        return Item::ReadFields(file);
    }
    int CompareItems(const ListItem* other) const override {
        Count();
        return Item::CompareItems(other);
    }
    int CompareName(std::string_view text) const override {
        Count();
        return Item::CompareName(text);
    }

private:
    void Count() const {
        ++Cost::compares;
        if (this->Key == root) ++Cost::searches;
    }
};

template <class List, class Item>
class CountingList : public List {
public:
    using List::List;
    std::unique_ptr<ListItem> NewItem() const override { return std::make_unique<Counting<Item>>(); }
};

template <class List, class Item>
void RegisterCounting(ListId id) {
    ReferenceLists::RegisterFactory(id, [](const std::string& baseName, const std::string& dataDir) {
        return std::make_unique<CountingList<List, Item>>(baseName, dataDir);
    });
}

unsigned Scrambled(unsigned i) {
    return (i * 7919u) % 10007u;
}

// Names that spread over the lists' orders, not in their order of insertion.
std::string Name(const char* stem, unsigned i) {
    return stem + std::to_string(Scrambled(i));
}

// An association whose abbreviation, the capitals of its name, is its own: "Bham Cham Dham".
std::string AssociationName(unsigned i) {
    std::string name;
    for (unsigned n = Scrambled(i) + 1000; n > 0; n /= 10)
        name += std::string(1, char('A' + n % 10)) + "ham ";
    name.pop_back();
    return name;
}

class ImportCost : public ::testing::Test {
protected:
    static constexpr unsigned kPersons = 3000;
    static constexpr unsigned kTowers = 1000;
    static constexpr unsigned kMethods = 1000;
    static constexpr unsigned kAssociations = 200;
    static constexpr unsigned kPeals = 40;
    static constexpr unsigned kRingers = 8;

    void SetUp() override {
        RegisterItemLists();
        RegisterCounting<AssociationList, Association>(ListId::Assocs);
        RegisterCounting<CountyList, County>(ListId::Counts);
        RegisterCounting<DedicationList, Dedication>(ListId::Saints);
        RegisterCounting<TowerList, Tower>(ListId::Towers);
        RegisterCounting<PersonList, Person>(ListId::Persons);
        RegisterCounting<MethodList, CMethod>(ListId::Methods);
        RegisterCounting<CompositionList, Composition>(ListId::Comps);
        Xref().Clear();
        Lists().Open(m_folder.Path());
    }
    void TearDown() override {
        Lists().Drop();
        RegisterItemLists();
    }

    fw::test::ScriptedPlatform m_platform;
    fw::test::TempFolder m_folder;
};

TEST_F(ImportCost, EachNameIsOneDescentAndAShortWalk) {
    // Lists of some size, each known name already there, saved so that their index is
    // balanced, and read again from their files.
    std::string file;
    for (unsigned i = 0; i < kAssociations; ++i)
        FindOrCreateAssociation(Associations(), AssociationName(i), nullptr);
    for (unsigned i = 0; i < kPersons; ++i) FindOrCreatePerson(Persons(), Name("John Q", i), true, nullptr);
    for (unsigned i = 0; i < kMethods; ++i)
        FindOrAddMethodByParts(Methods(), 1, Name("Method", i), "Surprise", "Major");
    // The county and dedication the towers name lie away from their lists' roots.
    for (unsigned i = 0; i <= 50; ++i) {
        auto county = std::make_unique<County>();
        county->Name = i == 0 ? "Cambridgeshire" : Name("Shire", i);
        county->Abbrev = i == 0 ? "Cambs" : Name("Z", i);
        Counties().InsertItem(std::move(county));
        if (i > 0) FindOrCreateDedication(Dedications(), Name("S Zeno", i));
    }
    for (unsigned i = 0; i < kTowers; ++i) {
        std::uint16_t tenor = 0;
        FindOrCreateTower(Lists(), Name("Place", i) + ", Cambridgeshire, S Mary", 0, tenor, false, nullptr);
    }
    for (ListId id :
         {ListId::Assocs, ListId::Counts, ListId::Saints, ListId::Towers, ListId::Persons, ListId::Methods})
        Lists().Get(id).SaveList();
    Lists().Close();
    Lists().Open(m_folder.Path());

    for (unsigned p = 0; p < kPeals; ++p) {
        file += "<k>1997-01-01/" + std::to_string(p + 1) + "<a>" + AssociationName(p * 3) + "<t>" +
                Name("Place", p * 11) + "<tc>Cambs<td>S Mary<tw>24<n>5040<m>" + Name("Method", p * 13) +
                "<mc>Surprise<ms>Major<c>" + Name("John Q", p * 17);
        for (unsigned r = 0; r < kRingers; ++r) file += "<r>" + Name("John Q", p * 29 + r * 31);
        file += "\r\n";
    }
    Counting<Association>::root = Associations().Root();
    Counting<County>::root = Counties().Root();
    Counting<Dedication>::root = Dedications().Root();
    Counting<Tower>::root = Towers().Root();
    Counting<Person>::root = Persons().Root();
    Counting<CMethod>::root = Methods().Root();
    std::vector<ItemKey> sizes;
    for (ListId id :
         {ListId::Assocs, ListId::Counts, ListId::Saints, ListId::Towers, ListId::Persons, ListId::Methods})
        sizes.push_back(Lists().Get(id).KeyPlaceCount());

    Cost::Reset();
    std::istringstream in(file);
    ElementReader reader(in);
    ImportRun run(Lists());
    unsigned peals = 0;
    for (CPeal peal; ParseNewSgmlPeal(run, reader, nullptr, peal); peal = CPeal()) ++peals;
    ASSERT_EQ(peals, kPeals);

    // Nothing was added: every name was found.
    std::vector<ItemKey> after;
    for (ListId id :
         {ListId::Assocs, ListId::Counts, ListId::Saints, ListId::Towers, ListId::Persons, ListId::Methods})
        after.push_back(Lists().Get(id).KeyPlaceCount());
    EXPECT_EQ(after, sizes);

    // Association, county, dedication, tower, method, composer and the ringers.
    const long names = kPeals * (6 + kRingers);
    EXPECT_EQ(Cost::searches, names);
    // A descent of a balanced index of 3000 entries is 12 comparisons; a pass over the
    // lists would be thousands a name.
    EXPECT_LE(Cost::compares, names * 16);
    EXPECT_LE(Cost::reads, names * 8);
}

}  // namespace
}  // namespace chimelog
