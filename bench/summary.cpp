/*
 * Gathers the timings of a benchmark run and prints them as Markdown tables followed by a list of
 * budget verdicts. ReportRuns files each iteration run under a name of the form id/size, and
 * Seconds, CpuSeconds and Counter read the results back under the same name, so the summary has to
 * be written after the runs have been reported. A negative figure stands for a missing one: the
 * lookups return -1, the text helpers turn it into a dash, and the budget checks leave the pair
 * out or say they cannot judge. WriteSummary prints the tables and ends by handing the same
 * results and input to WriteBudgets.
 */
#include "bench/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace chimelog::bench {

namespace {

// Has to spell the name as ReportRuns leaves it after cutting the round: id "LoadBook" and size
// 10000 give "LoadBook/10000". A different separator here would make every lookup miss.
std::string Key(const std::string& id, std::uint32_t size) {
    return id + "/" + std::to_string(size);
}

// The format must take exactly one double. Output longer than 63 characters is cut off by
// snprintf, and the return copies the buffer into a string before it goes out of scope.
std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The unit is chosen from the unrounded value, so 2.5e-6 s prints as "2.50 µs" and 999.6 ns as
// "1000 ns". Negative means the operation did not run.
std::string TimeText(double seconds) {
    if (seconds < 0) return "—";
    if (seconds < 1e-6) return Format("%.0f ns", seconds * 1e9);
    if (seconds < 1e-3) return Format("%.2f µs", seconds * 1e6);
    if (seconds < 1) return Format("%.2f ms", seconds * 1e3);
    return Format("%.2f s", seconds);
}

// A numerator of zero is a valid time, but a denominator of zero is refused with the dash, as it
// cannot be divided by. Below 10 two decimals are kept, from 10 on one: 3 over 2 gives "1.50", 25
// over 2 gives "12.5".
std::string RatioText(double a, double b) {
    if (a < 0 || b <= 0) return "—";
    double r = a / b;
    return Format(r < 10 ? "%.2f" : "%.1f", r);
}

// A comma goes before a digit when the digits still to come, this one included, are a multiple of
// three. For 1000000 that is at i = 1 (six left) and i = 4 (three left), giving "1,000,000"; the
// test i > 0 keeps 100000 from starting with a comma.
std::string SizeText(std::uint32_t size) {
    std::string digits = std::to_string(size), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Linux lists the model once per logical processor, and the first is taken. Where /proc/cpuinfo
// cannot be opened the loop ends at once and the fallback text is returned.
std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0) {
            std::size_t colon = line.find(':');
            if (colon != std::string::npos) return line.substr(colon + 2);
        }
    return "unknown CPU";
}

// Takes its own copy, so sorting leaves the caller's rounds in their order. An even count averages
// the two middle values: 4, 1, 3, 2 gives 2.5. An empty list gives -1, the same mark as a missing
// result.
double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The pointer leads into input.Operations and holds as long as that vector is not changed. The
// first match wins; an unknown id gives null, which callers must test.
const Operation* FindOp(const SummaryInput& input, const std::string& id) {
    for (const Operation& op : input.Operations)
        if (op.Id == id) return &op;
    return nullptr;
}

