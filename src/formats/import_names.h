// Names of imported peals as the exports write them, turned back into list keys:
// an association by the name an entry holds, a person after the deceased mark of
// the display name, and a ringer together with the title and suffix that follow
// the ringer's name.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "items/association.h"
#include "items/person_list.h"
#include "refdb/item_key.h"

namespace chimelog {

// The entry of the association's abbreviation (the capitals of its working name)
// whose name is the text as written, else the one whose name is its working name;
// made by FindOrCreateAssociation when there is neither. So an entry typed in full, as
// "Oxford Diocesan Guild", is found again by the name the export writes for it.
std::uint8_t FindOrCreateImportedAssociation(AssociationList& list, std::string_view text, std::ostream* log);

// The person of a name as a display name writes it: a "+" in front marks a deceased
// person and is no part of the name. Made when there is none.
ItemKey FindOrCreateNamedPerson(PersonList& list, std::string_view text, std::ostream* log);

// The ringer of a name followed by a title and a suffix (either may be empty): the
// person with those names and that title and suffix when there is one; failing
// that one with the title alone, then one with the suffix alone, then the person of
// the names alone, made when there is none. titleTaken and suffixTaken tell whether
// the person found holds them. One descent of the persons' index for a person found.
// The only change any of these makes to its list is the entry it makes.
ItemKey FindOrCreateRinger(PersonList& list, std::string_view name, std::string_view title,
                           std::string_view suffix, bool& titleTaken, bool& suffixTaken, std::ostream* log);

}  // namespace chimelog
