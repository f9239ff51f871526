// CPeal: one performance of change ringing. Almost everything is a key into a
// reference list; only the notes are texts. Its record in a peal file is Exchange's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/archive.h"
#include "peals/peal_arena.h"
#include "refdb/chooser_client.h"
#include "refdb/item_key.h"
#include "refdb/tagged_field.h"
#include "text/date.h"

namespace chimelog {

// The kinds of note, in their fixed order. The letters are the peal file's field
// letters and the SGML element letters: stored in peal files, never change.
enum PealTextKind : int { Source, Correction, Footnote, Validity, Bells, Prefix, Suffix, Extra };
constexpr int kPealTextKinds = 8;
// The longest stored form of one of a peal's texts that its record reads back whole.
constexpr std::size_t kMaxPealText = 4095;
constexpr char kPealTextLetters[kPealTextKinds + 1] = "sofvbpex";

// A day sequence number the old editor stored for "none": a peal record reads it as 0.
constexpr std::uint8_t kNoDaySeq = 205;

// Bell(s), Prefix and Suffix are positional: element i belongs to ringer i.
constexpr bool IsPositionalText(int kind) {
    return kind == Bells || kind == Prefix || kind == Suffix;
}

// The kinds set in a mask of them. Counted by halves rather than by std::popcount, which
// without the processor's instruction (not in the baseline the program is built for)
// becomes a library call at every access to a peal's texts.
constexpr unsigned KindCount(std::uint8_t kinds) {
    unsigned n = kinds - ((kinds >> 1) & 0x55u);
    n = (n & 0x33u) + ((n >> 2) & 0x33u);
    return (n + (n >> 4)) & 0x0Fu;
}

// A peal's notes, one array of texts per kind. Most peals have none and the rest one or
// two kinds, so one allocation holds the arrays of the kinds held, in kind order, behind
// a mask of those kinds; a kind not held reads empty. Changing access to a kind not held
// adds its array, which moves the others: a reference to one kind's texts lasts until
// another kind is added. Whether the Validity array is held is kept in the low bit of the
// pointer to the allocation as well: every analysis asks it of every peal, and reading
// the allocation for it would cost a cache line a peal.
class PealTexts {
public:
    // Each kind's array is held in the PealArena; its texts longer than a string holds in
    // place are on the heap.
    using Texts = PealVector<std::string>;

    PealTexts() = default;
    PealTexts(const PealTexts& other);
    PealTexts(PealTexts&& other) noexcept : m_bits(other.m_bits) { other.m_bits = 0; }
    PealTexts& operator=(const PealTexts& other);
    PealTexts& operator=(PealTexts&& other) noexcept;
    ~PealTexts() { Free(Held()); }

    Texts& operator[](std::size_t kind) {
        Block* block = Held();
        return block != nullptr && block->Holds(kind) ? block->At(kind) : Add(kind);
    }
    const Texts& operator[](std::size_t kind) const {
        const Block* block = Held();
        return block != nullptr && block->Holds(kind) ? block->At(kind) : kNone;
    }

    // Every kind in order, the kinds not held as empty arrays.
    class const_iterator {
    public:
        using value_type = Texts;
        using difference_type = std::ptrdiff_t;
        using reference = const Texts&;
        using pointer = const Texts*;
        using iterator_category = std::forward_iterator_tag;
        const_iterator() = default;
        const_iterator(const PealTexts* texts, std::size_t kind) : m_texts(texts), m_kind(kind) {}
        const Texts& operator*() const { return (*m_texts)[m_kind]; }
        const Texts* operator->() const { return &**this; }
        const_iterator& operator++() {
            ++m_kind;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++m_kind;
            return was;
        }
        bool operator==(const const_iterator& other) const { return m_kind == other.m_kind; }

    private:
        const PealTexts* m_texts = nullptr;
        std::size_t m_kind = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, kPealTextKinds}; }

    // Equal when every kind holds the same texts, held or not.
    bool operator==(const PealTexts& other) const;
    // Where the texts are held (nullptr when none are), for a walk that fetches them ahead
    // of reading them: finding one kind's array reads this memory.
    const void* Storage() const { return Held(); }

    // For texts that holds no kind yet: adds the arrays of the kinds whose bits are set,
    // each empty with room for its count in counts, so that filling them to those counts
    // moves nothing.
    void AddReserved(std::uint8_t kinds, const std::array<std::size_t, kPealTextKinds>& counts);
    bool HoldsNoKind() const { return m_bits == 0; }
    // Whether the Validity array is held (its texts may still all be empty), told without
    // reading the allocation.
    bool HoldsValidity() const { return (m_bits & kValidityBit) != 0; }

private:
    // The allocation: this header, then one array per bit of Kinds in kind order.
    struct alignas(Texts) Block {
        std::uint8_t Kinds = 0;

        bool Holds(std::size_t kind) const { return (Kinds >> kind) & 1u; }
        // Where kind's array is (or would go): the number of kinds held before it.
        std::size_t Slot(std::size_t kind) const {
            return KindCount(static_cast<std::uint8_t>(Kinds & ((1u << kind) - 1u)));
        }
        Texts* Arrays() {
            return std::launder(reinterpret_cast<Texts*>(reinterpret_cast<char*>(this) + sizeof(Block)));
        }
        Texts& At(std::size_t kind) { return Arrays()[Slot(kind)]; }
        const Texts& At(std::size_t kind) const { return const_cast<Block*>(this)->At(kind); }
    };
    static const Texts kNone;

