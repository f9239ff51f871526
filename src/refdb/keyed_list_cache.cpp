// The entry cache: the entries owned by key, the index blocks read on demand, and an
// entry's record read on its first use. The contracts are in keyed_list_cache.h and
// keyed_list.h.
#include "refdb/keyed_list_cache.h"

#include <algorithm>

#include "framework/archive.h"
#include "refdb/keyed_list.h"
#include "refdb/keyed_list_store.h"
#include "refdb/list_files.h"

namespace chimelog {

ListItem* EntryCache::Put(ItemKey key, std::unique_ptr<ListItem> item) {
    if (m_items.size() <= key) m_items.resize(std::max<std::size_t>(key + 1, m_items.size() * 3 / 2));
    item->Key = key;
    m_items[key] = std::move(item);
    return m_items[key].get();
}

ListItem* KeyedList::CacheItem(ItemKey key, std::unique_ptr<ListItem> item) {
    Adopt(*item);
    return m_cache->Put(key, std::move(item));
}

void KeyedList::ReadBlock(std::size_t first, std::size_t count) {
    if (first >= m_entriesInFile || count == 0) return;
    count = std::min(count, m_entriesInFile - first);
    bool opened = false;
    if (!m_indexFile.IsOpen()) {
        if (!m_indexFile.Open(IndexPath(), fw::File::modeRead))
            throw fw::FileException::NotRead(fw::FileException::Cause::FileNotFound, IndexPath());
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
        DecodeIndexEntry(p, m_index[first + i]);
    }
}

// The blocks keep their bounds (the full save writes the index block by block) but are
// read from the file in one piece.
void KeyedList::ExtendTo(ItemKey key) {
    const std::size_t from = m_index.size();
    while (m_index.size() <= key) {
        std::size_t first = m_index.size();
        std::size_t need = static_cast<std::size_t>(key) + 1 - first;
        std::size_t size = std::clamp(need, m_chunk / 2, m_chunk);
        m_index.resize(first + size);
        m_blockStarts.push_back(first);
    }
    if (!m_source) ReadBlock(from, m_index.size() - from);
}

bool KeyedList::OpenDataForRead() {
    if (m_dataFile.IsOpen()) return false;
    fw::FileException::Cause cause = fw::FileException::Cause::FileNotFound;
    if (!m_dataFile.Open(DataPath(), fw::File::modeRead, &cause)) throw ReadFailure(cause, DataPath());
    return true;
}

void KeyedList::CloseDataIfOpened(bool opened) {
    if (!opened) return;
    m_dataImage.Drop();
    m_dataFile.Close();
}

void KeyedList::CloseDataFile() {
    m_dataImage.Drop();
    m_dataBlocks.Drop();
    m_dataFile.Close();
}

// GetItem's read: the key is not 0 and not cached. A read while the data file is open
// for a run (held, or opened by a rebuild, an audit or a full save) reads the file whole
// the first time and takes the record from the image; any other read takes it from the
// data file's blocks, opening the file only for a block not yet read.
ListItem* KeyedList::ReadItem(ItemKey key) {
    if (m_source) return m_source->GetItem(key);
    // A key past everything held or stored names no entry; asking must not grow the
    // index to it (a damaged peal may name any key).
    if (key >= m_keyPlaces && key >= m_index.size() && key >= m_entriesInFile) return nullptr;
    if (GetEntry(key).Offset == 0) return nullptr;
    if (m_dataFile.IsOpen() && !m_dataImage.IsHeld() && !m_dataImage.WasRefused())
        m_dataImage.Take(m_dataFile);
    // A record at or past the image's end is read from the file itself, which a reader
    // of lists another process writes may find longer than the image.
    const std::int32_t offset = GetEntry(key).Offset;
    if (m_dataImage.IsHeld() && offset >= 0 && offset < m_dataImage.Length())
        return ReadRecord(key, &m_dataImage.ReaderAt(offset));
    // The data file, opened when a block must be read and closed after the record.
    struct Opener : DataFileBlocks::Source {
        explicit Opener(KeyedList& list) : List(list) {}
        fw::File& OpenFile() override {
            if (!List.m_dataFile.IsOpen()) Opened = List.OpenDataForRead();
            return List.m_dataFile;
        }
        KeyedList& List;
        bool Opened = false;
    } opener(*this);
    ListItem* item = nullptr;
    try {
        item = ReadRecord(key, m_dataBlocks.RecordAt(offset, opener));
    } catch (...) {
        CloseDataIfOpened(opener.Opened);
        throw;
    }
    CloseDataIfOpened(opener.Opened);
    return item;
}

// Each call fetches one entry further on than the last one did, so that a walk calling
// it on every line has each entry fetched three lines before the line that reads it.
void KeyedList::PrefetchWalk(ItemKey key) const {
    ItemKey ahead[3] = {key, 0, 0};
    for (int i = 0; i < 2; ++i) {
        if (ahead[i] >= m_index.size()) return;
        ahead[i + 1] = m_index[ahead[i]].Next;
    }
    if (ahead[1] < m_index.size()) m_dataImage.Prefetch(m_index[ahead[1]].Offset);
    if (ahead[2] < m_index.size()) {
        m_dataImage.Prefetch(m_index[ahead[2]].Offset);
        const ItemKey third = m_index[ahead[2]].Next;
        if (third < m_index.size()) __builtin_prefetch(&m_index[third]);
    }
}

const ListItem* KeyedList::PeekItem(ItemKey key, std::unique_ptr<ListItem>& uncached) {
    if (key == 0) return nullptr;
    if (const ListItem* cached = CachedItem(key)) return cached;
    if (m_source) return m_source->PeekItem(key, uncached);
    if (key < m_keyPlaces || key < m_index.size() || key < m_entriesInFile) {
        const std::int32_t offset = GetEntry(key).Offset;
        if (offset == 0) return nullptr;
        if (m_dataFile.IsOpen() && !m_dataImage.IsHeld() && !m_dataImage.WasRefused())
            m_dataImage.Take(m_dataFile);
        if (m_dataImage.IsHeld() && offset > 0 && offset < m_dataImage.Length()) {
            std::unique_ptr<ListItem> fresh = NewItem();
            bool sound = false;
            {
                fw::Archive ar(m_dataImage.ReaderAt(offset), fw::Archive::load, kImageRecordBufferSize);
                try {
                    sound = fresh->ReadFields(ar) == key;
                } catch (const fw::EndOfFileException&) {
                }
            }
            if (sound) {
                fresh->Key = key;
                uncached = std::move(fresh);
                return uncached.get();
            }
        }
    }
    return GetItem(key);
}

ListItem* KeyedList::ReadRecord(ItemKey key, fw::File* record) {
    IndexEntry& e = GetEntry(key);
    if (!record) {
        ListItem* item = CacheItem(key, NewItem());
        e.Offset = kOffsetInMemory;
        m_modified = true;
        return item;
    }
    std::unique_ptr<ListItem> fresh = NewItem();
    ItemKey readKey = 0;
    bool whole = true;
    {
        // From memory a buffer of a record's usual size costs less than a large one.
        fw::Archive ar(*record, fw::Archive::load, kImageRecordBufferSize);
        try {
            readKey = fresh->ReadFields(ar);
        } catch (const fw::EndOfFileException&) {
            // A record cut short keeps the fields read; it is written whole next time.
            whole = false;
        }
    }
    ListItem* item = CacheItem(key, std::move(fresh));
    if (!whole || readKey != key) {
        e.Offset = kOffsetInMemory;
        m_modified = true;
    }
    return item;
}

}  // namespace chimelog
