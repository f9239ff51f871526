// The list store: a keyed list's pair of files on disk (doc/file-formats.md
// section 3): opening them, with the recovery of a full save cut short and the older
// pair's conversion; the incremental save (flush); the full save; and the bytes of one
// index entry.
//
// Crash guarantees, each held by tests: tests/refdb/list_files_test.cpp (a full save cut
// short at each step, a flush or a save that cannot create its file), and
// tests/robustness/crash_safety_test.cpp (a save killed at any point) and
// save_failures_test.cpp (a folder that cannot be written, a write past the size limit):
// - A flush killed at any point leaves the list as it was before the flush: the records
//   are appended and flushed to N.da3 before the index takes their offsets, and N.id3 is
//   replaced whole through a temporary file. A failed append is cut back off N.da3 and
//   leaves every entry changed in memory, to be written by the next save.
// - A full save killed at any point leaves one whole generation that the next Open finds:
//   N.new is written and flushed, then N.ndx appears only whole, then the rotation moves
//   N.da3 and N.id3 to N.old and N.odx and the new pair into their place. Open finishes a
//   rotation that had its whole new pair, and puts the previous generation back when
//   neither N.da3 nor N.id3 is left. A save that fails before the rotation leaves the
//   files as they were and the list modified in memory.
// - Nothing here loses an entry that holds a record: entries the tree cannot reach are
//   put back before a full save writes the list.
// - A list's first flush writes an empty N.id3 before any record reaches N.da3, so a data
//   file with records and no index is damage (refused at Open), never a cut flush.
// - A read-only list (KeyedList::SetReadOnly) writes, creates, converts and recovers
//   nothing; a list without files reads as empty.
// Errors: none is shown here. A file that cannot be created or written throws
// fw::FileException::NotCreated (told as " Cannot be Created"); a file missing for a read
// throws NotRead (" Not Found"); a file that is there but cannot be read (or is a
// folder), or a pair with one half missing, is refused by CheckBeforeOpen and never read
// as empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "refdb/item_key.h"

namespace chimelog {

class KeyedList;
struct IndexEntry;

// A record is small: reading one through a large buffer would cost more than the read.
constexpr std::size_t kRecordBufferSize = 512;
// Records read from the data file's image are copied to the buffer a few dozen bytes at a time.
constexpr std::size_t kImageRecordBufferSize = 64;

// The six little-endian 32-bit fields of one stored index entry (kIndexEntrySize bytes at
// p) into e; e's mark is left as it is.
void DecodeIndexEntry(const std::uint8_t* p, IndexEntry& e);
// Appends e's links with the record offset given, as one stored index entry.
void AppendIndexEntry(std::vector<std::uint8_t>& out, const IndexEntry& e, std::int32_t offset);

// A view over one list's files and index, made for a call: it owns nothing. KeyedList's
// Open, OpenIndex, FlushList, SaveList, OpenListFiles and CloseListFiles call it; an
// ordering copy has no files and each of them does nothing for it.
class ListStore {
public:
    explicit ListStore(KeyedList& list) : m_list(list) {}

    // CheckBeforeOpen, makes sure N.da3 exists (not for a read-only list), and reads the
    // index's first block. A list whose index holds no entries is
    // modified with an empty tree (its index is written at the first flush), and is
    // seeded from N.old when it asks for that. The allocation hint starts at 0. Throws
    // only when the index cannot be read.
    void Open();
    // Gives the number of entries of N.id3; converts the older pair N.dat and N.idx when
    // N.id3 is missing (the older files are left as they were; a read-only list converts
    // nothing). 0 when neither exists; throws when N.id3 exists but cannot be read.
    std::size_t OpenIndex();
    // A writer brings the files back to one whole generation (RecoverSave) and removes a
    // stale N.new/N.ndx; then every file of the list must be readable and the pair whole
    // (CheckListFiles). Makes no file.
    void CheckBeforeOpen();
    // The incremental save (section 3.5): nothing when the list is not modified. Writes
    // every entry held in memory at the end of N.da3, cuts links out of range, then writes
    // the index in place. Clears the modified flag only when everything reached the disk.
    void Flush();
    // The full save (section 3.6): the rebuild (ListRepair::Rebuild), the new pair in list
    // order, the rotation. Every entry's stored key is written. Clears the modified flag.
    void SaveFull();
    // Holds both files open for reading until CloseFiles; a save closes them while it
    // writes and opens them again after. Every close drops the data file's image.
    void OpenFiles();
    void CloseFiles();

private:
    enum class IndexForm { InPlace, NewIndex };
    // The index as it goes to disk (section 3.5 in place, 3.6 as a new index).
    std::vector<std::uint8_t> IndexImage(IndexForm form, const std::vector<std::int32_t>* newOffsets);
    // The table "Opening after a cut" of section 3.6; touches only files.
    void RecoverSave();
    void EnsureDataFile();
    std::size_t ConvertOlderPair();
    void SeedFromOld();
    void ReopenHeldFiles();

    KeyedList& m_list;
};

}  // namespace chimelog
