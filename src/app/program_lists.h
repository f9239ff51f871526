// The program's own reference lists: the registry of the lists of the data folder the
// program runs on (Lists(), refdb/reference_lists.h) and its typed lists. For the
// application and the tests that stand in for it; every function below the application
// takes the lists it works on from its caller instead.
#pragma once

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

inline AssociationList& Associations() {
    return Associations(Lists());
}
inline MethodList& Methods() {
    return Methods(Lists());
}
inline PersonList& Persons() {
    return Persons(Lists());
}
inline DedicationList& Dedications() {
    return Dedications(Lists());
}
inline CountyList& Counties() {
    return Counties(Lists());
}
inline TowerList& Towers() {
    return Towers(Lists());
}
inline CompositionList& Compositions() {
    return Compositions(Lists());
}
inline SteeplexTowerList& SteeplexTowers() {
    return SteeplexTowers(Lists());
}
// The cross-reference of the program's lists.
inline SteeplexXref& Xref() {
    return Lists().Xref();
}

}  // namespace chimelog
