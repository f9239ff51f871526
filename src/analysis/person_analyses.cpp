/*
 * Counts peals into rows of persons and turns the finished rows into a table by surname, a saved
 * list and a file of equivalences. The ringer analysis counts the whole band, then the conductor
 * and the composer, and for a selected tower also the bell each ringer rang. The composer analysis
 * counts the composer and the arranger. Counting has to be over before AfterSort regroups m_rows.
 */
#include "analysis/person_analyses.h"

#include <algorithm>
#include <filesystem>

#include "analysis/entry_list_save.h"
#include "framework/archive.h"
#include "framework/atomic_file.h"
#include "items/equivalences.h"
#include "items/person_list.h"
#include "items/tower.h"

namespace chimelog {

namespace {

// The first term is widened and addition runs from left to right, so the whole sum is taken in 64
// bits.
std::uint64_t CounterSum(const AnalysisRow& row) {
    return std::uint64_t{row.TowerRung} + row.TowerSecond + row.HandRung + row.HandSecond;
}

}  // namespace

// A key of 0 stands for no equivalent, and so does an analysis run without equivalences.
ItemKey PersonAnalysis::NewRowEquivalent(ItemKey key) const {
    return Context().Equivalences ? EquivalentOf(*Context().Equivalences, key) : 0;
}

std::unique_ptr<ListItem> PersonAnalysis::MakePlaceholder(ItemKey key) {
    return MakePlaceholderPerson(key);
}

bool PersonAnalysis::WriteEntries(const std::string& basePath, const std::vector<const ListItem*>& entries) {
    return SaveEntries<PersonList, Person>(basePath, entries);
}

bool PersonAnalysis::BuildAlternativeTable(std::vector<std::string>& lines) {
    // The sort works on a copy of the pointers, so the main table keeps its own order.
    std::vector<AnalysisRow*> rows = m_rows;
    // The entries are fetched before the sort because the comparison reads Entry directly and
    // fetches nothing itself.
    for (AnalysisRow* row : rows) EntryOf(*row);
    std::sort(rows.begin(), rows.end(), [](const AnalysisRow* a, const AnalysisRow* b) {
        if (a->Entry && b->Entry) {
            int r = CompareBySurname(*static_cast<const Person*>(a->Entry),
                                     *static_cast<const Person*>(b->Entry));
            if (r != 0) return r < 0;
        } else if (a->Entry || b->Entry) {
            // Rows without an entry have no surname and go last; the key settles equal names, so
            // the order is the same every time.
            return a->Entry != nullptr;
        }
        return a->Key < b->Key;
    });
    lines = TableLines(rows);
    return true;
}

bool PersonAnalysis::SaveAs(const std::string& basePath) {
    const bool written = EntryAnalysis::SaveAs(basePath);
    std::string bytes;
    for (const AnalysisRow* row : CountedRows()) {
        if (row->Equivalent == 0) continue;
        // Each pair takes 8 bytes, the key and then its target, both with the low byte first: key
        // 258 is written as 02 01 00 00.
        for (std::uint32_t value : {row->Key, row->Equivalent})
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    // A base path without a folder gives an empty parent, and the file then goes to the current
    // directory.
    std::filesystem::path dir = std::filesystem::path(basePath).parent_path();
    try {
        fw::AtomicFile file((dir / kAnalysisEquivalenceFile).string());
        file.Write(bytes.data(), bytes.size());
        file.Commit();
    } catch (const fw::FileException&) {
        // Like the list itself, a file that cannot be made is passed over.
    }
    return written;
}

RingerAnalysis::RingerAnalysis(const AnalysisOptions& options, const AnalysisContext& context)
    : PersonAnalysis(options, context) {
    m_bTrackDates = options.Recent;
}

std::size_t RingerAnalysis::SelectedTowerBells() {
    if (!m_bTowerBellsKnown) {
        // Set before the lookup, so a tower that is not found is not looked up again for each
        // peal; the count then stays 0.
        m_bTowerBellsKnown = true;
        if (KeyedList* towers = OpenList(ListId::Towers))
            if (auto* tower = static_cast<const Tower*>(towers->GetItem(Context().SelectKey)))
                m_nTowerBells = tower->Bells;
    }
    return m_nTowerBells;
}

void RingerAnalysis::CountPeal(const CPeal& peal) {
    const bool hand = peal.m_bHand != 0;
    // A large book's persons lie beyond the processor's caches: the band's counters are
    // fetched all at once rather than one after another.
    for (ItemKey ringer : peal.m_ringers) PrefetchCount(ringer);
    for (ItemKey ringer : peal.m_ringers)
        CountIntoRow(ringer, peal.m_date, peal.m_nChanges, peal.m_nTime, hand, false, 1);
    // The conductor is in addition to the band's counts, so changes and time are passed as 0 and
    // are not added twice.
    CountIntoRow(peal.m_nConductor, peal.m_date, 0, 0, hand, true, 1);
    // A count of 0 gives the composer a row without adding a peal to it.
    CountIntoRow(peal.m_nComposer, 0, 0, 0, hand, false, 0);
    if (Context().SelectField != kSelectedByTower || Context().SelectKey == 0 ||
        peal.m_nTower != Context().SelectKey)
        return;
    // The larger number wins: 6 ringers at a tower of 8 give 8, and a tower not found leaves the
    // size of the band.
    const std::size_t bells = std::max(SelectedTowerBells(), peal.m_ringers.size());
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i) {
        // Along the chain until it ends, leaves the keys counted or comes back to a key reached.
        const std::uint32_t stamp = NewChainStamp();
        // With A made equivalent to B and B to A, the bell is counted once for each, and the
        // second visit to A finds its stamp and stops. A new stamp for each ringer lets two
        // ringers of one band both count into a shared target.
        for (ItemKey key = peal.m_ringers[i]; key != 0;) {
            KeyCount* count = CountOf(key);
            if (!count || count->ChainStamp == stamp) break;
            count->ChainStamp = stamp;
            CountBell(CountedBells(key), i, bells);
            key = count->Equivalent;
        }
    }
}

void RingerAnalysis::AfterSort() {
    if (!Options().Recent) return;
    std::vector<AnalysisRow*> runs;
    runs.reserve(m_rows.size());
    std::vector<char> taken(m_rows.size(), 0);
    // Each pass takes one run and leaves earlier dates to the next. Rows dated 5, 3, 7, 4 give the
    // run 5, 7 and then the run 3, 4.
    for (bool again = true; again;) {
        again = false;
        DateNumber lastDate = 0;
        std::uint64_t lastSum = 0;
        const std::size_t before = runs.size();
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (taken[i]) continue;
            AnalysisRow* row = m_rows[i];
            if (row->Date < lastDate) {
                again = true;
                continue;
            }
            // A row of the same date joins the run only if its counters add up to the same sum as
            // those of the row taken before it.
            if (row->Date > lastDate || CounterSum(*row) == lastSum) {
                runs.push_back(row);
                taken[i] = 1;
                lastDate = row->Date;
                lastSum = CounterSum(*row);
            }
        }
        if (runs.size() == before) break;
    }
    // Rows that met a run's last date with another sum, and no later pass took: after the runs.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (!taken[i]) runs.push_back(m_rows[i]);
    m_rows = std::move(runs);
}

void ComposerAnalysis::CountPeal(const CPeal& peal) {
    const bool hand = peal.m_bHand != 0;
    CountIntoRow(peal.m_nComposer, peal.m_date, peal.m_nChanges, peal.m_nTime, hand, false, 1);
    // The arranger gets no date, changes or time, as these already went to the composer's row.
    CountIntoRow(peal.m_nArranger, 0, 0, 0, hand, true, 1);
}

}  // namespace chimelog
