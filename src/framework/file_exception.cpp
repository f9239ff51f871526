/*
 * Builds file errors and the text their what() returns. NotRead, NotCreated and Refused all go
 * through the one constructor and then set the mark that makes IsForUser true: an action for the
 * first two, own words for the third.
 */
#include "framework/file_exception.h"

namespace fw {

namespace {
std::string Describe(FileException::Cause cause, const std::string& path) {
    switch (cause) {
        case FileException::Cause::FileNotFound:
            return path + ": file not found";
        case FileException::Cause::AccessDenied:
            return path + ": access denied";
        case FileException::Cause::DiskFull:
            return path + ": disk full";
        case FileException::Cause::EndOfFile:
            return path + ": unexpected end of file";
        case FileException::Cause::BadPath:
            return path + ": bad path";
        case FileException::Cause::IsAFolder:
            return path + ": is a folder";
        case FileException::Cause::Damaged:
            return path + ": damaged";
        case FileException::Cause::Generic:
            // Shares the general ending below, which also keeps the function from running off its
            // end.
            break;
    }
    return path + ": file error";
}
}  // namespace

// Words given by the caller replace the description entirely. The base class is initialized first,
// so Describe reads the path before it is moved into m_path.
FileException::FileException(Cause cause, std::string path, const std::string& what)
    : std::runtime_error(what.empty() ? Describe(cause, path) : what),
      m_cause(cause),
      m_path(std::move(path)) {}

FileException FileException::NotRead(Cause cause, std::string path) {
    FileException e(cause, std::move(path));
    e.m_action = Action::Read;
    return e;
}

FileException FileException::NotCreated(Cause cause, std::string path) {
    FileException e(cause, std::move(path));
    e.m_action = Action::Create;
    return e;
}

FileException FileException::Refused(Cause cause, std::string path, const std::string& words) {
    FileException e(cause, std::move(path), words);
    e.m_ownWords = true;
    return e;
}

}  // namespace fw
