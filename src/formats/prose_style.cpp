/*
 * Writes one peal into a string from top to bottom, in the order it is read. ProseStyleText makes
 * a name cache for a single peal and hands over to AppendProseStyleText, which a caller with many
 * peals can give one cache for them all. Columns are measured in small strings of their own, since
 * the output string may already hold earlier text.
 */
#include "formats/prose_style.h"

#include <vector>

#include "formats/peal_refs.h"
#include "formats/rw_style.h"
#include "items/tenor_text.h"
#include "items/tower_text.h"
#include "methods/method_names.h"
#include "text/compare_text.h"
#include "text/date_text.h"
#include "text/number_text.h"
#include "text/time_text.h"

namespace chimelog {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kTenorColumn = 40;
constexpr std::size_t kRightColumn = 30;
constexpr std::size_t kBellOffset = 22;  // from a ringer's column to its bell

void PadTo(std::string& text, std::size_t column) {
    if (text.size() < column) text.append(column - text.size(), ' ');
}

}  // namespace

std::string ProseStyleText(const ReferenceLists& lists, const CPeal& peal) {
    ExportNames names(lists);
    std::string text;
    AppendProseStyleText(text, peal, names);
    return text;
}

void AppendProseStyleText(std::string& r, const CPeal& peal, ExportNames& names) {
    // The line end goes before the text, so the line just written stays open. A bare line end
    // later closes it, and the next addLine then leaves a blank line.
    auto addLine = [&r](const std::string& text) {
        r += kLineEnd;
        r += text;
    };

    const ReferenceLists& lists = names.NamedFrom();
    if (peal.m_bHand) r += "Handbell Peal\r\n\r\n";
    const Tower* tower = PealTower(lists, peal);
    if (tower) r += PlaceCountyLine(*tower);
    addLine(DateLongText(peal.m_date));
    addLine(TimeWords(peal.m_nTime));
    if (tower) addLine("At " + TowerDedicationText(*tower, true));
    addLine("A Peal of");

    std::string details;
    if (const CMethod* method = PealMethod(lists, peal)) {
        SplitMethodTitle title = SplitTitle(*method);
        addLine(UpperText(title.Title));
        details = title.Methods;
    }

    std::string changes = NumberText(peal.m_nChanges) + " Changes";
    std::string tenor;
    if (peal.m_nTenor != 0)
        tenor =
            peal.m_bHand ? "Tenor Size " + NumberText(peal.m_nTenor) : "Tenor " + TenorCwtText(peal.m_nTenor);

    const std::string compositionLine =
        PealComposition(lists, peal) ? CompositionLine(lists, peal.m_nComposition, false) : std::string();
    // With a methods detail the changes take a line of their own and the tenor one
    // to itself; otherwise the two share a line.
    if (!details.empty()) {
        changes += " - " + details;
        if (!compositionLine.empty()) changes += " - " + compositionLine;
        addLine(changes);
        // Emptied so that the padding below gives 40 spaces and then the tenor, the same column as
        // when a changes text of 12 characters gets 28 spaces.
        changes.clear();
    }
    PadTo(changes, kTenorColumn);
    changes += tenor;
    r += kLineEnd + changes + kLineEnd + kLineEnd + "Performers" + kLineEnd;

    const PealCredits credits = CreditsOf(peal, names);
    std::string composerLine, arrangerLine;
    if (credits.HasComposer) {
        composerLine = peal.m_nConductor == peal.m_nComposer ? "Composed and Conducted by " : "Composed by ";
        credits.AppendComposer(composerLine);
    }
    if (credits.HasArranger) {
        arrangerLine = peal.m_nConductor == peal.m_nArranger ? "Arranged and Conducted by " : "Arranged by ";
        credits.AppendArranger(arrangerLine);
    }
    if (!credits.AttributionAlone().empty()) composerLine = credits.AttributionAlone();

    const std::size_t n = peal.m_ringers.size();
    const std::size_t half = n / 2;
    // Seven ringers give half = 3 and four rows: ringers 0 to 2 fill the left of rows 0 to 2,
    // ringers 3 to 6 the right of rows 0 to 3. The last row then has no left part and is padded
    // from empty.
    std::vector<std::string> rows(n - half);
    for (std::size_t i = 0; i < n; ++i) {
        std::string& row = i < half ? rows[i] : rows[i - half];
        const std::size_t column = i < half ? 0 : kRightColumn;
        std::string name;
        if (HasPositionalText(peal, Prefix, i)) name = peal.TextAt(Prefix, i) + " ";
        if (const auto ringer = names.Find(ExportNames::kPersonName, peal.m_ringers[i])) name += *ringer;
        if (HasPositionalText(peal, Suffix, i)) name += " (" + peal.TextAt(Suffix, i) + ")";
        PadTo(row, column);
        row += name;

        std::string bell = RingerBellText(peal, i);
        if (bell == "1") bell = "Treble";
        // Goes by position and comes after the treble test, so the last ringer on tower bells is
        // the tenor whatever his bell text.
        if (!peal.m_bHand && i + 1 == n) bell = "Tenor";
        // Bells stand at column 22 or 52; "Treble" from 22 ends before the right column at 30.
        PadTo(row, column + kBellOffset);
        row += bell;
    }
    for (const std::string& row : rows) addLine(row);
    r += kLineEnd;

    if (!composerLine.empty()) addLine(composerLine);
    if (!arrangerLine.empty()) addLine(arrangerLine);
    // A conductor who also composed or arranged gets no line here; the combined wording above is
    // for him.
    if (const auto conductor = names.Find(ExportNames::kPersonName, peal.m_nConductor))
        if (peal.m_nConductor != peal.m_nComposer && peal.m_nConductor != peal.m_nArranger)
            addLine("Conducted by  " + std::string(*conductor));

    r += kLineEnd;
    for (const std::string& footnote : peal.m_texts[Footnote])
        if (!footnote.empty()) addLine(footnote);
    r += kLineEnd;
}

}  // namespace chimelog
