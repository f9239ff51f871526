// The table of a run: every operation's time at every size, as a ratio to the I/O
// floor and to its SQLite peer, its growth from size to size, the memory of a loaded
// book, and where each budget stands.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/book_memory.h"

namespace chimelog::bench {

struct Operation {
    std::string Id;        // the benchmark's name before the size: "LoadBook"
    std::string Label;     // as the table shows it
    std::string Peer;      // the Id of the SQLite operation it is held against, or empty
    bool PerCall = false;  // timed per call (a search), not per pass over the book
    std::string Floor;     // the Id of its own I/O floor (an export's bytes written); empty: reading the book
};

// The growth of the resident set's peak in bytes while a process loads the book, and
// loads it and exports it as RW or analyses it by ringer; negative when not measured.
struct JobPeaks {
    double Load = -1;
    double ExportRw = -1;
    double AnalyseRinger = -1;
};

// Collects the runs while the console shows them. A figure runs once a round, named
// "Id/size#round"; its time is the median of its rounds.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override;

    // Seconds per iteration of "Id/size", by the clock and on the CPU; negative when it
    // did not run.
    double Seconds(const std::string& id, std::uint32_t size) const;
    double CpuSeconds(const std::string& id, std::uint32_t size) const;
    // A counter of a run; negative when missing.
    double Counter(const std::string& id, std::uint32_t size, const std::string& counter) const;

private:
    struct Result {
        std::vector<double> Seconds;
        std::vector<double> CpuSeconds;
        std::map<std::string, double> Counters;
    };
    std::map<std::string, Result> m_results;
};

struct SummaryInput {
    std::vector<Operation> Operations;
    std::vector<std::uint32_t> Sizes;
    std::map<std::uint32_t, BookMemory> Memory;
    std::map<std::uint32_t, JobPeaks> Peaks;
    std::map<std::uint32_t, std::uint64_t> BookBytes;
    std::map<std::uint32_t, std::uint32_t> Persons;  // the persons of each size's data set
    std::string FloorId;
};

void WriteSummary(std::ostream& out, const SummaryReporter& results, const SummaryInput& input);

}  // namespace chimelog::bench
