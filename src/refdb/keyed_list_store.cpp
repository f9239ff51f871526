// The list store: opening a list's files, the recovery of a full save cut short, the
// older pair's conversion, the incremental and the full save. The contracts and the
// crash guarantees are in keyed_list_store.h.
#include "refdb/keyed_list_store.h"

#include <algorithm>

#include "framework/archive.h"
#include "framework/atomic_file.h"
#include "framework/wait_cursor.h"
#include "refdb/keyed_list.h"
#include "refdb/keyed_list_repair.h"
#include "refdb/keyed_list_tree.h"
#include "refdb/list_files.h"
#include "refdb/tagged_field.h"

namespace chimelog {

namespace {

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

}  // namespace

void DecodeIndexEntry(const std::uint8_t* p, IndexEntry& e) {
    e.Offset = static_cast<std::int32_t>(GetDword(p));
    e.Parent = GetDword(p + 4);
    e.Left = GetDword(p + 8);
    e.Right = GetDword(p + 12);
    e.Prev = GetDword(p + 16);
    e.Next = GetDword(p + 20);
}

void AppendIndexEntry(std::vector<std::uint8_t>& out, const IndexEntry& e, std::int32_t offset) {
    PutDword(out, static_cast<std::uint32_t>(offset));
    PutDword(out, e.Parent);
    PutDword(out, e.Left);
    PutDword(out, e.Right);
    PutDword(out, e.Prev);
    PutDword(out, e.Next);
}

// The index as it goes to disk, block by block. In place (the incremental save): the
// last block's trailing free entries are left off, and the file is then cut or padded
// to the key places. As a new index (the full save): every block's trailing run of
// free entries is held back and written as zeros only when a later block has entries,
// so that each entry keeps its position.
std::vector<std::uint8_t> ListStore::IndexImage(IndexForm form, const std::vector<std::int32_t>* newOffsets) {
    std::vector<std::uint8_t> out;
    out.reserve(m_list.m_index.size() * kIndexEntrySize);
    std::size_t heldBack = 0;
    for (std::size_t b = 0; b < m_list.m_blockStarts.size(); ++b) {
        std::size_t first = m_list.m_blockStarts[b];
        std::size_t end =
            b + 1 < m_list.m_blockStarts.size() ? m_list.m_blockStarts[b + 1] : m_list.m_index.size();
        auto offsetOf = [&](std::size_t k) -> std::int32_t {
            const IndexEntry& e = m_list.m_index[k];
            if (form == IndexForm::InPlace) return e.Offset;
            if (k == 0) return e.Offset == kOffsetFreed ? 0 : e.Offset;
            return newOffsets && k < newOffsets->size() ? (*newOffsets)[k] : 0;
        };
        if (form == IndexForm::InPlace) {
            if (b + 1 == m_list.m_blockStarts.size())
                while (end > first && offsetOf(end - 1) <= 0) --end;
            for (std::size_t k = first; k < end; ++k) AppendIndexEntry(out, m_list.m_index[k], offsetOf(k));
        } else {
            std::size_t last = end;
            while (last > first && offsetOf(last - 1) == 0) --last;
            if (last > first) {
                out.resize(out.size() + heldBack * kIndexEntrySize, 0);
                heldBack = 0;
                for (std::size_t k = first; k < last; ++k)
                    AppendIndexEntry(out, m_list.m_index[k], offsetOf(k));
            }
            heldBack += end - last;
        }
    }
    if (form == IndexForm::InPlace)
        out.resize(static_cast<std::size_t>(m_list.m_keyPlaces) * kIndexEntrySize, 0);
    return out;
}

namespace {

// Writes a whole file beside its target and renames it over the target, so that a
// failed write leaves the old file as it was.
void ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    fw::AtomicFile file;
    fw::FileException::Cause cause = fw::FileException::Cause::Generic;
    if (!file.Open(path, &cause)) throw fw::FileException::NotCreated(cause, path);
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

void ListStore::Flush() {
    if (!m_list.m_modified || m_list.m_source || m_list.m_readOnly) return;
    fw::WaitCursor wait;
    m_list.CloseDataFile();
    m_list.m_indexFile.Close();
    try {
        // Every block the key places reach is read before the index is written again.
        m_list.GetEntry(m_list.m_keyPlaces - 1);
        fw::File data;
        fw::FileException::Cause cause = fw::FileException::Cause::Generic;
        if (!data.Open(m_list.DataPath(),
                       fw::File::modeReadWrite | fw::File::modeCreate | fw::File::modeNoTruncate, &cause))
            throw fw::FileException::NotCreated(cause, m_list.DataPath());
        // A list's first flush makes its index, empty, before any record goes into the
        // data file: records without an index are then damage, never a flush cut short.
        if (!fw::File::Exists(m_list.IndexPath())) ReplaceFile(m_list.IndexPath(), {});
        std::int64_t end = data.SeekToEnd();
        std::vector<std::pair<ItemKey, std::int32_t>> written;
        try {
            fw::Archive ar(data, fw::Archive::store);
            if (end == 0) {
                const std::uint8_t empty[3] = {0, 0, 0};
                ar.Write(empty, sizeof empty);
            }
            for (ItemKey k = 1; k < m_list.m_keyPlaces; ++k) {
                IndexEntry& e = m_list.GetEntry(k);
                if (e.Offset == kOffsetInMemory) {
                    ListItem* item = m_list.GetItem(k);
                    if (!item) continue;
                    written.emplace_back(k, static_cast<std::int32_t>(ar.GetPosition()));
                    item->WriteFields(ar);
                } else {
                    // A link out of range leads nowhere: cut it, keeping the entry.
                    if (e.Left >= m_list.m_keyPlaces) e.Left = 0;
                    if (e.Right >= m_list.m_keyPlaces) e.Right = 0;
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
        for (const auto& [k, pos] : written) m_list.GetEntry(k).Offset = pos;
        ReplaceFile(m_list.IndexPath(), IndexImage(IndexForm::InPlace, nullptr));
        m_list.m_entriesInFile = m_list.m_keyPlaces;
        m_list.m_modified = false;
    } catch (...) {
        ReopenHeldFiles();
        throw;
    }
    ReopenHeldFiles();
}

void ListStore::SaveFull() {
    if (m_list.m_source || m_list.m_readOnly) return;
    fw::WaitCursor wait;
    m_list.CloseDataFile();
    m_list.m_indexFile.Close();
    const std::string newPath = m_list.FilePath("new");
    const std::string ndxPath = m_list.FilePath("ndx");
    std::vector<std::int32_t> newOffsets;
    std::size_t indexEntries = 0;
    try {
        bool opened = m_list.OpenDataForRead();
        try {
            ListRepair(m_list).Rebuild();
            TryRemove(newPath);
            TryRemove(ndxPath);
            fw::File out;
            fw::FileException::Cause cause = fw::FileException::Cause::Generic;
            if (!out.Open(newPath, fw::File::modeWrite | fw::File::modeCreate, &cause))
                throw fw::FileException::NotCreated(cause, newPath);
            IndexTree(m_list).Rethread();
            newOffsets.assign(m_list.m_keyPlaces, 0);
            {
                fw::Archive ar(out, fw::Archive::store);
                ar.WriteByte(0);
                auto write = [&](ItemKey k) {
                    ListItem* item = m_list.GetItem(k);
                    if (!item) return;
                    newOffsets[k] = static_cast<std::int32_t>(ar.GetPosition());
                    item->WriteFields(ar);
                };
                ItemKey k = m_list.Header().Next;
                for (ItemKey steps = 0; m_list.Valid(k) && steps < m_list.m_keyPlaces; ++steps) {
                    if (m_list.GetEntry(k).Offset != 0 && newOffsets[k] == 0) write(k);
                    k = m_list.GetEntry(k).Next;
                }
                // The walk reaches every entry of a sound tree; anything it missed is
                // still written rather than left pointing into the old file.
                for (ItemKey j = 1; j < m_list.m_keyPlaces; ++j)
                    if (m_list.GetEntry(j).Offset != 0 && newOffsets[j] == 0) write(j);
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
            m_list.CloseDataIfOpened(opened);
            throw;
        }
        m_list.CloseDataIfOpened(opened);

        // The rotation. A cut at any point is finished or undone when the list opens.
        TryRemove(m_list.FilePath("old"));
        TryRemove(m_list.FilePath("odx"));
        if (fw::File::Exists(m_list.DataPath())) fw::File::Rename(m_list.DataPath(), m_list.FilePath("old"));
        if (fw::File::Exists(m_list.IndexPath()))
            fw::File::Rename(m_list.IndexPath(), m_list.FilePath("odx"));
        fw::File::Rename(newPath, m_list.DataPath());
        for (ItemKey k = 1; k < m_list.m_keyPlaces; ++k)
            if (m_list.GetEntry(k).Offset != 0) m_list.GetEntry(k).Offset = newOffsets[k];
        fw::File::Rename(ndxPath, m_list.IndexPath());
        m_list.m_entriesInFile = indexEntries;
        m_list.m_modified = false;
    } catch (...) {
        ReopenHeldFiles();
        throw;
    }
    ReopenHeldFiles();
}

// A full save writes N.new and then N.ndx (which appears only whole), and then moves
// N.da3 and N.id3 to N.old and N.odx and the new pair into their place. A list found
// without N.da3 or N.id3 is brought back to one whole generation before it is opened.
void ListStore::RecoverSave() {
    const std::string da3 = m_list.DataPath(), id3 = m_list.IndexPath();
    const std::string newPath = m_list.FilePath("new"), ndx = m_list.FilePath("ndx");
    const std::string old = m_list.FilePath("old"), odx = m_list.FilePath("odx");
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

void ListStore::EnsureDataFile() {
    if (fw::File::Exists(m_list.DataPath())) return;
    fw::File file;
    if (!file.Open(m_list.DataPath(), fw::File::modeWrite | fw::File::modeCreate | fw::File::modeExclusive))
        return;
    const std::uint8_t empty[3] = {0, 0, 0};
    try {
        file.Write(empty, sizeof empty);
    } catch (const fw::FileException&) {
    }
}

std::size_t ListStore::OpenIndex() {
    fw::File file;
    fw::FileException::Cause cause = fw::FileException::Cause::Generic;
    if (file.Open(m_list.IndexPath(), fw::File::modeRead, &cause))
        return static_cast<std::size_t>(file.GetLength()) / kIndexEntrySize;
    if (cause == fw::FileException::Cause::FileNotFound) return m_list.m_readOnly ? 0 : ConvertOlderPair();
    // An index that is there but cannot be read is never taken for an empty list, whose
    // first flush would write every key free over it.
    throw ReadFailure(cause, m_list.IndexPath());
}

// The older pair: 14-byte index entries (a 32-bit offset, then parent, left, right,
// previous and next as 16-bit keys) and records that start with a bare 16-bit key.
// Each record is copied to the end of N.da3 in the shortest forms, and the index is
// written whole before it takes N.id3's name.
std::size_t ListStore::ConvertOlderPair() {
    fw::File idx, dat, da3;
    if (!idx.Open(m_list.FilePath("idx"), fw::File::modeRead) ||
        !dat.Open(m_list.FilePath("dat"), fw::File::modeRead))
        return 0;
    if (!da3.Open(m_list.DataPath(), fw::File::modeReadWrite)) return 0;
    const std::int64_t datLength = dat.GetLength();
    const std::size_t count = static_cast<std::size_t>(idx.GetLength()) / kOldIndexEntrySize;
    std::vector<std::uint8_t> image;
    image.reserve(count * kIndexEntrySize);
    da3.SeekToEnd();
    {
        fw::Archive idxIn(idx, fw::Archive::load);
        fw::Archive datIn(dat, fw::Archive::load, kRecordBufferSize);
        TaggedFieldReader reader(datIn);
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
                    while (reader.Next(f)) {
                        switch (f.Type) {
                            case 0:
                                WriteByteField(out, f.Letter, f.Byte);
                                break;
                            case 1:
                                WriteShortField(out, f.Letter, f.Short);
                                break;
                            case 2:
                                WriteLongField(out, f.Letter, f.Long);
                                break;
                            case 3:
                                WriteTextField(out, f.Letter, f.Text);
                                break;
                            default:
                                break;
                        }
                    }
                } catch (const fw::EndOfFileException&) {
                    // A record cut short by the end of N.dat keeps the fields it had.
                }
                EndRecord(out);
            }
            PutDword(image, static_cast<std::uint32_t>(offset));
            for (std::uint16_t k : keys)
                PutDword(image,
                         static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(k))));
        }
        out.Close();
    }
    da3.Flush();
    ReplaceFile(m_list.IndexPath(), image);
    return count;
}

void ListStore::SeedFromOld() {
    fw::File old;
    if (!old.Open(m_list.FilePath("old"), fw::File::modeRead)) return;
    const ItemKey maxKey = MaxPlausibleKey(old.GetLength());
    std::vector<ItemKey> keys;
    fw::Archive ar(old, fw::Archive::load);
    while (!ar.AtEnd()) {
        std::int64_t before = ar.GetPosition();
        std::unique_ptr<ListItem> item = m_list.NewItem();
        ItemKey k = 0;
        try {
            k = item->ReadFields(ar);
        } catch (const fw::EndOfFileException&) {
            break;
        }
        if (ar.GetPosition() == before) break;
        if (k == 0 || k > maxKey) continue;
        m_list.GetEntry(k).Offset = kOffsetInMemory;
        m_list.CacheItem(k, std::move(item));
        keys.push_back(k);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    IndexTree(m_list).InsertBalanced(keys, 0, keys.size());
}

void ListStore::Open() {
    if (m_list.m_source) return;
    // Opening may finish a cut save or convert the older pair into N.da3.
    m_list.m_dataImage.Drop();
    m_list.m_dataBlocks.Drop();
    CheckBeforeOpen();
    if (!m_list.m_readOnly) EnsureDataFile();
    std::size_t n = OpenIndex();
    m_list.m_entriesInFile = n;
    m_list.m_keyPlaces = static_cast<ItemKey>(std::max<std::size_t>(n, 1));
    m_list.m_chunk = std::clamp<std::size_t>(n, 128, 1024);
    m_list.m_index.clear();
    m_list.m_marked.clear();
    m_list.m_index.resize(m_list.m_chunk);
    m_list.m_blockStarts.assign(1, 0);
    m_list.ReadBlock(0, m_list.m_chunk);
    m_list.m_modified = false;
    IndexEntry& hdr = m_list.Header();
    if (n == 0) {
        m_list.m_modified = true;
        hdr.Left = 0;
    }
    hdr.Right = 0;
    if (m_list.m_seedFromOld && m_list.m_modified) SeedFromOld();
}

void ListStore::OpenFiles() {
    if (m_list.m_source) return;
    // A read-only list without files holds no entry, and has nothing to read.
    if (m_list.m_readOnly && m_list.m_entriesInFile == 0 && !fw::File::Exists(m_list.DataPath())) {
        m_list.m_filesHeld = true;
        return;
    }
    EnsureDataFile();
    if (!m_list.m_dataFile.IsOpen() && !m_list.m_dataFile.Open(m_list.DataPath(), fw::File::modeRead))
        throw fw::FileException::NotCreated(fw::FileException::Cause::Generic, m_list.DataPath());
    // A list that has never been saved has no index file yet, and needs none to read.
    if (!m_list.m_indexFile.IsOpen() && m_list.m_entriesInFile > 0)
        m_list.m_indexFile.Open(m_list.IndexPath(), fw::File::modeRead);
    m_list.m_filesHeld = true;
}

void ListStore::CheckBeforeOpen() {
    if (m_list.m_source) return;
    if (!m_list.m_readOnly) RecoverSave();
    if (!m_list.m_readOnly && fw::File::Exists(m_list.DataPath()) && fw::File::Exists(m_list.IndexPath()))
        RemoveStaleSaveFiles(m_list.FilePath("new"), m_list.FilePath("ndx"));
    CheckListFiles({m_list.DataPath(), m_list.IndexPath(), m_list.FilePath("idx"), m_list.FilePath("dat")},
                   !m_list.m_readOnly);
}

void ListStore::CloseFiles() {
    m_list.CloseDataFile();
    m_list.m_indexFile.Close();
    m_list.m_filesHeld = false;
}

void ListStore::ReopenHeldFiles() {
    if (!m_list.m_filesHeld) return;
    if (!m_list.m_dataFile.IsOpen()) m_list.m_dataFile.Open(m_list.DataPath(), fw::File::modeRead);
    if (!m_list.m_indexFile.IsOpen() && m_list.m_entriesInFile > 0)
        m_list.m_indexFile.Open(m_list.IndexPath(), fw::File::modeRead);
}

}  // namespace chimelog
