// DataFileImage: the bytes of a keyed list's data file (N.da3), read whole in one pass
// while the list's files are held (KeyedList::OpenListFiles), so that a run of lookups
// or a walk over the whole list reads each record from memory instead of seeking and
// reading the file once an entry.
//
// Takes: the list's held data file, read from its start to its end (Take). Gives: the
// file's length, and a reader positioned at a record's offset for ReadFields. Owns: a
// copy of the bytes. Guarantees: the bytes are the file's as the list last left it: the
// list drops the image before every write of N.da3 (the flush, the full save, opening,
// with its recovery and conversion) and when it lets its files go (CloseListFiles), and
// takes it again only on the next read while the files are held. Another process never
// writes the list's files meanwhile (the data folder's one-writer lock).
// A file that cannot be read whole, or is larger than kMaxImageBytes (a data file grown
// mostly of dead records, whose live part a run seldom needs whole), is not taken: the
// list then reads record by record, reporting any failure as it always has, until the
// image is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/file.h"

namespace chimelog {

class DataFileImage {
public:
    static constexpr std::int64_t kMaxImageBytes = 64 << 20;

    // Reads the whole of an open file from its start; false, nothing held and the file
    // refused until Drop, when a read fails (the file's own error is left for the record
    // reads to meet) or the file is too large.
    bool Take(fw::File& file);
    // Lets the bytes go, and forgets a refusal.
    void Drop();
    bool IsHeld() const { return m_held; }
    bool WasRefused() const { return m_refused; }
    std::int64_t Length() const { return static_cast<std::int64_t>(m_bytes.size()); }
    // Starts bringing the bytes at a position into the processor's cache; nothing when
    // none is held there.
    void Prefetch(std::int64_t position) const {
        if (position >= 0 && position < Length()) __builtin_prefetch(m_bytes.data() + position);
    }

    // A file that reads the held bytes from a position on, for an archive made over it
    // (fw::Archive(file, load)): the archive must not Seek it, the position being set
    // here, before the archive is made. Its errors name the data file's path. The file
    // is the image's own, valid until the next call or Drop.
    fw::File& ReaderAt(std::int64_t position);

private:
    class Reader : public fw::File {
    public:
        explicit Reader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
        void Start(std::size_t at, const std::string& path);
        std::size_t Read(void* buffer, std::size_t count) override;

    private:
        const std::vector<std::uint8_t>& m_bytes;
        std::size_t m_at = 0;
    };

    std::vector<std::uint8_t> m_bytes;
    std::string m_path;
    Reader m_reader{m_bytes};
    bool m_held = false;
    bool m_refused = false;
};

}  // namespace chimelog
