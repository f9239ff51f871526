// The files of one reference list and the messages shown when one of them cannot be
// opened or created.
#pragma once

#include <string>

namespace chimelog {

// The words that follow a file's full path in the message boxes.
inline constexpr const char* kNotFound = " Not Found";
inline constexpr const char* kCannotBeCreated = " Cannot be Created";
// Follows the path of a folder given where a file to import was asked for.
inline constexpr const char* kImportIsAFolder = " is a folder, not a file to import: nothing was imported.";

// Shows the file's full path followed by what (kNotFound, kCannotBeCreated) in a
// message box; nothing when no platform is set.
void ShowFileMessage(const std::string& path, const char* what);

// The current directory with its trailing separator: where the lists lie.
std::string CurrentDataDirectory();
// The directory made absolute, with its trailing separator.
std::string DataDirectoryOf(const std::string& dir);

}  // namespace chimelog
