// The files of one reference list, the checks before it is opened, and the file
// errors its reading and writing throw: each carries the path and the cause and is
// worded by the user interface (fw::FileErrorText).
#pragma once

#include <cstdint>
#include <string>

#include "framework/file_exception.h"

namespace chimelog {

using fw::kCannotBeCreated;
using fw::kIsAFolder;
using fw::kNotFound;
// Follows the path of a folder given where a file to import was asked for.
inline constexpr const char* kImportIsAFolder = " is a folder, not a file to import: nothing was imported.";

// The error of a file that could not be opened or read for cause: a folder standing
// in its place is told as a folder, whatever the open said.
fw::FileException ReadFailure(fw::FileException::Cause cause, const std::string& path);

// The directory made absolute, with its trailing separator.
std::string DataDirectoryOf(const std::string& dir);

// The paths of one list's files that its opening checks.
struct ListFilePaths {
    std::string data;        // N.da3
    std::string index;       // N.id3
    std::string olderIndex;  // N.idx, converted when N.id3 is missing
    std::string olderData;   // N.dat
};

// The most index entries that a data file of dataLength bytes can give a use: eight
// key places for each byte (a list whose keys were mostly freed), and always a million,
// whose index costs a few tens of megabytes. An index beyond it is damage, never a list
// worth walking.
std::uint64_t MaxPlausibleIndexEntries(std::int64_t dataLength);

// Before a list is opened: each of its two files that is there must be a file that
// can be read, the two come as a pair (an index without its data file, or a data file
// holding records without its index, is refused unless the older pair is there to be
// converted; canConvert false refuses that too), and the index is no larger than its
// data file can fill. A refusal throws FileException (ReadFailure, or Refused with
// words that name both files) and shows nothing.
void CheckListFiles(const ListFilePaths& paths, bool canConvert);

// After the rotation of a killed full save has been finished or undone: an N.new or
// N.ndx still there is left from a save that never reached the rotation, and goes.
void RemoveStaleSaveFiles(const std::string& newPath, const std::string& ndxPath);

}  // namespace chimelog
