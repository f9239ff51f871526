// Dedication: the saint or title a church is dedicated to, with the kind of church
// and the prefix of the name; its long and short texts and the finding of an entry
// from such a text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "refdb/keyed_list.h"
#include "refdb/list_item.h"

namespace chimelog {

class Dedication : public ListItem {
public:
    // Stored field letters. Stored in list files: never change.
    static constexpr char kKindField = 'p';
    static constexpr char kNameField = 'n';

    // Church type x 4 + prefix. Types: 0 none, 1 "Church of", 2 Abbey, 3 Cathedral,
    // 4 Parish, 5 Priory. Prefixes: 0 none, 1 SS, 2 St, 3 the.
    std::uint8_t ChurchKind = 0;
    std::string Name = "??";  // without the prefix: "Mary", "Peter & Paul"

    int ChurchType() const { return ChurchKind / 4; }
    int Prefix() const { return ChurchKind % 4; }

    ItemKey ReadFields(fw::Archive& file) override;
    void WriteFields(fw::Archive& file) const override;
    void WriteCsvRow(std::ostream& out) const override;
    // By name alone, ignoring case; the church kind takes no part.
    int CompareItems(const ListItem* other) const override;
    int CompareName(std::string_view text) const override;
    // The long form when full is set, else the short form.
    std::string DisplayName(bool full) const override;
    // The Dedication Details dialog (dedication_dialog.cpp).
    int Edit() override;
};

class DedicationList : public KeyedList {
public:
    using KeyedList::KeyedList;
    std::unique_ptr<ListItem> NewItem() const override { return std::make_unique<Dedication>(); }
    // A dedication as peals print it, long or short: "S Peter", "the Church of St Peter".
    ItemKey FindWrittenName(std::string_view text, ItemKey current) override;
    Dedication* GetDedication(ItemKey key) { return static_cast<Dedication*>(GetItem(key)); }
};

class ReferenceLists;
// The list of the given data folder's lists.
DedicationList& Dedications(const ReferenceLists& lists);

// Long: "Cathedral Church of St Mary", "the Church of St Mary"; short: "Cathedral of
// S Mary", "S Mary".
std::string DedicationText(const Dedication& dedication, bool longForm);

// The entry that a long or short dedication text names, made when there is none.
// The short text of an entry always finds that entry again. 0 for an empty text.
ItemKey FindOrCreateDedication(DedicationList& list, std::string_view text);

}  // namespace chimelog
