// The memory a loaded peal book takes, measured in a child process so that nothing
// else the benchmarks hold is counted. The reference lists must be open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace chimelog::bench {

struct BookMemory {
    std::uint64_t Peals = 0;
    double HeapPerPeal = 0;     // heap bytes in use after the load, malloc's own overhead included
    double PeakPerPeal = 0;     // growth of the resident set's high-water mark during the load
    double PayloadPerPeal = 0;  // what the peals hold themselves: 4 bytes per ringer's key, the texts' bytes
    bool Measured = false;
};

BookMemory MeasureBookMemory(const std::string& bookPath);

// The growth of the resident set's high-water mark while a job runs in a child process
// (from the resident set the child starts with, the parent's free memory given back
// first), in bytes; negative when the job failed (threw or returned false).
double PeakResidentGrowth(const std::function<bool()>& job);

}  // namespace chimelog::bench
