// File errors of the framework: a failed open, read, write or rename, and the
// end-of-file error that the record readers catch at the end of a file.
#pragma once

#include <stdexcept>
#include <string>

namespace fw {

class FileException : public std::runtime_error {
public:
    enum class Cause { Generic, FileNotFound, AccessDenied, DiskFull, EndOfFile, BadPath };

    FileException(Cause cause, std::string path, const std::string& what = {});

    Cause GetCause() const { return m_cause; }
    // The full path of the file the error concerns (may be empty for a stream without a name).
    const std::string& GetPath() const { return m_path; }

private:
    Cause m_cause;
    std::string m_path;
};

// A file error whose message the part that met it has already shown: whoever catches
// it has nothing to add.
class ShownFileException : public FileException {
public:
    using FileException::FileException;
    explicit ShownFileException(const FileException& e) : FileException(e) {}
};

// Raised when a read runs past the end of a file: a record or field that is cut short.
class EndOfFileException : public FileException {
public:
    explicit EndOfFileException(std::string path) : FileException(Cause::EndOfFile, std::move(path)) {}
};

}  // namespace fw
