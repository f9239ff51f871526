// File errors of the framework: a failed open, read, write or rename, and the
// end-of-file error that the record readers catch at the end of a file. A reader or
// writer below the user interface throws or returns one and shows nothing; the part
// that answers the user words it (FileErrorText) and shows it once.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace fw {

// The words that follow a file's full path in the messages of a file that could not
// be read or made, and of a folder where a file was asked for.
inline constexpr const char* kNotFound = " Not Found";
inline constexpr const char* kCannotBeCreated = " Cannot be Created";
inline constexpr const char* kIsAFolder = " is a folder, not a file";

class FileException : public std::runtime_error {
public:
    // IsAFolder: a folder stands where a file was asked for. Damaged: the file is
    // there and readable, but what it holds cannot be right.
    enum class Cause {
        Generic,
        FileNotFound,
        AccessDenied,
        DiskFull,
        EndOfFile,
        BadPath,
        IsAFolder,
        Damaged
    };
    // What the reader or writer was doing when it met the error: a file that could not
    // be read is told in other words than one that could not be made.
    enum class Action { Unknown, Read, Create };

    FileException(Cause cause, std::string path, const std::string& what = {});

    // The file could not be opened or read (not found, a folder, not readable).
    static FileException NotRead(Cause cause, std::string path);
    // The file could not be made, opened for writing or put in place.
    static FileException NotCreated(Cause cause, std::string path);
    // The file is refused for a reason only its reader can word (files that do not
    // belong together, an index larger than its data file can fill): the words are
    // the whole message.
    static FileException Refused(Cause cause, std::string path, const std::string& words);

    Cause GetCause() const { return m_cause; }
    Action GetAction() const { return m_action; }
    // The full path of the file the error concerns (may be empty for a stream without a name).
    const std::string& GetPath() const { return m_path; }
    // True when what() is the whole message for the user (Refused).
    bool HasOwnWords() const { return m_ownWords; }
    // True for an error made by NotRead, NotCreated or Refused: one the user is told
    // wherever it is caught. Others (a write or a record cut short) are told only where
    // the part that catches them says so.
    bool IsForUser() const { return m_ownWords || m_action != Action::Unknown; }
    // Errors of other files that the same operation met after this one (each list a
    // flush of them all could not write), in order; each is told after this one.
    const std::vector<FileException>& Further() const { return m_further; }
    void AddFurther(const FileException& e) { m_further.push_back(e); }

private:
    Cause m_cause;
    Action m_action = Action::Unknown;
    bool m_ownWords = false;
    std::string m_path;
    std::vector<FileException> m_further;
};

// Raised when a read runs past the end of a file: a record or field that is cut short.
class EndOfFileException : public FileException {
public:
    explicit EndOfFileException(std::string path) : FileException(Cause::EndOfFile, std::move(path)) {}
};

}  // namespace fw