// The budget lines, one by one, each "met" or "not met" with its figure, or
// saying why this run cannot judge it.
void WriteBudgets(std::ostream& out, const SummaryReporter& results, const SummaryInput& input) {
    const auto& sizes = input.Sizes;
    // Each list of misses starts with its own space, so it can be put straight after "by"; an
    // empty list is what counts as met.
    auto verdict = [](const std::string& missed) {
        return missed.empty() ? std::string("met") : "not met by" + missed;
    };
    out << "\nBudgets:\n";

    // Collects the wanted sizes this run lacks. A run of 10,000 and 100,000 leaves " 300,000,
    // 1,000,000, 3,000,000"; sizes beyond the wanted five do no harm.
    std::string absent;
    for (std::uint32_t want : {10000u, 100000u, 300000u, 1000000u, 3000000u})
        if (std::find(sizes.begin(), sizes.end(), want) == sizes.end())
            absent += (absent.empty() ? " " : ", ") + SizeText(want);
    out << "- Sizes 10,000, 100,000, 300,000, 1,000,000 and 3,000,000 peals: "
        << (absent.empty() ? std::string("met") : "not met: not run at" + absent) << "\n";

    // Every job the peer also does, at least twice as fast as the peer, at every size.
    for (std::uint32_t s : sizes) {
        std::string missed;
        // Counted apart from the misses, because with no pair at all the list of misses is empty
        // too and would read as met.
        std::size_t pairs = 0;
        for (const Operation& op : input.Operations) {
            if (op.Peer.empty()) continue;
            double a = results.Seconds(op.Id, s), b = results.Seconds(op.Peer, s);
            // Leaves out a pair with a missing side, and keeps the division below away from zero.
            if (a < 0 || b <= 0) continue;
            ++pairs;
            // Twice as fast means at most half the peer's time: 3 ms against 5 ms is 0.60 and a
            // miss, exactly 0.50 still passes.
            if (a / b > 0.5)
                missed +=
                    (missed.empty() ? " " : "; ") + op.Label + " (" + Format("%.2f", a / b) + "× the peer)";
        }
        out << "- At least 2× faster than the peer in process, " << SizeText(s) << " peals, " << pairs
            << " pairs: " << (pairs == 0 ? std::string("cannot judge: no pair ran") : verdict(missed))
            << "\n";
    }
    out << "- At least 2× faster than the peer as a whole process from 300,000 peals up: cannot judge in "
           "process; "
           "bench/whole_process.sh judges it (its budget column)\n";
    out << "- Within 10 ms of the peer as a whole process below 300,000 peals: cannot judge in process; "
           "bench/whole_process.sh judges it (its budget column)\n";

    // Growth at most 3.5× per 3× peals, scaled to the step between the sizes measured.
    if (sizes.size() < 2) out << "- Growth at most 3.5× per 3× peals: cannot judge: one size run\n";
    // Compares neighbours in the order of the vector, so Sizes should be ascending for the figures
    // to mean growth.
    for (std::size_t k = 1; k < sizes.size(); ++k) {
        std::uint32_t prev = sizes[k - 1], next = sizes[k];
        // The exponent counts the threefold steps between the two sizes. From 100,000 to 300,000
        // it is 1 and the limit 3.50; from 10,000 to 100,000 it is about 2.10 and the limit about
        // 13.81. The cast matters: in whole numbers 1,000,000 over 300,000 would be 3.
        double allowed = std::pow(3.5, std::log(static_cast<double>(next) / prev) / std::log(3.0));
        std::string over;
        for (const Operation& op : input.Operations) {
            double a = results.Seconds(op.Id, next), b = results.Seconds(op.Id, prev);
            // rfind with position 0 is a prefix test. The line speaks for the program's own
            // operations, so ids starting with "Sql" or "Floor" are not held to the limit.
            if (a < 0 || b <= 0 || op.Id.rfind("Sql", 0) == 0 || op.Id.rfind("Floor", 0) == 0) continue;
            if (a / b > allowed)
                over += (over.empty() ? " " : "; ") + op.Label + " (" + Format("%.2f", a / b) + ")";
        }
        out << "- Growth " << SizeText(prev) << "→" << SizeText(next) << " at most "
            << Format("%.2f", allowed)
            << " (3.5 per 3× peals) for the program's operations: " << verdict(over) << "\n";
    }

    out << "- Load as a whole process within 10× reading the file: cannot judge in process; "
           "bench/whole_process.sh "
           "judges it (show --title against reading the book file). In process, the load over the floor of "
           "reading the book's bytes:";
    // A size with either time missing keeps its entry, with a dash in place of the ratio.
    for (std::uint32_t s : sizes)
        out << " " << SizeText(s) << " peals "
            << RatioText(results.Seconds("LoadBook", s), results.Seconds(input.FloorId, s)) << "×;";
    out << "\n";
    // Requirements on how the code works: the figures show their effect, not whether they hold.
    for (const char* line :
         {"Import: a find-or-create cache, the element reader working from a large buffer",
          "Analyses: dense per-key arrays, rows built only for output, the list read in one pass",
          "Lists: a list's files kept open (or read whole) for a command"})
        out << "- " << line
            << ": cannot judge: a requirement on the code, whose speed the figures above show\n";

    // Every export within 5× the floor of writing its own bytes through the atomic file.
    for (std::uint32_t s : sizes) {
        // held takes the ratio of each export that ran with its floor, missed the labels of those
        // beyond the limit, so the line shows the figures even when the budget is met.
        std::string missed, held;
        std::size_t exports = 0;
        for (const Operation& op : input.Operations) {
            // Here a named floor is what marks an export; an operation without one is measured
            // against reading the book and does not belong in this budget.
            if (op.Floor.empty()) continue;
            double a = results.Seconds(op.Id, s), b = results.Seconds(op.Floor, s);
            if (a < 0 || b <= 0) continue;
            ++exports;
            held += (held.empty() ? "" : ", ") + op.Label + " " + Format("%.1f", a / b) + "×";
            // Judged on the unrounded ratio: 5.04 prints as "5.0×" and still counts as a miss.
            if (a / b > 5) missed += (missed.empty() ? " " : "; ") + op.Label;
        }
        out << "- Exports within 5× the floor of writing the same bytes through the atomic file, "
            << SizeText(s) << " peals: "
            << (exports == 0 ? std::string("cannot judge: no export ran with its floor")
                             : held + ": " + verdict(missed))
            << "\n";
    }

    for (std::uint32_t s : sizes) {
        auto mem = input.Memory.find(s);
        // A size with no entry and an entry marked as not measured end in the same line.
        if (mem == input.Memory.end() || !mem->second.Measured) {
            out << "- Memory at " << SizeText(s) << " peals: cannot judge: not measured\n";
            continue;
        }
        // The texts of the ringers are data the book has to hold, so the limit applies to what
        // comes on top: 520 bytes of heap with 260 of payload leaves 260, which is met.
        double beyond = mem->second.HeapPerPeal - mem->second.PayloadPerPeal;
        out << "- Memory at " << SizeText(s) << " peals: " << Format("%.0f", beyond)
            << " bytes per peal beyond its ringers' keys and texts, at most 300: "
            << (beyond <= 300 ? "met" : "not met") << "\n";
    }
    std::string unmeasured;
    for (std::uint32_t s : sizes) {
        auto it = input.Peaks.find(s);
        // One of the three peaks missing is enough to list the size. The budget asks for the
        // measurements to exist and sets no limit on them.
        if (it == input.Peaks.end() || it->second.Load < 0 || it->second.ExportRw < 0 ||
            it->second.AnalyseRinger < 0)
            unmeasured += (unmeasured.empty() ? " " : ", ") + SizeText(s);
    }
    out << "- Peak resident set of the load, an export and an analysis at every size: "
        << (unmeasured.empty() ? std::string("met (the table above)")
                               : "not met: not measured at" + unmeasured)
        << "\n";

    // FindText: at most 2·log2(n) + 8 entries compared per search after a full save, n the persons.
    for (std::uint32_t s : sizes) {
        double c = results.Counter("FindText", s, "compared"), d = results.Counter("FindText", s, "descent");
        auto shape = input.Persons.find(s);
        if (c < 0 || shape == input.Persons.end()) {
            out << "- FindText at " << SizeText(s) << " peals: cannot judge: not run\n";
            continue;
        }
        // With 1,024 persons log2 is 10 and the limit 28 comparisons.
        double limit = 2 * std::log2(static_cast<double>(shape->second)) + 8;
        // The walk is worked out as the rest after the descent, so the two parts add up to the
        // total printed before them.
        out << "- FindText after a full save at " << SizeText(s) << " peals (" << SizeText(shape->second)
            << " persons): " << Format("%.1f", c) << " compared per search (descent " << Format("%.1f", d)
            << ", walk " << Format("%.1f", c - d) << "), at most " << Format("%.1f", limit) << ": "
            << (c <= limit ? "met" : "not met") << "\n";
    }
}

}  // namespace

