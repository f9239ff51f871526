// chimelog-bench: the program's operations on generated books of 10,000, 100,000
// and 300,000 peals, side by side with the I/O floor and an SQLite peer doing the
// same work on the same data, and the table of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/anal_doc.h"
#include "analysis/analysis_engine.h"
#include "app/program_lists.h"
#include "bench/book_memory.h"
#include "bench/data_set.h"
#include "bench/generator.h"
#include "bench/methods_library.h"
#include "bench/peer_db.h"
#include "bench/random.h"
#include "bench/summary.h"
#include "book/book_commands.h"
#include "book/book_export.h"
#include "book/book_import.h"
#include "book/chimelog_doc.h"
#include "book/peal_buffers.h"
#include "book/peal_selection.h"
#include "framework/archive.h"
#include "framework/atomic_file.h"
#include "framework/file.h"
#include "framework/platform.h"
#include "items/equivalences.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "peals/peal_file.h"
#include "refdb/list_files.h"
#include "refdb/reference_lists.h"
#include "text/compare_text.h"

namespace chimelog::bench {

namespace {

// No screen: messages are counted, so that a run that met one says so.
class QuietPlatform : public fw::Platform {
public:
    fw::DialogResult MessageBox(const std::string& text, const std::string&, fw::MessageBoxButtons,
                                fw::MessageBoxIcon) override {
        if (Messages++ == 0) First = text;
        return fw::DialogResult::Ok;
    }
    ClipboardResult SetClipboardText(const std::string&) override { return ClipboardResult::Ok; }
    long Messages = 0;
    std::string First;
};

// The persons list, counting the entries compared by its searches: in list order (the
// descent) and as an abbreviation (the walk over the entries that match).
class CountingPersonList : public PersonList {
public:
    using PersonList::PersonList;
    int CompareEntry(ItemKey key, std::string_view text, bool ordering) override {
        ++(ordering ? InOrder : AsAbbreviation);
        return PersonList::CompareEntry(key, text, ordering);
    }
    std::uint64_t InOrder = 0;
    std::uint64_t AsAbbreviation = 0;
};

constexpr std::size_t kBlock = 64 * 1024;

std::string SaveTarget(const DataSet& set) {
    return set.Generated.Folder + "saved.cg3";
}

// Read into a string of the file's size at once: an export's bytes reach a gigabyte at
// the largest size, and a growing buffer would hold twice that at its peak.
std::string ReadWholeFile(const std::string& path) {
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("could not read " + path);
    return bytes;
}

// The bytes written through the atomic file in 64 KiB pieces, as the save and the
// exports write theirs, and committed.
void WriteThroughAtomicFile(const std::string& bytes, const std::string& target) {
    fw::AtomicFile file(target);
    for (std::size_t at = 0; at < bytes.size(); at += kBlock)
        file.Write(bytes.data() + at, std::min(kBlock, bytes.size() - at));
    file.Commit();
}

// The book's operations.

void FloorRead(benchmark::State& state, const DataSet* set) {
    std::vector<char> buffer(kBlock);
    for (auto _ : state) {
        fw::File file(set->Generated.BookPath, fw::File::modeRead);
        std::size_t total = 0, got;
        while ((got = file.Read(buffer.data(), buffer.size())) > 0) total += got;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(set->BookBytes));
}

void FloorWrite(benchmark::State& state, const DataSet* set) {
    const std::string bytes = ReadWholeFile(set->Generated.BookPath);
    for (auto _ : state) WriteThroughAtomicFile(bytes, SaveTarget(*set));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The peal book as the program opens it: the document reads the file, then the
// equivalences beside it.
std::unique_ptr<CChimelogDoc> OpenBook(const DataSet& set) {
    OpenListsOf(set);
    auto doc = std::make_unique<CChimelogDoc>(Lists());
    if (!doc->OnOpenDocument(set.Generated.BookPath) || doc->m_nCount != set.Peals)
        throw std::runtime_error("the book did not open whole: " + set.Generated.BookPath);
    return doc;
}

// The lists opened anew over the data set, without the clock: no entry read by an
// earlier run stays cached, as in a fresh process.
void ColdLists(const DataSet& set) {
    Lists().Drop();
    RegisterItemLists();
    Lists().Open(set.Generated.Folder);
}

// The book read afresh into new memory over cold lists, without the clock, so that no
// run works on the peals (or the lists' entries) an earlier run left warm.
std::unique_ptr<CChimelogDoc> FreshBook(benchmark::State& state, const DataSet& set,
                                        std::unique_ptr<CChimelogDoc> old) {
    state.PauseTiming();
    old.reset();
    ColdLists(set);
    std::unique_ptr<CChimelogDoc> doc = OpenBook(set);
    state.ResumeTiming();
    return doc;
}

// A new book over cold lists, and its teardown timed with the load, as a process that
// opens the book and ends pays for both.
void LoadBook(benchmark::State& state, const DataSet* set) {
    std::uint32_t count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ColdLists(*set);
        state.ResumeTiming();
        auto doc = std::make_unique<CChimelogDoc>(Lists());
        doc->OnOpenDocument(set->Generated.BookPath);
        count = doc->m_nCount;
        doc.reset();
    }
    if (count != set->Peals) state.SkipWithError("the book did not load whole");
}

// Save: every buffer written to a new file that replaces the old one, the equivalences
// written and the lists flushed.
void SaveBook(benchmark::State& state, const DataSet* set) {
    std::unique_ptr<CChimelogDoc> doc = OpenBook(*set);
    doc->SetPathName(SaveTarget(*set), false);
    for (auto _ : state) doc->OnBookSave();
}

// Export: the book's own command after its file dialog, which writes the current
// buffer in peal order.
template <std::uint16_t Code>
void Export(benchmark::State& state, const DataSet* set) {
    std::unique_ptr<CChimelogDoc> doc = OpenBook(*set);
    std::string target = set->Generated.Folder + "export.out";
    for (auto _ : state) {
        doc = FreshBook(state, *set, std::move(doc));
        if (!ExportPeals(doc->GetLists(), *doc, Code, target))
            state.SkipWithError("the export could not be written");
    }
    std::filesystem::remove(target);
}

// The floor of an export: the bytes the export writes (made by the export itself
// before the clock starts) written through the same atomic file.
template <std::uint16_t Code>
void FloorExport(benchmark::State& state, const DataSet* set) {
    const std::string target = set->Generated.Folder + "export-floor.out";
    std::string bytes;
    {
        std::unique_ptr<CChimelogDoc> doc = OpenBook(*set);
        if (!ExportPeals(doc->GetLists(), *doc, Code, target)) {
            state.SkipWithError("the export could not be written");
            return;
        }
        bytes = ReadWholeFile(target);
    }
    for (auto _ : state) WriteThroughAtomicFile(bytes, target);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    std::filesystem::remove(target);
}

// Import of the SGML (Main) file into an empty book, as the New SGML command does it
// after its file dialog: into empty lists, which gain every entry, or into the data
// set's full lists, read from their files as the import asks for them.
//
// Performance XML: the same peals written by the export into a file of their own
// (made afresh for the run, before the clock starts), then imported as its command does.
std::string PerformanceXmlPath(const DataSet& set) {
    const std::string path = set.Generated.Folder + "performances.xml";
    std::unique_ptr<CChimelogDoc> doc = OpenBook(set);
    if (!ExportPeals(doc->GetLists(), *doc, kExportPerformanceXml, path))
        throw std::runtime_error("the performance XML could not be written: " + path);
    // The lists go before the book, which would flush them: the data set's files stay as made.
    Lists().Drop();
    doc.reset();
    return path;
}

template <bool FullLists, ImportKind Kind = kImportNewSgml>
void Import(benchmark::State& state, const DataSet* set) {
    namespace fs = std::filesystem;
    const std::string input =
        Kind == kImportPerformanceXml ? PerformanceXmlPath(*set) : set->Generated.SgmlPath;
    fs::path work = fs::path(set->Generated.Folder) / "import-work";
    std::string lists = FullLists ? set->Generated.Folder : (work / "lists").string();
    std::uint32_t added = 0;
    ItemKey personsBefore = 0, personsAfter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The book is dropped before the lists: a book flushes open lists when it goes,
        // and the data set's files must stay as they were made.
        Lists().Drop();
        fs::remove_all(work);
        fs::create_directories(work / "lists");
        RegisterItemLists();
        Lists().Open(lists);
        auto doc = std::make_unique<CChimelogDoc>(Lists());
        personsBefore = Persons().KeyPlaceCount() - 1;
        state.ResumeTiming();
        ImportResult result = ImportPeals(*doc, Kind, input, work.string());
        state.PauseTiming();
        added = result.added;
        personsAfter = Persons().KeyPlaceCount() - 1;
        Lists().Drop();
        doc.reset();
        state.ResumeTiming();
    }
    fs::remove_all(work);
    if (Kind == kImportPerformanceXml) fs::remove(input);
    if (added != set->Peals) state.SkipWithError("the import did not add every peal");
    state.counters["added"] = added;
    // Persons the import had to make: all of them into empty lists, none into full ones.
    state.counters["new persons"] = static_cast<double>(personsAfter - personsBefore);
}

// Ringers to select by: the ringer of a random place in a random peal, so that
// prolific ringers come up as often as they ring.
std::vector<ItemKey> SampleRingers(const PealBuffers& book, std::uint32_t peals) {
    std::vector<NodeNumber> nodes = book.BufferNodes(1);
    Random random(peals);
    std::vector<ItemKey> ringers;
    while (ringers.size() < 16 && !nodes.empty()) {
        const CPeal* peal = book.PealOf(nodes[random.Below(static_cast<std::uint32_t>(nodes.size()))]);
        if (peal && !peal->m_ringers.empty()) ringers.push_back(random.Pick(peal->m_ringers));
    }
    return ringers;
}

// Select by ringer: the current buffer split into the peals the ringer rang and the
// rest; the book is read again after each split, without the clock running.
void SelectRinger(benchmark::State& state, const DataSet* set) {
    std::unique_ptr<CChimelogDoc> doc = OpenBook(*set);
    std::vector<ItemKey> ringers = SampleRingers(*doc, set->Peals);
    std::size_t i = 0;
    double selected = 0;
    for (auto _ : state) {
        doc = FreshBook(state, *set, std::move(doc));
        doc->m_select.m_nCriterion = kSelectRinger;
        doc->m_select.m_nKey = ringers[i++ % ringers.size()];
        doc->m_selection.DivideBuffer();
        state.PauseTiming();
        selected += static_cast<double>(doc->BufferNodes(1).size());
        state.ResumeTiming();
    }
    state.counters["selected"] = selected / static_cast<double>(i);
}

void SqlSelectRinger(benchmark::State& state, const DataSet* set) {
    std::vector<ItemKey> ringers = SampleRingers(*OpenBook(*set), set->Peals);
    PeerDb db(set->PeerPath);
    std::size_t i = 0;
    double selected = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<CPeal>> peals = db.SelectPealsOfRinger(ringers[i++ % ringers.size()]);
        selected += static_cast<double>(peals.size());
    }
    state.counters["selected"] = selected / static_cast<double>(i);
}

