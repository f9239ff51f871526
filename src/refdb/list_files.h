// The files of one reference list and the messages shown when one of them cannot be
// opened, read or created.
#pragma once

#include <cstdint>
#include <string>

namespace fw {
class FileException;
}

namespace chimelog {

// The words that follow a file's full path in the message boxes.
inline constexpr const char* kNotFound = " Not Found";
inline constexpr const char* kCannotBeCreated = " Cannot be Created";
inline constexpr const char* kIsAFolder = " is a folder, not a file";
// Follows the path of a folder given where a file to import was asked for.
inline constexpr const char* kImportIsAFolder = " is a folder, not a file to import: nothing was imported.";

// Shows the file's full path followed by what (kNotFound, kCannotBeCreated) in a
// message box; nothing when no platform is set.
void ShowFileMessage(const std::string& path, const char* what);
// Shows the message for a file that is there but cannot be read: a folder, a file
// this user may not read, an I/O error.
void ShowReadFailure(const fw::FileException& e);

// The current directory with its trailing separator: where the lists lie.
std::string CurrentDataDirectory();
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
// data file can fill. A refusal shows its message and throws FileException.
void CheckListFiles(const ListFilePaths& paths, bool canConvert);

// After the rotation of a killed full save has been finished or undone: an N.new or
// N.ndx still there is left from a save that never reached the rotation, and goes.
void RemoveStaleSaveFiles(const std::string& newPath, const std::string& ndxPath);

}  // namespace chimelog
