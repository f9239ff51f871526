/*
 * Counts peals by key and turns the counts into sorted rows and text lines. OfferPeal hands each
 * peal to the kind's CountPeal, which can count through CountIntoRow into m_counts. Tabulate moves
 * those counts into m_table, collects the rows to show in m_rows, sorts them and notes their keys
 * for ShowsKey. MainTable then writes m_rows, so it needs Tabulate first. The seen flags set
 * during counting decide which columns the text has.
 */
#include "analysis/analysis_engine.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "analysis/table_text.h"
#include "items/equivalences.h"
#include "refdb/reference_lists.h"
#include "text/number_text.h"

namespace chimelog {

// Adds the counts only; the key, date, equivalent and entry of this row stay as they are.
void AnalysisRow::Add(const AnalysisRow& other) {
    TowerRung += other.TowerRung;
    TowerSecond += other.TowerSecond;
    HandRung += other.HandRung;
    HandSecond += other.HandSecond;
    Changes += other.Changes;
    Time += other.Time;
    // Grows and never shrinks, so bells that only this row has keep their counts.
    if (Bells.size() < other.Bells.size()) Bells.resize(other.Bells.size());
    for (std::size_t i = 0; i < other.Bells.size(); ++i) Bells[i] += other.Bells[i];
}

void CountBell(std::vector<std::uint32_t>& bells, std::size_t index, std::size_t size) {
    // An index beyond the given size still fits: index 9 with size 8 makes room for 10 bells.
    size = std::max(size, index + 1);
    if (bells.size() < size) bells.resize(size);
    ++bells[index];
}

AnalysisEngine::AnalysisEngine(const AnalysisOptions& options, const AnalysisContext& context)
    : m_options(options), m_context(context), m_today(chimelog::Today()) {}

AnalysisEngine::~AnalysisEngine() = default;

int AnalysisEngine::CompareKeys(const AnalysisRow& a, const AnalysisRow& b) {
    // Keys are ordered as signed 32-bit numbers, so one with its top bit set comes before 0.
    // Comparing instead of subtracting avoids overflow.
    auto ka = static_cast<std::int32_t>(a.Key);
    auto kb = static_cast<std::int32_t>(b.Key);
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

int AnalysisEngine::CompareRows(const AnalysisRow& a, const AnalysisRow& b) const {
    return CompareKeys(a, b);
}

std::string AnalysisEngine::RowText(AnalysisRow& row) {
    return CountColumns(row);
}

AnalysisRow& AnalysisEngine::RowFor(ItemKey key) {
    bool made = false;
    AnalysisRow& row = m_table.FindOrMake(key, made);
    if (made) {
        // Starting from today lets any earlier date replace it with a plain less-than.
        row.Date = m_today;
        row.Equivalent = NewRowEquivalent(key);
    }
    return row;
}

AnalysisRow* AnalysisEngine::FindRow(ItemKey key) {
    MakeRows();
    return m_table.Find(key);
}

void AnalysisEngine::MakeRows() {
    if (m_counts.Empty()) return;
    m_counts.ForEach([this](ItemKey key, const KeyCount& count) {
        // Adds to the row instead of overwriting it, since RowFor may have made the row, or an
        // earlier call filled it, before.
        AnalysisRow& row = RowFor(key);
        row.TowerRung += count.TowerRung;
        row.TowerSecond += count.TowerSecond;
        row.HandRung += count.HandRung;
        row.HandSecond += count.HandSecond;
        row.Changes += count.Changes;
        row.Time += count.Time;
        if (count.Date < row.Date) row.Date = count.Date;
        if (const std::vector<std::uint32_t>* bells = m_counts.FindBells(key)) {
            if (row.Bells.size() < bells->size()) row.Bells.resize(bells->size());
            for (std::size_t i = 0; i < bells->size(); ++i) row.Bells[i] += (*bells)[i];
        }
    });
    // Cleared once moved, so that a second call, from FindRow or Tabulate, does not add the same
    // counts twice.
    m_counts.Clear();
}

void AnalysisEngine::CountIntoRow(ItemKey key, DateNumber date, std::int64_t changes, std::int64_t time,
                                  bool hand, bool second, std::uint32_t weight) {
    (hand ? m_bHandSeen : m_bTowerSeen) = true;
    // The flags are set before the test for key 0, so a peal without a key still affects which
    // columns appear, though it gets no row.
    if (second) m_bSecondSeen = true;
    if (key == 0) return;
    auto add = [&](ItemKey k) -> KeyCount& {
        bool made = false;
        KeyCount& count = m_counts.FindOrMake(k, made);
        if (made) {
            count.Date = m_today;
            count.Equivalent = NewRowEquivalent(k);
        }
        std::uint32_t& counter = hand ? (second ? count.HandSecond : count.HandRung)
                                      : (second ? count.TowerSecond : count.TowerRung);
        counter += weight;
        count.Changes += changes;
        count.Time += time;
        // A date of 0 stands for no date and must not win as the earliest.
        if (m_bTrackDates && date != 0 && date < count.Date) count.Date = date;
        return count;
    };
    KeyCount* count = &add(key);
    if (count->Equivalent == 0) return;
    // Along the key's equivalents; a chain that comes back to a key already counted ends
    // there. Each key reached carries this count's stamp, so a long chain is walked once.
    const std::uint32_t stamp = NewChainStamp();
    count->ChainStamp = stamp;
    // For a chain 5, 9, 5 the peal counts once for 5 and once for 9; then 5 is found with the
    // current stamp and the walk stops.
    for (ItemKey next = count->Equivalent; next != 0; next = count->Equivalent) {
        const KeyCount* found = m_counts.Find(next);
        if (found && found->ChainStamp == stamp) break;
        count = &add(next);
        count->ChainStamp = stamp;
    }
}

std::uint32_t AnalysisEngine::NewChainStamp() {
    // When the counter wraps round to 0, all old stamps are wiped and numbering restarts at 1.
    // Otherwise a stamp left from long ago could match and end a walk too early.
    if (++m_chainStamp == 0) {
        m_counts.ForEach([](ItemKey, KeyCount& c) { c.ChainStamp = 0; });
        m_chainStamp = 1;
    }
    return m_chainStamp;
}

bool HasValidityNote(const CPeal& peal) {
    if (!peal.m_texts.HoldsValidity()) return false;
    const auto& notes = peal.m_texts[Validity];
    // Notes that are all empty strings do not count as a note.
    return std::any_of(notes.begin(), notes.end(), [](const std::string& s) { return !s.empty(); });
}

void AnalysisEngine::OfferPeal(const CPeal& peal) {
    if (!HasValidityNote(peal)) CountPeal(peal);
}

bool AnalysisEngine::SelectedRingerConducted(const CPeal& peal) const {
    return m_context.SelectField == kSelectedByRinger && m_context.SelectKey != 0 &&
           peal.m_nConductor == m_context.SelectKey;
}

void AnalysisEngine::CountWithConductor(const CPeal& peal, ItemKey key) {
    const bool hand = peal.m_bHand != 0;
    CountIntoRow(key, peal.m_date, peal.m_nChanges, peal.m_nTime, hand, false, 1);
    // The second call passes no date, changes or time, so these are not added twice. A handbell
    // peal of 5040 changes conducted by the selected ringer gives HandRung 1, HandSecond 1 and
    // Changes 5040.
    if (SelectedRingerConducted(peal)) CountIntoRow(key, 0, 0, 0, hand, true, 1);
}

void AnalysisEngine::TakeFlags(const AnalysisEngine& from) {
    // Replaces this engine's own flags instead of merging them.
    m_bTowerSeen = from.m_bTowerSeen;
    m_bHandSeen = from.m_bHandSeen;
    m_bSecondSeen = from.m_bSecondSeen;
}

int AnalysisEngine::CompareCounts(const AnalysisRow& a, const AnalysisRow& b) const {
    auto larger = [](auto x, auto y) { return x > y ? -1 : x < y ? 1 : 0; };
    int r = 0;
    // The first difference decides. With the Changes option a row of 10000 changes in 2 peals
    // comes before one of 9000 in 5; without it the 5 peals come first.
    if (m_options.Changes && (r = larger(a.Changes, b.Changes)) != 0) return r;
    if (m_options.Time && (r = larger(a.Time, b.Time)) != 0) return r;
    if ((r = larger(a.Total(), b.Total())) != 0) return r;
    if ((r = larger(a.SecondTotal(), b.SecondTotal())) != 0) return r;
    if ((r = larger(a.HandRung, b.HandRung)) != 0) return r;
    if ((r = larger(a.HandSecond, b.HandSecond)) != 0) return r;
    return larger(a.Bells.size(), b.Bells.size());
}

void AnalysisEngine::Tabulate() {
    MakeRows();
    // Rebuilt from the start, so tabulating again leaves no stale rows. The pointers refer to rows
    // owned by m_table.
    m_rows.clear();
    m_rows.reserve(m_table.Size());
    m_table.ForEach([this](AnalysisRow& row) {
        if (RowShown(row)) m_rows.push_back(&row);
    });
    BeforeSort();
    // CompareRows must be a consistent order, as std::sort requires. Rows it calls equal may end
    // up in either order, so a kind that needs a fixed order has to break ties itself.
    std::sort(m_rows.begin(), m_rows.end(),
              [this](const AnalysisRow* a, const AnalysisRow* b) { return CompareRows(*a, *b) < 0; });
    AfterSort();
    // Collected after AfterSort, so that ShowsKey agrees with m_rows even if a kind changes the
    // rows there.
    m_shownDense.clear();
    m_shownSparse.clear();
    for (const AnalysisRow* row : m_rows) {
        if (row->Key >= AnalysisRowTable::kDenseKeys) {
            m_shownSparse.insert(row->Key);
            continue;
        }
        // Grown only as far as the largest dense key shown; ShowsKey checks the size before it
        // looks up a key.
        if (row->Key >= m_shownDense.size()) m_shownDense.resize(row->Key + 1);
        m_shownDense[row->Key] = true;
    }
}

std::string AnalysisEngine::CountColumns(const AnalysisRow& row) const {
    std::string s = NumberColumn(row.Total(), 5, true);
    if (m_bSecondSeen) s += NumberColumn(row.SecondTotal(), 5, false);
    // The hand columns appear only when both tower and handbell peals were seen, as otherwise they
    // would repeat the total or be all zero.
    if (m_bTowerSeen && m_bHandSeen) {
        s += NumberColumn(row.HandRung, 5, false);
        if (m_bSecondSeen) s += NumberColumn(row.HandSecond, 5, false);
    }
    if (m_options.Changes) s += NumberColumn(row.Changes, 9, true);
    // Whole hours from minutes, with the rest dropped: 200 gives 3.
    if (m_options.Time) s += NumberColumn(row.Time / 60, 6, true);
    for (std::uint32_t count : row.Bells) s += " " + NumberColumn(count, 2, true);
    s += ' ';
    return s;
}

std::vector<std::string> AnalysisEngine::TableLines(const std::vector<AnalysisRow*>& rows) {
    std::vector<std::string> lines;
    // The four extra lines are the item count, the empty line, the optional upper heading and the
    // heading.
    lines.reserve(rows.size() + 4);
    lines.push_back("\\+" + NumberText(static_cast<std::int32_t>(rows.size())) + " Items");
    lines.emplace_back();
    const bool both = m_bTowerSeen && m_bHandSeen;
    if (m_bSecondSeen && both) lines.emplace_back("   Total     Hand");
    std::string heading;
    // The headings follow the same conditions and order as CountColumns; change both together or
    // the columns no longer line up.
    if (m_bSecondSeen)
        heading = both ? " Rung Cond Rung Cond" : " Rung Cond";
    else
        heading = both ? "Total Hand" : "Total";
    if (m_options.Changes) heading += "   Changes";
    if (m_options.Time) heading += "  Time";
    if (!rows.empty() && !rows.front()->Bells.empty()) heading += "  Bells";
    lines.push_back(heading);
    for (AnalysisRow* row : rows) lines.push_back(RowText(*row));
    return lines;
}

std::vector<std::string> AnalysisEngine::MainTable() {
    return TableLines(m_rows);
}

void FetchEntries(const std::vector<AnalysisRow*>& rows, KeyedList* list) {
    // Without a list each entry is set to null, which also clears entries fetched earlier.
    for (AnalysisRow* row : rows) row->Entry = list ? list->GetItem(row->Key) : nullptr;
}

int CompareEntries(const AnalysisRow& a, const AnalysisRow& b) {
    // Two rows without entries are equal; if only a has one the result is -1, if only b has one it
    // is 1.
    if (!a.Entry || !b.Entry) return (a.Entry ? -1 : 0) + (b.Entry ? 1 : 0);
    int r = a.Entry->CompareItems(b.Entry);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

std::vector<ItemKey> ChainedKeys(const AnalysisContext& context, ItemKey key) {
    std::vector<ItemKey> keys;
    std::unordered_set<ItemKey> taken;
    // The insert fails on a key met before, which ends a circular chain: 5, 9, 5 gives 5 and 9.
    // Key 0 gives an empty list.
    for (ItemKey k = key; k != 0 && taken.insert(k).second;
         k = context.Equivalences ? NextChained(*context.Equivalences, k) : 0)
        keys.push_back(k);
    return keys;
}

KeyedList* AnalysisEngine::OpenList(ListId id) const {
    const ReferenceLists* lists = m_context.Lists;
    return lists && lists->IsOpen() ? lists->Find(id) : nullptr;
}

HeldListFiles HoldAnalysisLists(const ReferenceLists* lists) {
    return HeldListFiles(lists,
                         {ListId::Assocs, ListId::Counts, ListId::Towers, ListId::Persons, ListId::Methods});
}

}  // namespace chimelog
