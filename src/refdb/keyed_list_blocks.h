// DataFileBlocks: the bytes of a keyed list's data file (N.da3) in fixed blocks, each
// read on the first record that needs it and kept, so that the lookups of a session (a
// chooser's searches, a peal's names) read the file a block at a time instead of opening,
// seeking and reading it once an entry.
//
// Takes: the list's data file, asked for through a source only when a block is missing
// (the list then opens the file for that record and closes it after). Gives: a reader
// positioned at a record's offset for ReadFields, reading on across blocks to the file's
// end. Owns: copies of whole blocks, at most kMaxKeptBytes of them (blocks past that are
// read for the record and let go). Guarantees: the bytes are the file's: a list's data
// file is never written in place, only appended to (the flush) or replaced whole (the
// full save, opening with its recovery and conversion), so a whole block stays the
// file's until the list drops the blocks, which it does before each of those writes.
// The block the file ends in is never kept: it is read again for every record that
// reaches it, so records another process appends are seen as a single read sees them.
// Errors: a block that cannot be read throws the file's own exception, and nothing is
// kept of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/file.h"

namespace chimelog {

class DataFileBlocks {
public:
    // What a list lends for a missing block: its data file, open for reading.
    class Source {
    public:
        virtual fw::File& OpenFile() = 0;

    protected:
        ~Source() = default;
    };

    static constexpr std::size_t kDefaultBlockBytes = 32 << 10;
    static constexpr std::size_t kMaxKeptBytes = 64 << 20;

    explicit DataFileBlocks(std::size_t blockBytes = kDefaultBlockBytes) : m_blockBytes(blockBytes) {}

    // A file that reads the bytes from a record's offset on, for an archive made over it
    // (fw::Archive(file, load)), which must not Seek it; nullptr when the file holds no
    // byte at the offset. Its errors name the data file's path. The file is the blocks'
    // own, valid until the next call or Drop; source must outlive the reads made
    // through it.
    fw::File* RecordAt(std::int64_t offset, Source& source);
    // Lets every block go.
    void Drop();
    std::size_t KeptBytes() const { return m_keptBytes; }

private:
    struct Block {
        std::unique_ptr<std::uint8_t[]> Bytes;
        std::size_t Length = 0;
    };
    // The block of the given number: a kept one, or one read into m_last (kept when whole).
    const Block& Fetch(std::size_t number, Source& source);

    class Reader : public fw::File {
    public:
        explicit Reader(DataFileBlocks& blocks) : m_blocks(blocks) {}
        void Start(std::size_t at, Source& source);
        std::size_t Read(void* buffer, std::size_t count) override;

    private:
        DataFileBlocks& m_blocks;
        Source* m_source = nullptr;
        std::size_t m_at = 0;
    };

    std::size_t m_blockBytes;
    std::vector<Block> m_kept;  // by block number; empty Bytes where not kept
    std::size_t m_keptBytes = 0;
    Block m_last;  // the block read last and not kept, for the record being read
    std::size_t m_lastNumber = static_cast<std::size_t>(-1);
    std::string m_path;
    Reader m_reader{*this};
};

}  // namespace chimelog
