// The tagged-field record encoding shared by the list data files, the peal file
// and the Steeplex tower file. One tag byte: bits 5-7 the type, bits 0-4 the id;
// the field's letter is id + 0x60. A zero tag byte ends a record.
// Stored in users' files: never change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/archive.h"

namespace chimelog {

constexpr char kKeyFieldLetter = 0x7F;  // id 31: the key field, written first in every record
constexpr std::size_t kMaxFieldText = 4094;

// One field as read: the letter, the type, and the value in three widths (an array of
// one element gives that element). Text and array values point into the buffers of the
// reader that read them; they stay valid until its next Next or its end.
struct Field {
    char Letter = 0;
    std::uint8_t Type = 0;
    std::uint8_t Byte = 0;
    std::uint16_t Short = 0;
    std::uint32_t Long = 0;
    std::string_view Text;
    std::size_t Count = 0;  // elements of an array field
    const std::uint8_t* Bytes = nullptr;
    const std::uint16_t* Shorts = nullptr;
    const std::uint32_t* Longs = nullptr;
    const std::vector<std::string>* Texts = nullptr;
};

// Where a stored text ends, and how much of it is kept. The list files end a text at
// any byte outside 0x20-0x7F (a leading control byte is skipped, the end of the file
// also ends it); the peal file keeps every byte up to the text's zero byte and throws
// when the file ends first. A text is decoded from its stored form to UTF-8 and then
// kept to what writes back whole within the limit.
struct TextRule {
    bool EndsOnlyAtZero = false;
    std::size_t Limit = kMaxFieldText;
};

// Reads the fields of records from one archive, in order, into buffers of its own.
// It reads nothing ahead: between records the archive may be read directly. It only
// reports what the bytes hold; what a missing or unknown field means is the caller's.
class TaggedFieldReader {
public:
    explicit TaggedFieldReader(fw::Archive& file, TextRule rule = {}) : m_file(file), m_rule(rule) {}
    TaggedFieldReader(const TaggedFieldReader&) = delete;
    TaggedFieldReader& operator=(const TaggedFieldReader&) = delete;

    // Reads one field into `field`. False at the record's ending zero byte. Throws
    // fw::EndOfFileException when the file ends inside a field or before the end byte.
    // The numbers and the arrays of numbers, nearly every field of a peal file, are read
    // here in line; every member of the field is set, the ones its type leaves empty too.
    bool Next(Field& field) {
        // With the longest number field there can be in the buffer, a number field is read
        // from the buffer in place, its bytes taken at once.
        if (const std::span<const std::uint8_t> ahead = m_file.Ahead(); ahead.size() >= kLongestNumberField) {
            const std::uint8_t* const p = ahead.data();
            const std::uint8_t tag = p[0];
            if (tag == 0) {
                m_file.Take(1);
                return false;
            }
            const auto type = static_cast<std::uint8_t>(tag >> 5);
            if (type <= 2 || type == 5 || type == 6) {
                Clear(field, tag);
                m_file.Take(type <= 2 ? ReadNumberAt(field, p) : ReadArrayAt(field, p));
                return true;
            }
        }
        const std::uint8_t tag = m_file.ReadByte();
        if (tag == 0) return false;
        const auto type = static_cast<std::uint8_t>(tag >> 5);
        Clear(field, tag);
        // Tested in the order of their frequency, the numbers first, then the ringers.
        if (type <= 2) {
            SetWidths(field, type == 0   ? m_file.ReadByte()
                             : type == 1 ? m_file.ReadWord()
                                         : m_file.ReadDword());
            return true;
        }
        if (type == 5) {
            ReadNumbers(field, m_shorts, [this] { return m_file.ReadWord(); });
            field.Shorts = m_shorts.data();
            return true;
        }
        if (type == 6) {
            ReadNumbers(field, m_longs, [this] { return m_file.ReadDword(); });
            field.Longs = m_longs.data();
            return true;
        }
        // Read into the reader's own field and copied, so that the caller's never has its
        // address taken and can live in registers.
        NextOther(type);
        field = m_other;
        field.Letter = static_cast<char>((tag & 0x1F) + 0x60);
        return true;
    }
    // The archive read, for what a caller reads between records.
    fw::Archive& File() const { return m_file; }

private:
    // A tag, a count of 255 and 255 four-byte numbers.
    static constexpr std::size_t kLongestNumberField = 2 + 255 * 4;

