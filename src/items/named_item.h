// NamedItem: an entry with a name, an abbreviation and a type byte, sorted by its
// abbreviation; the associations, the counties and the Steeplex name lists hold
// them. NamedItemList is the keyed list of such entries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "refdb/keyed_list.h"
#include "refdb/list_item.h"

namespace chimelog {

class NamedItem : public ListItem {
public:
    // Stored field letters. Stored in list files: never change.
    static constexpr char kKindField = 't';
    static constexpr char kNameField = 'n';
    static constexpr char kAbbrevField = 'a';

    std::string Name = "?";
    std::string Abbrev = "?";
    std::uint8_t Kind = 0;  // its meaning depends on the list

    ItemKey ReadFields(fw::Archive& file) override;
    void WriteFields(fw::Archive& file) const override;
    void WriteCsvRow(std::ostream& out) const override;
    // By abbreviation, then by name, both ignoring case; 1 when other is absent.
    int CompareItems(const ListItem* other) const override;
    // The abbreviation against the text, ignoring case.
    int CompareName(std::string_view text) const override;
    std::string DisplayName(bool full) const override;
};

// The abbreviation of an entry; the empty text for none.
std::string AbbrevText(const NamedItem* entry);

// A keyed list of NamedItem entries, or of one kind derived from it.
// Told the message of an entry that a list refuses (every byte key in use); the user
// interface gives it, and without one nothing is told.
using EntryRefusalReporter = std::function<void(const std::string& message)>;

class NamedItemList : public KeyedList {
public:
    using KeyedList::KeyedList;
    void SetRefusalReporter(EntryRefusalReporter report) { m_reportRefusal = std::move(report); }
    std::unique_ptr<ListItem> NewItem() const override { return std::make_unique<NamedItem>(); }

    NamedItem* GetNamed(ItemKey key) { return static_cast<NamedItem*>(GetItem(key)); }

    // What a list whose keys peals and towers hold in 8 bits calls its entries
    // ("association", "county"); nullptr for a list whose keys are not bounded.
    virtual const char* ByteKeyKind() const { return nullptr; }

protected:
    // Peals and towers hold association and county keys in 8 bits. In a list with a
    // byte-key kind every new entry, however it is added, gets the first free key
    // from 1 to 255, looking from the key after the last one given out and then from
    // 1; when none is free the entry is refused and the refusal reporter told why.
    ItemKey AllocateKey(const ListItem& item) override;

private:
    EntryRefusalReporter m_reportRefusal;
};

}  // namespace chimelog