// Analyse: every peal of the current buffer offered from its tree's root, as the
// peal book's command does. The whole command counts, orders and makes the tables
// the window shows; RunAnalysis only counts and orders the rows.
PealSource BufferPeals(CChimelogDoc& doc, const AnalysisOptions& options) {
    return PealsOfBuffer(doc, doc.m_nBuffer, CountsRingers(options, AnalysisContext{}));
}

template <AnalysisKind Kind>
void Analyse(benchmark::State& state, const DataSet* set) {
    std::unique_ptr<CChimelogDoc> doc = OpenBook(*set);
    AnalysisOptions options;
    options.Kind = static_cast<int>(Kind);
    CAnalDoc analysis;
    for (auto _ : state) {
        doc = FreshBook(state, *set, std::move(doc));
        // The command counts the buffer's peals for its progress first.
        const long long count = doc->BufferSize(doc->m_nBuffer);
        analysis.Analyse(options, AnalysisContext{.Lists = &doc->GetLists()}, BufferPeals(*doc, options),
                         count);
    }
    state.counters["rows"] = static_cast<double>(analysis.GetMainTable().size());
}

template <AnalysisKind Kind>
void CountRows(benchmark::State& state, const DataSet* set) {
    std::unique_ptr<CChimelogDoc> doc = OpenBook(*set);
    AnalysisOptions options;
    options.Kind = static_cast<int>(Kind);
    std::size_t rows = 0;
    for (auto _ : state) {
        doc = FreshBook(state, *set, std::move(doc));
        rows = RunAnalysis(options, AnalysisContext{.Lists = &doc->GetLists()}, BufferPeals(*doc, options),
                           doc->m_nCount)
                   ->RowCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The data set's lists copied into a folder of their own and opened there, so that
// what changes them (a compacting save) leaves the kept data set as it was made.
std::filesystem::path OpenCopyOfLists(const DataSet& set, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path folder(set.Generated.Folder);
    const fs::path work = folder / name;
    Lists().Drop();
    fs::remove_all(work);
    fs::create_directories(work);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || file == kBookFileName || file == kSgmlFileName ||
            file == kPeerFileName || file.ends_with(".xml") || file.ends_with(".db") ||
            file.ends_with(".out") || file.ends_with(".cg3") || file.ends_with(".eq3"))
            continue;
        fs::copy_file(entry.path(), work / file);
    }
    RegisterItemLists();
    Lists().Open(work.string());
    return work;
}

