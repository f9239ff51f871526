// The rows every kind that counts list keys makes, held against a straight count of the
// same peals: equivalent persons along chains, peals with a validity note, handbell and
// tower peals, conductors of a selected ringer, the bells at a selected tower or of a
// selected ringer, and Recent's first dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "analysis/analysis_fixture.h"
#include "items/equivalences.h"
#include "text/date.h"

namespace chimelog::test {
namespace {

struct Expected {
    std::uint32_t TowerRung = 0, TowerSecond = 0, HandRung = 0, HandSecond = 0;
    std::int64_t Changes = 0, Time = 0;
    DateNumber First = 0;
    std::vector<std::uint32_t> Bells;
};

class StraightCount : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        for (ItemKey key = 1; key <= 30; ++key) AddPerson(key, "First" + std::to_string(key), "Surname");
        for (ItemKey key = 1; key <= 5; ++key) AddTower(key, "Place" + std::to_string(key), 0, 8);
        for (ItemKey key = 1; key <= 4; ++key) AddMethod(key, "Method" + std::to_string(key), 1, 8);
        AddEquivalence(m_equivalences, 5, 4);  // a chain: 5 as 4, 4 as 3
        AddEquivalence(m_equivalences, 4, 3);
        AddEquivalence(m_equivalences, 12, 11);
        AddEquivalence(m_equivalences, 11, 12);  // refused: the chain would come back to 12
        AddEquivalence(m_equivalences, 40, 2);   // a person the list does not hold
        // Peals drawn from a fixed sequence; keys past the lists' own (towers 6, 7,
        // methods 5, persons 31 to 40) stand for entries the lists lack, 0 for none.
        std::uint32_t seed = 7;
        auto next = [&seed](std::uint32_t below) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % below;
        };
        for (int i = 0; i < 400; ++i) {
            PealSpec shape;
            shape.tower = next(8);
            shape.method = next(6);
            shape.date =
                MakeDate(static_cast<std::uint8_t>(1 + next(28)), static_cast<std::uint8_t>(1 + next(12)),
                         static_cast<std::int32_t>(1950 + next(40)));
            shape.changes = static_cast<std::int32_t>(5000 + next(200));
            shape.time = static_cast<std::uint16_t>(150 + next(60));
            shape.hand = next(5) == 0;
            const std::uint32_t bells = shape.hand ? 6 : 4 + next(9);
            for (std::uint32_t b = 0; b < bells; ++b)
                shape.ringers.push_back(next(10) == 0 ? 0 : 1 + next(40));
            shape.conductor = next(4) == 0 ? 0 : shape.ringers[next(bells)];
            shape.composer = next(41);
            shape.arranger = next(3) == 0 ? next(41) : 0;
            shape.invalid = next(9) == 0;
            peals.push_back(MakePeal(shape));
        }
    }

    // The key and the keys its chain of equivalents reaches, each once.
    std::vector<ItemKey> Chain(ItemKey key, bool persons) const {
        std::vector<ItemKey> keys;
        std::set<ItemKey> seen;
        for (ItemKey k = key; k != 0 && seen.insert(k).second;
             k = persons ? EquivalentOf(m_equivalences, k) : 0)
            keys.push_back(k);
        return keys;
    }
    void Add(std::map<ItemKey, Expected>& rows, ItemKey key, const CPeal& peal, bool second,
             std::uint32_t weight, bool sums, bool dated, bool persons) {
        for (ItemKey k : key != 0 ? Chain(key, persons) : std::vector<ItemKey>{}) {
            Expected& row = rows[k];
            (peal.m_bHand ? (second ? row.HandSecond : row.HandRung)
                          : (second ? row.TowerSecond : row.TowerRung)) += weight;
            if (sums) {
                row.Changes += peal.m_nChanges;
                row.Time += peal.m_nTime;
            }
            if (dated && (row.First == 0 || peal.m_date < row.First)) row.First = peal.m_date;
        }
    }
    static void Bell(Expected& row, std::size_t place, std::size_t size) {
        if (row.Bells.size() < std::max(size, place + 1)) row.Bells.resize(std::max(size, place + 1));
        ++row.Bells[place];
    }

    // What the kind counts, peal by peal, straight from the peals.
    std::map<ItemKey, Expected> Count(AnalysisKind kind, const AnalysisContext& context) {
        std::map<ItemKey, Expected> rows;
        const bool byRinger = context.SelectField == kSelectedByRinger && context.SelectKey != 0;
        for (const CPeal& peal : peals) {
            if (!peal.m_texts[Validity].empty()) continue;
            const bool conducted = byRinger && peal.m_nConductor == context.SelectKey;
            switch (kind) {
                case AnalysisKind::Ringer:
                    for (ItemKey ringer : peal.m_ringers) Add(rows, ringer, peal, false, 1, true, true, true);
                    Add(rows, peal.m_nConductor, peal, true, 1, false, true, true);
                    Add(rows, peal.m_nComposer, peal, false, 0, false, false, true);
                    if (context.SelectField == kSelectedByTower && peal.m_nTower == context.SelectKey)
                        for (std::size_t i = 0; i < peal.m_ringers.size(); ++i)
                            for (ItemKey k : peal.m_ringers[i] != 0 ? Chain(peal.m_ringers[i], true)
                                                                    : std::vector<ItemKey>{})
                                Bell(rows[k], i, std::max<std::size_t>(8, peal.m_ringers.size()));
                    break;
                case AnalysisKind::Composer:
                    Add(rows, peal.m_nComposer, peal, false, 1, true, true, true);
                    Add(rows, peal.m_nArranger, peal, true, 1, false, false, true);
                    break;
                case AnalysisKind::Tower:
                case AnalysisKind::Method: {
                    const ItemKey key = kind == AnalysisKind::Tower ? peal.m_nTower : peal.m_nMethod;
                    Add(rows, key, peal, false, 1, true, true, false);
                    if (conducted) Add(rows, key, peal, true, 1, false, false, false);
                    if (kind != AnalysisKind::Tower || !byRinger || key == 0) break;
                    // The selected ringer and the persons counted as that ringer.
                    AnalysisContext chained = context;
                    chained.Equivalences = &m_equivalences;
                    const std::vector<ItemKey> selected = ChainedKeys(chained, context.SelectKey);
                    const std::size_t size = std::max<std::size_t>(key <= 5 ? 8 : 0, peal.m_ringers.size());
                    Expected& row = rows[key];
                    if (row.Bells.size() < size) row.Bells.resize(size);
                    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i)
                        if (std::count(selected.begin(), selected.end(), peal.m_ringers[i]))
                            Bell(row, i, size);
                    break;
                }
                default:
                    break;
            }
        }
        return rows;
    }

    std::vector<CPeal> peals;
};

