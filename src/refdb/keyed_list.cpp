#include "refdb/keyed_list.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "framework/archive.h"
#include "framework/atomic_file.h"
#include "framework/platform.h"
#include "framework/wait_cursor.h"
#include "refdb/list_files.h"
#include "refdb/tagged_field.h"
#include "text/number_text.h"

namespace chimelog {

namespace {

// A record is small: reading one through a large buffer would cost more than the read.
constexpr std::size_t kRecordBuffer = 512;
// Keys read from a file: see MaxPlausibleKey.
constexpr std::uint64_t kKeysAlwaysPlausible = 65536;
constexpr std::uint64_t kPlausibleKeysPerByte = 8;

std::uint32_t GetDword(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void PutDword(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 24));
}

void PutEntry(std::vector<std::uint8_t>& out, const IndexEntry& e, std::int32_t offset) {
    PutDword(out, static_cast<std::uint32_t>(offset));
    PutDword(out, e.Parent);
    PutDword(out, e.Left);
    PutDword(out, e.Right);
    PutDword(out, e.Prev);
    PutDword(out, e.Next);
}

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

KeyedList::KeyedList(std::string baseName, std::string dataDir)
    : m_baseName(std::move(baseName)), m_dataDir(std::move(dataDir)), m_cache(std::make_shared<Cache>()) {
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

std::string KeyedList::FilePath(std::string_view ext) const {
    return m_dataDir + m_baseName + "." + std::string(ext);
}
std::string KeyedList::DataPath() const { return FilePath("da3"); }
std::string KeyedList::IndexPath() const { return FilePath("id3"); }

std::string KeyedList::CsvHeader() const { return "\"key\",\"name\""; }

ItemKey KeyedList::Root() { return Header().Left; }

// ---------------------------------------------------------------------------------
// Index blocks and the cache

void KeyedList::ReadBlock(std::size_t first, std::size_t count) {
    if (first >= m_entriesInFile || count == 0) return;
    count = std::min(count, m_entriesInFile - first);
    bool opened = false;
    if (!m_indexFile.IsOpen()) {
        if (!m_indexFile.Open(IndexPath(), fw::File::modeRead)) {
            ShowFileMessage(IndexPath(), kNotFound);
            throw fw::FileException(fw::FileException::Cause::FileNotFound, IndexPath());
        }
        opened = true;
    }
    std::vector<std::uint8_t> bytes(count * kIndexEntrySize);
    std::size_t got = 0;
    try {
        m_indexFile.Seek(static_cast<std::int64_t>(first * kIndexEntrySize));
        got = m_indexFile.Read(bytes.data(), bytes.size()) / kIndexEntrySize;
    } catch (...) {
        if (opened) m_indexFile.Close();
        throw;
    }
    if (opened) m_indexFile.Close();
    for (std::size_t i = 0; i < got; ++i) {
        const std::uint8_t* p = bytes.data() + i * kIndexEntrySize;
        IndexEntry& e = m_index[first + i];
        e.Offset = static_cast<std::int32_t>(GetDword(p));
        e.Parent = GetDword(p + 4);
        e.Left = GetDword(p + 8);
        e.Right = GetDword(p + 12);
        e.Prev = GetDword(p + 16);
        e.Next = GetDword(p + 20);
    }
}

void KeyedList::ExtendTo(ItemKey key) {
    while (m_index.size() <= key) {
        std::size_t first = m_index.size();
        std::size_t need = static_cast<std::size_t>(key) + 1 - first;
        std::size_t size = std::clamp(need, m_chunk / 2, m_chunk);
        m_index.resize(first + size);
        m_blockStarts.push_back(first);
        if (!m_source) ReadBlock(first, size);
    }
}

IndexEntry& KeyedList::GetEntry(ItemKey key) {
    if (key >= m_index.size()) ExtendTo(key);
    IndexEntry& e = m_index[key];
    if (e.Offset == kOffsetFreed)
        e.Offset = 0;
    else if (key >= m_keyPlaces)
        m_keyPlaces = key + 1;
    return e;
}

ListItem* KeyedList::CachedItem(ItemKey key) const {
    const auto& items = m_cache->items;
    return key < items.size() ? items[key].get() : nullptr;
}

ListItem* KeyedList::CacheItem(ItemKey key, std::unique_ptr<ListItem> item) {
    auto& items = m_cache->items;
    if (items.size() <= key) items.resize(std::max<std::size_t>(key + 1, items.size() * 3 / 2));
    item->Key = key;
    items[key] = std::move(item);
    return items[key].get();
}

void KeyedList::AdoptItem(ItemKey key, ListItem* item) {
    if (CachedItem(key) != item) {
        // An entry cached under another key moves with its ownership, never owned twice.
        if (item->Key != 0 && CachedItem(item->Key) == item) m_cache->items[item->Key].release();
        CacheItem(key, std::unique_ptr<ListItem>(item));
    }
    item->Key = key;
}

bool KeyedList::OpenDataForRead() {
    if (m_dataFile.IsOpen()) return false;
    fw::FileException::Cause cause = fw::FileException::Cause::FileNotFound;
    if (!m_dataFile.Open(DataPath(), fw::File::modeRead, &cause)) {
        fw::FileException error(cause, DataPath());
        if (cause == fw::FileException::Cause::FileNotFound)
            ShowFileMessage(DataPath(), kNotFound);
        else
            ShowReadFailure(error);
        throw error;
    }
    return true;
}

void KeyedList::CloseDataIfOpened(bool opened) {
    if (opened) m_dataFile.Close();
}

ListItem* KeyedList::GetItem(ItemKey key) {
    if (key == 0) return nullptr;
    if (ListItem* cached = CachedItem(key)) return cached;
    if (m_source) return m_source->GetItem(key);
    // A key past everything held or stored names no entry; asking must not grow the
    // index to it (a damaged peal may name any key).
    if (key >= m_keyPlaces && key >= m_index.size() && key >= m_entriesInFile) return nullptr;
    if (GetEntry(key).Offset == 0) return nullptr;
    bool opened = OpenDataForRead();
    ListItem* item = nullptr;
    try {
        IndexEntry& e = GetEntry(key);
        std::int64_t length = m_dataFile.GetLength();
        if (e.Offset < 0 || e.Offset >= length) {
            item = CacheItem(key, NewItem());
            e.Offset = kOffsetInMemory;
            m_modified = true;
        } else {
            std::unique_ptr<ListItem> fresh = NewItem();
            ItemKey readKey = 0;
            bool whole = true;
            {
                fw::Archive ar(m_dataFile, fw::Archive::load, kRecordBuffer);
                ar.Seek(e.Offset);
                try {
                    readKey = fresh->ReadFields(ar);
                } catch (const fw::EndOfFileException&) {
                    // A record cut short keeps the fields read; it is written whole next time.
                    whole = false;
                }
            }
            item = CacheItem(key, std::move(fresh));
            if (!whole || readKey != key) {
                e.Offset = kOffsetInMemory;
                m_modified = true;
            }
        }
    } catch (...) {
        CloseDataIfOpened(opened);
        throw;
    }
    CloseDataIfOpened(opened);
    return item;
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

// Cuts the link that closes a loop on a descent path (the first step to an entry
// already on the path) and gives the entries before it their parents on the path.
void KeyedList::RepairLoop(const std::vector<ItemKey>& path) {
    std::vector<char> seen(m_keyPlaces, 0);
    for (std::size_t i = 0; i < path.size(); ++i) {
        ItemKey k = path[i];
        if (seen[k]) {
            IndexEntry& from = GetEntry(path[i - 1]);
            if (from.Left == k) from.Left = 0;
            else if (from.Right == k) from.Right = 0;
            m_modified = true;
            return;
        }
        seen[k] = 1;
        if (i > 0) GetEntry(k).Parent = path[i - 1];
    }
}

// A descent longer than the number of key places must pass an entry twice: only then
// is the tree taken to hold a loop, which is cut before descending again. A link out
// of range ends the descent at the last sound entry. compare(key) orders the place
// sought against the entry at key: below zero the descent goes right, else left.
template <class Compare>
ItemKey KeyedList::Descend(Compare compare, int& lastCompare) {
    for (;;) {
        ItemKey c = Header().Left;
        lastCompare = -1;
        if (!Valid(c)) return c;
        std::size_t steps = 1;
        bool loop = false;
        for (;;) {
            lastCompare = compare(c);
            const IndexEntry& e = GetEntry(c);
            ItemKey next = lastCompare < 0 ? e.Right : e.Left;
            if (!Valid(next)) break;
            if (++steps > m_keyPlaces) {
                loop = true;
                break;
            }
            c = next;
        }
        if (!loop) return c;
        std::vector<ItemKey> path;
        ItemKey k = Header().Left;
        std::vector<char> seen(m_keyPlaces, 0);
        while (Valid(k)) {
            path.push_back(k);
            if (seen[k]) break;
            seen[k] = 1;
            const IndexEntry& e = GetEntry(k);
            k = compare(k) < 0 ? e.Right : e.Left;
        }
        RepairLoop(path);
    }
}

ItemKey KeyedList::DescendForText(std::string_view text, int& lastCompare) {
    return Descend([&](ItemKey k) { return CompareEntry(k, text, true); }, lastCompare);
}

ItemKey KeyedList::FindText(std::string_view text, ItemKey current) {
    if (current != 0 && IsKeyText(text)) return ReadNumber(text);
    int r = -1;
    ItemKey e = DescendForText(text, r);
    if (r < 0) e = NextKey(e, 1);
    if (e >= m_keyPlaces) return 0;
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
    IndexEntry& e = GetEntry(key);
    return std::exchange(e.Mark, value);
}

void KeyedList::MarkModified(ItemKey key) {
    if (!GetItem(key)) return;
    GetEntry(key).Offset = kOffsetInMemory;
    m_modified = true;
}

void KeyedList::SetStoredKey(ItemKey key, ItemKey value) {
    ListItem* item = GetItem(key);
    if (!item) return;
    item->Key = value;
    GetEntry(key).Offset = kOffsetInMemory;
    m_modified = true;
}

// ---------------------------------------------------------------------------------
// Inserting

// Called only on a tree with a root.
ItemKey KeyedList::DescendForInsert(const ListItem* item, int& lastCompare) {
    return Descend(
        [&](ItemKey k) {
            ListItem* ki = GetItem(k);
            return ki ? ki->CompareItems(item) : -1;
        },
        lastCompare);
}

void KeyedList::Link(ItemKey key, const ListItem* item) {
    IndexEntry& hdr = Header();
    if (!Valid(hdr.Left)) {
        hdr.Left = key;
        hdr.Next = hdr.Prev = key;
        IndexEntry& e = GetEntry(key);
        e.Parent = e.Prev = e.Next = 0;
    } else {
        // An entry after the last or not after the first lands where the descent would
        // take it, beside that end: entries that arrive in order cost one comparison
        // each, not one per entry already in the list.
        // The ends are taken from the threads only while the threads are sound.
        int r = -1;
        ItemKey p = 0;
        if (m_threadsSound) {
            auto isEnd = [&](ItemKey k, bool right) {
                if (!Valid(k)) return false;
                const IndexEntry& e = GetEntry(k);
                if ((right ? e.Right : e.Left) != 0 || (right ? e.Next : e.Prev) != 0) return false;
                if (e.Parent == 0) return Header().Left == k;
                return Valid(e.Parent) && (right ? GetEntry(e.Parent).Right : GetEntry(e.Parent).Left) == k;
            };
            if (isEnd(hdr.Prev, true)) {
                ListItem* li = GetItem(hdr.Prev);
                if (li && li->CompareItems(item) < 0) p = hdr.Prev;
            }
            if (!p && isEnd(hdr.Next, false)) {
                ListItem* fi = GetItem(hdr.Next);
                if (fi && fi->CompareItems(item) >= 0) p = hdr.Next, r = 0;
            }
        }
        if (!p) p = DescendForInsert(item, r);
        IndexEntry& pe = GetEntry(p);
        IndexEntry& e = GetEntry(key);
        e.Parent = p;
        if (r < 0) {
            ItemKey old = pe.Next;
            if (old != 0 && !Valid(old)) old = 0;
            pe.Right = key;
            pe.Next = key;
            e.Prev = p;
            e.Next = old;
            if (old == 0)
                Header().Prev = key;
            else
                GetEntry(old).Prev = key;
        } else {
            ItemKey old = pe.Prev;
            if (old != 0 && !Valid(old)) old = 0;
            pe.Left = key;
            pe.Prev = key;
            e.Next = p;
            e.Prev = old;
            if (old == 0)
                Header().Next = key;
            else
                GetEntry(old).Next = key;
        }
    }
    IndexEntry& e = GetEntry(key);
    e.Left = e.Right = 0;
    e.Offset = kOffsetInMemory;
    m_modified = true;
}

ItemKey KeyedList::AllocateKey(const ListItem&) {
    ItemKey key = Header().Right + 1;
    while (GetEntry(key).Offset != 0) ++key;
    return key;
}

ItemKey KeyedList::InsertItem(ListItem* item, ItemKey key, bool relink) {
    if (!item) return 0;
    // An entry of the list passed without its key is put back under its own key.
    if (key == 0 && item->Key != 0 && CachedItem(item->Key) == item) {
        key = item->Key;
        relink = true;
    }
    if (key == 0) {
        key = AllocateKey(*item);
        if (key == 0) {
            delete item;
            return 0;
        }
        AdoptItem(key, item);
        GetEntry(key).Offset = kOffsetInMemory;
        Header().Right = key;
    } else {
        // A free key is in no tree: there is nothing to take out.
        if (relink && GetEntry(key).Offset != 0) Unlink(key, false);
        AdoptItem(key, item);
    }
    Link(key, item);
    return key;
}

void KeyedList::PutItem(std::unique_ptr<ListItem> item, ItemKey key) {
    if (!item || key == 0) return;
    // An entry already in the tree is moved, never linked twice.
    bool inUse = GetEntry(key).Offset != 0;
    ListItem* placed = CacheItem(key, std::move(item));
    GetEntry(key).Offset = kOffsetInMemory;
    m_modified = true;
    InsertItem(placed, key, inUse);
}

void KeyedList::InsertBalanced(const std::vector<ItemKey>& keys, std::size_t lo, std::size_t hi) {
    if (lo >= hi) return;
    std::size_t mid = lo + (hi - lo) / 2;
    if (ListItem* item = GetItem(keys[mid])) InsertItem(item, keys[mid], false);
    InsertBalanced(keys, lo, mid);
    InsertBalanced(keys, mid + 1, hi);
}

// ---------------------------------------------------------------------------------
// Deleting

ItemKey KeyedList::DownLeft(ItemKey key) {
    for (ItemKey steps = 0; steps < m_keyPlaces; ++steps) {
        ItemKey l = GetEntry(key).Left;
        if (!Valid(l)) break;
        key = l;
    }
    return key;
}

ItemKey KeyedList::DownRight(ItemKey key) {
    for (ItemKey steps = 0; steps < m_keyPlaces; ++steps) {
        ItemKey r = GetEntry(key).Right;
        if (!Valid(r)) break;
        key = r;
    }
    return key;
}

ItemKey KeyedList::ParentOf(ItemKey key) {
    if (!Valid(key)) return 0;
    ItemKey result = 0;
    bool found = false;
    ItemKey p = GetEntry(key).Parent;
    if (Valid(p) && (GetEntry(p).Left == key || GetEntry(p).Right == key)) {
        result = p;
        found = true;
    }
    if (!found) {
        ItemKey q = GetEntry(DownLeft(key)).Prev;
        if (Valid(q) && GetEntry(q).Right == key) {
            result = q;
            found = true;
        }
    }
    if (!found) {
        ItemKey q = GetEntry(DownRight(key)).Next;
        if ((q == 0 || Valid(q)) && GetEntry(q).Left == key) {
            result = q;
            found = true;
        }
    }
    if (!found) {
        ItemKey q = 0;
        for (ItemKey steps = 0; steps < m_keyPlaces; ++steps) {
            ItemKey l = GetEntry(q).Left;
            if (l == key || !Valid(l)) break;
            q = l;
        }
        result = q;
    }
    GetEntry(key).Parent = result;
    return result;
}

// Takes the entry out of the tree and the thread. freeKey: the entry is deleted (its
// key freed and the allocation hint moved back), not about to be put back.
void KeyedList::Unlink(ItemKey key, bool freeKey) {
    ItemKey p = ParentOf(key);
    bool isRight = p != 0 && GetEntry(p).Right == key;
    bool isLeft = GetEntry(p).Left == key;
    std::vector<ItemKey> orphans;
    if (!isRight && !isLeft) {
        // ParentOf goes by the links around the entry; when they are damaged, look for
        // the entry from the root before taking it to be outside the tree.
        std::vector<char> reached;
        CollectTree(reached, false, false);
        if (reached[key]) {
            p = GetEntry(key).Parent;
            isRight = p != 0 && GetEntry(p).Right == key;
            isLeft = GetEntry(p).Left == key;
        }
        if (!isRight && !isLeft) {
            // Outside the tree: every entry below it that the tree does not reach is put
            // back on its own.
            std::vector<ItemKey> stack;
            std::vector<char> seen(m_keyPlaces, 0);
            seen[key] = 1;
            for (ItemKey c : {GetEntry(key).Left, GetEntry(key).Right})
                if (Valid(c) && !reached[c] && !seen[c]) stack.push_back(c), seen[c] = 1;
            while (!stack.empty()) {
                ItemKey k = stack.back();
                stack.pop_back();
                if (GetEntry(k).Offset != 0) orphans.push_back(k);
                for (ItemKey c : {GetEntry(k).Left, GetEntry(k).Right})
                    if (Valid(c) && !reached[c] && !seen[c]) stack.push_back(c), seen[c] = 1;
            }
            for (ItemKey k : orphans) {
                IndexEntry& o = GetEntry(k);
                o.Parent = o.Left = o.Right = 0;
            }
        }
    }
    IndexEntry& e = GetEntry(key);
    ItemKey left = Valid(e.Left) ? e.Left : 0;
    ItemKey right = Valid(e.Right) ? e.Right : 0;
    if (isRight) {
        GetEntry(p).Right = left;
        if (left) GetEntry(left).Parent = p;
        ItemKey r = DownRight(p);
        GetEntry(r).Right = right;
        if (right) GetEntry(right).Parent = r;
    } else if (isLeft) {
        GetEntry(p).Left = right;
        if (right) GetEntry(right).Parent = p;
        ItemKey l = p;
        for (ItemKey steps = 0; steps < m_keyPlaces; ++steps) {
            ItemKey next = GetEntry(l).Left;
            if (!Valid(next)) break;
            l = next;
        }
        GetEntry(l).Left = left;
        if (left) GetEntry(left).Parent = l;
    }
    ItemKey prev = e.Prev;
    ItemKey next = e.Next;
    if ((prev == 0 || Valid(prev)) && GetEntry(prev).Next == key) GetEntry(prev).Next = next;
    if ((next == 0 || Valid(next)) && GetEntry(next).Prev == key) GetEntry(next).Prev = prev;
    e.Offset = 0;
    e.Parent = e.Left = e.Right = 0;
    if (freeKey) {
        IndexEntry& hdr = Header();
        if (key >= hdr.Right) hdr.Right = key - 1;
    }
    m_modified = true;
    if (!orphans.empty()) {
        std::sort(orphans.begin(), orphans.end());
        bool sound = std::exchange(m_threadsSound, false);
        InsertBalanced(orphans, 0, orphans.size());
        m_threadsSound = sound;
    }
}

ItemKey KeyedList::DeleteEntry(ItemKey key) {
    if (!Valid(key)) return 0;
    ItemKey next = GetEntry(key).Next;
    Unlink(key, true);
    return next;
}

// ---------------------------------------------------------------------------------
// Repairs of the index

std::vector<ItemKey> KeyedList::CollectTree(std::vector<char>& reached, bool cut, bool skipFree) {
    reached.assign(m_keyPlaces, 0);
    std::vector<ItemKey> order;
    auto follow = [&](ItemKey from, ItemKey to, bool left) -> ItemKey {
        if (to == 0) return 0;
        bool ok = Valid(to) && !reached[to] && !(skipFree && GetEntry(to).Offset == 0);
        if (!ok) {
            if (cut) {
                IndexEntry& f = GetEntry(from);
                (left ? f.Left : f.Right) = 0;
                m_modified = true;
            }
            return 0;
        }
        reached[to] = 1;
        GetEntry(to).Parent = from;
        return to;
    };
    std::vector<ItemKey> stack;
    ItemKey cur = follow(0, Header().Left, true);
    while (cur != 0 || !stack.empty()) {
        while (cur != 0) {
            stack.push_back(cur);
            cur = follow(cur, GetEntry(cur).Left, true);
        }
        cur = stack.back();
        stack.pop_back();
        order.push_back(cur);
        cur = follow(cur, GetEntry(cur).Right, false);
    }
    return order;
}

// Entries that hold a record but that the tree does not reach are put back into it,
// so that no entry is lost by a save or an audit.
void KeyedList::PutBackOrphans(const std::vector<char>& reached) {
    std::vector<ItemKey> orphans;
    for (ItemKey k = 1; k < m_keyPlaces; ++k)
        if (!reached[k] && GetEntry(k).Offset != 0) orphans.push_back(k);
    for (ItemKey k : orphans) {
        GetItem(k);
        IndexEntry& e = GetEntry(k);
        e.Parent = e.Left = e.Right = 0;
    }
    // The threads still run through the entries cut off: Rethread mends them after.
    bool sound = std::exchange(m_threadsSound, false);
    InsertBalanced(orphans, 0, orphans.size());
    m_threadsSound = sound;
}

void KeyedList::RebuildIndex() {
    fw::WaitCursor wait;
    bool opened = m_source ? false : OpenDataForRead();
    try {
        std::vector<char> reached;
        std::vector<ItemKey> order = CollectTree(reached, false, true);
        std::vector<ItemKey> orphans;
        for (ItemKey k = 1; k < m_keyPlaces; ++k)
            if (!reached[k] && GetEntry(k).Offset != 0) orphans.push_back(k);
        // Every entry is read before the links it was found by are cleared.
        for (ItemKey k : order) GetItem(k);
        for (ItemKey k : orphans) GetItem(k);
        const std::vector<std::pair<ItemKey, std::int32_t>> stored = StoredOffsets(order, orphans);
        IndexEntry& hdr = Header();
        hdr.Offset = 1;
        hdr.Left = hdr.Right = hdr.Prev = hdr.Next = 0;
        for (const auto* keys : {&order, &orphans})
            for (ItemKey k : *keys) {
                IndexEntry& e = GetEntry(k);
                e.Parent = e.Left = e.Right = e.Prev = e.Next = 0;
            }
        // The middle of the current order first, then each half: a list whose order
        // has not changed comes back as a balanced tree.
        InsertBalanced(order, 0, order.size());
        InsertBalanced(orphans, 0, orphans.size());
        KeepStoredRecords(stored);
        m_modified = true;
    } catch (...) {
        CloseDataIfOpened(opened);
        throw;
    }
    CloseDataIfOpened(opened);
}

// A rebuild changes only the index: an entry whose record was stored whole keeps it,
// so that the next flush writes the index and no second copy of every record.
std::vector<std::pair<ItemKey, std::int32_t>> KeyedList::StoredOffsets(const std::vector<ItemKey>& order,
                                                                       const std::vector<ItemKey>& orphans) {
    std::vector<std::pair<ItemKey, std::int32_t>> stored;
    for (const auto* keys : {&order, &orphans})
        for (ItemKey k : *keys)
            if (GetEntry(k).Offset > 0) stored.emplace_back(k, GetEntry(k).Offset);
    return stored;
}

void KeyedList::KeepStoredRecords(const std::vector<std::pair<ItemKey, std::int32_t>>& stored) {
    for (const auto& [k, offset] : stored)
        if (GetEntry(k).Offset == kOffsetInMemory) GetEntry(k).Offset = offset;
}

void KeyedList::Rethread() {
    std::vector<char> reached;
    std::vector<ItemKey> order = CollectTree(reached, true, true);
    IndexEntry& hdr = Header();
    if (!Valid(hdr.Left)) hdr.Left = 0;
    ItemKey prev = 0;
    ItemKey maxKey = 0;
    for (ItemKey k : order) {
        GetEntry(k).Prev = prev;
        GetEntry(prev).Next = k;
        prev = k;
        maxKey = std::max(maxKey, k);
    }
    GetEntry(prev).Next = 0;
    Header().Prev = prev;
    if (hdr.Left) GetEntry(hdr.Left).Parent = 0;
    m_keyPlaces = maxKey + 1;
}

void KeyedList::AuditIndex() {
    fw::WaitCursor wait;
    bool opened = m_source ? false : OpenDataForRead();
    try {
        // Rethreading alone changes entries without marking them: what the audit mends
        // must reach the index file at the next flush.
        const ItemKey placesBefore = m_keyPlaces;
        std::vector<IndexEntry> before;
        before.reserve(m_keyPlaces);
        for (ItemKey k = 0; k < m_keyPlaces; ++k) before.push_back(GetEntry(k));
        std::vector<char> reached;
        CollectTree(reached, true, true);
        PutBackOrphans(reached);
        Rethread();
        auto same = [](const IndexEntry& a, const IndexEntry& b) {
            return a.Offset == b.Offset && a.Parent == b.Parent && a.Left == b.Left && a.Right == b.Right &&
                   a.Prev == b.Prev && a.Next == b.Next;
        };
        if (m_keyPlaces != placesBefore) m_modified = true;
        for (ItemKey k = 0; k < m_keyPlaces && k < placesBefore && !m_modified; ++k)
            if (!same(before[k], GetEntry(k))) m_modified = true;
    } catch (...) {
        CloseDataIfOpened(opened);
        throw;
    }
    CloseDataIfOpened(opened);
}

// ---------------------------------------------------------------------------------
// Writing the index

// The index as it goes to disk, block by block. In place (the incremental save): the
// last block's trailing free entries are left off, and the file is then cut or padded
// to the key places. As a new index (the full save): every block's trailing run of
// free entries is held back and written as zeros only when a later block has entries,
// so that each entry keeps its position.
std::vector<std::uint8_t> KeyedList::IndexImage(IndexForm form, const std::vector<std::int32_t>* newOffsets) {
    std::vector<std::uint8_t> out;
    out.reserve(m_index.size() * kIndexEntrySize);
    std::size_t heldBack = 0;
    for (std::size_t b = 0; b < m_blockStarts.size(); ++b) {
        std::size_t first = m_blockStarts[b];
        std::size_t end = b + 1 < m_blockStarts.size() ? m_blockStarts[b + 1] : m_index.size();
        auto offsetOf = [&](std::size_t k) -> std::int32_t {
            const IndexEntry& e = m_index[k];
            if (form == IndexForm::InPlace) return e.Offset;
            if (k == 0) return e.Offset == kOffsetFreed ? 0 : e.Offset;
            return newOffsets && k < newOffsets->size() ? (*newOffsets)[k] : 0;
        };
        if (form == IndexForm::InPlace) {
            if (b + 1 == m_blockStarts.size())
                while (end > first && offsetOf(end - 1) <= 0) --end;
            for (std::size_t k = first; k < end; ++k) PutEntry(out, m_index[k], offsetOf(k));
        } else {
            std::size_t last = end;
            while (last > first && offsetOf(last - 1) == 0) --last;
            if (last > first) {
                out.resize(out.size() + heldBack * kIndexEntrySize, 0);
                heldBack = 0;
                for (std::size_t k = first; k < last; ++k) PutEntry(out, m_index[k], offsetOf(k));
            }
            heldBack += end - last;
        }
    }
    if (form == IndexForm::InPlace) out.resize(static_cast<std::size_t>(m_keyPlaces) * kIndexEntrySize, 0);
    return out;
}

namespace {

// Writes a whole file beside its target and renames it over the target, so that a
// failed write leaves the old file as it was.
void ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    fw::AtomicFile file;
    fw::FileException::Cause cause = fw::FileException::Cause::Generic;
    if (!file.Open(path, &cause)) {
        ShowFileMessage(path, kCannotBeCreated);
        throw fw::FileException(cause, path);
    }
    if (!bytes.empty()) file.Write(bytes.data(), bytes.size());
    file.Commit();
}

bool TryRename(const std::string& from, const std::string& to) {
    try {
        fw::File::Rename(from, to);
        return true;
    } catch (const fw::FileException&) {
        return false;
    }
}

void TryRemove(const std::string& path) {
    try {
        fw::File::Remove(path);
    } catch (const fw::FileException&) {
    }
}

}  // namespace

// ---------------------------------------------------------------------------------
// Saving

void KeyedList::FlushList() {
    if (!m_modified || m_source || m_readOnly) return;
    fw::WaitCursor wait;
    m_dataFile.Close();
    m_indexFile.Close();
    try {
        // Every block the key places reach is read before the index is written again.
        GetEntry(m_keyPlaces - 1);
        fw::File data;
        fw::FileException::Cause cause = fw::FileException::Cause::Generic;
        if (!data.Open(DataPath(), fw::File::modeReadWrite | fw::File::modeCreate | fw::File::modeNoTruncate,
                       &cause)) {
            ShowFileMessage(DataPath(), kCannotBeCreated);
            throw fw::FileException(cause, DataPath());
        }
        // A list's first flush makes its index, empty, before any record goes into the
        // data file: records without an index are then damage, never a flush cut short.
        if (!fw::File::Exists(IndexPath())) ReplaceFile(IndexPath(), {});
        std::int64_t end = data.SeekToEnd();
        std::vector<std::pair<ItemKey, std::int32_t>> written;
        try {
            fw::Archive ar(data, fw::Archive::store);
            if (end == 0) {
                const std::uint8_t empty[3] = {0, 0, 0};
                ar.Write(empty, sizeof empty);
            }
            for (ItemKey k = 1; k < m_keyPlaces; ++k) {
                IndexEntry& e = GetEntry(k);
                if (e.Offset == kOffsetInMemory) {
                    ListItem* item = GetItem(k);
                    if (!item) continue;
                    written.emplace_back(k, static_cast<std::int32_t>(ar.GetPosition()));
                    item->WriteFields(ar);
                } else {
                    // A link out of range leads nowhere: cut it, keeping the entry.
                    if (e.Left >= m_keyPlaces) e.Left = 0;
                    if (e.Right >= m_keyPlaces) e.Right = 0;
                }
            }
            ar.Close();
            data.Flush();
        } catch (...) {
            // The records appended so far are dead space; the entries stay modified.
            try {
                data.SetLength(end);
            } catch (...) {
            }
            throw;
        }
        data.Close();
        // The records are on disk before any index entry points at them.
        for (const auto& [k, pos] : written) GetEntry(k).Offset = pos;
        ReplaceFile(IndexPath(), IndexImage(IndexForm::InPlace, nullptr));
        m_entriesInFile = m_keyPlaces;
        m_modified = false;
    } catch (...) {
        ReopenHeldFiles();
        throw;
    }
    ReopenHeldFiles();
}

void KeyedList::SaveList() {
    if (m_source || m_readOnly) return;
    fw::WaitCursor wait;
    m_dataFile.Close();
    m_indexFile.Close();
    const std::string newPath = FilePath("new");
    const std::string ndxPath = FilePath("ndx");
    std::vector<std::int32_t> newOffsets;
    std::size_t indexEntries = 0;
    try {
        bool opened = OpenDataForRead();
        try {
            RebuildIndex();
            TryRemove(newPath);
            TryRemove(ndxPath);
            fw::File out;
            fw::FileException::Cause cause = fw::FileException::Cause::Generic;
            if (!out.Open(newPath, fw::File::modeWrite | fw::File::modeCreate, &cause)) {
                ShowFileMessage(newPath, kCannotBeCreated);
                throw fw::FileException(cause, newPath);
            }
            Rethread();
            newOffsets.assign(m_keyPlaces, 0);
            {
                fw::Archive ar(out, fw::Archive::store);
                ar.WriteByte(0);
                auto write = [&](ItemKey k) {
                    ListItem* item = GetItem(k);
                    if (!item) return;
                    newOffsets[k] = static_cast<std::int32_t>(ar.GetPosition());
                    item->WriteFields(ar);
                };
                ItemKey k = Header().Next;
                for (ItemKey steps = 0; Valid(k) && steps < m_keyPlaces; ++steps) {
                    if (GetEntry(k).Offset != 0 && newOffsets[k] == 0) write(k);
                    k = GetEntry(k).Next;
                }
                // The walk reaches every entry of a sound tree; anything it missed is
                // still written rather than left pointing into the old file.
                for (ItemKey j = 1; j < m_keyPlaces; ++j)
                    if (GetEntry(j).Offset != 0 && newOffsets[j] == 0) write(j);
                ar.Close();
            }
            out.Flush();
            out.Close();
            std::vector<std::uint8_t> image = IndexImage(IndexForm::NewIndex, &newOffsets);
            indexEntries = image.size() / kIndexEntrySize;
            // N.ndx appears only whole, so a complete pair N.new and N.ndx can be told
            // from one cut short when a list is opened.
            ReplaceFile(ndxPath, image);
        } catch (...) {
            CloseDataIfOpened(opened);
            throw;
        }
        CloseDataIfOpened(opened);

        // The rotation. A cut at any point is finished or undone when the list opens.
        TryRemove(FilePath("old"));
        TryRemove(FilePath("odx"));
        if (fw::File::Exists(DataPath())) fw::File::Rename(DataPath(), FilePath("old"));
        if (fw::File::Exists(IndexPath())) fw::File::Rename(IndexPath(), FilePath("odx"));
        fw::File::Rename(newPath, DataPath());
        for (ItemKey k = 1; k < m_keyPlaces; ++k)
            if (GetEntry(k).Offset != 0) GetEntry(k).Offset = newOffsets[k];
        fw::File::Rename(ndxPath, IndexPath());
        m_entriesInFile = indexEntries;
        m_modified = false;
    } catch (...) {
        ReopenHeldFiles();
        throw;
    }
    ReopenHeldFiles();
}

// ---------------------------------------------------------------------------------
// Opening

// A full save writes N.new and then N.ndx (which appears only whole), and then moves
// N.da3 and N.id3 to N.old and N.odx and the new pair into their place. A list found
// without N.da3 or N.id3 is brought back to one whole generation before it is opened.
void KeyedList::RecoverSave() {
    const std::string da3 = DataPath(), id3 = IndexPath();
    const std::string newPath = FilePath("new"), ndx = FilePath("ndx");
    const std::string old = FilePath("old"), odx = FilePath("odx");
    bool hasDa3 = fw::File::Exists(da3), hasId3 = fw::File::Exists(id3);
    if (hasDa3 && hasId3) return;
    bool hasNew = fw::File::Exists(newPath), hasNdx = fw::File::Exists(ndx);
    if (hasNdx && (hasNew || hasDa3)) {
        if (hasNew) {
            if (hasDa3) {
                TryRemove(old);
                if (!TryRename(da3, old)) return;
            }
            if (hasId3) {
                TryRemove(odx);
                if (!TryRename(id3, odx)) return;
            }
            if (!TryRename(newPath, da3)) return;
        }
        TryRename(ndx, id3);
        return;
    }
    if (!hasDa3 && !hasId3 && fw::File::Exists(old) && fw::File::Exists(odx)) {
        if (TryRename(old, da3)) TryRename(odx, id3);
    }
}

void KeyedList::EnsureDataFile() {
    if (fw::File::Exists(DataPath())) return;
    fw::File file;
    if (!file.Open(DataPath(), fw::File::modeWrite | fw::File::modeCreate | fw::File::modeExclusive)) return;
    const std::uint8_t empty[3] = {0, 0, 0};
    try {
        file.Write(empty, sizeof empty);
    } catch (const fw::FileException&) {
    }
}

std::size_t KeyedList::OpenIndex() {
    fw::File file;
    fw::FileException::Cause cause = fw::FileException::Cause::Generic;
    if (file.Open(IndexPath(), fw::File::modeRead, &cause))
        return static_cast<std::size_t>(file.GetLength()) / kIndexEntrySize;
    if (cause == fw::FileException::Cause::FileNotFound) return m_readOnly ? 0 : ConvertOlderPair();
    // An index that is there but cannot be read is never taken for an empty list, whose
    // first flush would write every key free over it.
    fw::FileException error(cause, IndexPath());
    ShowReadFailure(error);
    throw error;
}

// The older pair: 14-byte index entries (a 32-bit offset, then parent, left, right,
// previous and next as 16-bit keys) and records that start with a bare 16-bit key.
// Each record is copied to the end of N.da3 in the shortest forms, and the index is
// written whole before it takes N.id3's name.
std::size_t KeyedList::ConvertOlderPair() {
    fw::File idx, dat, da3;
    if (!idx.Open(FilePath("idx"), fw::File::modeRead) || !dat.Open(FilePath("dat"), fw::File::modeRead))
        return 0;
    if (!da3.Open(DataPath(), fw::File::modeReadWrite)) return 0;
    const std::int64_t datLength = dat.GetLength();
    const std::size_t count = static_cast<std::size_t>(idx.GetLength()) / kOldIndexEntrySize;
    std::vector<std::uint8_t> image;
    image.reserve(count * kIndexEntrySize);
    da3.SeekToEnd();
    {
        fw::Archive idxIn(idx, fw::Archive::load);
        fw::Archive datIn(dat, fw::Archive::load, kRecordBuffer);
        fw::Archive out(da3, fw::Archive::store);
        for (std::size_t i = 0; i < count; ++i) {
            std::int32_t offset = static_cast<std::int32_t>(idxIn.ReadDword());
            std::uint16_t keys[5];
            for (std::uint16_t& k : keys) k = idxIn.ReadWord();
            if (offset > 0 && offset < datLength) {
                datIn.Seek(offset);
                offset = static_cast<std::int32_t>(out.GetPosition());
                try {
                    WriteShortField(out, kKeyFieldLetter, datIn.ReadWord());
                    Field f;
                    while (ReadField(datIn, f)) {
                        switch (f.Type) {
                            case 0: WriteByteField(out, f.Letter, f.Byte); break;
                            case 1: WriteShortField(out, f.Letter, f.Short); break;
                            case 2: WriteLongField(out, f.Letter, f.Long); break;
                            case 3: WriteTextField(out, f.Letter, f.Text); break;
                            default: break;
                        }
                    }
                } catch (const fw::EndOfFileException&) {
                    // A record cut short by the end of N.dat keeps the fields it had.
                }
                EndRecord(out);
            }
            PutDword(image, static_cast<std::uint32_t>(offset));
            for (std::uint16_t k : keys)
                PutDword(image, static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(k))));
        }
        out.Close();
    }
    da3.Flush();
    ReplaceFile(IndexPath(), image);
    return count;
}

