/*
 * Wraps one POSIX file descriptor and turns failed system calls into FileException causes. The
 * object is open exactly while m_fd is not negative, and a move hands the descriptor over and
 * leaves the source closed. Open reports failure through its result, while reading, writing and
 * positioning throw through Fail with the stored path. Open and Read ask the process-wide fault
 * hook before they touch the system.
 */
#include "framework/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace fw {

FileException::Cause CauseOfErrno(int err) {
    switch (err) {
        case ENOENT:
            return FileException::Cause::FileNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return FileException::Cause::AccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:  // over the largest file the system or the process may write
            return FileException::Cause::DiskFull;
        case ENOTDIR:
        case ENAMETOOLONG:
            return FileException::Cause::BadPath;
        default:
            return FileException::Cause::Generic;
    }
}

namespace {
FileFaultHook& FaultHook() {
    // A local static is built on first use, so the hook is ready even for a file opened while
    // other static objects are being built.
    static FileFaultHook hook;
    return hook;
}

std::optional<FileException::Cause> InjectedFault(FileOperation op, const std::string& path, unsigned flags) {
    const FileFaultHook& hook = FaultHook();
    return hook ? hook(op, path, flags) : std::nullopt;
}
}  // namespace

void SetFileFaultHook(FileFaultHook hook) {
    FaultHook() = std::move(hook);
}

File::File(const std::string& path, unsigned flags) {
    // Needs no starting value: Open stores a cause on each path that returns false.
    FileException::Cause cause;
    if (!Open(path, flags, &cause)) throw FileException(cause, path);
}

File::~File() {
    Close();
}

File::File(File&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}

File& File::operator=(File&& other) noexcept {
    // Without this test, assigning a file to itself would close the descriptor it is meant to
    // keep.
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

bool File::Open(const std::string& path, unsigned flags, FileException::Cause* error) {
    // A file already open is closed first, even when the new open then fails.
    Close();
    if (auto fault = InjectedFault(FileOperation::Open, path, flags)) {
        if (error) *error = *fault;
        return false;
    }
    int oflags = 0;
    // modeRead is 0 and cannot be tested as a bit, so it is what remains. For example modeCreate |
    // modeWrite (0x1001) gives O_WRONLY, O_CREAT and O_TRUNC.
    if (flags & modeReadWrite)
        oflags = O_RDWR;
    else if (flags & modeWrite)
        oflags = O_WRONLY;
    else
        oflags = O_RDONLY;
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        if (flags & modeExclusive)
            oflags |= O_EXCL;
        else if (!(flags & modeNoTruncate))
            oflags |= O_TRUNC;
    }
    // O_CLOEXEC keeps the descriptor from programs this process starts; the umask narrows the 0666
    // permissions.
    int fd = ::open(path.c_str(), oflags | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error) *error = CauseOfErrno(errno);
        return false;
    }
    struct stat st {};
    // The system lets a folder be opened for reading and fails only at the first read, so folders
    // are turned away here.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error) *error = FileException::Cause::AccessDenied;
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

void File::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        // Makes a second Close do nothing, as when the destructor follows an explicit one.
        m_fd = -1;
    }
}

void File::Fail(int err) const {
    throw FileException(CauseOfErrno(err), m_path);
}

std::size_t File::Read(void* buffer, std::size_t count) {
    if (auto fault = InjectedFault(FileOperation::Read, m_path, 0)) throw FileException(*fault, m_path);
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    // One read may return less than asked, so it is repeated until the count is met or the file
    // ends. Asked for 100 bytes with 60 left, it returns 60.
    while (done < count) {
        ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void File::Write(const void* buffer, std::size_t count) {
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(m_fd, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        // A write may take only part of the bytes; the next round goes on from there. If a later
        // round throws, the earlier bytes are already written.
        done += static_cast<std::size_t>(n);
    }
}

void File::Seek(std::int64_t position) {
    if (::lseek(m_fd, position, SEEK_SET) < 0) Fail(errno);
}

std::int64_t File::SeekToEnd() {
    off_t pos = ::lseek(m_fd, 0, SEEK_END);
    if (pos < 0) Fail(errno);
    return pos;
}

std::int64_t File::GetPosition() const {
    off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0) Fail(errno);
    return pos;
}

std::int64_t File::GetLength() const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) Fail(errno);
    return st.st_size;
}

void File::SetLength(std::int64_t length) {
    if (::ftruncate(m_fd, length) != 0) Fail(errno);
}

void File::Flush() {
    // A closed file is passed over. EINVAL means that this kind of file cannot be synced, not that
    // data was lost.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL) Fail(errno);
}

bool File::Exists(const std::string& path) {
    struct stat st {};
    // Only a regular file counts, so a folder of that name gives false.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool File::IsReadOnly(const std::string& path) {
    return Exists(path) && ::access(path.c_str(), W_OK) != 0;
}

void File::Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FileException(CauseOfErrno(errno), path);
}

void File::Rename(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) throw FileException(CauseOfErrno(errno), from);
}

}  // namespace fw
