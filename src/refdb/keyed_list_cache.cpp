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

bool KeyedList::OpenDataForRead() {
    if (m_dataFile.IsOpen()) return false;
    fw::FileException::Cause cause = fw::FileException::Cause::FileNotFound;
    if (!m_dataFile.Open(DataPath(), fw::File::modeRead, &cause)) throw ReadFailure(cause, DataPath());
    return true;
}

void KeyedList::CloseDataIfOpened(bool opened) {
    if (opened) m_dataFile.Close();
}

// GetItem's read: the key is not 0 and not cached.
ListItem* KeyedList::ReadItem(ItemKey key) {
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
                fw::Archive ar(m_dataFile, fw::Archive::load, kRecordBufferSize);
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

}  // namespace chimelog