struct Compared {
    double Descent = 0;
    double Walk = 0;
};

Compared CountComparisons(const std::string& folder, const std::vector<std::string>& typed) {
    CountingPersonList list(ListBaseName(ListId::Persons), folder);
    list.Open();
    for (const std::string& text : typed) list.FindText(text, 0);
    const double n = static_cast<double>(typed.size());
    return {static_cast<double>(list.InOrder) / n, static_cast<double>(list.AsAbbreviation) / n};
}

// The entries compared per search, in the descent and in the walk: over the persons
// list as the generator's single inserts left it, and after a full save of it (which
// balances the index), on a copy of the lists.
void CountComparisons(benchmark::State& state, const DataSet& set) {
    const Compared written = CountComparisons(set.Generated.Folder, set.Typed);
    state.counters["written descent"] = written.Descent;
    state.counters["written walk"] = written.Walk;
    const std::filesystem::path work = OpenCopyOfLists(set, "findtext-work");
    Persons().SaveList();
    Lists().Drop();
    const Compared saved = CountComparisons(DataDirectoryOf(work.string()), set.Typed);
    std::filesystem::remove_all(work);
    state.counters["compared"] = saved.Descent + saved.Walk;
    state.counters["descent"] = saved.Descent;
    state.counters["walk"] = saved.Walk;
}

