/*
 * Builds a synthetic XML library of ringing methods from a seed, then times its import into an
 * empty list and the finding of names in the list that results. Registration writes the XML file
 * and draws the search names up front, and the benchmark functions share them through one
 * LibraryFiles. Each benchmark works in its own subfolder, emptied before use. Once the run is
 * over, the budget lines are written from its time and counters, looked up by name.
 */
#include "bench/methods_library.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "bench/random.h"
#include "framework/atomic_file.h"
#include "methods/method_list.h"
#include "methods/methods_library_import.h"

namespace chimelog::bench {

namespace {

struct SetKind {
    const char* Classification;  // the element's text
    // Pasted straight after "<classification", so a non-empty value starts with its own space.
    const char* Attributes;
    const char* TitleWord;  // what the title says of the class ("" for none)
};
constexpr SetKind kKinds[] = {
    {"Surprise", "", "Surprise"},
    {"Delight", "", "Delight"},
    {"Treble Bob", "", "Treble Bob"},
    {"Bob", "", "Bob"},
    {"Bob", " little=\"true\"", "Little Bob"},
    {"Place", "", "Place"},
    {"Treble Place", "", "Treble Place"},
    {"Alliance", "", "Alliance"},
    {"Hybrid", "", "Hybrid"},
    {"Slow Course", "", "Slow Course"},
    {"", " plain=\"true\"", ""},
    {"", " trebleDodging=\"true\"", ""},
    {"", "", ""},
};
// Indexed by the stage number itself; the blanks at 0 to 3 keep "Minimus" at 4.
constexpr const char* kStages[] = {"",        "",          "",         "",          "Minimus", "Doubles",
                                   "Minor",   "Triples",   "Major",    "Caters",    "Royal",   "Cinques",
                                   "Maximus", "Sextuples", "Fourteen", "Septuples", "Sixteen"};
// The first 24 are openings and the last 6 endings. NameOf has 24 and 6 written into its
// arithmetic, so a change to the table must change both.
constexpr const char* kSyllables[] = {"Ash",  "Bel",  "Cam", "Dor", "Eld", "Fen", "Gar", "Hol",
                                      "Ing",  "Kel",  "Lan", "Mor", "Nor", "Oak", "Pen", "Qua",
                                      "Ros",  "Sto",  "Tew", "Ux",  "Ven", "Wyk", "Yar", "Zen",
                                      "bury", "ford", "ham", "ley", "ton", "wick"};

std::string NameOf(std::uint32_t n) {
    // Distinct for every n: three syllables and, past them, a number.
    constexpr std::uint32_t s = std::size(kSyllables);
    // The number is split into digits of mixed base: 24 openings, 30 middles and 6 endings make
    // 4,320 plain names. So 25 gives "BelBelbury", and 4,320 starts again at "AshAshbury" with "
    // 2" added.
    std::string name = kSyllables[n % 24];
    name += std::string(kSyllables[(n / 24) % s]);
    name += kSyllables[24 + (n / (24 * s)) % 6];
    if (n >= 24 * s * 6) name += " " + std::to_string(n / (24 * s * 6) + 1);
    return name;
}

std::string Date(Random& random) {
    char text[16];
    // Days stop at 28 so that the date exists in every month.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", random.Between(1750, 2025), random.Between(1, 12),
                  random.Between(1, 28));
    return text;
}

// Counts the comparisons of a lookup by overriding the virtual comparison and passing each call on
// unchanged. Work that does not go through CompareEntry is not counted.
class CountingMethodList : public MethodList {
public:
    using MethodList::MethodList;
    int CompareEntry(ItemKey key, std::string_view text, bool ordering) override {
        ++Compared;
        return MethodList::CompareEntry(key, text, ordering);
    }
    std::uint64_t Compared = 0;
};

struct LibraryFiles {
    std::string Folder;
    std::string Library;
    std::uint32_t Methods;
    std::vector<std::string> Names;  // the names searched for
};

// Deletes the folder with all its contents, so callers pass a benchmark's own subfolder, not the
// one that holds library.xml.
void PrepareFresh(const std::string& list) {
    std::filesystem::remove_all(list);
    std::filesystem::create_directories(list);
}

// Each iteration starts from an empty list, or a later import would meet the methods of the one
// before. Clearing the folder and opening the list are not timed; the import is, and so is the
// destruction of the list and log at the end of the loop body. The counter holds the last
// iteration's figure.
void ImportLibrary(benchmark::State& state, const LibraryFiles* files) {
    const std::string list = files->Folder + "import/";
    std::size_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareFresh(list);
        MethodList methods("methods", list);
        methods.Open();
        std::ostringstream log;
        state.ResumeTiming();
        added = ImportMethodsLibrary(methods, files->Library, log).Added;
    }
    state.counters["added"] = static_cast<double>(added);
}

void FindTextMethods(benchmark::State& state, const LibraryFiles* files) {
    const std::string list = files->Folder + "find/";
    PrepareFresh(list);
    {
        // This list is destroyed at the end of the block, before a second one opens the same
        // folder, so the searches run over what was stored there.
        MethodList methods("methods", list);
        methods.Open();
        std::ostringstream log;
        ImportMethodsLibrary(methods, files->Library, log);
    }
    CountingMethodList methods("methods", list);
    methods.Open();
    std::size_t i = 0;
    std::uint64_t most = 0, total = 0, found = 0;
    for (auto _ : state) {
        const std::string& name = files->Names[i++ % files->Names.size()];
        // Opening the list may already have compared entries, so only the difference belongs to
        // this search.
        std::uint64_t before = methods.Compared;
        ItemKey key = methods.FindText(name, 0);
        benchmark::DoNotOptimize(key);
        std::uint64_t used = methods.Compared - before;
        most = std::max(most, used);
        total += used;
        if (key != 0) ++found;
    }
    double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["compared"] = static_cast<double>(total) / n;
    state.counters["most"] = static_cast<double>(most);
    state.counters["found"] = static_cast<double>(found) / n;
}

}  // namespace

