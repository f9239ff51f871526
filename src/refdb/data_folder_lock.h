// DataFolderLock: a data folder has one writer at a time. The writer holds an
// exclusive flock on the folder's lock file for as long as it may write there, so the
// kernel alone decides who holds it and a process that died holds nothing; the file
// names the holder (program, process id, when it took the folder) for the messages of
// the writers it refuses.
#pragma once

#include <string>

namespace chimelog {

// Stored in users' data folders: never change.
inline constexpr const char* kLockFileName = "chimelog.lck";

struct LockHolder {
    std::string program;  // empty when the holder has not yet written its name
    long pid = 0;
    std::string started;  // "2026-12-20 17:44:01 UTC"
};

class DataFolderLock {
public:
    enum class Result {
        Taken,   // this object holds the folder
        Held,    // another writer holds it: see Holder()
        Failed,  // the lock file can be neither opened nor made (a read-only folder)
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder (its path with the trailing separator) for the program at once,
    // never waiting for another holder.
    Result Take(const std::string& dataDir, const std::string& program);
    // Lets the folder go; its file stays (another writer may already have it open).
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    // After Held: who holds the folder, as its file names it.
    const LockHolder& Holder() const { return m_holder; }

private:
    int m_fd = -1;
    LockHolder m_holder;
};

// "chimelog-cli (process 4242, since 2026-12-20 17:44:01 UTC)", or "another program"
// while the holder has not written its name.
std::string HolderText(const LockHolder& holder);
// The message of a writer refused: "The data folder DIR is in use by HOLDER."
std::string FolderInUseText(const std::string& dataDir, const LockHolder& holder);

}  // namespace chimelog
