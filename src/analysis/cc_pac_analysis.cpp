/*
 * Counts a peal into up to three rows whose keys pack stage and association into one number, then
 * presents the rows as text, a chart and a table of societies. CountPeal makes the rows, and
 * BeforeSort attaches the association entries that CompareRows orders by, so it has to run ahead
 * of the sort. RowText and BuildAlternativeTable reach entries through AssociationOf, which fills
 * a gap in the list with a placeholder. The chart reads the stage totals alone, while the table
 * combines all three sorts of row.
 */
#include "analysis/cc_pac_analysis.h"

#include <algorithm>

#include "analysis/analysis_chart.h"
#include "analysis/table_text.h"
#include "items/association.h"
#include "methods/method.h"
#include "methods/method_names.h"

namespace chimelog {

namespace {

constexpr std::size_t kStageWidth = 6;

// Undoes CcPacKey: key 2051 is stage 2051 / 256 = 8 and association 2051 % 256 = 3. This holds
// only while the association is below 256, as a larger one would carry into the stage.
unsigned StageOf(ItemKey key) {
    return key / 256;
}
unsigned AssociationKeyOf(ItemKey key) {
    return key % 256;
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The column heading of a stage: its number of bells, "5/6" for two stages together.
std::string StageHeading(unsigned stage) {
    // A code above kMixedStage names two neighbouring stages by the higher one: kMixedStage + 6
    // gives "5/6".
    std::string text = stage > kMixedStage ? std::to_string(stage - kMixedStage - 1) + "/" +
                                                 std::to_string(stage - kMixedStage)
                                           : std::to_string(stage);
    // The min keeps the unsigned subtraction from wrapping when the text is wider than the column;
    // such text is written whole, without padding.
    return std::string(kStageWidth - std::min<std::size_t>(kStageWidth, text.size()), ' ') + text;
}
constexpr int kTotalWidth = 7;

}  // namespace

void CcPacAnalysis::CountPeal(const CPeal& peal) {
    unsigned stage = 0;
    if (KeyedList* methods = OpenList(ListId::Methods))
        if (auto* method = static_cast<const CMethod*>(methods->GetItem(peal.m_nMethod)))
            stage = method->Stage;
    // Association 0 in a key marks a stage total, so a peal without one needs another number, or
    // it would count twice into that total.
    const unsigned association = peal.m_nAssociation != 0 ? peal.m_nAssociation : kNonAttributedAssociation;
    const bool hand = peal.m_bHand != 0;
    // Without a stage, the peal's own row would be the association's total: it counts there once.
    if (stage != 0) {
        // A peal at stage 8 for association 3 goes into rows 2051 (both), 2048 (the stage's total)
        // and 3 (the association's total).
        CountIntoRow(CcPacKey(stage, association), peal.m_date, peal.m_nChanges, peal.m_nTime, hand, false,
                     1);
        CountIntoRow(CcPacKey(stage, 0), peal.m_date, peal.m_nChanges, peal.m_nTime, hand, false, 1);
    }
    CountIntoRow(CcPacKey(0, association), peal.m_date, peal.m_nChanges, peal.m_nTime, hand, false, 1);
}

void CcPacAnalysis::BeforeSort() {
    KeyedList* associations = OpenList(ListId::Assocs);
    for (AnalysisRow* row : m_rows) {
        unsigned a = AssociationKeyOf(row->Key);
        // This only looks up: a key the list lacks keeps nullptr here, which CompareRows accepts.
        row->Entry = associations && a != 0 ? associations->GetItem(a) : nullptr;
    }
}

int CcPacAnalysis::CompareRows(const AnalysisRow& a, const AnalysisRow& b) const {
    // A row without an entry sorts first. When neither row has one, the keys below decide, which
    // puts the stage totals (association 0) ahead of associations missing from the list.
    if (!a.Entry || !b.Entry) {
        if (a.Entry || b.Entry) return a.Entry ? 1 : -1;
    } else if (int r = a.Entry->CompareItems(b.Entry)) {
        return r < 0 ? -1 : 1;
    }
    // Different associations whose entries compare equal are still separated by key, so the rows
    // of each stay together, its total (stage 0) leading.
    unsigned aa = AssociationKeyOf(a.Key), ab = AssociationKeyOf(b.Key);
    if (aa != ab) return aa < ab ? -1 : 1;
    unsigned sa = StageOf(a.Key), sb = StageOf(b.Key);
    return sa < sb ? -1 : sa > sb ? 1 : 0;
}

const ListItem* CcPacAnalysis::AssociationOf(AnalysisRow& row) {
    unsigned a = AssociationKeyOf(row.Key);
    if (row.Entry || a == 0) return row.Entry;
    KeyedList* associations = OpenList(ListId::Assocs);
    if (!associations) return nullptr;
    row.Entry = associations->GetItem(a);
    if (!row.Entry) {
        std::unique_ptr<Association> placeholder = MakePlaceholderAssociation(a);
        // The pointer is taken before the move, which leaves placeholder empty. The row only
        // borrows the entry; ownership passes to the list.
        row.Entry = placeholder.get();
        associations->PutItem(std::move(placeholder), a);
    }
    return row.Entry;
}

std::string CcPacAnalysis::RowText(AnalysisRow& row) {
    const unsigned stage = StageOf(row.Key);
    std::string label;
    if (AssociationKeyOf(row.Key) == 0) {
        label = StageText(static_cast<std::uint8_t>(stage));
    } else {
        const ListItem* association = AssociationOf(row);
        label = association ? association->DisplayName(false) : std::string();
        if (stage != 0) label += " " + StageText(static_cast<std::uint8_t>(stage));
    }
    return CountColumns(row) + label;
}

bool CcPacAnalysis::BuildChart(fw::ChartRequest& chart, bool alternative) {
    (void)alternative;
    // Rows with association 0 always carry a real stage, because CountPeal makes them only when
    // the stage is known.
    std::vector<std::pair<unsigned, const AnalysisRow*>> stages;
    for (const AnalysisRow* row : m_rows)
        if (AssociationKeyOf(row->Key) == 0) stages.emplace_back(StageOf(row->Key), row);
    chart = StageChart(stages, KindName() + ".png");
    return true;
}

bool CcPacAnalysis::BuildAlternativeTable(std::vector<std::string>& lines) {
    // The stages rung, on tower bells and on handbells, from the stage totals.
    std::vector<unsigned> towerStages, handStages;
    for (const AnalysisRow* row : m_rows) {
        if (AssociationKeyOf(row->Key) != 0) continue;
        // A stage gets a column on a side only if it was rung there, so the two sides may show
        // different stages.
        if (row->TowerRung) towerStages.push_back(StageOf(row->Key));
        if (row->HandRung) handStages.push_back(StageOf(row->Key));
    }
    std::sort(towerStages.begin(), towerStages.end());
    std::sort(handStages.begin(), handStages.end());
    // The minimum widths leave room for the TOWER and HAND headings when a side has no stages;
    // three stages take 18 characters.
    const std::size_t towerWidth = std::max<std::size_t>(5, kStageWidth * towerStages.size());
    const std::size_t handWidth = std::max<std::size_t>(6, kStageWidth * handStages.size());

    struct Society {
        std::string name;
        unsigned association;
        int group;  // 0 affiliated, 1 non-affiliated, 2 non-attributed
        const AnalysisRow* total;
    };
    std::vector<Society> societies;
    for (AnalysisRow* row : m_rows) {
        const unsigned a = AssociationKeyOf(row->Key);
        // Only association totals become societies, which gives one line per association; the
        // stage rows are looked up later by key.
        if (a == 0 || StageOf(row->Key) != 0) continue;
        const auto* association = static_cast<const NamedItem*>(AssociationOf(*row));
        if (a == kNonAttributedAssociation)
            societies.push_back({"Non-Attributed", a, 2, row});
        else
            societies.push_back({association ? association->DisplayName(false) : std::string(), a,
                                 association && association->Kind == kCcAffiliated ? 0 : 1, row});
    }
    std::size_t nameWidth = std::string("SOCIETY").size();
    // The extra character keeps a blank between the longest name and the columns.
    for (const Society& s : societies) nameWidth = std::max(nameWidth, s.name.size() + 1);

    auto stageColumns = [&](const std::vector<unsigned>& stages, unsigned association, bool hand,
                            std::size_t width) {
        std::string text;
        for (unsigned stage : stages) {
            // A stage the association never rang has no row and shows as 0. Association 0 reads
            // the stage totals, which is how the Totals line is filled.
            const AnalysisRow* row = FindRow(CcPacKey(stage, association));
            text += NumberColumn(row ? (hand ? row->HandRung : row->TowerRung) : 0, kStageWidth, false);
        }
        return Padded(text, width);
    };
    auto line = [&](const std::string& name, unsigned association, std::uint32_t tower, std::uint32_t hand) {
        return Padded(name, nameWidth) + stageColumns(towerStages, association, false, towerWidth) +
               stageColumns(handStages, association, true, handWidth) +
               NumberColumn(tower, kTotalWidth, false) + NumberColumn(hand, kTotalWidth, false) +
               NumberColumn(std::int64_t{tower} + hand, kTotalWidth, true);
    };

    lines.clear();
    lines.push_back(Padded("", nameWidth) + Padded("TOWER", towerWidth) + Padded("  HAND", handWidth) +
                    "  Total  Total");
    std::string headings = Padded("SOCIETY", nameWidth);
    std::string stageHeadings;
    for (unsigned stage : towerStages) stageHeadings += StageHeading(stage);
    headings += Padded(stageHeadings, towerWidth);
    stageHeadings.clear();
    for (unsigned stage : handStages) stageHeadings += StageHeading(stage);
    headings += Padded(stageHeadings, handWidth) + "  tower   hand" + "  Total";
    lines.push_back(headings);

    static const char* const groupNames[] = {"Affiliated Societies", "Non-Affiliated Societies", nullptr};
    std::uint32_t tower = 0, hand = 0;
    for (int group = 0; group < 3; ++group) {
        bool first = true;
        for (const Society& s : societies) {
            if (s.group != group) continue;
            // The blank line and heading wait for a group's first society, so an empty group
            // prints nothing.
            if (first) {
                lines.emplace_back();
                if (groupNames[group]) lines.emplace_back(groupNames[group]);
                first = false;
            }
            lines.push_back(line(s.name, s.association, s.total->TowerRung, s.total->HandRung));
            tower += s.total->TowerRung;
            hand += s.total->HandRung;
        }
    }
    lines.emplace_back();
    // Each peal is in one association total, so these sums count it once. A peal without a known
    // stage is in them but in no stage column, so the columns may add up to less.
    lines.push_back(line("Totals", 0, tower, hand));
    return true;
}

}  // namespace chimelog