TEST_F(StraightCount, EveryRowHoldsWhatAStraightCountOfThePealsGives) {
    const struct {
        AnalysisKind kind;
        AnalysisContext context;
        bool recent;
    } cases[] = {
        {AnalysisKind::Ringer, {}, false},
        {AnalysisKind::Ringer, {}, true},
        {AnalysisKind::Ringer, {kSelectedByTower, 2}, false},
        {AnalysisKind::Composer, {}, false},
        {AnalysisKind::Tower, {}, false},
        {AnalysisKind::Tower, {kSelectedByRinger, 3}, false},
        {AnalysisKind::Method, {kSelectedByRinger, 5}, false},
    };
    for (const auto& c : cases) {
        AnalysisOptions options;
        options.Recent = c.recent;
        auto engine = Analyse(c.kind, peals, options, c.context);
        const std::map<ItemKey, Expected> expected = Count(c.kind, c.context);
        const std::string what = engine->KindName() + " selected " + std::to_string(c.context.SelectField) +
                                 ":" + std::to_string(c.context.SelectKey) + (c.recent ? " recent" : "");
        EXPECT_EQ(engine->RowCount(), expected.size()) << what;
        std::size_t shown = 0;
        for (const auto& [key, want] : expected) {
            const AnalysisRow* row = engine->FindRow(key);
            ASSERT_NE(row, nullptr) << what << " key " << key;
            EXPECT_EQ(std::vector<std::uint32_t>(
                          {row->TowerRung, row->TowerSecond, row->HandRung, row->HandSecond}),
                      std::vector<std::uint32_t>(
                          {want.TowerRung, want.TowerSecond, want.HandRung, want.HandSecond}))
                << what << " key " << key;
            EXPECT_EQ(row->Changes, want.Changes) << what << " key " << key;
            EXPECT_EQ(row->Time, want.Time) << what << " key " << key;
            EXPECT_EQ(row->Bells, want.Bells) << what << " key " << key;
            // Every peal is dated before today.
            EXPECT_EQ(row->Date, c.recent && want.First != 0 ? want.First : Today())
                << what << " key " << key;
            if (engine->ShowsKey(key)) ++shown;
        }
        EXPECT_EQ(shown, engine->Rows().size()) << what;
    }
}

