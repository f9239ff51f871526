#include "peals/peal.h"

#include <algorithm>
#include <memory>
#include <new>

#include "peals/peal_arena.h"
#include "refdb/tagged_field.h"
#include "text/stored_form.h"

namespace chimelog {

namespace {

// The peal record's field letters (tag & 0x1F | 0x60). Stored in peal files: never change.
constexpr char kNumberField = 0x7F;
constexpr char kDateField = 'k';
constexpr char kRWPageField = 's';  // as a number; as a text it is a Source line
constexpr char kAssociationField = 'a';
constexpr char kTowerField = 't';
constexpr char kTenorField = 'w';
constexpr char kTimeField = 'h';
constexpr char kChangesField = 'n';
constexpr char kMethodField = 'm';
constexpr char kComposerField = 'c';
constexpr char kArrangerField = 'j';
constexpr char kCompositionField = 'd';
constexpr char kConductorField = 'y';
constexpr char kRingersField = 'r';
constexpr char kIndexField = 'i';

// Bit 15 of the stored tenor marks a tower peal.
constexpr std::uint16_t kTowerBit = 0x8000;
// A text of a peal record holds at most this many bytes; longer ones are cut.
// The ringers' count and the positional index are single bytes.
constexpr std::size_t kMaxRingers = 255;
constexpr std::size_t kMaxTextIndex = 255;

std::uint8_t Tag(int type, char letter) {
    return static_cast<std::uint8_t>((type << 5) | (letter & 0x1F));
}

int Sign(long long v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// A zero byte would end the text early and the rest would be read as fields, so a text is
// written up to its first zero byte, in its stored form cut between characters to the limit.
void WritePealText(fw::Archive& ar, char letter, const std::string& text) {
    std::string stored = EncodeStoredText(std::string_view(text).substr(0, text.find('\0')), kMaxPealText);
    if (stored.empty()) return;
    ar.WriteByte(Tag(3, letter));
    ar.Write(stored.data(), stored.size());
    ar.WriteByte(0);
}

int TextKindOf(char letter) {
    for (int kind = 0; kind < kPealTextKinds; ++kind)
        if (kPealTextLetters[kind] == letter) return kind;
    return -1;
}

}  // namespace

const PealTexts::Texts PealTexts::kNone;

// A block for the given kinds whose arrays are not yet made.
PealTexts::Block* PealTexts::Make(std::uint8_t kinds) {
    void* at = PealArena::Instance().Allocate(BlockBytes(kinds));
    Block* block = new (at) Block;
    block->Kinds = kinds;
    return block;
}

void PealTexts::Free(Block* block) noexcept {
    if (block == nullptr) return;
    const std::uint8_t kinds = block->Kinds;
    std::destroy_n(block->Arrays(), KindCount(kinds));
    Discard(block);
}

void PealTexts::Discard(Block* block) noexcept {
    const std::size_t bytes = BlockBytes(block->Kinds);
    block->~Block();
    PealArena::Instance().Release(block, bytes);
}

PealTexts::PealTexts(const PealTexts& other) {
    Block* from = other.Held();
    if (from == nullptr) return;
    Block* block = Make(from->Kinds);
    std::size_t n = KindCount(block->Kinds);
    try {
        std::uninitialized_copy_n(from->Arrays(), n, block->Arrays());
    } catch (...) {
        Discard(block);
        throw;
    }
    Hold(block);
}

PealTexts& PealTexts::operator=(const PealTexts& other) {
    if (this != &other) *this = PealTexts(other);
    return *this;
}

PealTexts& PealTexts::operator=(PealTexts&& other) noexcept {
    if (this != &other) {
        Free(Held());
        m_bits = other.m_bits;
        other.m_bits = 0;
    }
    return *this;
}

PealTexts::Texts& PealTexts::Add(std::size_t kind) {
    Block* block = Held();
    std::uint8_t held = block != nullptr ? block->Kinds : 0;
    Block* grown = Make(static_cast<std::uint8_t>(held | (1u << kind)));
    std::size_t slot = grown->Slot(kind);
    std::size_t n = KindCount(held);
    Texts* to = grown->Arrays();
    // Moving a vector cannot throw: only the new kind's empty array is made besides.
    if (block != nullptr) {
        Texts* from = block->Arrays();
        std::uninitialized_move_n(from, slot, to);
        std::uninitialized_move_n(from + slot, n - slot, to + slot + 1);
    }
    new (to + slot) Texts();
    Free(block);
    Hold(grown);
    return to[slot];
}

void PealTexts::AddReserved(std::uint8_t kinds, const std::array<std::size_t, kPealTextKinds>& counts) {
    if (kinds == 0) return;
    Block* block = Make(kinds);
    std::size_t made = 0;
    try {
        for (std::size_t kind = 0; kind < kPealTextKinds; ++kind) {
            if (!block->Holds(kind)) continue;
            Texts* texts = new (block->Arrays() + made) Texts();
            ++made;
            texts->reserve(counts[kind]);
        }
    } catch (...) {
        std::destroy_n(block->Arrays(), made);
        Discard(block);
        throw;
    }
    Free(Held());
    Hold(block);
}

bool PealTexts::operator==(const PealTexts& other) const {
    for (std::size_t kind = 0; kind < kPealTextKinds; ++kind)
        if ((*this)[kind] != other[kind]) return false;
    return true;
}

// A type derived from CPeal is larger than a peal: it goes to the global heap.
void* CPeal::operator new(std::size_t size) {
    static_assert(sizeof(CPeal) <= PealArena::kMaxPieceBytes);
    return size == sizeof(CPeal) ? PealArena::Instance().Allocate(size) : ::operator new(size);
}

void CPeal::operator delete(void* p, std::size_t size) noexcept {
    if (p == nullptr) return;
    if (size == sizeof(CPeal))
        PealArena::Instance().Release(p, size);
    else
        ::operator delete(p);
}

CPeal::CPeal(std::uint32_t number) : m_nNumber(number), m_date(Today()) {}

int CPeal::Compare(const CPeal& a, const CPeal& b) {
    if (a.m_date != b.m_date) return a.m_date < b.m_date ? -1 : 1;
    if (a.m_nDaySeq != b.m_nDaySeq) return a.m_nDaySeq < b.m_nDaySeq ? -1 : 1;
    if (a.m_nNumber != b.m_nNumber) return a.m_nNumber < b.m_nNumber ? -1 : 1;
    return 0;
}

int CPeal::CompareDateSeq(DateNumber date, std::uint8_t seq, const CPeal& peal) {
    if (date != peal.m_date) return date < peal.m_date ? -1 : 1;
    if (seq == 0) return -1;
    return Sign(static_cast<int>(seq) - static_cast<int>(peal.m_nDaySeq));
}

namespace {

// The year of the peal's date within its century, 0 to 99.
std::int32_t YearInCentury(const CPeal& peal) {
    std::int32_t y = SplitDate(peal.m_date).year % 100;
    return y < 0 ? y + 100 : y;
}

}  // namespace

std::uint32_t CPeal::RWPageForDisplay(const CPeal& peal, bool full) {
    std::uint32_t page = peal.m_nRWPage;
    if (page < 2000 && !full) return page;
    return (static_cast<std::uint32_t>(YearInCentury(peal)) + page / 4096) * 10000 + page % 4096;
}

std::uint16_t CPeal::RWPageFromDisplay(const CPeal& peal, std::uint32_t value) {
    if (value < 10000) return static_cast<std::uint16_t>(value);
    long long years = static_cast<long long>(value / 10000) - YearInCentury(peal);
    return static_cast<std::uint16_t>(years * 4096 + value % 10000);
}

void CPeal::Exchange(fw::Archive& ar, bool oldLayout) {
    if (ar.IsStoring())
        Store(ar, oldLayout);
    else
        ReadRecord(ar, oldLayout);
}

const std::string& CPeal::TextAt(int kind, std::size_t i) const {
    static const std::string empty;
    const auto& texts = m_texts[static_cast<std::size_t>(kind)];
    return i < texts.size() ? texts[i] : empty;
}

void CPeal::SetTextAt(int kind, std::size_t i, std::string text) {
    auto& texts = m_texts[static_cast<std::size_t>(kind)];
    if (texts.size() <= i) texts.resize(i + 1);
    texts[i] = std::move(text);
}

bool CPeal::operator==(const CPeal& o) const {
    return m_nNumber == o.m_nNumber && m_nRWPage == o.m_nRWPage && m_nAssociation == o.m_nAssociation &&
           m_nTower == o.m_nTower && m_nTenor == o.m_nTenor && m_date == o.m_date &&
           m_nDaySeq == o.m_nDaySeq && m_nTime == o.m_nTime && m_nChanges == o.m_nChanges &&
           m_nMethod == o.m_nMethod && m_nComposer == o.m_nComposer && m_nArranger == o.m_nArranger &&
           m_nComposition == o.m_nComposition && m_nConductor == o.m_nConductor && m_bHand == o.m_bHand &&
           m_ringers == o.m_ringers && m_texts == o.m_texts;
}

// Record layout: the fields in this order, each left out when 0 or empty unless noted,
// then a zero byte. Numbers take the shortest of types 0, 1 and 2.
void CPeal::Store(fw::Archive& ar, bool oldLayout) const {
    if (oldLayout)
        ar.WriteWord(static_cast<std::uint16_t>(m_nNumber));
    else
        WriteLongField(ar, kNumberField, m_nNumber);
    WriteLongField(ar, kDateField, (static_cast<std::uint32_t>(m_date) << 8) | m_nDaySeq);
    WriteShortField(ar, kRWPageField, m_nRWPage);
    WriteByteField(ar, kAssociationField, m_nAssociation);
    WriteLongField(ar, kTowerField, m_nTower);
    // A tower peal always has this field, through its tower bit.
    std::uint16_t tenor = m_nTenor & 0x7FFF;
    WriteShortField(ar, kTenorField, m_bHand ? tenor : static_cast<std::uint16_t>(tenor | kTowerBit));
    WriteShortField(ar, kTimeField, m_nTime);
    WriteLongField(ar, kChangesField, static_cast<std::uint32_t>(m_nChanges));
    WriteLongField(ar, kMethodField, m_nMethod);
    WriteLongField(ar, kComposerField, m_nComposer);
    WriteLongField(ar, kArrangerField, m_nArranger);
    WriteLongField(ar, kCompositionField, m_nComposition);
    WriteLongField(ar, kConductorField, m_nConductor);

    // The ringers are always written, as 16-bit keys; a peal with a key that needs more
    // takes the 32-bit array instead, so that no key is cut.
    std::size_t count = std::min(m_ringers.size(), kMaxRingers);
    bool wide = std::any_of(m_ringers.begin(), m_ringers.begin() + static_cast<std::ptrdiff_t>(count),
                            [](ItemKey k) { return k > 0xFFFF; });
    ar.WriteByte(Tag(wide ? 6 : 5, kRingersField));
    ar.WriteByte(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        if (wide)
            ar.WriteDword(m_ringers[i]);
        else
            ar.WriteWord(static_cast<std::uint16_t>(m_ringers[i]));
    }

    // The positional kinds share one current index, which only an "i" field changes.
    std::size_t index = 0;
    for (int kind = 0; kind < kPealTextKinds; ++kind) {
        const auto& texts = m_texts[static_cast<std::size_t>(kind)];
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].empty() || texts[i][0] == '\0') continue;
            if (IsPositionalText(kind)) {
                if (i > kMaxTextIndex) break;
                if (i != index) {
                    ar.WriteByte(Tag(0, kIndexField));
                    ar.WriteByte(static_cast<std::uint8_t>(i));
                    index = i;
                }
            }
            WritePealText(ar, kPealTextLetters[kind], texts[i]);
        }
    }
    EndRecord(ar);
}

