// A file opened for random access: the unbuffered layer under Archive and the
// list files. Write is virtual so that tests can inject a file that fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "framework/file_exception.h"

namespace fw {

class File {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0,
        modeWrite = 0x1,
        modeReadWrite = 0x2,
        modeCreate = 0x1000,      // create, truncating an existing file
        modeNoTruncate = 0x2000,  // with modeCreate: create only when missing, keep the contents
        modeExclusive = 0x4000    // with modeCreate: fail when the file exists
    };

    File() = default;
    // Opens or throws FileException.
    File(const std::string& path, unsigned flags);
    virtual ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    // Opens without throwing; on failure the cause is stored in *error when given.
    bool Open(const std::string& path, unsigned flags, FileException::Cause* error = nullptr);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    const std::string& GetFilePath() const { return m_path; }

    // Reads up to count bytes; returns how many were read (0 at the end).
    virtual std::size_t Read(void* buffer, std::size_t count);
    // Writes every byte or throws FileException.
    virtual void Write(const void* buffer, std::size_t count);
    void Seek(std::int64_t position);
    std::int64_t SeekToEnd();
    std::int64_t GetPosition() const;
    std::int64_t GetLength() const;
    void SetLength(std::int64_t length);
    // Pushes the written bytes to the disk.
    void Flush();

    static bool Exists(const std::string& path);
    // An existing file that this process may not write.
    static bool IsReadOnly(const std::string& path);
    static void Remove(const std::string& path);  // a missing file is no error
    static void Rename(const std::string& from, const std::string& to);

protected:
    // The path that errors name; a file written under another name reports its target.
    void SetFilePath(std::string path) { m_path = std::move(path); }

private:
    [[noreturn]] void Fail(int err) const;

    int m_fd = -1;
    std::string m_path;
};

FileException::Cause CauseOfErrno(int err);

// Fault injection for tests: the hook is asked before every open and every read of a
// file and names the cause of a failure to pretend (an unreadable file, an I/O error,
// which a test running with every permission cannot otherwise meet), or nothing. The
// hook is process-wide; an empty one (the default) injects nothing.
enum class FileOperation { Open, Read };
using FileFaultHook = std::function<std::optional<FileException::Cause>(
    FileOperation op, const std::string& path, unsigned flags)>;
void SetFileFaultHook(FileFaultHook hook);

}  // namespace fw