std::string GenerateMethodsLibrary(std::uint32_t methods, std::uint64_t seed) {
    Random random(seed);
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<collection date=\"2026-01-01\" "
        "xmlns=\"http://www.cccbr.org.uk/methods/schemas/2007/05/methods\">\n";
    // A name recurs over up to four stages of its kind, as real methods do.
    std::uint32_t made = 0, name = 0;
    while (made < methods) {
        const SetKind& kind = kKinds[random.Below(std::size(kKinds))];
        int stage = random.Between(4, 16);
        // The last set is cut to what remains, so the library has exactly the number asked for:
        // with 24,990 of 25,000 made and 200 drawn, it gets 10.
        std::uint32_t inSet =
            std::min<std::uint32_t>(methods - made, static_cast<std::uint32_t>(random.Between(20, 400)));
        xml +=
            "<methodSet>\n<properties><stage>" + std::to_string(stage) + "</stage><classification" +
            kind.Attributes + ">" + kind.Classification +
            "</classification><lengthOfLead>32</lengthOfLead><numberOfHunts>1</numberOfHunts></properties>\n";
        for (std::uint32_t m = 0; m < inSet; ++m, ++made) {
            // The counter moves on for about three methods in four, so the names reach about
            // methods * 3 / 4, the range the search names are drawn from.
            std::string title = NameOf(name + (random.Below(4) == 0 ? 0 : 1));
            if (random.Below(4) != 0) ++name;
            bool differential = random.Below(50) == 0;
            if (differential) title += " Differential";
            // A kind without a title word adds no space of its own: "BelBelbury Major", against
            // "BelBelbury Little Bob Major".
            std::string full = title + (*kind.TitleWord ? " " : "") + kind.TitleWord + " " + kStages[stage];
            xml += "<method id=\"m" + std::to_string(made) + "\"><name>" + title + "</name><title>" + full +
                   "</title><notation>x1x,2</notation>";
            if (random.Below(2) == 0) {
                xml += "<performances><firstTowerbellPeal><date>" + Date(random) +
                       "</date><location><building>St Mary</building><town>Town</town><county>County</county>"
                       "<country>England</country></location></firstTowerbellPeal>";
                if (random.Below(3) == 0)
                    xml += "<firstHandbellPeal><date>" + Date(random) + "</date></firstHandbellPeal>";
                xml += "</performances>";
            }
            xml += "</method>\n";
        }
        xml += "</methodSet>\n";
    }
    xml += "</collection>\n";
    return xml;
}

void RegisterMethodsLibraryBenchmarks(const std::string& folder, std::uint32_t methods, std::uint64_t seed) {
    auto* files = new LibraryFiles;  // lives for the run, as the benchmarks do
    files->Folder = folder + "/methods-library-" + std::to_string(methods) + "/";
    files->Library = files->Folder + "library.xml";
    files->Methods = methods;
    std::filesystem::create_directories(files->Folder);
    std::string xml = GenerateMethodsLibrary(methods, seed);
    fw::AtomicFile out(files->Library);
    out.Write(xml.data(), xml.size());
    out.Commit();
    // Another seed keeps the search names apart from the draws that built the library. For 25,000
    // methods they are numbers 0 to 18,749.
    Random random(seed + 1);
    for (int i = 0; i < 1000; ++i) files->Names.push_back(NameOf(random.Below(methods * 3 / 4)));

    const std::string n = std::to_string(methods);
    // The names before the slash are repeated in WriteMethodsLibraryBudgets, which looks the
    // results up by them, so change both together.
    benchmark::RegisterBenchmark(("ImportMethodsLibrary/" + n).c_str(), ImportLibrary, files)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("FindTextMethods/" + n).c_str(), FindTextMethods, files)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
}

void WriteMethodsLibraryBudgets(std::ostream& out, const SummaryReporter& results, std::uint32_t methods) {
    char line[256];
    double seconds = results.Seconds("ImportMethodsLibrary", methods);
    if (seconds < 0) {
        out << "- Methods library import: not measured\n";
    } else {
        std::snprintf(
            line, sizeof line,
            "- Methods library import of %u methods, with its full save: %.3f s (aim: under 1 s): %s\n",
            methods, seconds, seconds < 1 ? "met" : "missed");
        out << line;
    }
    double most = results.Counter("FindTextMethods", methods, "most");
    double mean = results.Counter("FindTextMethods", methods, "compared");
    if (most < 0) {
        out << "- FindText over the library's methods: not measured\n";
        return;
    }
    // Held against the worst search, not the average. For 25,000 methods log2 is about 14.6, so
    // the budget is about 37.2 comparisons.
    double budget = 2 * std::log2(static_cast<double>(methods)) + 8;
    std::snprintf(line, sizeof line,
                  "- FindText over the library's %u methods: at most %.0f comparisons, %.1f on average "
                  "(budget 2 log2(n) + 8 = %.1f): %s\n",
                  methods, most, mean, budget, most <= budget ? "met" : "missed");
    out << line;
}

}  // namespace chimelog::bench
