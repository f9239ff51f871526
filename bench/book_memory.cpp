#include "bench/book_memory.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>

#include "book/chimelog_doc.h"
#include "peals/peal_arena.h"
#include "refdb/reference_lists.h"

namespace chimelog::bench {

namespace {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when unknown.
std::uint64_t StatusBytes(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    std::size_t len = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, len, field) == 0 && line.size() > len && line[len] == ':')
            return std::stoull(line.substr(len + 1)) * 1024;
    return 0;
}

// Blocks malloc hands out by mmap (hblkhd: the large ones) are not among uordblks, and
// the peal arena maps its largest blocks itself: all three count.
std::uint64_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + PealArena::Instance().MappedBytes();
}

// Free memory that the parent left resident would hide a job's growth: give it back,
// then make the high-water mark the resident set of now, which is returned.
std::uint64_t ResetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusBytes("VmRSS");
}

BookMemory MeasureHere(const std::string& bookPath) {
    BookMemory m;
    std::uint64_t rssBefore = ResetPeak();
    std::uint64_t heapBefore = HeapInUse();
    auto book = std::make_unique<CChimelogDoc>(Lists());
    book->OnOpenDocument(bookPath);
    std::uint64_t heapAfter = HeapInUse();
    std::uint64_t peak = StatusBytes("VmHWM");
    std::uint64_t payload = 0;
    for (NodeNumber n : book->BufferNodes(1)) {
        const CPeal* peal = book->PealOf(n);
        payload += peal->m_ringers.size() * sizeof(ItemKey);
        for (const auto& texts : peal->m_texts)
            for (const auto& text : texts) payload += text.size();
    }
    m.Peals = book->m_nCount;
    if (m.Peals == 0) return m;
    double n = static_cast<double>(m.Peals);
    m.HeapPerPeal = static_cast<double>(heapAfter - heapBefore) / n;
    m.PeakPerPeal = peak > rssBefore ? static_cast<double>(peak - rssBefore) / n : 0;
    m.PayloadPerPeal = static_cast<double>(payload) / n;
    m.Measured = true;
    return m;
}

// Runs the measurement in a child process and hands its plain result back through a
// pipe; the result's default value when the child failed.
template <class Result>
Result InChild(const std::function<Result()>& measure) {
    static_assert(std::is_trivially_copyable_v<Result>);
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (child == 0) {
        close(fds[0]);
        Result m{};
        try {
            m = measure();
        } catch (...) {
            m = {};
        }
        ssize_t written = write(fds[1], &m, sizeof m);
        _exit(written == static_cast<ssize_t>(sizeof m) ? 0 : 1);
    }
    close(fds[1]);
    Result m{};
    ssize_t got = read(fds[0], &m, sizeof m);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof m) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return m;
}

}  // namespace

BookMemory MeasureBookMemory(const std::string& bookPath) {
    return InChild<BookMemory>([&bookPath] { return MeasureHere(bookPath); });
}

double PeakResidentGrowth(const std::function<bool()>& job) {
    struct Peak {
        double Growth = -1;
    };
    return InChild<Peak>([&job] {
               std::uint64_t before = ResetPeak();
               if (!job()) return Peak{};
               std::uint64_t peak = StatusBytes("VmHWM");
               return Peak{peak > before ? static_cast<double>(peak - before) : 0.0};
           })
        .Growth;
}

}  // namespace chimelog::bench
