// The tagged-field record encoding shared by the list data files, the peal file
// and the Steeplex tower file. One tag byte: bits 5-7 the type, bits 0-4 the id;
// the field's letter is id + 0x60. A zero tag byte ends a record.
// Stored in users' files: never change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/archive.h"

namespace chimelog {

constexpr char kKeyFieldLetter = 0x7F;  // id 31: the key field, written first in every record
constexpr std::size_t kMaxFieldText = 4094;

// One field as read: the letter, the type, and the value in three widths. Text and
// array values point into buffers owned by the reader; they stay valid until the
// next ReadField.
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

// Reads one field. False at the record's ending zero byte. Throws
// fw::EndOfFileException when the file ends inside a field or before the end byte.
bool ReadField(fw::Archive& file, Field& field);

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
