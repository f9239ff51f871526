// The keyed list's front: construction and paths, comparing and finding, stepping and
// marks, and putting entries in and taking them out. The parts it calls are in
// keyed_list_cache, keyed_list_tree, keyed_list_repair and keyed_list_store.
#include "refdb/keyed_list.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

#include "refdb/keyed_list_repair.h"
#include "refdb/keyed_list_store.h"
#include "refdb/keyed_list_tree.h"
#include "text/number_text.h"

namespace chimelog {

namespace {

// Keys read from a file: see MaxPlausibleKey.
constexpr std::uint64_t kKeysAlwaysPlausible = 65536;
constexpr std::uint64_t kPlausibleKeysPerByte = 8;

bool IsKeyText(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '(' || c == ')'; });
}

}  // namespace

// Every key place costs some tens of bytes of index and cache, so a key read from a
// file is held to what a file of its length can hold: a damaged key then costs memory
// in proportion to the file, never gigabytes for a small one. A record takes at least
// three bytes (a key field and the end byte) and a real one many more, so the keys of a
// list stay below a third of its file's length while they are dense; eight key places
// for each byte leave room for a list most of whose keys were freed by deletions. Keys
// up to 65536 (every key of the older index's 16 bits) are always taken: so many key
// places cost a few megabytes at most.
ItemKey MaxPlausibleKey(std::int64_t fileLength) {
    std::uint64_t bytes = fileLength > 0 ? static_cast<std::uint64_t>(fileLength) : 0;
    std::uint64_t limit = std::max(kKeysAlwaysPlausible, bytes * kPlausibleKeysPerByte);
    return static_cast<ItemKey>(std::min<std::uint64_t>(limit, std::numeric_limits<ItemKey>::max()));
}

// ---------------------------------------------------------------------------------
// Construction and paths

// One clock for every list: a list made anew never gives a stamp that an earlier one gave.
std::uint64_t KeyedList::NextChangeStamp() {
    static std::atomic<std::uint64_t> clock{0};
    return clock.fetch_add(1, std::memory_order_relaxed) + 1;
}

KeyedList::KeyedList(std::string baseName, std::string dataDir)
    : m_baseName(std::move(baseName)),
      m_dataDir(std::move(dataDir)),
      m_cache(std::make_shared<EntryCache>()) {
    m_index.resize(m_chunk);
    m_blockStarts.push_back(0);
}

KeyedList::KeyedList(KeyedList& other)
    : m_baseName(other.m_baseName), m_dataDir(other.m_dataDir), m_source(&other), m_cache(other.m_cache) {
    m_keyPlaces = other.m_keyPlaces;
    m_chunk = 1024;
    m_index.resize(std::min<std::size_t>(m_chunk, std::max<std::size_t>(m_keyPlaces, 1)));
    m_blockStarts.push_back(0);
}

KeyedList::~KeyedList() = default;

void KeyedList::LeaveEntriesToTheEnd() {
    struct Left {
        std::shared_ptr<EntryCache> Cache;
        std::deque<IndexEntry> Index;
    };
    // Held from a static, so a leak checker counts them as still in use.
    static auto* left = new std::vector<Left>();
    left->push_back({std::move(m_cache), std::move(m_index)});
}

std::string KeyedList::FilePath(std::string_view ext) const {
    return m_dataDir + m_baseName + "." + std::string(ext);
}
std::string KeyedList::DataPath() const {
    return FilePath("da3");
}
std::string KeyedList::IndexPath() const {
    return FilePath("id3");
}

std::string KeyedList::CsvHeader() const {
    return "\"key\",\"name\"";
}

ItemKey KeyedList::Root() {
    return Header().Left;
}

// ---------------------------------------------------------------------------------
// Comparing and finding

int KeyedList::CompareEntry(ItemKey key, std::string_view text, bool ordering) {
    ListItem* item = GetItem(key);
    if (!item) return -1;
    int r = item->CompareName(text);
    if (r > 0 && !ordering) {
        std::string prefixEnd(text);
        prefixEnd += 'z';
        r += item->CompareName(prefixEnd);
    }
    return r;
}

ItemKey KeyedList::FindText(std::string_view text, ItemKey current) {
    if (current != 0 && IsKeyText(text)) return ReadNumber(text);
    int r = -1;
    ItemKey e = IndexTree(*this).DescendForText(text, r);
    if (r < 0) e = NextKey(e, 1);
    if (e >= m_keyPlaces) return 0;
    // The walk over the entries the text abbreviates only looks for a marked one: it
    // ends where it began when no marked entry matches the text, which a few marked
    // entries tell in fewer comparisons than the walk.
    if (m_marked.empty()) return e;
    if (m_marked.size() <= kMarksCheckedBeforeTheWalk &&
        std::none_of(m_marked.begin(), m_marked.end(),
                     [&](ItemKey k) { return CompareEntry(k, text, false) == 0; }))
        return e;
    ItemKey taken = 0;
    ItemKey x = e;
    for (ItemKey steps = 0; steps < m_keyPlaces; ++steps) {
        if (CompareEntry(x, text, false) != 0) break;
        if (SetMark(x, 0) != 0) {
            taken = x;
            break;
        }
        x = NextKey(x, 1);
        if (x == e) break;
    }
    return taken ? taken : e;
}