// The rows' order as a straight sort gives it: by the counts, then the entries' own order
// (a row without an entry last), then by key. Many rows tie on their counts; persons,
// towers and methods share names; and two towers of one place without a county compare
// each above the other, which the list's own order cannot stand for.
TEST_F(StraightCount, RowsOfEqualCountsFollowTheOrderOfTheirEntriesThenTheirKeys) {
    for (ItemKey key = 1; key <= 30; ++key)  // names out of key order, some alike
        AddPerson(key, "First" + std::to_string(key % 7), "Surname" + std::to_string((key * 11) % 5));
    AddTower(6, "Place2", 0, 8);  // one place twice, neither with a county
    AddTower(3, "Place2", 0, 6);
    AddMethod(2, "Method1", 1, 10);  // one name at two stages
    auto counted = [](const AnalysisRow& a, const AnalysisRow& b) {
        auto larger = [](auto x, auto y) { return x > y ? -1 : x < y ? 1 : 0; };
        int r = larger(a.Total(), b.Total());
        if (r == 0) r = larger(a.SecondTotal(), b.SecondTotal());
        if (r == 0) r = larger(a.HandRung, b.HandRung);
        if (r == 0) r = larger(a.HandSecond, b.HandSecond);
        if (r == 0) r = larger(a.Bells.size(), b.Bells.size());
        if (r != 0 || (!a.Entry && !b.Entry)) return r;
        if (!a.Entry || !b.Entry) return a.Entry ? -1 : 1;
        return a.Entry->CompareItems(b.Entry);
    };
    // Few peals, so that most rows tie on their counts.
    const std::vector<CPeal> few(peals.begin(), peals.begin() + 30);
    bool renamed = false;
    for (AnalysisKind kind : {AnalysisKind::Ringer, AnalysisKind::Composer, AnalysisKind::Tower,
                              AnalysisKind::Method, AnalysisKind::Ringer}) {
        if (kind == AnalysisKind::Ringer && std::exchange(renamed, true)) {
            // The second time, persons renamed in place and left where the list had them.
            for (ItemKey key : {7u, 12u, 20u})
                static_cast<Person*>(Persons().GetItem(key))->Surname = "Aardvark";
        }
        auto engine = Analyse(kind, few);
        std::vector<AnalysisRow*> expected = engine->Rows();
        std::sort(expected.begin(), expected.end(), [](auto* a, auto* b) { return a->Key < b->Key; });
        std::sort(expected.begin(), expected.end(), [&](const AnalysisRow* a, const AnalysisRow* b) {
            const int r = counted(*a, *b);
            return r != 0 ? r < 0 : a->Key < b->Key;
        });
        EXPECT_EQ(engine->Rows(), expected) << engine->KindName();
    }
}

}  // namespace
}  // namespace chimelog::test
