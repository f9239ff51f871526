// ListItem: the base of every reference-list entry, with the seven item
// operations in their fixed order.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "framework/archive.h"
#include "refdb/item_key.h"

namespace chimelog {

class ListItem {
public:
    virtual ~ListItem() = default;

    ItemKey Key = 0;
    ItemKey RedirectKey = 0;  // another entry of the same list that stands for this one

    // Reads one record up to its end byte; returns the key read (0 when none).
    virtual ItemKey ReadFields(fw::Archive& file) = 0;
    // Writes the key field, the kind's fields and the end byte.
    virtual void WriteFields(fw::Archive& file) const = 0;
    // One CSV line: by default the key, a comma and the quoted full display name.
    virtual void WriteCsvRow(std::ostream& out) const;
    // Order of two entries: negative when this one sorts first; -1 when other is absent.
    virtual int CompareItems(const ListItem* other) const = 0;
    // Order of this entry against a typed text: -1, 0 or +1 only.
    virtual int CompareName(std::string_view text) const = 0;
    // The text lists and outputs show; full adds marker codes and long forms.
    virtual std::string DisplayName(bool full) const = 0;
    // The same text added to the end of out, for a walk that writes many lines.
    virtual void AppendDisplayName(std::string& out, bool full) const { out += DisplayName(full); }
    // Shows the kind's details dialog; 1 when the user pressed OK.
    virtual int Edit() { return 0; }
};

}  // namespace chimelog
