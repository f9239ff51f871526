/*
 * Words file errors and shows them in message boxes. FileErrorText picks a text from the error's
 * action and cause, FormatText puts the path into it, and the Show functions hand the result to
 * the platform. With no platform set they show nothing.
 */
#include "framework/standard_messages.h"

#include "framework/platform.h"

namespace fw {

// Makes one pass over the pattern and does not scan inserted text again, so a path that itself
// contains %2 comes out unchanged. A % at the end, or one before another character, is copied as
// it stands.
std::string FormatText(std::string_view pattern, std::string_view arg1, std::string_view arg2) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out.append(pattern[i + 1] == '1' ? arg1 : arg2);
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

std::string FileErrorText(const FileException& e, bool saving) {
    const std::string& path = e.GetPath();
    if (e.HasOwnWords()) return e.what();
    if (e.GetAction() == FileException::Action::Create) return path + kCannotBeCreated;
    if (e.GetAction() == FileException::Action::Read) {
        // Only a read gets this short text; the same cause with another action reaches the switch
        // and gives kInvalidPath.
        if (e.GetCause() == FileException::Cause::FileNotFound) return path + kNotFound;
        saving = false;
    }
    switch (e.GetCause()) {
        case FileException::Cause::IsAFolder:
            return path + kIsAFolder;
        case FileException::Cause::FileNotFound:
        case FileException::Cause::BadPath:
            return FormatText(kInvalidPath, path);
        case FileException::Cause::AccessDenied:
            return FormatText(saving ? kAccessWrite : kAccessRead, path);
        case FileException::Cause::DiskFull:
            return std::string(kDiskFull);
        case FileException::Cause::EndOfFile:
            return std::string(kUnexpectedFileFormat);
        case FileException::Cause::Generic:
        case FileException::Cause::Damaged:
            break;
    }
    return FormatText(saving ? kIoErrorWrite : kIoErrorRead, path);
}

void ShowFileError(const FileException& e, bool saving) {
    if (!HasPlatform()) return;
    MessageBoxOk(FileErrorText(e, saving));
    for (const FileException& further : e.Further()) MessageBoxOk(FileErrorText(further, saving));
}

void ShowFileErrorIfForUser(const FileException& e, bool saving) {
    if (!HasPlatform()) return;
    if (e.IsForUser()) MessageBoxOk(FileErrorText(e, saving));
    // Further errors are shown even when e itself was not for the user.
    for (const FileException& further : e.Further()) MessageBoxOk(FileErrorText(further, saving));
}

void ShowFileMessage(const std::string& path, const char* what) {
    if (HasPlatform()) MessageBoxOk(path + what);
}

}  // namespace fw
