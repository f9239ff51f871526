// KeyedList: one reference list at run time: its pair of files, the index held
// in blocks read on demand, the cache of entries read, and the sorted order kept as a
// threaded binary tree in the index itself.
//
// The list is written in five parts, each in files of its own, each with its contracts
// in its header:
//   the entry cache   keyed_list_cache.h/.cpp    the entries owned by key; the index
//                                                blocks and the records read on demand
//   the data image    keyed_list_image.h/.cpp    the data file read whole for a run
//   the data blocks   keyed_list_blocks.h/.cpp   its blocks read for single lookups
//   the index tree    keyed_list_tree.h/.cpp     link, unlink, descend, rethread
//   list repair       keyed_list_repair.h/.cpp   rebuild and audit
//   the list store    keyed_list_store.h/.cpp    flush, full save, opening and recovery
// This file holds what the rest of the program uses: finding, stepping, marks, and
// putting entries in and taking them out. The parts work on the list's own state and
// are its friends; nothing outside src/refdb/keyed_list* names them.
//
// Ownership: the list owns every entry it holds (in the cache, until the key is given to
// another entry or the list is destroyed). A ListItem* that the list gives stays valid
// until then; a caller never deletes it.
// Errors: a file that cannot be read or written throws fw::FileException with its path,
// its cause and what was being done (read, create), and shows nothing: the user
// interface words it (fw::FileErrorText). The list's memory is then as sound as before
// the call.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "framework/file.h"
#include "refdb/item_key.h"
#include "refdb/keyed_list_blocks.h"
#include "refdb/keyed_list_cache.h"
#include "refdb/keyed_list_image.h"
#include "refdb/list_item.h"

namespace chimelog {

class ElementReader;   // text/: the SGML element reader, for list imports
class ReferenceLists;  // reference_lists.h: the lists of one data folder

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
    // Takes the base name (N of N.da3) and the data directory with its trailing
    // separator. Opens nothing: Open does.
    KeyedList(std::string baseName, std::string dataDir);
    // An ordering copy: shares other's cache and sibling lists, has its own empty index
    // of as many key places and no files. Entries it has not cached are fetched through
    // other, which must outlive it. Its saves do nothing.
    explicit KeyedList(KeyedList& other);
    virtual ~KeyedList();
    KeyedList(const KeyedList&) = delete;
    KeyedList& operator=(const KeyedList&) = delete;
    // Gives the memory of the entries and the index to the end of the process, for a
    // program about to end: taking apart every entry would be as long as a good part of
    // its work. Writes nothing; the list is to be destroyed next.
    void LeaveEntriesToTheEnd();

    // List operations of the kinds, in their fixed order.
    virtual int CompareEntry(ItemKey key, std::string_view text, bool ordering);
    virtual ItemKey FindText(std::string_view text, ItemKey current);
    // True when FindText(text, current) walks on from current instead of searching the
    // list (the persons' search along current's surname). A walk that finds nothing
    // gives current back; the chooser then tells "No Match Found".
    virtual bool FindsNextFrom(std::string_view, ItemKey) { return false; }
    virtual bool CanFindNext() const { return false; }
    virtual bool CanImport() const { return false; }
    // Reads an SGML file into the list; false when the file does not begin as one of the
    // list's (its first element is not the list's first tag), nothing read then.
    virtual bool ImportSgml(ElementReader& reader) {
        (void)reader;
        return true;
    }
    // The chooser's Import Methods Library (the methods list alone): asks for the file.
    virtual bool CanImportLibrary() const { return false; }
    virtual void ImportLibrary() {}
    virtual std::unique_ptr<ListItem> NewItem() const = 0;
    virtual std::string CsvHeader() const;
    // The entry a text names when it is written as a user writes it (a full name, a
    // method's title, a dedication as peals print it) rather than in the list's typed
    // form; 0 when none does or the kind has no other form. The chooser's Find asks it
    // when the typed form finds nothing.
    virtual ItemKey FindWrittenName(std::string_view text, ItemKey current) {
        (void)text;
        (void)current;
        return 0;
    }

    // The lists of the data folder this list was opened among (ReferenceLists::Open
    // sets them before the list reads anything), through which the entries of a kind
    // that names other lists' entries reach those; nullptr for a list made on its own.
    // Not owned: the lists own this list.
    const ReferenceLists* Siblings() const { return m_source ? m_source->Siblings() : m_siblings; }
    void SetSiblings(const ReferenceLists* lists) { m_siblings = lists; }

