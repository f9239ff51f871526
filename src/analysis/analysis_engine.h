// AnalysisEngine: counts the peals it is offered into rows by one key, orders the rows
// and writes them as text tables. Each kind of analysis derives from it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "analysis/analysis_key_counts.h"
#include "analysis/analysis_row.h"
#include "analysis/analysis_row_table.h"
#include "framework/file_exception.h"
#include "peals/peal.h"
#include "refdb/chooser_client.h"
#include "refdb/held_list_files.h"
#include "refdb/keyed_list.h"
#include "refdb/reference_lists.h"

namespace fw {
struct ChartRequest;
}

namespace chimelog {

struct PersonEquivalences;

// The kinds, in the order of the Analyse by dialog's buttons.
enum class AnalysisKind : int {
    Association,
    Tower,
    Changes,
    Time,
    Composer,
    Method,
    Ringer,
    CcPac,
    DayOfYear,
    Month,
};
constexpr int kAnalysisKinds = 10;

struct AnalysisOptions {
    int Kind = -1;         // an AnalysisKind, or -1 when none was chosen
    bool Changes = false;  // a column with the changes rung
    bool Time = false;     // a column with the hours rung
    bool Recent = false;   // ringers in runs of their first peals' dates
};

// The peal book's last selection: its criterion and the key chosen.
struct AnalysisContext {
    int SelectField = 10;
    ItemKey SelectKey = 0;
    // The book's persons counted as others; none without.
    const PersonEquivalences* Equivalences = nullptr;
    // The lists the rows are labelled from: the book's; without, rows have no entries.
    const ReferenceLists* Lists = nullptr;
};
// The criteria that change what the kinds count.
constexpr int kSelectedByTower = 1;
constexpr int kSelectedByRinger = 5;

// Each peal of a run, offered in turn.
using PealVisitor = std::function<void(const CPeal&)>;
using PealSource = std::function<void(const PealVisitor&)>;

class AnalysisEngine : public ChooserClient {
public:
    AnalysisEngine(const AnalysisOptions& options, const AnalysisContext& context);
    ~AnalysisEngine() override;

    // The kinds' operations, in their fixed order (OnChosen, before them, is unused).
    // Negative when a comes first: by default by ascending key.
    virtual int CompareRows(const AnalysisRow& a, const AnalysisRow& b) const;
    // The row's line: by default its count columns.
    virtual std::string RowText(AnalysisRow& row);
    virtual void CountIntoRow(ItemKey key, DateNumber date, std::int64_t changes, std::int64_t time,
                              bool hand, bool second, std::uint32_t weight);
    virtual void CountPeal(const CPeal& peal) = 0;
    virtual std::string KindName() const = 0;
    // Writes the entries of the rows as a new list pair "<basePath>.da3" and ".id3";
    // false when the pair was not written (the kinds that save no list write nothing).
    virtual bool SaveAs(const std::string& basePath) {
        (void)basePath;
        return false;
    }
    // Whether SaveAs writes a list: the kinds whose rows are list entries.
    virtual bool SavesList() const { return false; }
    virtual bool BuildAlternativeTable(std::vector<std::string>& lines) {
        (void)lines;
        return false;
    }
    virtual bool HasAlternativeTable() const { return false; }
    // Whether the kind draws its table as a chart; the chart of the main table, or of the
    // alternative table when alternative is set.
    virtual bool HasChart() const { return false; }
    virtual bool BuildChart(fw::ChartRequest& chart, bool alternative) {
        (void)chart;
        (void)alternative;
        return false;
    }
    virtual bool EquivalenceEnabled() const { return false; }
    virtual bool ThresholdEnabled() const { return false; }
    // True when the user changed the thresholds and the alternative table is to be made again.
    virtual bool ThresholdCommand() { return false; }
    virtual void BeforeSort() {}
    virtual void AfterSort() {}
    virtual bool RowShown(const AnalysisRow& row) const { return row.Equivalent == 0; }

    // Counts a peal, unless it carries a Validity note.
    void OfferPeal(const CPeal& peal);
    // Puts the rows that are shown in their order.
    void Tabulate();
    // "N Items", an empty line, the headings and a line for each row.
    std::vector<std::string> MainTable();
    // The text that every row line begins with.
    std::string CountColumns(const AnalysisRow& row) const;

    const std::vector<AnalysisRow*>& Rows() const { return m_rows; }
    // The row of a key; the counting so far becomes rows first.
    AnalysisRow* FindRow(ItemKey key);
    // The rows made, once Tabulate has made them.
    std::size_t RowCount() const { return m_table.Size(); }
    // Whether the table shows a row for the key.
    bool ShowsKey(ItemKey key) const {
        if (key < AnalysisRowTable::kDenseKeys) return key < m_shownDense.size() && m_shownDense[key];
        return m_shownSparse.count(key) != 0;
    }

