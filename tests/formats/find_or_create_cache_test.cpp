// The find-or-create answers kept for an import against the rules themselves: the
// same calls go to two data folders filled alike, through the cache in one and straight
// to the rules in the other, and every answer, output, log line and entry made must
// agree, also where the lists change under the cache.
#include "formats/find_or_create_cache.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/import_fields.h"
#include "formats/import_names.h"
#include "formats/import_tower.h"
#include "items/association.h"
#include "items/county.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "items/steeplex_tower.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "methods/method_title.h"
#include "refdb/reference_lists.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace chimelog {
namespace {

enum class Rule { Person, Named, Ringer, Association, Tower, Handbell, MethodParts, MethodTitle };

struct Call {
    Rule rule;
    std::string a;  // the texts: name, title, suffix; place, county, dedication
    std::string b = {};
    std::string c = {};
    std::uint16_t tenor = 0;
    ItemKey steeplex = 0;
};

// What one call gave, written out for comparison.
std::string Gives(ItemKey key, bool titleTaken, bool suffixTaken, std::uint16_t tenor,
                  const std::string& log) {
    return std::to_string(key) + (titleTaken ? " title" : "") + (suffixTaken ? " suffix" : "") + " tenor " +
           std::to_string(tenor) + " log[" + log + "]";
}

std::string Cached(FindOrCreateCache& cache, const Call& c) {
    std::ostringstream log;
    bool t = false, s = false;
    std::uint16_t tenor = c.tenor;
    ItemKey key = 0;
    switch (c.rule) {
        case Rule::Person:
            key = cache.Person(c.a, &log);
            break;
        case Rule::Named:
            key = cache.NamedPerson(c.a, &log);
            break;
        case Rule::Ringer:
            key = cache.Ringer(c.a, c.b, c.c, t, s, &log);
            break;
        case Rule::Association:
            key = cache.Association(c.a, &log);
            break;
        case Rule::Tower:
        case Rule::Handbell:
            key = cache.SgmlTower(c.steeplex, c.a, c.b, c.c, c.rule == Rule::Handbell, tenor, &log);
            break;
        case Rule::MethodParts:
            key = cache.MethodByParts(1, c.a, c.b, c.c);
            break;
        case Rule::MethodTitle:
            key = cache.MethodByTitle(c.a, LogReport(&log));
            break;
    }
    return Gives(key, t, s, tenor, log.str());
}

std::string Uncached(ReferenceLists& lists, const Call& c) {
    std::ostringstream log;
    bool t = false, s = false;
    std::uint16_t tenor = c.tenor;
    ItemKey key = 0;
    switch (c.rule) {
        case Rule::Person:
            key = FindOrCreatePerson(Persons(lists), c.a, true, &log);
            break;
        case Rule::Named:
            key = FindOrCreateNamedPerson(Persons(lists), c.a, &log);
            break;
        case Rule::Ringer:
            key = FindOrCreateRinger(Persons(lists), c.a, c.b, c.c, t, s, &log);
            break;
        case Rule::Association:
            key = FindOrCreateImportedAssociation(Associations(lists), c.a, &log);
            break;
        case Rule::Tower:
        case Rule::Handbell:
            key = FindOrCreateSgmlTower(lists, c.steeplex, c.a, c.b, c.c, c.rule == Rule::Handbell, tenor,
                                        &log);
            break;
        case Rule::MethodParts:
            key = FindOrAddMethodByParts(Methods(lists), 1, c.a, c.b, c.c);
            break;
        case Rule::MethodTitle:
            key = FindOrAddMethodByTitle(Methods(lists), c.a, LogReport(&log));
            break;
    }
    return Gives(key, t, s, tenor, log.str());
}

// Every entry of the list in its order, with its key.
std::string Entries(KeyedList& list) {
    std::string out;
    for (ItemKey key = list.FirstKey(); key != 0; key = list.NextKey(key, 1))
        if (ListItem* item = list.GetItem(key)) {
            std::ostringstream row;
            item->WriteCsvRow(row);
            if (const auto* tower = dynamic_cast<const Tower*>(item))
                row << " bells " << unsigned(tower->Bells) << " tenor " << tower->Tenor;
            out += std::to_string(key) + ":" + row.str() + "\n";
        }
    return out;
}

// One data folder's lists, filled with the fixture's entries.
struct Folder {
    Folder() {
        RegisterItemLists();
        lists.Open(folder.Path());
        PersonList& persons = Persons(lists);
        test::Insert(persons, test::MakePerson("John", "J", "Smith"));
        test::Insert(persons, test::MakePerson("John", "J", "Smith", "Revd"));
        test::Insert(persons, test::MakePerson("John", "J", "Smith", "", "Jr"));
        test::Insert(persons, test::MakePerson("JOHN", "J", "SMITH"));
        test::Insert(persons, test::MakePerson("Zo\xC3\xAB", "Z", "Bront\xC3\xAB"));
        test::Insert(persons, test::MakePerson("Mary", "M", "Jones"));
        deleted = test::Insert(persons, test::MakePerson("Ann", "A", "Bell"));
        persons.DeleteEntry(deleted);
        CountyList& counties = Counties(lists);
        county = static_cast<std::uint8_t>(
            test::Insert(counties, test::MakeNamed(counties, "Cambridgeshire", "Cambs")));
        TowerList& towers = Towers(lists);
        test::Insert(towers, test::MakeTower({.place = "Ely", .county = county, .tenor = 2700}));
        test::Insert(towers, test::MakeTower({.place = "Ely", .county = county, .tenor = 0}));
        // Steeplex key 5 is a Steeplex tower; 7 and 8 are not, and March is linked by 8.
        auto steeplex = std::make_unique<SteeplexTower>();
        steeplex->Bells = 10;
        steeplex->Tenor = 3100;
        SteeplexTowers(lists).PutItem(std::move(steeplex), 5);
        march = test::Insert(towers, test::MakeTower({.place = "March", .county = county, .tenor = 900}));
        towers.GetTower(march)->SteeplexKey = 8;
        lists.Xref().Set(8, march);
        test::Insert(Associations(lists), test::MakeNamed(Associations(lists), "Ely D A", "EDA"));
        test::Insert(Methods(lists), test::MakeMethod("Cambridge", 6, 8));
    }
    ~Folder() { lists.Drop(); }

