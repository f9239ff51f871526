#include "robustness/child_process.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>

namespace chimelog::robustness {

namespace {

constexpr int kUntraceable = 97;

[[noreturn]] void RunAndExit(const std::function<void()>& work) {
    int code = 0;
    try {
        work();
    } catch (...) {
        code = 3;
    }
    // _exit: no exit handlers, so neither the test framework nor the leak checker runs
    // a second time in the child.
    ::_exit(code);
}

ChildResult Finish(int status, ChildResult r) {
    if (WIFEXITED(status)) {
        r.exited = true;
        r.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
    }
    return r;
}

#if defined(__x86_64__)
// Whether a system call, as it is entered, changes a file. Writes to the standard
// streams are not counted: the sanitizers may report there.
bool ChangesFiles(const user_regs_struct& regs) {
    auto fd = static_cast<long>(regs.rdi);
    switch (regs.orig_rax) {
        case SYS_write:
        case SYS_pwrite64:
        case SYS_writev:
        case SYS_pwritev:
        case SYS_pwritev2:
            return fd > 2;
        case SYS_open:
            return (regs.rsi & (O_CREAT | O_TRUNC)) != 0;
        case SYS_openat:
            return (regs.rdx & (O_CREAT | O_TRUNC)) != 0;
        case SYS_creat:
        case SYS_rename:
        case SYS_renameat:
        case SYS_renameat2:
        case SYS_unlink:
        case SYS_unlinkat:
        case SYS_truncate:
        case SYS_ftruncate:
        case SYS_fsync:
        case SYS_fdatasync:
        case SYS_link:
        case SYS_linkat:
        case SYS_mkdir:
        case SYS_mkdirat:
        case SYS_rmdir:
        case SYS_fallocate:
            return true;
        default:
            return false;
    }
}
#endif

}  // namespace

bool CanCountWrites() {
#if defined(__x86_64__) && defined(__linux__)
    return true;
#else
    return false;
#endif
}

ChildResult RunCountingWrites(const std::function<void()>& work, std::uint64_t killAt) {
    ChildResult r;
#if defined(__x86_64__) && defined(__linux__)
    pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        // Without ptrace (a sandbox that forbids it) the child says so and ends.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kUntraceable);
        ::raise(SIGSTOP);
        RunAndExit(work);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFSTOPPED(status)) {
        r = Finish(status, r);
        r.untraceable = r.exited && r.exitCode == kUntraceable;
        return r;
    }
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC));
    ::ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
    bool inCall = false;
    for (;;) {
        if (::waitpid(pid, &status, 0) < 0) return r;
        if (WIFEXITED(status) || WIFSIGNALED(status)) return Finish(status, r);
        int deliver = 0;
        if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            inCall = !inCall;
            user_regs_struct regs{};
            if (inCall && ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs) == 0 && ChangesFiles(regs)) {
                ++r.writes;
                if (killAt != 0 && r.writes == killAt) {
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, &status, 0);
                    r.killed = true;
                    return Finish(status, r);
                }
            }
        } else if ((status >> 16) == 0) {
            // A signal for the child; the stop at an exec (a child that runs a program) is none.
            deliver = WSTOPSIG(status);
        }
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
    }
#else
    (void)work;
    (void)killAt;
    return r;
#endif
}

ChildResult RunInChild(const std::function<void()>& setup, const std::function<void()>& work) {
    ChildResult r;
    pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        setup();
        RunAndExit(work);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return Finish(status, r);
}

}  // namespace chimelog::robustness