// Every byte of a peal text but its ending zero belongs to it.
PealRecordReader::PealRecordReader(fw::Archive& ar) : m_fields(ar, TextRule{true, kMaxPealText}) {}

PealRecordShape CPeal::ReadRecord(fw::Archive& ar, bool oldLayout) {
    PealRecordReader reader(ar);
    return ReadRecord(reader, oldLayout);
}

// A peal's texts are few and mostly of one kind, but each kind's array grown text by text
// (and each kind added to the block that holds the arrays) would allocate again and
// again: the record's texts are held until its end and then placed, in the order read,
// into arrays made at their sizes.
void CPeal::TakeTexts(PealRecordReader& reader) {
    const std::size_t n = reader.m_pendingCount;
    reader.m_pendingCount = 0;
    if (n == 0) return;
    auto* pending = reader.m_pending.data();
    if (m_texts.HoldsNoKind()) {
        std::array<std::size_t, kPealTextKinds> counts{};
        std::uint8_t kinds = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const auto kind = static_cast<std::size_t>(pending[i].Kind);
            kinds = static_cast<std::uint8_t>(kinds | (1u << kind));
            counts[kind] = IsPositionalText(pending[i].Kind) ? std::max(counts[kind], pending[i].Index + 1)
                                                             : counts[kind] + 1;
        }
        m_texts.AddReserved(kinds, counts);
    }
    for (std::size_t i = 0; i < n; ++i) {
        PealRecordReader::PendingText& text = pending[i];
        if (IsPositionalText(text.Kind))
            SetTextAt(text.Kind, text.Index, std::move(text.Text));
        else
            m_texts[static_cast<std::size_t>(text.Kind)].push_back(std::move(text.Text));
        text.Text.clear();
    }
}

