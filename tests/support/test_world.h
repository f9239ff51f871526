// The shared test world: builders of the reference entries and peals that the tests
// fill their lists with, and the two ways of entering a built entry into a list.
// A builder sets only the fields it is given; every other field keeps the value of a
// new entry, so a record built here has the same bytes as one built field by field.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/named_item.h"
#include "items/person.h"
#include "items/tower.h"
#include "methods/method.h"
#include "peals/peal.h"
#include "refdb/keyed_list.h"
#include "text/date.h"

namespace chimelog::test {

// ---- Methods
inline CMethod MakeMethod(std::string name, std::uint16_t cls, std::uint8_t stage, std::uint16_t count = 1,
                          std::uint16_t spliced = 0, std::uint16_t little = 0) {
    CMethod m;
    m.Name = std::move(name);
    m.Class = cls;
    m.Stage = stage;
    m.MethodCount = count;
    m.Spliced = spliced;
    m.Little = little;
    return m;
}

// ---- Persons
inline std::unique_ptr<Person> MakePerson(std::string first, std::string initials, std::string surname,
                                          std::string title = "", std::string suffix = "",
                                          std::uint8_t deceased = 0) {
    auto p = std::make_unique<Person>();
    p->FirstNames = std::move(first);
    p->Initials = std::move(initials);
    p->Surname = std::move(surname);
    p->Title = std::move(title);
    p->Suffix = std::move(suffix);
    p->Deceased = deceased;
    return p;
}

// ---- Towers
struct TowerFields {
    std::string place;
    std::uint8_t county = 0;
    ItemKey dedication = 0;
    std::uint8_t bells = 0;
    std::uint16_t tenor = 0;
    std::uint8_t hideCounty = 0;
};

inline std::unique_ptr<Tower> MakeTower(const TowerFields& fields) {
    auto t = std::make_unique<Tower>();
    t->Place = fields.place;
    t->County = fields.county;
    t->Dedication = fields.dedication;
    t->Bells = fields.bells;
    t->Tenor = fields.tenor;
    t->HideCounty = fields.hideCounty;
    return t;
}

// ---- Associations, counties and the other named lists: a new entry of the list.
inline std::unique_ptr<ListItem> MakeNamed(const KeyedList& list, std::string name, std::string abbrev) {
    std::unique_ptr<ListItem> item = list.NewItem();
    auto& named = static_cast<NamedItem&>(*item);
    named.Name = std::move(name);
    named.Abbrev = std::move(abbrev);
    return item;
}

// ---- Peals
struct PealSpec {
    std::uint8_t association = 0;
    ItemKey tower = 0;
    ItemKey method = 0;
    DateNumber date = 0;
    std::int32_t changes = 0;
    std::uint16_t time = 0;
    bool hand = false;
    std::vector<ItemKey> ringers = {};
    ItemKey conductor = 0;
    ItemKey composer = 0;
    ItemKey arranger = 0;
    bool invalid = false;  // carries a Validity note
};

inline CPeal MakePeal(const PealSpec& shape) {
    CPeal peal;
    peal.m_nAssociation = shape.association;
    peal.m_nTower = shape.tower;
    peal.m_nMethod = shape.method;
    peal.m_date = shape.date;
    peal.m_nChanges = shape.changes;
    peal.m_nTime = shape.time;
    peal.m_bHand = shape.hand ? 1 : 0;
    peal.m_ringers = shape.ringers;
    peal.m_nConductor = shape.conductor;
    peal.m_nComposer = shape.composer;
    peal.m_nArranger = shape.arranger;
    if (shape.invalid) peal.m_texts[Validity].push_back("Not a true peal");
    return peal;
}

// ---- Entering an entry into its list
// Under a key of the test's choosing, as the fixtures that name their entries do.
inline void Put(KeyedList& list, std::unique_ptr<ListItem> entry, ItemKey key) {
    list.PutItem(std::move(entry), key);
}
inline void Put(KeyedList& list, CMethod method, ItemKey key) {
    list.PutItem(std::make_unique<CMethod>(std::move(method)), key);
}
// Under the next free key, which it gives.
inline ItemKey Insert(KeyedList& list, std::unique_ptr<ListItem> entry) {
    return list.InsertItem(std::move(entry));
}
inline ItemKey Insert(KeyedList& list, CMethod method) {
    return list.InsertItem(std::make_unique<CMethod>(std::move(method)));
}

}  // namespace chimelog::test