    // Adds kind's array, empty, to the kinds held.
    Texts& Add(std::size_t kind);
    static std::size_t BlockBytes(std::uint8_t kinds) {
        return sizeof(Block) + KindCount(kinds) * sizeof(Texts);
    }
    static Block* Make(std::uint8_t kinds);
    static void Free(Block* block) noexcept;
    // Gives back a block whose arrays are destroyed or were never made.
    static void Discard(Block* block) noexcept;

    static constexpr std::uintptr_t kValidityBit = 1;
    static_assert(alignof(Block) > kValidityBit);
    Block* Held() const { return reinterpret_cast<Block*>(m_bits & ~kValidityBit); }
    // Holds the block (or none), the bit told by its kinds.
    void Hold(Block* block) {
        m_bits = reinterpret_cast<std::uintptr_t>(block) |
                 (block != nullptr && block->Holds(Validity) ? kValidityBit : 0);
    }

    std::uintptr_t m_bits = 0;  // the Block's address, and kValidityBit
};

// A peal's ringers' keys, held in the PealArena.
using RingerKeys = PealVector<ItemKey>;

class CPeal;

// The reader of one peal file's records, kept for the whole file: the field reader (whose
// texts run to their zero byte), and the texts of the record being read, held until its
// end so that each kind's array is made once at its size.
class PealRecordReader {
public:
    explicit PealRecordReader(fw::Archive& ar);
    fw::Archive& File() const { return m_fields.File(); }

private:
    friend class CPeal;
    struct PendingText {
        int Kind = 0;
        std::size_t Index = 0;  // a positional kind's element
        std::string Text;
    };
    TaggedFieldReader m_fields;
    std::vector<PendingText> m_pending;
    std::size_t m_pendingCount = 0;  // the elements of m_pending that belong to the record
};

// What reading one record found besides the peal: whether the record held any field, and
// whether it carried its record number (the 0x7F field of the current layout; a number
// from 1 up in the old layout).
struct PealRecordShape {
    bool AnyField = false;
    bool Numbered = false;
};

class CPeal : public ChooserClient {
public:
    // Every number, key and date 0, a tower peal, no ringers and no notes.
    CPeal() = default;
    // A new tower peal with the given record number, dated today.
    explicit CPeal(std::uint32_t number);

    // A peal made on the heap takes a piece of the PealArena.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // The peal order: date, then day sequence number, then record number. -1, 0 or +1.
    static int Compare(const CPeal& a, const CPeal& b);
    // A date and day sequence number against a peal. A sequence number of 0 never equals a
    // peal: it lands before every peal of its day.
    static int CompareDateSeq(DateNumber date, std::uint8_t seq, const CPeal& peal);

    // The RW page as the user sees it: a plain page below 2000 in the short form, else
    // (journal year mod 100) * 10000 + page.
    static std::uint32_t RWPageForDisplay(const CPeal& peal, bool full);
    // The stored form of a display value, for the year of the peal's date.
    static std::uint16_t RWPageFromDisplay(const CPeal& peal, std::uint32_t value);

    // Writes the record when the archive stores, reads one when it loads. The old layout
    // starts each record with the 16-bit record number in place of the 0x7F field.
    // A read that runs past the end of the file throws fw::EndOfFileException.
    virtual void Exchange(fw::Archive& ar, bool oldLayout);
    // Reads one record into this peal as Exchange does, and tells what the record held.
    PealRecordShape ReadRecord(fw::Archive& ar, bool oldLayout);
    // The same through a reader kept for the whole file, whose buffers then serve every record.
    PealRecordShape ReadRecord(PealRecordReader& reader, bool oldLayout);

    // Element i of a positional kind, or the empty text past its end.
    const std::string& TextAt(int kind, std::size_t i) const;
    // Sets element i, growing the array with empty texts as needed.
    void SetTextAt(int kind, std::size_t i, std::string text);

    // Every field equal (the list-entry key fields, unused by peals, are not compared).
    bool operator==(const CPeal& other) const;

    std::uint32_t m_nNumber = 0;
    std::uint16_t m_nRWPage = 0;
    std::uint8_t m_nAssociation = 0;
    ItemKey m_nTower = 0;
    std::uint16_t m_nTenor = 0;  // pounds, or a handbell size; 0 to 32767
    DateNumber m_date = 0;
    std::uint8_t m_nDaySeq = 0;
    std::uint16_t m_nTime = 0;  // minutes
    std::int32_t m_nChanges = 0;
    ItemKey m_nMethod = 0;
    ItemKey m_nComposer = 0;
    ItemKey m_nArranger = 0;
    ItemKey m_nComposition = 0;
    ItemKey m_nConductor = 0;
    std::uint16_t m_bHand = 0;
    RingerKeys m_ringers;  // in bell order, treble first; 0 for a place not recorded
    PealTexts m_texts;

private:
    void Store(fw::Archive& ar, bool oldLayout) const;
    // The record's fields up to its end byte, its texts held in the reader.
    void ReadRecordFields(TaggedFieldReader& reader, PealRecordReader& records, PealRecordShape& shape);
    // The record's texts, in the order read, into m_texts.
    void TakeTexts(PealRecordReader& reader);
};

}  // namespace chimelog