// A search costs what it costs after the first of a session: the list's first access,
// which reads its index, is made before the clock (by a search that matches no one), so
// that it is not spread over however many searches the run happens to make. The peer's
// first lookup is made before its clock in the same way.
constexpr const char* kFirstSearch = "~";

void FindText(benchmark::State& state, const DataSet* set) {
    OpenListsOf(*set);
    PersonList& persons = Persons();
    benchmark::DoNotOptimize(persons.FindText(kFirstSearch, 0));
    std::size_t i = 0;
    for (auto _ : state) {
        ItemKey key = persons.FindText(set->Typed[i++ % set->Typed.size()], 0);
        benchmark::DoNotOptimize(key);
    }
    CountComparisons(state, *set);
}

// What a redraw of the peal list asks beyond its lines: the status pane's place of the
// current peal and the scroll bar's, and the peal a move of the bar lands on.
void PealPlace(benchmark::State& state, const DataSet* set) {
    std::unique_ptr<CChimelogDoc> doc = OpenBook(*set);
    const std::uint32_t size = doc->BufferSize(1);
    std::uint32_t place = 1;
    for (auto _ : state) {
        place = place * 7919 % size + 1;
        doc->m_current[1] = doc->NodeAtRank(1, place);
        std::string pane = doc->PositionText();
        benchmark::DoNotOptimize(pane);
    }
}