// The base class goes first so the console output stays as usual. Results add up over calls, since
// the rounds of one figure may arrive in separate reports.
void SummaryReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        // Leaves out failed runs, the library's aggregates (a mean would otherwise count as one
        // more round), and runs of zero iterations, which would divide by zero below.
        if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
        // Every round's run is kept; the figure is their median.
        std::string name = run.run_name.function_name;
        // "LoadBook/10000#2" becomes "LoadBook/10000", so the rounds share one entry. Without a
        // '#', find returns npos and the whole name is kept.
        name = name.substr(0, name.find('#'));
        Result& r = m_results[name];
        // The accumulated time covers all iterations of the run: 2 s over 400 iterations is stored
        // as 0.005 s.
        r.Seconds.push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
        r.CpuSeconds.push_back(run.cpu_accumulated_time / static_cast<double>(run.iterations));
        // Counters are overwritten, not gathered: the last round reported sets the value, while
        // the times keep all their rounds.
        for (const auto& [counterName, counter] : run.counters) r.Counters[counterName] = counter.value;
    }
}

double SummaryReporter::Seconds(const std::string& id, std::uint32_t size) const {
    auto it = m_results.find(Key(id, size));
    return it == m_results.end() ? -1 : Median(it->second.Seconds);
}

// Its median is taken apart from that of the clock times, so the two figures may come from
// different rounds.
double SummaryReporter::CpuSeconds(const std::string& id, std::uint32_t size) const {
    auto it = m_results.find(Key(id, size));
    return it == m_results.end() ? -1 : Median(it->second.CpuSeconds);
}

