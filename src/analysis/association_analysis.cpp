/*
 * Supplies the two steps of an entry analysis that depend on associations: making a placeholder
 * entry for a key and saving entries as an AssociationList.
 */
#include "analysis/association_analysis.h"

#include "analysis/entry_list_save.h"
#include "items/association.h"

namespace chimelog {

std::unique_ptr<ListItem> AssociationAnalysis::MakePlaceholder(ItemKey key) {
    return MakePlaceholderAssociation(key);
}

bool AssociationAnalysis::WriteEntries(const std::string& basePath,
                                       const std::vector<const ListItem*>& entries) {
    return SaveEntries<AssociationList, Association>(basePath, entries);
}

}  // namespace chimelog