// The compacting save of the persons list, each run on a fresh copy of the data set's
// lists in a folder of its own, so that the kept data set never changes.
void SaveList(benchmark::State& state, const DataSet* set) {
    std::filesystem::path work;
    for (auto _ : state) {
        state.PauseTiming();
        work = OpenCopyOfLists(*set, "savelist-work");
        state.ResumeTiming();
        Persons().SaveList();
    }
    Lists().Drop();
    std::filesystem::remove_all(work);
}

// The peak resident set of a job as a process runs it: the lists opened cold, the book
// loaded, then the export or the analysis, each in a child process of its own.
JobPeaks MeasureJobPeaks(const DataSet& set) {
    auto withBook = [&set](const std::function<bool(CChimelogDoc&)>& then) {
        return PeakResidentGrowth([&set, &then] {
            ColdLists(set);
            std::unique_ptr<CChimelogDoc> doc = OpenBook(set);
            return then(*doc);
        });
    };
    JobPeaks peaks;
    peaks.Load = withBook([](CChimelogDoc&) { return true; });
    peaks.ExportRw = withBook([&set](CChimelogDoc& doc) {
        const std::string target = set.Generated.Folder + "export-peak.out";
        const bool written = ExportPeals(doc.GetLists(), doc, kExportRw, target);
        std::filesystem::remove(target);
        return written;
    });
    peaks.AnalyseRinger = withBook([](CChimelogDoc& doc) {
        AnalysisOptions options;
        options.Kind = static_cast<int>(AnalysisKind::Ringer);
        CAnalDoc analysis;
        analysis.Analyse(options, AnalysisContext{.Lists = &doc.GetLists()}, BufferPeals(doc, options),
                         doc.BufferSize(doc.m_nBuffer));
        return !analysis.GetMainTable().empty();
    });
    return peaks;
}

// The SQLite peer.

// Crafted inputs that once took time in the square of their size: a peal record holding
// one ringer field for each peal of the set, and an equivalence file chaining as many
// persons, each counted as the next. Written beside the data set on first use.
std::string CraftedFile(const DataSet& set, const std::string& name, const std::string& bytes) {
    std::string path = (std::filesystem::path(set.Generated.BookPath).parent_path() / name).string();
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) != bytes.size() || ec) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return path;
}

void ReadRingerFields(benchmark::State& state, const DataSet* set) {
    std::string record("\x1f\x01", 2);
    for (std::uint32_t i = 0; i < set->Peals; ++i) record += std::string("\xb2\x01\x01\x00", 4);
    record.push_back('\0');
    const std::string path = CraftedFile(*set, "ringer-fields.cg3", record);
    std::size_t ringers = 0;
    for (auto _ : state) {
        fw::File file(path, fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load);
        ringers = 0;
        ReadPealFile(ar, false, [&](std::unique_ptr<CPeal> peal) { ringers += peal->m_ringers.size(); });
    }
    if (ringers != set->Peals) state.SkipWithError("the record did not read whole");
}

void LoadEquivalenceChain(benchmark::State& state, const DataSet* set) {
    std::string links;
    for (std::uint32_t k = 1; k <= set->Peals; ++k)
        for (std::uint32_t v : {k, k + 1})
            for (int i = 0; i < 4; ++i) links.push_back(static_cast<char>(v >> (8 * i)));
    const std::string path = CraftedFile(*set, "chain.eq3", links);
    const std::string base = path.substr(0, path.size() - 4);
    std::size_t chained = 0;
    for (auto _ : state) {
        PersonEquivalences eq;
        LoadEquivalences(eq, base);
        chained = eq.Chains.size();
    }
    if (chained != set->Peals) state.SkipWithError("the chain did not load whole");
}

void SqlLoad(benchmark::State& state, const DataSet* set) {
    for (auto _ : state) {
        PeerDb db(set->PeerPath);
        std::vector<std::unique_ptr<CPeal>> peals = db.LoadPeals();
        state.PauseTiming();
        if (peals.size() != set->Peals) state.SkipWithError("the peer did not load every peal");
        peals.clear();
        state.ResumeTiming();
    }
}