    static void Clear(Field& field, std::uint8_t tag) {
        field.Type = static_cast<std::uint8_t>(tag >> 5);
        field.Letter = static_cast<char>((tag & 0x1F) + 0x60);
        field.Text = {};
        field.Count = 0;
        field.Bytes = nullptr;
        field.Shorts = nullptr;
        field.Longs = nullptr;
        field.Texts = nullptr;
    }
    static std::uint32_t Word(const std::uint8_t* b) {
        return static_cast<std::uint32_t>(b[0] | (b[1] << 8));
    }
    static std::uint32_t Dword(const std::uint8_t* b) {
        return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
               (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
    // A number field of type 0 to 2 at p, its tag first; returns its length.
    static std::size_t ReadNumberAt(Field& field, const std::uint8_t* p) {
        switch (field.Type) {
            case 0:
                SetWidths(field, p[1]);
                return 2;
            case 1:
                SetWidths(field, Word(p + 1));
                return 3;
            default:
                SetWidths(field, Dword(p + 1));
                return 5;
        }
    }
    // An array field of type 5 or 6 at p, its tag first; returns its length.
    std::size_t ReadArrayAt(Field& field, const std::uint8_t* p) {
        const std::size_t n = p[1];
        const std::uint8_t* values = p + 2;
        std::uint32_t last = 0;
        field.Count = n;
        if (field.Type == 5) {
            for (std::size_t i = 0; i < n; ++i)
                m_shorts[i] = static_cast<std::uint16_t>(Word(values + 2 * i));
            if (n > 0) last = m_shorts[n - 1];
            field.Shorts = m_shorts.data();
            SetWidths(field, n == 1 ? last : 0);
            return 2 + 2 * n;
        }
        for (std::size_t i = 0; i < n; ++i) m_longs[i] = Dword(values + 4 * i);
        if (n > 0) last = m_longs[n - 1];
        field.Longs = m_longs.data();
        SetWidths(field, n == 1 ? last : 0);
        return 2 + 4 * n;
    }
    static void SetWidths(Field& field, std::uint32_t value) {
        field.Long = value;
        field.Short = static_cast<std::uint16_t>(value);
        field.Byte = static_cast<std::uint8_t>(value);
    }
    // An array of numbers after its tag: its count, then its values.
    template <typename T, typename ReadOne>
    void ReadNumbers(Field& field, std::array<T, 255>& values, ReadOne read) {
        const std::size_t n = m_file.ReadByte();
        T last = 0;
        for (std::size_t i = 0; i < n; ++i) values[i] = last = read();
        field.Count = n;
        SetWidths(field, n == 1 ? last : 0);
    }
    // The texts and the byte arrays, after the tag.
    void NextOther(std::uint8_t type);
    void ReadStoredText();
    void ReadText(std::string& out);

    fw::Archive& m_file;
    TextRule m_rule;
    std::string m_stored;  // a text as the file holds it, before its references are read
    std::string m_text;
    // Set by ReadStoredText: the stored text holds nothing its decoding would change.
    bool m_plain = false;
    // An array's count is one byte: the number arrays hold the largest there can be.
    std::array<std::uint8_t, 255> m_bytes;
    std::array<std::uint16_t, 255> m_shorts;
    std::array<std::uint32_t, 255> m_longs;
    std::vector<std::string> m_texts;  // grows to the largest count met
    Field m_other;                     // a field of the other types, as NextOther read it
};

// Writers: each writes its field in the shortest form, or nothing for 0 or an
// empty text. The id may be passed as the letter; only its low five bits count.
void WriteByteField(fw::Archive& file, int id, std::uint8_t value);
void WriteShortField(fw::Archive& file, int id, std::uint16_t value);
void WriteLongField(fw::Archive& file, int id, std::uint32_t value);
void WriteTextField(fw::Archive& file, int id, std::string_view text);
// A type-5 array of 16-bit values, written whatever its values (the Steeplex tower's `d`).
void WriteShortArrayField(fw::Archive& file, int id, const std::uint16_t* values, std::size_t count);
// Ends a record: one zero byte.
void EndRecord(fw::Archive& file);

}  // namespace chimelog