PealRecordShape CPeal::ReadRecord(PealRecordReader& records, bool oldLayout) {
    TaggedFieldReader& reader = records.m_fields;
    records.m_pendingCount = 0;
    PealRecordShape shape;
    // A record without a tenor field is a handbell peal.
    m_bHand = 1;
    if (oldLayout) {
        m_nNumber = reader.File().ReadWord();
        shape.Numbered = m_nNumber != 0;
    }
    try {
        ReadRecordFields(reader, records, shape);
    } catch (...) {
        // The texts read before a record cut short stay with the peal, as they did when
        // each was placed as soon as it was read.
        TakeTexts(records);
        throw;
    }
    TakeTexts(records);
    return shape;
}

void CPeal::ReadRecordFields(TaggedFieldReader& reader, PealRecordReader& records, PealRecordShape& shape) {
    std::size_t index = 0;
    Field field;
    while (reader.Next(field)) {
        shape.AnyField = true;
        const int type = field.Type;
        const char letter = field.Letter;
        // The value of an array of one element is that element.
        const std::uint32_t value = field.Long;
        const std::string_view text = field.Text;
        switch (letter) {
            case kNumberField:
                m_nNumber = value;
                if (type <= 2) shape.Numbered = true;
                break;
            case kDateField:
                // The date is the high 24 bits, taken with their sign.
                m_date = static_cast<std::int32_t>(value) >> 8;
                m_nDaySeq = static_cast<std::uint8_t>(value);
                if (m_nDaySeq == kNoDaySeq) m_nDaySeq = 0;
                break;
            case kAssociationField:
                m_nAssociation = static_cast<std::uint8_t>(value);
                break;
            case kTowerField:
                m_nTower = value;
                break;
            case kChangesField:
                m_nChanges = static_cast<std::int32_t>(value);
                break;
            case kMethodField:
                m_nMethod = value;
                break;
            case kComposerField:
                m_nComposer = value;
                break;
            case kArrangerField:
                m_nArranger = value;
                break;
            case kCompositionField:
                m_nComposition = value;
                break;
            case kConductorField:
                m_nConductor = value;
                break;
            case kTimeField:
                m_nTime = static_cast<std::uint16_t>(value);
                break;
            case kTenorField: {
                auto v = static_cast<std::uint16_t>(value);
                m_bHand = v < kTowerBit ? 1 : 0;
                m_nTenor = v & 0x7FFF;
                break;
            }
            case kRingersField:
                // Appended whole: a peal's one ringers field takes one allocation of its size.
                if (field.Count == 1 && type >= 5 && type <= 6)
                    m_ringers.push_back(value);
                else if (type == 5)
                    m_ringers.insert(m_ringers.end(), field.Shorts, field.Shorts + field.Count);
                else if (type == 6)
                    m_ringers.insert(m_ringers.end(), field.Longs, field.Longs + field.Count);
                break;
            case kIndexField:
                index = static_cast<std::uint8_t>(value);
                break;
            case kRWPageField:
                if (type <= 2) {
                    m_nRWPage = static_cast<std::uint16_t>(value);
                    break;
                }
                [[fallthrough]];
            default: {
                int kind = TextKindOf(letter);
                if (kind < 0) break;
                // An empty text of a kind that is not positional is never written: it
                // would not come back.
                if (!IsPositionalText(kind) && text.empty()) break;
                if (records.m_pendingCount == records.m_pending.size()) records.m_pending.emplace_back();
                PealRecordReader::PendingText& pending = records.m_pending[records.m_pendingCount++];
                pending.Kind = kind;
                pending.Index = index;
                pending.Text.assign(text);
                break;
            }
        }
    }
}

}  // namespace chimelog