void KeyedList::SeedFromOld() {
    fw::File old;
    if (!old.Open(FilePath("old"), fw::File::modeRead)) return;
    const ItemKey maxKey = MaxPlausibleKey(old.GetLength());
    std::vector<ItemKey> keys;
    fw::Archive ar(old, fw::Archive::load);
    while (!ar.AtEnd()) {
        std::int64_t before = ar.GetPosition();
        std::unique_ptr<ListItem> item = NewItem();
        ItemKey k = 0;
        try {
            k = item->ReadFields(ar);
        } catch (const fw::EndOfFileException&) {
            break;
        }
        if (ar.GetPosition() == before) break;
        if (k == 0 || k > maxKey) continue;
        GetEntry(k).Offset = kOffsetInMemory;
        CacheItem(k, std::move(item));
        keys.push_back(k);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    InsertBalanced(keys, 0, keys.size());
}

void KeyedList::Open() {
    if (m_source) return;
    CheckBeforeOpen();
    if (!m_readOnly) EnsureDataFile();
    std::size_t n = OpenIndex();
    m_entriesInFile = n;
    m_keyPlaces = static_cast<ItemKey>(std::max<std::size_t>(n, 1));
    m_chunk = std::clamp<std::size_t>(n, 128, 1024);
    m_index.clear();
    m_index.resize(m_chunk);
    m_blockStarts.assign(1, 0);
    ReadBlock(0, m_chunk);
    m_modified = false;
    IndexEntry& hdr = Header();
    if (n == 0) {
        m_modified = true;
        hdr.Left = 0;
    }
    hdr.Right = 0;
    if (m_seedFromOld && m_modified) SeedFromOld();
}

void KeyedList::OpenListFiles() {
    if (m_source) return;
    // A read-only list without files holds no entry, and has nothing to read.
    if (m_readOnly && m_entriesInFile == 0 && !fw::File::Exists(DataPath())) {
        m_filesHeld = true;
        return;
    }
    EnsureDataFile();
    if (!m_dataFile.IsOpen() && !m_dataFile.Open(DataPath(), fw::File::modeRead)) {
        ShowFileMessage(DataPath(), kCannotBeCreated);
        throw fw::FileException(fw::FileException::Cause::Generic, DataPath());
    }
    // A list that has never been saved has no index file yet, and needs none to read.
    if (!m_indexFile.IsOpen() && m_entriesInFile > 0) m_indexFile.Open(IndexPath(), fw::File::modeRead);
    m_filesHeld = true;
}

void KeyedList::CheckBeforeOpen() {
    if (m_source) return;
    if (!m_readOnly) RecoverSave();
    if (!m_readOnly && fw::File::Exists(DataPath()) && fw::File::Exists(IndexPath()))
        RemoveStaleSaveFiles(FilePath("new"), FilePath("ndx"));
    CheckListFiles({DataPath(), IndexPath(), FilePath("idx"), FilePath("dat")}, !m_readOnly);
}

void KeyedList::CloseListFiles() {
    m_dataFile.Close();
    m_indexFile.Close();
    m_filesHeld = false;
}

void KeyedList::ReopenHeldFiles() {
    if (!m_filesHeld) return;
    if (!m_dataFile.IsOpen()) m_dataFile.Open(DataPath(), fw::File::modeRead);
    if (!m_indexFile.IsOpen() && m_entriesInFile > 0) m_indexFile.Open(IndexPath(), fw::File::modeRead);
}

}  // namespace chimelog