void SqlInsert(benchmark::State& state, const DataSet* set) {
    OpenListsOf(*set);
    PealBuffers book;
    ReadBook(book, set->Generated.BookPath);
    std::vector<const CPeal*> peals = PealsInOrder(book);
    std::vector<Person> persons = PersonsOfList();
    std::string path = set->Generated.Folder + "insert.db";
    for (auto _ : state) PeerDb::Create(path, persons, peals);
    std::filesystem::remove(path);
}

template <auto Query>
void SqlCount(benchmark::State& state, const DataSet* set) {
    PeerDb db(set->PeerPath);
    for (auto _ : state) {
        auto rows = (db.*Query)();
        benchmark::DoNotOptimize(rows.data());
    }
}

void SqlFind(benchmark::State& state, const DataSet* set) {
    PeerDb db(set->PeerPath);
    benchmark::DoNotOptimize(db.FindPerson(kFirstSearch));
    std::size_t i = 0;
    for (auto _ : state) {
        std::uint32_t key = db.FindPerson(set->Typed[i++ % set->Typed.size()]);
        benchmark::DoNotOptimize(key);
    }
}

using BenchFn = void (*)(benchmark::State&, const DataSet*);

struct Registered {
    Operation Op;
    BenchFn Fn;
};

std::vector<Registered> Operations() {
    return {
        {{"FloorRead", "I/O floor: read the book's bytes", "", false, ""}, FloorRead},
        {{"FloorWrite", "I/O floor: write the book's bytes (atomic save)", "", false, ""}, FloorWrite},
        {{"LoadBook", "Load the book", "SqlLoad", false, ""}, LoadBook},
        {{"SaveBook", "Save the book", "SqlInsert", false, ""}, SaveBook},
        {{"ExportRw", "Export as RW", "", false, "FloorExportRw"}, Export<kExportRw>},
        {{"FloorExportRw", "I/O floor: write the RW export's bytes (atomic file)", "", false, ""},
         FloorExport<kExportRw>},
        {{"ExportHtml", "Export as HTML", "", false, "FloorExportHtml"}, Export<kExportHtml>},
        {{"FloorExportHtml", "I/O floor: write the HTML export's bytes (atomic file)", "", false, ""},
         FloorExport<kExportHtml>},
        {{"ExportPealTable", "Export as the peal table", "", false, "FloorExportPealTable"},
         Export<kExportPealTable>},
        {{"FloorExportPealTable", "I/O floor: write the peal table's bytes (atomic file)", "", false, ""},
         FloorExport<kExportPealTable>},
        {{"ImportEmpty", "Import the SGML file into empty lists", "SqlInsert", false, ""}, Import<false>},
        {{"ImportFull", "Import the SGML file into full lists", "SqlInsert", false, ""}, Import<true>},
        {{"ImportXmlEmpty", "Import performance XML into empty lists", "SqlInsert", false, ""},
         Import<false, kImportPerformanceXml>},
        {{"ImportXmlFull", "Import performance XML into full lists", "SqlInsert", false, ""},
         Import<true, kImportPerformanceXml>},
        {{"AnalyseRinger", "Analyse by ringer (count, order, tables)", "SqlRingerTotals", false, ""},
         Analyse<AnalysisKind::Ringer>},
        {{"CountRinger", "Analysis by ringer: count and order only", "SqlRingerTotals", false, ""},
         CountRows<AnalysisKind::Ringer>},
        {{"AnalyseMethod", "Analyse by method (count, order, tables)", "SqlCountByMethod", false, ""},
         Analyse<AnalysisKind::Method>},
        {{"CountMethod", "Analysis by method: count and order only", "SqlCountByMethod", false, ""},
         CountRows<AnalysisKind::Method>},
        {{"AnalyseTower", "Analyse by tower (count, order, tables)", "SqlCountByTower", false, ""},
         Analyse<AnalysisKind::Tower>},
        {{"CountTower", "Analysis by tower: count and order only", "SqlCountByTower", false, ""},
         CountRows<AnalysisKind::Tower>},
        {{"SelectRinger", "Select by ringer", "SqlSelectRinger", false, ""}, SelectRinger},
        {{"FindText", "FindText over persons, per search", "SqlFind", true, ""}, FindText},
        {{"SaveList", "SaveList of persons", "", false, ""}, SaveList},
        {{"ReadRingerFields", "Read one record of a ringer field a peal", "", false, ""}, ReadRingerFields},
        {{"LoadEquivChain", "Load equivalences chaining a person a peal", "", false, ""},
         LoadEquivalenceChain},
        {{"PealPlace", "The current peal's place (status pane, scroll bar), per redraw", "", true, ""},
         PealPlace},
        {{"SqlLoad", "SQLite: load every peal into structs", "", false, ""}, SqlLoad},
        {{"SqlInsert", "SQLite: insert the peals in one transaction", "", false, ""}, SqlInsert},
        {{"SqlCountByRinger", "SQLite: count by ringer (GROUP BY)", "", false, ""},
         SqlCount<&PeerDb::CountByRinger>},
        {{"SqlRingerTotals", "SQLite: ringer totals (JOIN, GROUP BY)", "", false, ""},
         SqlCount<&PeerDb::RingerTotals>},
        {{"SqlCountByMethod", "SQLite: count by method (GROUP BY)", "", false, ""},
         SqlCount<&PeerDb::CountByMethod>},
        {{"SqlCountByTower", "SQLite: count by tower (GROUP BY)", "", false, ""},
         SqlCount<&PeerDb::CountByTower>},
        {{"SqlSelectRinger", "SQLite: peals of a ringer (indexed, JOIN to their rows, into structs)", "",
          false, ""},
         SqlSelectRinger},
        {{"SqlFind", "SQLite: indexed person lookup, per search", "", true, ""}, SqlFind},
    };
}