    const AnalysisOptions& Options() const { return m_options; }
    const AnalysisContext& Context() const { return m_context; }
    bool TowerSeen() const { return m_bTowerSeen; }
    bool HandSeen() const { return m_bHandSeen; }
    bool SecondSeen() const { return m_bSecondSeen; }

protected:
    // The list of that id from the context's lists, or nullptr when they are not open.
    KeyedList* OpenList(ListId id) const;
    // The lines of a table of these rows, laid out as the main table.
    std::vector<std::string> TableLines(const std::vector<AnalysisRow*>& rows);
    // The row of a key, made at once: for the rows a kind shows uncounted and the rows it
    // gathers from another engine's. Counting goes into the counts (CountIntoRow).
    AnalysisRow& RowFor(ItemKey key);
    // Fetches what has been counted of a key ahead of counting it again.
    void PrefetchCount(ItemKey key) const { m_counts.Prefetch(key); }
    // What has been counted of a key (nullptr when nothing was), while the peals are offered.
    KeyCount* CountOf(ItemKey key) { return m_counts.Find(key); }
    // The bells counted for a key, while the peals are offered.
    std::vector<std::uint32_t>& CountedBells(ItemKey key) { return m_counts.Bells(key); }
    // Adds the counts into the rows of their keys (made as RowFor makes them) and clears them.
    void MakeRows();
    // A stamp no key's counts carry yet, for marking the keys one walk along a chain reaches.
    std::uint32_t NewChainStamp();
    // The equivalent a new row of the key starts with.
    virtual ItemKey NewRowEquivalent(ItemKey key) const {
        (void)key;
        return 0;
    }
    // The peal counted into the key, and once more into its second column when the last
    // selection was by ringer and that ringer conducted it.
    void CountWithConductor(const CPeal& peal, ItemKey key);
    bool SelectedRingerConducted(const CPeal& peal) const;
    // The larger changes (with that option), time (with that option), total, second
    // column, hand rung, hand second and bell count first; 0 when all are equal.
    int CompareCounts(const AnalysisRow& a, const AnalysisRow& b) const;
    static int CompareKeys(const AnalysisRow& a, const AnalysisRow& b);
    // Takes the seen flags of another engine, whose rows this one gathers.
    void TakeFlags(const AnalysisEngine& from);
    bool m_bTrackDates = false;  // keep each row's earliest date

    AnalysisRowTable m_table;
    std::vector<AnalysisRow*> m_rows;

private:
    KeyCounts m_counts;  // while the peals are offered; rows from Tabulate on
    AnalysisOptions m_options;
    AnalysisContext m_context;
    DateNumber m_today;  // read once for the run
    bool m_bTowerSeen = false;
    bool m_bHandSeen = false;
    bool m_bSecondSeen = false;
    // The keys of the rows shown: below the table's dense keys by key, any other in the set.
    std::vector<bool> m_shownDense;
    std::unordered_set<ItemKey> m_shownSparse;
    // Marks the keys one count has reached along a chain of equivalents.
    std::uint32_t m_chainStamp = 0;
};

// The entry of each row from a list (nullptr when the list has none for its key).
void FetchEntries(const std::vector<AnalysisRow*>& rows, KeyedList* list);
// The list order of two rows' entries; a row without an entry sorts last. 0 when equal.
int CompareEntries(const AnalysisRow& a, const AnalysisRow& b);
// The key followed by each key chained to it as an equivalent person in the context.
std::vector<ItemKey> ChainedKeys(const AnalysisContext& context, ItemKey key);
// Whether a peal carries a Validity note: such peals are left out of every analysis.
bool HasValidityNote(const CPeal& peal);

// Whether counting reads each peal's ringers, so that the walk fetches them ahead.
bool CountsRingers(const AnalysisOptions& options, const AnalysisContext& context);

// The engine of a kind; nullptr when the options name none.
std::unique_ptr<AnalysisEngine> MakeAnalysisEngine(const AnalysisOptions& options,
                                                   const AnalysisContext& context);

// Holds the files of the lists an analysis reads open while it lives (none without
// lists, or when they are not open). A list whose files cannot be held still answers,
// opening them for each lookup; its error is kept in Failures for the user interface to
// tell.
HeldListFiles HoldAnalysisLists(const ReferenceLists* lists);

// What the progress of counting is called.
inline constexpr const char* kAnalysisProgressLabel = "Analysing";
// Progress is told after every so many peals.
inline constexpr long long kAnalysisProgressStep = 1024;

// Runs an analysis without a window: counts every peal the source yields (with the
// lists' files held open and progress shown) and tabulates. nullptr when the options
// name no kind.
std::unique_ptr<AnalysisEngine> RunAnalysis(const AnalysisOptions& options, const AnalysisContext& context,
                                            const PealSource& peals, long long pealCount = 0);

}  // namespace chimelog
