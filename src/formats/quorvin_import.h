// The reader of Quorvin peal files: records of up to 29 fields, each field ended by
// the byte 0xB0 and a record by a zero byte (or the end of the file).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "formats/import_run.h"
#include "framework/archive.h"
#include "peals/peal.h"
#include "text/date.h"

namespace chimelog {

// The fields a record keeps; later ones are read and dropped.
constexpr std::size_t kQuorvinFields = 29;
// Ends a field; a zero byte ends a record. Part of the outside program's files.
constexpr std::uint8_t kQuorvinFieldEnd = 0xB0;

// The fields of the next record, trimmed, at most kQuorvinFields of them; count is
// how many the record held. False when the file has ended.
bool ReadQuorvinRecord(fw::Archive& file, std::vector<std::string>& fields, std::size_t& count);

// A day count of the outside program: 0 is 1 January 1900, and from 59 on one is
// taken off for the 29 February 1900 that its count has and the calendar had not,
// so 36525 is 1 January 2000.
DateNumber QuorvinDate(std::uint32_t days);

// "JohnSmith" is "John Smith" and "McDonald" "Mc Donald": a space before every
// capital that is not the first character and not already after a space.
std::string SpacedName(std::string_view text);

// One peal into a fresh record: 1, or 0 when the next record ends after its first
// field. The ringers of the twelve ringer fields are kept without gaps; an empty
// second ringer marks a handbell peal. The composer and the notes go to the
// Footnotes ("c:" before the composer). What is added to the lists goes to the log.
int ReadQuorvinPeal(ImportRun& run, fw::Archive& file, std::ostream* log, CPeal& peal);

// Whether the file begins as a Quorvin file: its first record holds more than one field,
// as a peal's does. Reads from the archive's position.
bool BeginsAsQuorvinFile(fw::Archive& file);

}  // namespace chimelog
