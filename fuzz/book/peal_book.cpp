// A peal file from any bytes, in both layouts, and then what the program does with the
// peals it read: every kind of analysis, under each selection that changes what it counts
// and with each of its options, with its tables and charts; and every export format. The
// faults that lived past the reader (a date that the month calendar could not place, a key
// that sized a list's index) show here. An analysis must take memory in proportion to the
// peals it counts, not to the keys they name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_engine.h"
#include "book/book_export.h"
#include "framework/platform.h"
#include "items/register_item_lists.h"
#include "peals/peal_file.h"
#include "refdb/reference_lists.h"
#include "support/fuzz_input.h"
#include "support/memory_bound.h"
#include "support/memory_file.h"

using namespace chimelog;
using namespace chimelog::fuzz;

namespace {

// Bytes an analysis may take per input byte, and for what it takes whatever it counts
// (the day table's 366 rows, the lists' first index blocks).
constexpr std::size_t kAnalysisBytesPerInputByte = 512;
constexpr std::size_t kAnalysisSlack = 4 << 20;

std::vector<CPeal> Read(const std::uint8_t* data, std::size_t size, bool oldLayout) {
    fw::test::MemoryInput file(data, size);
    fw::Archive ar(file, fw::Archive::load, 64);
    std::vector<CPeal> peals;
    ReadPealFile(ar, oldLayout, [&](std::unique_ptr<CPeal> peal) { peals.push_back(std::move(*peal)); });
    return peals;
}

void Analyse(const std::vector<CPeal>& peals, std::size_t inputSize) {
    PealSource source = [&peals](const PealVisitor& visit) {
        for (const CPeal& peal : peals) visit(peal);
    };
    ItemKey ringer = 0, tower = 0;
    for (const CPeal& peal : peals) {
        if (!ringer && !peal.m_ringers.empty()) ringer = peal.m_ringers.front();
        if (!tower) tower = peal.m_nTower;
    }
    // The options go with the selections: without one, none; after one, every column.
    const AnalysisContext contexts[] = {{}, {kSelectedByRinger, ringer}, {kSelectedByTower, tower}};
    for (int kind = 0; kind < kAnalysisKinds; ++kind)
        for (const AnalysisContext& context : contexts) {
            AnalysisOptions options;
            options.Kind = kind;
            options.Changes = options.Time = options.Recent = &context != &contexts[0];
            MemoryPeak peak;
            std::unique_ptr<AnalysisEngine> engine =
                RunAnalysis(options, context, source, static_cast<long long>(peals.size()));
            if (!engine) std::abort();
            (void)engine->MainTable();
            std::vector<std::string> lines;
            if (engine->HasAlternativeTable()) engine->BuildAlternativeTable(lines);
            if (engine->HasChart()) {
                fw::ChartRequest chart;
                engine->BuildChart(chart, false);
                engine->BuildChart(chart, true);
            }
            CheckWithin(peak, inputSize, kAnalysisBytesPerInputByte, kAnalysisSlack, "an analysis");
        }
}

void Export(const std::vector<CPeal>& peals) {
    for (const ExportFormat& format : ExportFormats()) {
        std::string text = ExportHeader(format.code);
        for (const CPeal& peal : peals) text += ExportPealText(Lists(), format.code, peal);
    }
}

struct OpenLists {
    OpenLists() {
        RegisterItemLists();
        Lists().Open(FreshScratchFolder());
    }
    ~OpenLists() { Lists().Drop(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Empty lists, kept for the run: the placeholders the analyses put into them stay,
    // within the keys a 16-bit ringer key can name.
    static OpenLists lists;
    for (bool oldLayout : {false, true}) {
        std::vector<CPeal> peals = Read(data, size, oldLayout);
        Analyse(peals, size);
        Export(peals);
    }
    return 0;
}
