// MethodList: the keyed list of CMethod entries, with its find by count and its import
// of first-rung dates; and the accessors through which the program reaches method entries.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "methods/method.h"
#include "refdb/keyed_list.h"

namespace chimelog {

class MethodList : public KeyedList {
public:
    using KeyedList::KeyedList;

    // A text of digits and round brackets (the empty text too), with no current
    // entry given, finds the unnamed entry of that many methods: "8" the 8-method
    // entry. Anything else is the search by name.
    ItemKey FindText(std::string_view text, ItemKey current) override;
    // A method's full title: "Plain Bob Minor", "Cambridge Surprise Major".
    ItemKey FindWrittenName(std::string_view text, ItemKey current) override;
    bool CanImport() const override { return true; }
    // Reads records of first-rung dates, each begun by an "n" element: "f...",
    // "hd" and "td" carry dates (the earliest of them counts), "mn", "mc" and "ms"
    // the method. Each dated record's entry, found or added, takes that date.
    bool ImportSgml(ElementReader& reader) override;
    bool CanImportLibrary() const override { return true; }
    // methods_library_import.cpp
    void ImportLibrary() override;
    std::unique_ptr<ListItem> NewItem() const override;
    std::string CsvHeader() const override;

    CMethod* GetMethod(ItemKey key);
    // The first entry in list order whose name compares equal to the name and whose
    // count is the count; 0 when there is none. One descent of the index.
    ItemKey FirstWithNameAndCount(std::string_view name, std::uint16_t count);
    // The first entry in list order with an empty name and the count; 0 when none.
    ItemKey FirstUnnamedWithCount(std::uint16_t count);

    // The entries the methods library import placed, kept in N.lib beside the list as
    // each one's key and full name then; the records themselves carry no mark. An entry
    // is in the library while its key holds an entry of that full name, so an entry
    // renamed or deleted since (and a key given out again) is not.
    bool HasLibrary();
    bool InLibrary(ItemKey key);
    // Adds the entries to those of earlier imports and writes N.lib.
    void AddLibraryEntries(const std::map<ItemKey, std::string>& entries);

private:
    void LoadLibraryEntries();
    bool m_libraryLoaded = false;
    std::map<ItemKey, std::string> m_library;
};

// Registers the methods list's factory with the reference lists; call before they
// are opened.
void RegisterMethodList();
class ReferenceLists;
// The list of the given data folder's lists.
MethodList& Methods(const ReferenceLists& lists);
// A new entry named "#" and the key, put into the list under that key, for a key
// that a peal names but the list does not hold.
CMethod* CreatePlaceholderMethod(MethodList& list, ItemKey key);
// The same entry, put nowhere: for a key too far past the list's keys to be put there.
std::unique_ptr<CMethod> MakePlaceholderMethod(ItemKey key);

}  // namespace chimelog