// The program and the peer must do the same work on the same data: their loads give
// equal peals, and their searches land on persons of the same initials and surname
// letter (among equal ones each takes its own first).
void CheckPeer(const DataSet& set) {
    OpenListsOf(set);
    PealBuffers book;
    ReadBook(book, set.Generated.BookPath);
    PeerDb db(set.PeerPath);
    std::vector<std::unique_ptr<CPeal>> peer = db.LoadPeals();
    std::vector<const CPeal*> mine = PealsInOrder(book);
    std::size_t differ = mine.size() == peer.size() ? 0 : mine.size() + peer.size();
    for (std::size_t i = 0; i < mine.size() && i < peer.size(); ++i)
        if (!(*mine[i] == *peer[i])) ++differ;
    auto searchKey = [](ItemKey key) {
        const Person* p = key ? Persons().GetPerson(key) : nullptr;
        return p ? p->Surname.substr(0, 1) + p->Initials : std::string();
    };
    std::size_t agree = 0;
    for (const std::string& text : set.Typed)
        if (EqualsNoCase(searchKey(Persons().FindText(text, 0)), searchKey(db.FindPerson(text)))) ++agree;
    std::printf(
        "%u peals: %zu peals differ between the program's load and the peer's; searches agree %zu of %zu\n",
        set.Peals, differ, agree, set.Typed.size());
}

