/*
 * Ties each list id to a factory that builds the right list class from a base name and a data
 * folder. Registering creates no list itself; that happens when a factory is called. Two templates
 * cover the cases: a plain one, and one that also hands the new list a refusal reporter.
 */
#include "items/register_item_lists.h"

#include "items/association.h"
#include "items/composition.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/person_list.h"
#include "items/steeplex_tower.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "refdb/reference_lists.h"

namespace chimelog {

namespace {

template <class List>
void Register(ListId id) {
    ReferenceLists::RegisterFactory(id, [](const std::string& baseName, const std::string& dataDir) {
        return std::make_unique<List>(baseName, dataDir);
    });
}

template <class List>
void RegisterRefusing(ListId id, const EntryRefusalReporter& report) {
    // The reporter is captured by value because the factory can outlive this call, and with the
    // default argument the reference is to a temporary.
    ReferenceLists::RegisterFactory(id, [report](const std::string& baseName, const std::string& dataDir) {
        auto list = std::make_unique<List>(baseName, dataDir);
        list->SetRefusalReporter(report);
        return list;
    });
}

}  // namespace

void RegisterItemLists(const EntryRefusalReporter& report) {
    RegisterMethodList();
    RegisterRefusing<AssociationList>(ListId::Assocs, report);
    RegisterRefusing<CountyList>(ListId::Counts, report);
    Register<TowerList>(ListId::Towers);
    Register<DedicationList>(ListId::Saints);
    Register<PersonList>(ListId::Persons);
    Register<CompositionList>(ListId::Comps);
    Register<SteeplexTowerList>(ListId::Stplx);
    // One class serves all the Steeplex name lists; only the id tells them apart.
    for (int i = 0; i < kSteeplexNameLists; ++i) Register<NamedItemList>(SteeplexNameListId(i));
}

}  // namespace chimelog
