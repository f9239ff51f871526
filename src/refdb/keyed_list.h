// KeyedList: one reference list at run time: its pair of files, the index held in
// blocks read on demand, the cache of entries read, and the sorted order kept as a
// threaded binary tree in the index itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "refdb/item_key.h"
#include "refdb/list_item.h"

namespace chimelog {

class ElementReader;  // text/: the SGML element reader, for list imports

// One index entry as held in memory (the six stored fields) with its mark.
struct IndexEntry {
    std::int32_t Offset = 0;  // record offset; 0 free, -1 held in memory only, -2 free
    ItemKey Parent = 0;
    ItemKey Left = 0;
    ItemKey Right = 0;
    ItemKey Prev = 0;
    ItemKey Next = 0;
    std::uint16_t Mark = 0;  // in memory only
};

class KeyedList {
public:
    // The base name (N of N.da3) and the data directory with its trailing separator.
    KeyedList(std::string baseName, std::string dataDir);
    // An ordering copy: shares other's cache, has its own empty index and no files.
    explicit KeyedList(KeyedList& other);
    virtual ~KeyedList();
    KeyedList(const KeyedList&) = delete;
    KeyedList& operator=(const KeyedList&) = delete;

    // List operations of the kinds, in their fixed order.
    virtual int CompareEntry(ItemKey key, std::string_view text, bool ordering);
    virtual ItemKey FindText(std::string_view text, ItemKey current);
    virtual bool CanFindNext() const { return false; }
    virtual bool CanImport() const { return false; }
    virtual void ImportSgml(ElementReader& reader) { (void)reader; }
    virtual std::unique_ptr<ListItem> NewItem() const = 0;
    virtual std::string CsvHeader() const;

    // Opens the list's files (creating the data file) and its index; seeds the
    // associations and towers lists from N.old when their index is new.
    void Open();

    IndexEntry& GetEntry(ItemKey key);
    ListItem* GetItem(ItemKey key);
    // Puts an entry into its sorted place; key 0 gives it a new key. An item not yet
    // cached passes to the list's cache.
    ItemKey InsertItem(ListItem* item, ItemKey key, bool relink);
    void PutItem(std::unique_ptr<ListItem> item, ItemKey key);
    ItemKey DeleteEntry(ItemKey key);
    void MarkModified(ItemKey key);
    std::uint16_t SetMark(ItemKey key, std::uint16_t value);
    ItemKey NextKey(ItemKey key, int n = 1);
    ItemKey PrevKey(ItemKey key, int n = 1);
    void SetStoredKey(ItemKey key, ItemKey value);

    void RebuildIndex();
    void AuditIndex();
    void Rethread();
    void FlushList();
    void SaveList();
    void OpenListFiles();
    void CloseListFiles();

    const std::string& BaseName() const { return m_baseName; }
    std::string DataPath() const;   // N.da3
    std::string IndexPath() const;  // N.id3
    const std::string& DataDir() const { return m_dataDir; }
    bool IsModified() const { return m_modified; }
    // One more than the highest key reached (the header, key 0, counts).
    ItemKey KeyPlaceCount() const { return m_keyPlaces; }
    ItemKey Root();
    ItemKey FirstKey() { return NextKey(0, 1); }

protected:
    std::string m_baseName;
    std::string m_dataDir;
    bool m_modified = false;
    ItemKey m_keyPlaces = 1;
    // The rest of the state (files, blocks, cache) is the implementation's.
};

}  // namespace chimelog