// -1 stands both for a figure that did not run and for a run without this counter.
double SummaryReporter::Counter(const std::string& id, std::uint32_t size, const std::string& counter) const {
    auto it = m_results.find(Key(id, size));
    if (it == m_results.end()) return -1;
    auto c = it->second.Counters.find(counter);
    return c == it->second.Counters.end() ? -1 : c->second;
}

void WriteSummary(std::ostream& out, const SummaryReporter& results, const SummaryInput& input) {
    const auto& sizes = input.Sizes;
    out << "Machine: " << std::thread::hardware_concurrency() << " cores (hardware threads), " << CpuModel()
        << "; every operation runs on one thread. Release build.\n\n";
    out << "Book file sizes:";
    for (std::uint32_t s : sizes) {
        // Sizes without a recorded length are passed over. MB is 10^6 bytes here, while the peaks
        // further down are in MiB.
        auto it = input.BookBytes.find(s);
        if (it != input.BookBytes.end())
            out << " " << SizeText(s) << " peals " << Format("%.1f MB", static_cast<double>(it->second) / 1e6)
                << ";";
    }
    out << "\n\n";

    out << "Times by the clock, with the CPU's time where the operation spent a fifth or more of it "
           "waiting.\n\n";
    out << "| Operation |";
    for (std::uint32_t s : sizes) out << " " << SizeText(s) << " |";
    for (std::size_t i = 1; i < sizes.size(); ++i)
        out << " growth " << SizeText(sizes[i - 1]) << "→" << SizeText(sizes[i]) << " |";
    out << "\n|---|";
    // One cell per size and one per step between sizes, to match the heading: three sizes make
    // five.
    for (std::size_t i = 0; i < 2 * sizes.size() - 1; ++i) out << "---:|";
    out << "\n";
    for (const Operation& op : input.Operations) {
        out << "| " << op.Label << " |";
        for (std::uint32_t s : sizes) {
            // An operation of 10 ms by the clock gets the CPU note at 7 ms of CPU time, but not at
            // 9 ms.
            double real = results.Seconds(op.Id, s), cpu = results.CpuSeconds(op.Id, s);
            out << " " << TimeText(real);
            // A time spent mostly waiting (for the disk to take a synced file) says so.
            if (real > 0 && cpu >= 0 && cpu < 0.8 * real) out << " (CPU " << TimeText(cpu) << ")";
            out << " |";
        }
        for (std::size_t i = 1; i < sizes.size(); ++i)
            out << " " << RatioText(results.Seconds(op.Id, sizes[i]), results.Seconds(op.Id, sizes[i - 1]))
                << " |";
        out << "\n";
    }

    out << "\nRatios: the time divided by the I/O floor's (reading the book's bytes; for an export, writing "
           "its "
           "own bytes through the atomic file) and by the SQLite peer's time for the same work, at each "
           "size; "
           "below 1 is faster.\n\n";
    out << "| Operation | SQLite peer |";
    for (std::uint32_t s : sizes) out << " ×floor " << SizeText(s) << " |";
    for (std::uint32_t s : sizes) out << " ×peer " << SizeText(s) << " |";
    out << "\n|---|---|";
    for (std::size_t i = 0; i < 2 * sizes.size(); ++i) out << "---:|";
    out << "\n";
    for (const Operation& op : input.Operations) {
        // The reading floor would be divided by itself here, so it gets no row.
        if (op.Id == input.FloorId) continue;
        // Null for an operation without a peer and also for a peer id not in the list; both show
        // dashes.
        const Operation* peer = op.Peer.empty() ? nullptr : FindOp(input, op.Peer);
        out << "| " << op.Label << " | " << (peer ? peer->Label : std::string("—")) << " |";
        // Binds to the string inside the input, so nothing is copied.
        const std::string& floor = op.Floor.empty() ? input.FloorId : op.Floor;
        // The time of a single call cannot be set against a pass over the whole book, hence the
        // dash for PerCall.
        for (std::uint32_t s : sizes)
            out << " " << (op.PerCall ? "—" : RatioText(results.Seconds(op.Id, s), results.Seconds(floor, s)))
                << " |";
        for (std::uint32_t s : sizes)
            out << " " << (peer ? RatioText(results.Seconds(op.Id, s), results.Seconds(peer->Id, s)) : "—")
                << " |";
        out << "\n";
    }

    out << "\nFindText over the persons list, entries compared per search after a full save of the list (the "
           "balanced index): all (in the descent of the tree + in the walk over the entries that match the "
           "text as "
           "an abbreviation), and over the list as its single inserts left it:";
    for (std::uint32_t s : sizes) {
        double c = results.Counter("FindText", s, "compared");
        if (c >= 0)
            out << " " << SizeText(s) << " peals " << Format("%.1f", c) << " ("
                << Format("%.1f", results.Counter("FindText", s, "descent")) << " + "
                << Format("%.1f", results.Counter("FindText", s, "walk")) << "), as inserted "
                << Format("%.1f", results.Counter("FindText", s, "written descent") +
                                      results.Counter("FindText", s, "written walk"))
                << ";";
    }
    out << "\n\n";

    out << "| Memory of a loaded book | bytes per peal: heap in use | ringers' keys and texts | beyond those "
           "| "
           "peak resident growth |\n|---|---:|---:|---:|---:|\n";
    for (std::uint32_t s : sizes) {
        auto it = input.Memory.find(s);
        // No row for an unmeasured size; the budget line for its memory says so instead.
        if (it == input.Memory.end() || !it->second.Measured) continue;
        const BookMemory& m = it->second;
        out << "| " << SizeText(s) << " peals | " << Format("%.0f", m.HeapPerPeal) << " | "
            << Format("%.0f", m.PayloadPerPeal) << " | " << Format("%.0f", m.HeapPerPeal - m.PayloadPerPeal)
            << " | " << Format("%.0f", m.PeakPerPeal) << " |\n";
    }

    out << "\nPeak resident set of a job, a child process each: the growth of the resident set's high-water "
           "mark "
           "while it opens the lists, loads the book and runs the job (MiB, and bytes per peal).\n\n"
           "| Peak resident growth | load | load, export as RW | load, analyse by ringer "
           "|\n|---|---:|---:|---:|\n";
    // Gives the total and the share per peal: 52,428,800 bytes at 100,000 peals is "50.0 MiB
    // (524)".
    auto peakText = [](double bytes, std::uint32_t peals) {
        if (bytes < 0) return std::string("not measured");
        return Format("%.1f MiB", bytes / 1048576.0) + " (" + Format("%.0f", bytes / peals) + ")";
    };
    for (std::uint32_t s : sizes) {
        auto it = input.Peaks.find(s);
        if (it == input.Peaks.end()) continue;
        out << "| " << SizeText(s) << " peals | " << peakText(it->second.Load, s) << " | "
            << peakText(it->second.ExportRw, s) << " | " << peakText(it->second.AnalyseRinger, s) << " |\n";
    }

    // Comes last because the peaks budget points to "the table above".
    WriteBudgets(out, results, input);
}

}  // namespace chimelog::bench
