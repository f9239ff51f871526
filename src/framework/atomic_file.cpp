/*
 * Replaces a file by writing a hidden temporary file beside it and renaming that over the target.
 * Open picks an unused name and leaves it in m_tempPath, Commit renames and clears it, and Abandon
 * deletes whatever it still names. The process id in the name lets RemoveStaleTempFiles tell a
 * dead process's leftovers from a save in progress.
 */
#include "framework/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fw {

namespace {

std::atomic<unsigned> g_tempCounter{0};

// Writes go through a symbolic link to the file it names, so the link survives the save.
std::string ResolveTarget(const std::string& target) {
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec)) {
        auto resolved = std::filesystem::weakly_canonical(target, ec);
        if (!ec) return resolved.string();
    }
    return target;
}

// "/x/a.cg" gives "/x", "/a.cg" gives "/", and a bare "a.cg" gives ".".
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Syncing the folder makes the rename itself durable, not just the file's contents.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);  // best effort: the rename has already happened
        ::close(fd);
    }
}

// A temporary file is named ".NAME.~PID-N" beside its target NAME.
constexpr const char* kTempMark = ".~";

// The process id of a temporary file's name, or 0 when the name is not one.
long TempFileProcess(const std::string& name) {
    if (name.size() < 4 || name[0] != '.') return 0;
    // The last mark counts, since NAME may contain ".~" itself: ".a.cg.~4711-3" gives 4711.
    std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos || mark < 2) return 0;
    std::size_t dash = name.find('-', mark + 2);
    if (dash == std::string::npos || dash == mark + 2 || dash + 1 == name.size()) return 0;
    auto digits = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            if (name[i] < '0' || name[i] > '9') return false;
        return true;
    };
    // At most nine digits, so stol cannot overflow even a 32-bit long.
    if (!digits(mark + 2, dash) || !digits(dash + 1, name.size()) || dash - mark - 2 > 9) return 0;
    return std::stol(name.substr(mark + 2, dash - mark - 2));
}

}  // namespace

void RemoveStaleTempFiles(const std::string& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long pid = TempFileProcess(name);
        if (pid <= 0 || !it->is_regular_file(ec)) continue;
        // Signal 0 only tests for the process. Nothing but ESRCH proves it gone; a permission
        // error means it exists, so its file stays.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
}

AtomicFile::AtomicFile(const std::string& target) {
    FileException::Cause cause;
    if (!Open(target, &cause)) throw FileException(cause, target);
}

AtomicFile::~AtomicFile() {
    Abandon();
}

bool AtomicFile::Open(const std::string& target, FileException::Cause* error) {
    Abandon();
    m_committed = false;
    m_target = target;
    const std::string real = ResolveTarget(target);
    const std::size_t slash = real.rfind('/');
    const std::string name = slash == std::string::npos ? real : real.substr(slash + 1);
    // For "/x/a.cg" this is "/x/.a.cg.~". Sharing the target's folder keeps the rename within one
    // file system, which rename requires.
    const std::string prefix = real.substr(0, real.size() - name.size()) + "." + name + ".~";

    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
        FileException::Cause cause = FileException::Cause::Generic;
        // Exclusive creation fails on an existing name instead of overwriting it; the next counter
        // value is then tried.
        if (File::Open(candidate, modeWrite | modeCreate | modeExclusive, &cause)) {
            m_tempPath = candidate;
            struct stat st {};
            // The rename would otherwise give the target the temporary file's permissions.
            if (::stat(real.c_str(), &st) == 0) (void)::chmod(candidate.c_str(), st.st_mode & 07777);
            SetFilePath(target);
            return true;
        }
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0) {  // not a name clash: the folder is unusable
            if (error) *error = cause;
            return false;
        }
    }
    if (error) *error = FileException::Cause::Generic;
    return false;
}

void AtomicFile::Commit() {
    if (!IsOpen() || m_tempPath.empty()) throw FileException(FileException::Cause::Generic, m_target);
    try {
        // The data must be out before the rename, or a crash could leave the target's name on an
        // incomplete file.
        Flush();
    } catch (...) {
        Abandon();
        throw;
    }
    Close();
    const std::string real = ResolveTarget(m_target);
    if (std::rename(m_tempPath.c_str(), real.c_str()) != 0) {
        // Saved first, because the calls inside Abandon can change errno.
        int err = errno;
        Abandon();
        throw FileException(CauseOfErrno(err), m_target);
    }
    // The temporary name no longer exists; clearing it leaves the destructor nothing to delete.
    m_tempPath.clear();
    m_committed = true;
    SyncFolder(FolderOf(real));
}

void AtomicFile::Abandon() {
    Close();
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

}  // namespace fw