    fw::test::TempFolder folder;
    ReferenceLists lists;
    ItemKey deleted = 0;
    ItemKey march = 0;
    std::uint8_t county = 0;
};

TEST(FindOrCreateCache, GivesWhatTheRulesGiveAsTheListsChange) {
    Folder cachedFolder;
    Folder plainFolder;
    FindOrCreateCache cache(cachedFolder.lists);

    const std::vector<Call> calls = {
        {Rule::Person, "John Smith"},
        {Rule::Person, "JOHN SMITH"},  // case: another person, in the same run of the order
        {Rule::Person, "john smith"},  // made
        {Rule::Person, "Zo\xC3\xAB Bront\xC3\xAB"},
        {Rule::Person, "Zoe Bronte"},  // accents: made, not the accented one
        {Rule::Person, "Ann Bell"},    // the deleted entry is not found: made
        {Rule::Named, "+Ann Bell"},    // the person just made
        {Rule::Named, " John  Smith "},
        {Rule::Ringer, "John Smith", "Revd", ""},
        {Rule::Ringer, "John Smith", "", "Jr"},
        {Rule::Ringer, "John Smith", "Revd", "Jr"},  // the title alone
        {Rule::Ringer, "John Smith", "Dr", ""},      // neither: the untitled one
        {Rule::Ringer, "Ann Bell", "Revd", ""},      // only the untitled person made above
        {Rule::Ringer, "Bob Cole", "", "Sr"},        // made
        {Rule::Association, "Ely D A"},
        {Rule::Association, "Oxford Diocesan Guild"},  // made
        {Rule::Tower, "Ely", "Cambs", "", 2690},       // the tenor becomes the tower's
        {Rule::Handbell, "Ely", "Cambs", "", 15},
        {Rule::Tower, "Ely", "Cambs", "S Peter", 50},   // the only other entry of nearly the tenor
        {Rule::Tower, "Ely", "Cambs", "S John", 3000},  // made: now two entries of nearly 50
        // A tower made mid-run changes the answer kept for its place in another case:
        // the one of nearly the tenor, then none, as one without a dedication is made.
        {Rule::Tower, "Soham", "Cambs", "S John", 50},
        {Rule::Tower, "Soham", "Cambs", "S Peter", 60},
        {Rule::Tower, "SOHAM", "Cambs", "", 5000},
        {Rule::Tower, "Soham", "Cambs", "S Peter", 60},
        // Steeplex keys: one recorded; one not of a Steeplex tower, its tower taking the
        // key of another; again, for a tower made, and for an answer kept without the key;
        // one of a Steeplex tower, whose bells and tenor the tower takes.
        {Rule::Tower, "Nowhere", "", "", 0, 8},
        {Rule::Tower, "March", "Cambs", "", 950, 7},
        {Rule::Tower, "March", "Cambs", "", 950, 8},
        {Rule::Tower, "Chatteris", "Cambs", "", 800, 7},
        {Rule::Tower, "Chatteris", "Cambs", "", 800},
        {Rule::Tower, "Chatteris", "Cambs", "", 800, 6},
        {Rule::Tower, "Ely", "Cambs", "", 3050},
        {Rule::Tower, "Ely", "Cambs", "", 3050, 5},
        {Rule::Tower, "Ely", "Cambs", "", 3050},
        // A dedication made for another place changes the answer kept for a text of its
        // name: "S Mary" then meets the "Church of" entry first, which no tower has.
        {Rule::Handbell, "Wisbech", "Cambs", "S Mary"},
        {Rule::Handbell, "Wisbech", "Cambs", "S Mary"},
        {Rule::Handbell, "Littleport", "Cambs", "Church of St Mary"},
        {Rule::Handbell, "Wisbech", "Cambs", "S Mary"},
        {Rule::MethodParts, "Cambridge", "Surprise", "Major"},
        {Rule::MethodParts, "Yorkshire", "Surprise", "Major"},  // made
        {Rule::MethodTitle, "Cambridge Surprise Major"},        // reported each time it is found
        // A method made mid-run changes the answer kept for its name in another case: a
        // title without a class takes a Surprise method only while no plain one is there.
        {Rule::MethodParts, "Kent", "Surprise", "Major"},
        {Rule::MethodTitle, "Kent Major"},
        {Rule::MethodParts, "KENT", "", "Major"},
        {Rule::MethodTitle, "Kent Major"},
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (const Call& c : calls)
            ASSERT_EQ(Cached(cache, c), Uncached(plainFolder.lists, c))
                << "pass " << pass << ": " << static_cast<int>(c.rule) << " " << c.a << "|" << c.b << "|"
                << c.c;
        // Changes under the cache, made alike in both folders: a person and a tower
        // taken out, a person renamed, a mark set.
        for (Folder* f : {&cachedFolder, &plainFolder}) {
            PersonList& persons = Persons(f->lists);
            TowerList& towers = Towers(f->lists);
            if (pass == 0) {
                persons.DeleteEntry(FindOrCreatePerson(persons, "John Smith", false, nullptr));
                towers.DeleteEntry(towers.FirstKey());
            } else if (pass == 1) {
                ItemKey key = FindOrCreatePerson(persons, "Mary Jones", false, nullptr);
                persons.GetPerson(key)->FirstNames = "Ann";
                persons.GetPerson(key)->Surname = "Bell";
                persons.GetPerson(key)->Initials = "A";
                persons.RelinkItem(key);
                persons.SetMark(key, 1);
            }
        }
    }
    EXPECT_GT(cache.Hits(), 0u);
    for (ListId id :
         {ListId::Persons, ListId::Towers, ListId::Assocs, ListId::Methods, ListId::Saints, ListId::Counts})
        EXPECT_EQ(Entries(cachedFolder.lists.Get(id)), Entries(plainFolder.lists.Get(id)))
            << ListBaseName(id);
    for (ItemKey s = 1; s < 10; ++s)
        EXPECT_EQ(cachedFolder.lists.Xref().Tower(s), plainFolder.lists.Xref().Tower(s))
            << "Steeplex key " << s;
}

// The answers a dedication made cannot change are still given from the cache.
TEST(FindOrCreateCache, KeepsTheTowerAnswersOfOtherDedications) {
    Folder folder;
    FindOrCreateCache cache(folder.lists);
    for (const Call& c : std::vector<Call>{{Rule::Tower, "Ely", "Cambs", "", 2700},
                                           {Rule::Tower, "Ely", "Cambs", "", 2700},
                                           {Rule::Tower, "Soham", "Cambs", "S Andrew", 800},
                                           {Rule::Tower, "Soham", "Cambs", "S Andrew", 800}})
        Cached(cache, c);
    const std::uint64_t hits = cache.Hits();
    Cached(cache, {Rule::Tower, "March", "Cambs", "S Wendreda", 900});
    Cached(cache, {Rule::Tower, "Ely", "Cambs", "", 2700});
    Cached(cache, {Rule::Tower, "Soham", "Cambs", "S Andrew", 800});
    EXPECT_EQ(cache.Hits(), hits + 2);
}

}  // namespace
}  // namespace chimelog