    // ---- The list store (keyed_list_store.h): the contracts are there.
    // Opens the list's files (creating the data file) and its index, first finishing
    // or undoing a full save that was cut short; seeds the list from N.old when its
    // index is new and SetSeedFromOld was set.
    void Open();
    // The associations and towers lists rebuild an empty index from N.old.
    void SetSeedFromOld(bool seed) { m_seedFromOld = seed; }
    // A list opened read-only changes no file: Open neither recovers a cut save nor
    // makes or converts a file (a list without files reads as empty), and FlushList and
    // SaveList write nothing.
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsReadOnly() const { return m_readOnly; }
    // What Open does first, without making any file: a writer finishes or undoes a
    // full save that was cut short and clears its leftovers; then the files must be
    // readable and whole (CheckListFiles), else FileException is thrown with the path
    // and the cause, and nothing is shown.
    void CheckBeforeOpen();
    // The incremental save: appends the changed records, then rewrites the index.
    void FlushList();
    // The full save: rebuilds the index and writes a new pair, keeping the old one.
    void SaveList();
    // Holds both files open for a long run of lookups, until CloseListFiles; the data
    // file is then read whole on the first record asked for (keyed_list_image.h).
    void OpenListFiles();
    void CloseListFiles();

    // ---- The entry cache (keyed_list_cache.cpp).
    // Gives the in-memory index entry of a key, reading the index blocks that reach it.
    // An entry whose offset reads -2 (free) is given as 0; a key at or above the key-place
    // count raises the count to key + 1. The reference stays valid for the list's life.
    // Throws when a block must be read and the index file cannot be.
    IndexEntry& GetEntry(ItemKey key) {
        if (key >= m_index.size()) ExtendTo(key);
        IndexEntry& e = m_index[key];
        if (e.Offset == kOffsetFreed)
            e.Offset = 0;
        else if (key >= m_keyPlaces)
            m_keyPlaces = key + 1;
        return e;
    }
    // Gives the entry of a key, read from the data file on first use; nullptr for key 0,
    // a free key and a key past everything held or stored (which does not grow the index).
    // The list keeps ownership. An entry whose record lies past the end of the data file
    // is a new default entry, and one whose record is cut short keeps the fields read;
    // both, and one whose record holds another key, are marked modified. Throws when the
    // data file cannot be opened.
    ListItem* GetItem(ItemKey key) {
        if (key == 0) return nullptr;
        if (ListItem* cached = CachedItem(key)) return cached;
        return ReadItem(key);
    }
    // The cached entry of a key without reading the data file, or nullptr.
    ListItem* CachedItem(ItemKey key) const { return m_cache->Find(key); }
    // The entry of a key for a reader that keeps none, as a walk over the whole list:
    // the cached entry when there is one; while the data file is read whole for a run
    // (OpenListFiles), a sound record read into a new entry that is given to uncached
    // (which lets the one it held go) and not cached; otherwise GetItem's entry, which
    // a record GetItem marks for rewriting (cut short, holding another key) always
    // takes. Gives the fields GetItem gives, and nullptr where it does; throws as it
    // does. The entry stays valid while uncached holds it and the list lives.
    const ListItem* PeekItem(ItemKey key, std::unique_ptr<ListItem>& uncached);
    // A hint for a walk in list order now at key, which follows a link from entry to
    // entry: starts bringing into the processor's cache the record of the entry one line
    // on (from the data file's image, when it is held) and the index entry two lines on,
    // so that they arrive while this line is read. Only the entries already in memory
    // are looked at; it reads no file, changes nothing and gives nothing, and a damaged
    // link only makes it fetch bytes the walk does not read.
    void PrefetchWalk(ItemKey key) const;

    // ---- Putting entries in and taking them out (this file and keyed_list_tree.h).
    // Takes a new entry, gives it a new key (AllocateKey), puts it into its sorted place
    // and returns the key. The list owns the entry from then on. Returns 0 for a null
    // item, and for an entry the list refuses, which is then destroyed.
    ItemKey InsertItem(std::unique_ptr<ListItem> item);
    // Moves the entry the list holds under key to its sorted place, after a change of
    // the fields it sorts by. Nothing changes hands and the entry keeps its Key (a
    // stored key). A key in the tree is taken out as a delete takes it out, so the
    // allocation hint moves back below it when it was at or above it. A key that holds
    // no entry is left alone.
    void RelinkItem(ItemKey key);
    // Takes an entry and holds it under key (not 0), in its sorted place, with its Key
    // set to key; an entry held under the key before is taken out of the tree and
    // destroyed. Leaves the allocation hint alone. Imports and placeholders use it.
    void PutItem(std::unique_ptr<ListItem> item, ItemKey key);
    // Takes the entry out of the tree and frees its key: the
    // allocation hint moves back below it when it was at or above it. The entry stays
    // cached until its key is given out again. Gives the key that followed it; 0 for
    // the header and for a key out of range, which are left alone.
    ItemKey DeleteEntry(ItemKey key);
    // The entry whose left or right child the key is (0, the header, for the root).
    ItemKey ParentOf(ItemKey key);
    // For a caller that changed a held entry in place: its record is written again at
    // the next save. A key that holds no entry is left alone.
    void MarkModified(ItemKey key);
    // Sets the in-memory mark of a key; gives the old one.
    std::uint16_t SetMark(ItemKey key, std::uint16_t value);
    // Follow the next (previous) links n times; from 0, the header, the next link leads
    // to the first entry and the previous link to the last. A key out of range gives 0.
    ItemKey NextKey(ItemKey key, int n = 1);
    ItemKey PrevKey(ItemKey key, int n = 1);
    // Gives the entry held under key the stored key value (Global Edit's mark that it
    // stands for another): its record is written with value, and it keeps value through
    // every move (RelinkItem, rebuild, audit, full save) until it is read again, when it
    // takes back its own key. A key that holds no entry is left alone.
    void SetStoredKey(ItemKey key, ItemKey value);

