// Running a piece of work in a child process, for the tests that kill it part way or
// limit what it may write. The child never returns into the test: it ends with _exit,
// with 0 when the work returned, 3 when it threw.
#pragma once

#include <cstdint>
#include <functional>

namespace chimelog::robustness {

struct ChildResult {
    bool killed = false;  // killed by the test at the chosen write
    bool exited = false;  // ended by itself
    int exitCode = -1;
    int signal = 0;            // the signal that ended it, when it did not exit
    std::uint64_t writes = 0;  // file-changing system calls it made (or had made when killed)
    bool untraceable = false;  // the system would not let the child be traced
};

// True where the write-counting below can run (it reads system calls as the kernel
// numbers them on x86-64 Linux, and needs ptrace).
bool CanCountWrites();

// Runs work in a child (which may exec a program: its calls are counted on), counting
// the system calls that change files: writes to files, creating or truncating opens,
// renames, removals, truncations and syncs. With killAt
// > 0 the child is killed with SIGKILL as it enters the killAt-th of them, so that
// every write before it has happened and none after.
ChildResult RunCountingWrites(const std::function<void()>& work, std::uint64_t killAt = 0);

// Runs work in a child with setup applied first in the child (a resource limit, a
// signal disposition), without counting.
ChildResult RunInChild(const std::function<void()>& setup, const std::function<void()>& work);

}  // namespace chimelog::robustness
