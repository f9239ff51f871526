// Association: the ringing society under whose name a peal was rung, with the
// associations list and the finding of an association by its imported name.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "items/named_item.h"

namespace chimelog {

// Kind of an association: its affiliation. Stored in list files: never change.
enum AssociationKind : std::uint8_t { kCcAffiliated = 0, kNonAffiliated = 1, kSpecialAffiliation = 2 };

class Association : public NamedItem {
public:
    // The Association Details dialog (association_dialog.cpp).
    int Edit() override;
};

class AssociationList : public NamedItemList {
public:
    using NamedItemList::NamedItemList;
    std::unique_ptr<ListItem> NewItem() const override { return std::make_unique<Association>(); }
    const char* ByteKeyKind() const override { return "association"; }
};

class ReferenceLists;
// The list of the given data folder's lists.
AssociationList& Associations(const ReferenceLists& lists);

// The type words that an imported name shortens to their first letters, in the
// order they are applied.
const std::array<const char*, 9>& AssociationWords();

// The name under which an imported association is kept: title case, with each type
// word that ends a word of the name cut to its first letter ("Oxford Diocesan
// Guild" is "Oxford D G"; "Guildford" stays).
std::string AssociationWorkingName(std::string_view text);

// The 8-bit key of the association that an imported name names, made (as
// non-affiliated) when there is none; a new name is added to the log. 0 for an
// empty name, or when no key below 256 is free.
std::uint8_t FindOrCreateAssociation(AssociationList& list, std::string_view text, std::ostream* log);

// An entry "#<key>" abbreviated "#", put under the key, for a key that a peal names
// but the list does not hold.
Association* CreatePlaceholderAssociation(AssociationList& list, ItemKey key);
// The same entry, put nowhere: for a key too far past the list's keys to be put there.
std::unique_ptr<Association> MakePlaceholderAssociation(ItemKey key);

}  // namespace chimelog
