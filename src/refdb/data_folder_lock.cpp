#include "refdb/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace chimelog {

namespace {

// The file's lines, each a name, a space and a value.
constexpr const char* kProgramLine = "program";
constexpr const char* kPidLine = "pid";
constexpr const char* kStartedLine = "started";

std::string NowText() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

LockHolder ParseHolder(const std::string& text) {
    LockHolder holder;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        std::string name = line.substr(0, space), value = line.substr(space + 1);
        if (name == kProgramLine)
            holder.program = value;
        else if (name == kPidLine)
            holder.pid = std::strtol(value.c_str(), nullptr, 10);
        else if (name == kStartedLine)
            holder.started = value;
    }
    return holder;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[512];
    off_t at = 0;
    // A holder's file is a few lines: anything longer is not ours to show.
    while (text.size() < 4096) {
        ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    return text;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    Release();
}

DataFolderLock::Result DataFolderLock::Take(const std::string& dataDir, const std::string& program) {
    Release();
    m_holder = {};
    const std::string path = dataDir + kLockFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return Result::Failed;
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        bool held = errno == EWOULDBLOCK;
        if (held) m_holder = ParseHolder(ReadAll(fd));
        ::close(fd);
        return held ? Result::Held : Result::Failed;
    }
    std::ostringstream text;
    text << kProgramLine << ' ' << program << '\n'
         << kPidLine << ' ' << ::getpid() << '\n'
         << kStartedLine << ' ' << NowText() << '\n';
    // The names are only for the messages: a holder that cannot write them still holds.
    if (::ftruncate(fd, 0) == 0) WriteAll(fd, text.str());
    m_fd = fd;
    return Result::Taken;
}

void DataFolderLock::Release() {
    if (m_fd < 0) return;
    // The file is kept, emptied: removing it could let a writer that has it open lock
    // a file no longer in the folder while a third makes a new one.
    if (::ftruncate(m_fd, 0) != 0) {
    }
    ::close(m_fd);
    m_fd = -1;
}

std::string HolderText(const LockHolder& holder) {
    if (holder.program.empty()) return "another program";
    std::string text = holder.program;
    if (holder.pid > 0) {
        text += " (process " + std::to_string(holder.pid);
        if (!holder.started.empty()) text += ", since " + holder.started;
        text += ")";
    }
    return text;
}

std::string FolderInUseText(const std::string& dataDir, const LockHolder& holder) {
    return "The data folder " + dataDir + " is in use by " + HolderText(holder) + ".";
}

}  // namespace chimelog