// ---------------------------------------------------------------------------------
// Stepping, marks, modifications

ItemKey KeyedList::NextKey(ItemKey key, int n) {
    for (int i = 0; i < n; ++i) key = key >= m_keyPlaces ? 0 : GetEntry(key).Next;
    return key;
}

ItemKey KeyedList::PrevKey(ItemKey key, int n) {
    for (int i = 0; i < n; ++i) key = key >= m_keyPlaces ? 0 : GetEntry(key).Prev;
    return key;
}

std::uint16_t KeyedList::SetMark(ItemKey key, std::uint16_t value) {
    m_changes = NextChangeStamp();
    IndexEntry& e = GetEntry(key);
    const std::uint16_t old = std::exchange(e.Mark, value);
    if (value != 0)
        m_marked.insert(key);
    else
        m_marked.erase(key);
    return old;
}

void KeyedList::MarkModified(ItemKey key) {
    m_changes = NextChangeStamp();
    if (!GetItem(key)) return;
    GetEntry(key).Offset = kOffsetInMemory;
    m_modified = true;
}

void KeyedList::SetStoredKey(ItemKey key, ItemKey value) {
    m_changes = NextChangeStamp();
    ListItem* item = GetItem(key);
    if (!item) return;
    item->Key = value;
    GetEntry(key).Offset = kOffsetInMemory;
    m_modified = true;
}

// ---------------------------------------------------------------------------------
// Putting entries in and taking them out

ItemKey KeyedList::AllocateKey(const ListItem&) {
    ItemKey key = Header().Right + 1;
    while (GetEntry(key).Offset != 0) ++key;
    return key;
}

ItemKey KeyedList::InsertItem(std::unique_ptr<ListItem> item) {
    m_changes = NextChangeStamp();
    if (!item) return 0;
    const ItemKey key = AllocateKey(*item);
    if (key == 0) return 0;  // refused: the entry is destroyed with item
    ListItem* placed = CacheItem(key, std::move(item));
    GetEntry(key).Offset = kOffsetInMemory;
    Header().Right = key;
    IndexTree(*this).Link(key, placed);
    return key;
}

void KeyedList::RelinkItem(ItemKey key) {
    m_changes = NextChangeStamp();
    ListItem* item = GetItem(key);
    if (!item) return;
    // A key in the tree is taken out as a delete takes it out, the allocation
    // hint's step included; a key that an ordering copy has not linked yet is only linked.
    if (GetEntry(key).Offset != 0) IndexTree(*this).Unlink(key, true);
    IndexTree(*this).Link(key, item);
}

void KeyedList::PutItem(std::unique_ptr<ListItem> item, ItemKey key) {
    m_changes = NextChangeStamp();
    if (!item || key == 0) return;
    // An entry already in the tree is moved, never linked twice.
    // The move leaves the allocation hint alone: PutItem inserts without relinking.
    if (GetEntry(key).Offset != 0) IndexTree(*this).Unlink(key, false);
    ListItem* placed = CacheItem(key, std::move(item));
    GetEntry(key).Offset = kOffsetInMemory;
    m_modified = true;
    IndexTree(*this).Link(key, placed);
}

ItemKey KeyedList::DeleteEntry(ItemKey key) {
    m_changes = NextChangeStamp();
    if (!Valid(key)) return 0;
    ItemKey next = GetEntry(key).Next;
    IndexTree(*this).Unlink(key, true);
    return next;
}

ItemKey KeyedList::ParentOf(ItemKey key) {
    return IndexTree(*this).ParentOf(key);
}

// ---------------------------------------------------------------------------------
// The parts: repair, the tree's rethreading and the store

void KeyedList::RebuildIndex() {
    m_changes = NextChangeStamp();
    ListRepair(*this).Rebuild();
}
void KeyedList::AuditIndex() {
    m_changes = NextChangeStamp();
    ListRepair(*this).Audit();
}
void KeyedList::Open() {
    m_changes = NextChangeStamp();
    ListStore(*this).Open();
}
void KeyedList::CheckBeforeOpen() {
    ListStore(*this).CheckBeforeOpen();
}
void KeyedList::FlushList() {
    ListStore(*this).Flush();
}
void KeyedList::SaveList() {
    ListStore(*this).SaveFull();
}
void KeyedList::OpenListFiles() {
    ListStore(*this).OpenFiles();
}
void KeyedList::CloseListFiles() {
    ListStore(*this).CloseFiles();
}

}  // namespace chimelog