    // ---- List repair (keyed_list_repair.h) and the tree (keyed_list_tree.h).
    void RebuildIndex();
    void AuditIndex();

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
    // The stamp of the list's last change of its entries, their order or their marks
    // (each operation above that can make one, whether or not it did): a reader that
    // keeps answers drawn from the list holds them only while the stamp stays the same.
    // Stamps come from one clock for all lists and only grow, so a list opened anew
    // never gives the stamp of an earlier one, and a sum of stamps grows with any of them.
    std::uint64_t ChangeStamp() const { return m_changes; }

protected:
    // The key of a new entry: the first free key after the allocation hint. A list
    // whose keys must stay within a range gives its own, or 0 to refuse the entry.
    virtual ItemKey AllocateKey(const ListItem& item);
    // Called as the list takes an entry into its cache (read, inserted or put): a kind
    // whose entries name other lists' entries gives them Siblings() here.
    virtual void Adopt(ListItem& item) const { (void)item; }

    std::string m_baseName;
    std::string m_dataDir;
    bool m_modified = false;
    ItemKey m_keyPlaces = 1;

private:
    friend class IndexTree;
    friend class ListRepair;
    friend class ListStore;

    bool Valid(ItemKey key) const { return key != 0 && key < m_keyPlaces; }
    IndexEntry& Header() { return GetEntry(0); }

    // The entry cache (keyed_list_cache.cpp).
    void ExtendTo(ItemKey key);
    void ReadBlock(std::size_t first, std::size_t count);
    ListItem* ReadItem(ItemKey key);
    // Reads the record of key from a reader that starts at its offset; nullptr when the
    // data file holds nothing there.
    ListItem* ReadRecord(ItemKey key, fw::File* record);
    ListItem* CacheItem(ItemKey key, std::unique_ptr<ListItem> item);
    // The data file for a read: true when this call opened it.
    bool OpenDataForRead();
    void CloseDataIfOpened(bool opened);
    // Every close of the data file goes through here or CloseDataIfOpened, which drop
    // the image with it: the image is held only while the file is open and unwritten.
    // Here the blocks go too: the flush and the full save close the file this way
    // before they write it.
    void CloseDataFile();

    KeyedList* m_source = nullptr;  // set for an ordering copy
    const ReferenceLists* m_siblings = nullptr;
    std::shared_ptr<EntryCache> m_cache;
    std::deque<IndexEntry> m_index;          // stable references as it grows
    std::vector<std::size_t> m_blockStarts;  // the chain of blocks
    std::size_t m_chunk = 128;
    std::size_t m_entriesInFile = 0;
    bool m_seedFromOld = false;
    bool m_readOnly = false;
    bool m_filesHeld = false;  // OpenListFiles
    static std::uint64_t NextChangeStamp();
    std::uint64_t m_changes = NextChangeStamp();
    bool m_threadsSound = true;  // cleared while entries cut off from the tree are put back
    // The keys whose mark is not 0 (SetMark keeps them; the index's reading anew at Open
    // clears marks and keys). FindText walks only when one of them matches its text,
    // and compares them first while they are at most kMarksCheckedBeforeTheWalk.
    static constexpr std::size_t kMarksCheckedBeforeTheWalk = 16;
    std::unordered_set<ItemKey> m_marked;
    fw::File m_dataFile;
    DataFileImage m_dataImage;    // m_dataFile's bytes while it is open for a run
    DataFileBlocks m_dataBlocks;  // the blocks of N.da3 read by single lookups
    fw::File m_indexFile;
};

}  // namespace chimelog