struct Options {
    std::vector<std::uint32_t> Sizes{10000, 100000, 300000};
    std::string Data;
    std::uint64_t Seed = 1;
    std::string Summary;
    bool GenerateOnly = false;
    std::uint32_t Rounds = 5;
};

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    o.Data = (std::filesystem::temp_directory_path() / "chimelog-bench").string();
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (StartsWith(a, "--sizes=")) {
            o.Sizes.clear();
            std::stringstream list{std::string(a.substr(8))};
            for (std::string item; std::getline(list, item, ',');)
                o.Sizes.push_back(static_cast<std::uint32_t>(std::stoul(item)));
        } else if (StartsWith(a, "--data=")) {
            o.Data = std::string(a.substr(7));
        } else if (StartsWith(a, "--seed=")) {
            o.Seed = std::stoull(std::string(a.substr(7)));
        } else if (StartsWith(a, "--summary=")) {
            o.Summary = std::string(a.substr(10));
        } else if (StartsWith(a, "--rounds=")) {
            o.Rounds = static_cast<std::uint32_t>(std::max(1UL, std::stoul(std::string(a.substr(9)))));
        } else if (a == "--generate-only") {
            o.GenerateOnly = true;
        } else {
            std::fprintf(
                stderr,
                "unknown option %s\n"
                "chimelog-bench [--sizes=10000,100000,300000] [--data=DIR] [--seed=N] [--summary=FILE]\n"
                "               [--rounds=N] [--generate-only] [Google Benchmark options]\n",
                argv[i]);
            std::exit(2);
        }
    }
    return o;
}

}  // namespace

int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Options options = ParseOptions(argc, argv);
    QuietPlatform platform;
    fw::SetPlatform(&platform);

    std::vector<std::unique_ptr<DataSet>> sets;
    for (std::uint32_t size : options.Sizes) {
        std::printf("Data set of %u peals in %s ...\n", size, options.Data.c_str());
        std::fflush(stdout);
        sets.push_back(std::make_unique<DataSet>(PrepareDataSet(options.Data, size, options.Seed)));
    }
    if (options.GenerateOnly) return 0;

    SummaryInput input;
    input.Sizes = options.Sizes;
    input.FloorId = "FloorRead";
    std::vector<Registered> ops = Operations();
    for (const Registered& r : ops) input.Operations.push_back(r.Op);
    for (const auto& set : sets) {
        CheckPeer(*set);
        input.BookBytes[set->Peals] = set->BookBytes;
        input.Persons[set->Peals] = set->Generated.Shape.Persons;
        input.Memory[set->Peals] = MeasureBookMemory(set->Generated.BookPath);
        input.Peaks[set->Peals] = MeasureJobPeaks(*set);
    }
    // Every figure once a round, each of the program's straight before its SQLite peer:
    // a figure and its peer alternate, A B A B, so that both see the machine as it was;
    // the table takes the median of the rounds.
    auto registerOp = [](const Registered& r, const DataSet* set, std::uint32_t round) {
        std::string name = r.Op.Id + "/" + std::to_string(set->Peals) + "#" + std::to_string(round);
        auto* b = benchmark::RegisterBenchmark(name.c_str(), r.Fn, set)->UseRealTime();
        b->Unit(r.Op.PerCall ? benchmark::kMicrosecond : benchmark::kMillisecond);
    };
    auto isPeer = [&ops](const std::string& id) {
        return std::any_of(ops.begin(), ops.end(), [&](const Registered& o) { return o.Op.Peer == id; });
    };
    for (std::uint32_t round = 1; round <= options.Rounds; ++round)
        for (const auto& set : sets)
            for (const Registered& r : ops) {
                if (r.Op.Peer.empty()) {
                    if (!isPeer(r.Op.Id)) registerOp(r, set.get(), round);  // a peer runs beside its figures
                    continue;
                }
                registerOp(r, set.get(), round);
                for (const Registered& peer : ops)
                    if (peer.Op.Id == r.Op.Peer) registerOp(peer, set.get(), round);
            }

    constexpr std::uint32_t kLibraryMethods = 25000;
    RegisterMethodsLibraryBenchmarks(options.Data, kLibraryMethods, options.Seed);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Lists().Drop();

    std::ostringstream summary;
    WriteSummary(summary, reporter, input);
    WriteMethodsLibraryBudgets(summary, reporter, kLibraryMethods);
    std::cout << "\n" << summary.str();
    if (platform.Messages)
        std::cout << "\n"
                  << platform.Messages
                  << " message boxes were shown during the run, the first: " << platform.First << "\n";
    if (!options.Summary.empty()) std::ofstream(options.Summary) << summary.str();
    fw::SetPlatform(nullptr);
    return 0;
}

}  // namespace chimelog::bench

int main(int argc, char** argv) {
    return chimelog::bench::Main(argc, argv);
}
