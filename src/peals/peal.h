// CPeal: one performance of change ringing. Almost everything is a key into a
// reference list; only the notes are texts. Its record in a peal file is Exchange's.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/archive.h"
#include "refdb/chooser_client.h"
#include "refdb/item_key.h"
#include "text/date.h"

namespace chimelog {

class TaggedFieldReader;

// A reader of a peal file's fields, for one file: its texts run to their zero byte.
TaggedFieldReader PealFieldReader(fw::Archive& ar);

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

// The eight arrays of a peal's notes, one per kind. Most peals have none, so the arrays
// are made on the first access that may change them; until then every kind reads empty.
using PealTextArrays = std::array<std::vector<std::string>, kPealTextKinds>;

class PealTexts {
public:
    PealTexts() = default;
    PealTexts(const PealTexts& other);
    PealTexts(PealTexts&&) noexcept = default;
    PealTexts& operator=(const PealTexts& other);
    PealTexts& operator=(PealTexts&&) noexcept = default;

    std::vector<std::string>& operator[](std::size_t kind) { return Arrays()[kind]; }
    const std::vector<std::string>& operator[](std::size_t kind) const { return Shown()[kind]; }
    PealTextArrays::const_iterator begin() const { return Shown().begin(); }
    PealTextArrays::const_iterator end() const { return Shown().end(); }
    // The arrays themselves, for an editor of every kind at once.
    operator PealTextArrays&() { return Arrays(); }
    // Equal when every kind holds the same texts, made or not.
    bool operator==(const PealTexts& other) const { return Shown() == other.Shown(); }

private:
    PealTextArrays& Arrays();
    const PealTextArrays& Shown() const;

    std::unique_ptr<PealTextArrays> m_arrays;
};

class CPeal;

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

    // A peal made on the heap takes a slot of the PealArena.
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
    PealRecordShape ReadRecord(TaggedFieldReader& reader, bool oldLayout);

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
    std::vector<ItemKey> m_ringers;  // in bell order, treble first; 0 for a place not recorded
    PealTexts m_texts;

private:
    void Store(fw::Archive& ar, bool oldLayout) const;
};

}  // namespace chimelog
