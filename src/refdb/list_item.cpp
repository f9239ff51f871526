/*
 * Supplies the default CSV row, which derived kinds shape through DisplayName.
 */
#include "refdb/list_item.h"

namespace chimelog {

void ListItem::WriteCsvRow(std::ostream& out) const {
    out << Key << ",\"" << DisplayName(true) << "\"\r\n";
}

}  // namespace chimelog
