// The framework's own texts: the save prompt, the failures to open, save or create a
// document, the validation messages of dialogs, and the standard dialog titles.
#pragma once

#include <string>
#include <string_view>

#include "framework/file_exception.h"

namespace fw {

// Replaces %1 and %2 in a pattern.
std::string FormatText(std::string_view pattern, std::string_view arg1, std::string_view arg2 = {});

inline constexpr std::string_view kAskToSave = "Save changes to %1?";
inline constexpr std::string_view kUntitled = "Untitled";
inline constexpr std::string_view kFailedToOpenDocument = "Failed to open document.";
inline constexpr std::string_view kFailedToSaveDocument = "Failed to save document.";
inline constexpr std::string_view kFailedToCreateDocument = "Failed to create empty document.";
inline constexpr std::string_view kUnexpectedFileFormat = "Unexpected file format.";
inline constexpr std::string_view kInvalidPath =
    "%1\nCannot find this file.\nPlease verify that the correct path and file name are given.";
inline constexpr std::string_view kDiskFull = "Destination disk drive is full.";
inline constexpr std::string_view kAccessRead =
    "Unable to read from %1, it is protected or opened by someone else.";
inline constexpr std::string_view kAccessWrite =
    "Unable to write to %1, it is read-only or opened by someone else.";
inline constexpr std::string_view kIoErrorRead = "An unexpected error occurred while reading %1.";
inline constexpr std::string_view kIoErrorWrite = "An unexpected error occurred while writing %1.";
// Asked before a file the user did not choose by name is replaced.
inline constexpr std::string_view kReplaceExisting = "%1 already exists.\nDo you want to replace it?";

inline constexpr std::string_view kParseInteger = "Please enter an integer.";
inline constexpr std::string_view kParseUnsigned = "Please enter a positive integer.";
inline constexpr std::string_view kParseIntegerRange = "Please enter an integer between %1 and %2.";
inline constexpr std::string_view kMaxChars = "Enter no more than %1 characters.";

inline constexpr std::string_view kOpenTitle = "Open";
inline constexpr std::string_view kSaveAsTitle = "Save As";
inline constexpr std::string_view kAllFilesFilter = "All Files (*.*)|*.*|";

// The message for a file error met while reading (saving false) or writing a file. A
// refusal's own words are the message; an error whose action is known is worded by
// it, whatever saving says.
std::string FileErrorText(const FileException& e, bool saving);
// Shows FileErrorText in a message box, then that of each Further error: the one place
// where the user interface tells a file error that a reader or writer below it threw
// or returned.
void ShowFileError(const FileException& e, bool saving = false);
// The same where a caller also catches errors that nobody tells (a record cut short):
// the error itself is shown only when it IsForUser.
void ShowFileErrorIfForUser(const FileException& e, bool saving = false);
// Shows a file's full path followed by what (kNotFound, kCannotBeCreated).
void ShowFileMessage(const std::string& path, const char* what);

}  // namespace fw
