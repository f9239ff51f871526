// KeyedList: one reference list at run time: its pair of files, the index held in
// blocks read on demand, the cache of entries read, and the sorted order kept as a
// threaded binary tree in the index itself.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/file.h"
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

// Stored in users' files: never change. One index entry is six little-endian 32-bit
// fields (offset, parent, left, right, previous, next); the older index used a 32-bit
// offset and five 16-bit keys.
constexpr std::size_t kIndexEntrySize = 24;
constexpr std::size_t kOldIndexEntrySize = 14;
constexpr std::int32_t kOffsetInMemory = -1;
constexpr std::int32_t kOffsetFreed = -2;

// The highest key that a list file of fileLength bytes can plausibly hold: a reader
// skips a key above it as damage.
ItemKey MaxPlausibleKey(std::int64_t fileLength);

class KeyedList {
public:
    // The base name (N of N.da3) and the data directory with its trailing separator.
    KeyedList(std::string baseName, std::string dataDir);
    // An ordering copy: shares other's cache, has its own empty index of as many key
    // places and no files. Entries it has not cached are fetched through other.
    explicit KeyedList(KeyedList& other);
    virtual ~KeyedList();
    KeyedList(const KeyedList&) = delete;
    KeyedList& operator=(const KeyedList&) = delete;

    // List operations of the kinds, in their fixed order.
    virtual int CompareEntry(ItemKey key, std::string_view text, bool ordering);
    virtual ItemKey FindText(std::string_view text, ItemKey current);
    virtual bool CanFindNext() const { return false; }
    virtual bool CanImport() const { return false; }
    // Reads an SGML file into the list; false when the file does not begin as one of the
    // list's (its first element is not the list's first tag), nothing read then.
    virtual bool ImportSgml(ElementReader& reader) {
        (void)reader;
        return true;
    }
    virtual std::unique_ptr<ListItem> NewItem() const = 0;
    virtual std::string CsvHeader() const;

    // Opens the list's files (creating the data file) and its index, first finishing
    // or undoing a full save that was cut short; seeds the list from N.old when its
    // index is new and SetSeedFromOld was set.
    void Open();
    // The associations and towers lists rebuild an empty index from N.old.
    void SetSeedFromOld(bool seed) { m_seedFromOld = seed; }
    // Opens N.id3 (converting the older pair N.dat/N.idx when N.id3 is missing) and
    // returns the number of entries it holds.
    std::size_t OpenIndex();

    IndexEntry& GetEntry(ItemKey key);
    ListItem* GetItem(ItemKey key);
    // Puts an entry into its sorted place; key 0 gives it a new key (AllocateKey). An
    // item not yet cached passes to the list's cache. Returns the key; 0 for a null
    // item, and for a new entry the list refuses, which is then deleted.
    ItemKey InsertItem(ListItem* item, ItemKey key, bool relink);
    void PutItem(std::unique_ptr<ListItem> item, ItemKey key);
    // Takes the entry out of the tree and frees its key; returns the key that followed it.
    ItemKey DeleteEntry(ItemKey key);
    // The entry whose left or right child the key is (0, the header, for the root).
    ItemKey ParentOf(ItemKey key);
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
    // The path of one of the list's files: ext is "da3", "id3", "new", "ndx", "old"...
    std::string FilePath(std::string_view ext) const;
    const std::string& DataDir() const { return m_dataDir; }
    bool IsModified() const { return m_modified; }
    bool IsOrderingCopy() const { return m_source != nullptr; }
    // One more than the highest key reached (the header, key 0, counts).
    ItemKey KeyPlaceCount() const { return m_keyPlaces; }
    // The number of entries N.id3 held when it was last read or written.
    std::size_t EntriesInFile() const { return m_entriesInFile; }
    ItemKey Root();
    ItemKey FirstKey() { return NextKey(0, 1); }
    // The cached entry of a key without reading the data file, or nullptr.
    ListItem* CachedItem(ItemKey key) const;

protected:
    // The key of a new entry: the first free key after the allocation hint. A list
    // whose keys must stay within a range gives its own, or 0 to refuse the entry.
    virtual ItemKey AllocateKey(const ListItem& item);

    std::string m_baseName;
    std::string m_dataDir;
    bool m_modified = false;
    ItemKey m_keyPlaces = 1;

private:
    struct Cache {
        std::vector<std::unique_ptr<ListItem>> items;  // by key
    };

    bool Valid(ItemKey key) const { return key != 0 && key < m_keyPlaces; }
    IndexEntry& Header() { return GetEntry(0); }
    void ExtendTo(ItemKey key);
    void ReadBlock(std::size_t first, std::size_t count);
    ListItem* CacheItem(ItemKey key, std::unique_ptr<ListItem> item);
    void AdoptItem(ItemKey key, ListItem* item);

    // The data file for a read: true when this call opened it.
    bool OpenDataForRead();
    void CloseDataIfOpened(bool opened);

    template <class Compare>
    ItemKey Descend(Compare compare, int& lastCompare);
    ItemKey DescendForInsert(const ListItem* item, int& lastCompare);
    ItemKey DescendForText(std::string_view text, int& lastCompare);
    void RepairLoop(const std::vector<ItemKey>& path);
    void Link(ItemKey key, const ListItem* item);
    void Unlink(ItemKey key, bool freeKey);
    void InsertBalanced(const std::vector<ItemKey>& keys, std::size_t lo, std::size_t hi);
    // The in-order keys of the tree from the root; links followed at most once. With cut,
    // links that are damaged (a key out of range, a free entry, an entry met before) are
    // cleared. Sets the parent field of every entry reached.
    std::vector<ItemKey> CollectTree(std::vector<char>& reached, bool cut, bool skipFree);
    void PutBackOrphans(const std::vector<char>& reached);
    ItemKey DownLeft(ItemKey key);
    ItemKey DownRight(ItemKey key);

    enum class IndexForm { InPlace, NewIndex };
    std::vector<std::uint8_t> IndexImage(IndexForm form, const std::vector<std::int32_t>* newOffsets);
    void RecoverSave();
    void EnsureDataFile();
    std::size_t ConvertOlderPair();
    void SeedFromOld();
    void ReopenHeldFiles();

    KeyedList* m_source = nullptr;  // set for an ordering copy
    std::shared_ptr<Cache> m_cache;
    std::deque<IndexEntry> m_index;         // stable references as it grows
    std::vector<std::size_t> m_blockStarts; // the chain of blocks
    std::size_t m_chunk = 128;
    std::size_t m_entriesInFile = 0;
    bool m_seedFromOld = false;
    bool m_filesHeld = false;  // OpenListFiles
    bool m_threadsSound = true;  // cleared while entries cut off from the tree are put back
    fw::File m_dataFile;
    fw::File m_indexFile;
};

}  // namespace chimelog
