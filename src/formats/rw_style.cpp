/*
 * Builds two layouts of a peal, one of many lines and one of a single paragraph, by appending to a
 * string. The forms that return a string make a name cache for one call and pass on to the Append
 * forms, which work with the cache they are given. In both layouts a place or method that is not
 * found is left out, and the method line comes from one helper that can cut the title's bracket
 * when the peal has a composition.
 */
#include "formats/rw_style.h"

#include "formats/peal_refs.h"
#include "items/tower_text.h"
#include "methods/method_names.h"
#include "text/compare_text.h"
#include "text/date_text.h"
#include "text/number_text.h"
#include "text/time_text.h"

namespace chimelog {

namespace {

constexpr const char* kLineEnd = "\r\n";

// The method line of a peal whose method is found: its changes, a space and the
// title, cut at the bracket when the title ends in one and keepBracket is clear.
void AppendMethodLine(std::string& out, const CPeal& peal, std::string_view title, bool keepBracket) {
    // The string may already hold other text, brackets included, so the search for the bracket
    // begins at this line. "5056 Spliced Major (4 methods)" is cut to "5056 Spliced Major ", the
    // space staying.
    const std::size_t start = out.size();
    AppendNumberText(out, peal.m_nChanges);
    out += ' ';
    out += title;
    if (!keepBracket && out.ends_with(')')) {
        std::size_t open = out.find('(', start);
        if (open != std::string::npos && open > start) out.erase(open);
    }
}

}  // namespace

std::string BellLabel(const CPeal& peal, std::size_t i) {
    std::string label;
    AppendBellLabel(label, peal, i);
    return label;
}

void AppendBellLabel(std::string& out, const CPeal& peal, std::size_t i) {
    if (peal.m_bHand) {
        AppendDecimal(out, static_cast<std::int64_t>(2 * i + 1));
        out += '-';
        AppendDecimal(out, static_cast<std::int64_t>(2 * i + 2));
    } else {
        AppendDecimal(out, static_cast<std::int64_t>(i + 1));
    }
}

std::string MethodLine(const ReferenceLists& lists, const CPeal& peal, bool keepBracket) {
    ExportNames names(lists);
    std::string line;
    AppendMethodLine(line, peal, keepBracket, names);
    return line;
}

void AppendMethodLine(std::string& out, const CPeal& peal, bool keepBracket, ExportNames& names) {
    const auto title = names.Find(ExportNames::kMethodTitle, peal.m_nMethod);
    // Passing the title as text picks the helper above, not this method again. Question marks
    // appear only by this way; the two layouts drop the method line instead.
    AppendMethodLine(out, peal, title ? *title : std::string_view("???"), keepBracket);
}

std::string RwStyleText(const ReferenceLists& lists, const CPeal& peal, bool numberLine, bool headingLines) {
    ExportNames names(lists);
    std::string text;
    AppendRwStyleText(text, peal, numberLine, headingLines, names);
    return text;
}

void AppendRwStyleText(std::string& r, const CPeal& peal, bool numberLine, bool headingLines,
                       ExportNames& names) {
    // Closes its own line, so a bare line end after it makes a blank one; after text put straight
    // into r, a line end only closes the line.
    auto add = [&r](std::string_view line) {
        r += line;
        r += kLineEnd;
    };

    if (numberLine) {
        r += '#';
        AppendDecimal(r, peal.m_nNumber);
        if (peal.m_nRWPage != 0) {
            r += "  (RW ";
            AppendDecimal(r, CPeal::RWPageForDisplay(peal, false));
            r += ')';
        }
        r += kLineEnd;
    }
    // A handbell performance of fewer than 5000 changes gets no heading: 4999 goes without, 5000
    // has it.
    if (headingLines && peal.m_bHand && peal.m_nChanges >= 5000) r += "HANDBELL PEAL\r\n\r\n";
    if (headingLines) {
        if (const auto association = names.Find(ExportNames::kAssociationUpper, peal.m_nAssociation)) {
            add(*association);
            r += kLineEnd;
        }
    }
    if (const auto heading = names.Find(ExportNames::kTowerHeading, peal.m_nTower)) {
        add(*heading);
        // Taken without a test, so the names must hold a dedication for each tower that has a
        // heading.
        add(*names.Find(ExportNames::kTowerDedication, peal.m_nTower));
    }

    AppendDateTimeTenorText(r, peal);
    r += kLineEnd;

    // Looked up before the method line, which has to know whether a composition follows: if one
    // does, the title gives up its bracket.
    const auto compositionLine = names.Find(ExportNames::kCompositionLine, peal.m_nComposition);
    if (const auto title = names.Find(ExportNames::kMethodTitle, peal.m_nMethod)) {
        AppendMethodLine(r, peal, *title, !compositionLine);
        r += kLineEnd;
    }

    if (compositionLine && !compositionLine->empty()) add(*compositionLine);
    const PealCredits credits = CreditsOf(peal, names);
    if (credits.HasComposer) {
        r += "Comp. ";
        credits.AppendComposer(r);
        r += kLineEnd;
    }
    if (credits.HasArranger) {
        r += "Arr. ";
        credits.AppendArranger(r);
        r += kLineEnd;
    }
    if (!credits.AttributionAlone().empty()) add(credits.AttributionAlone());

    // Gathered over all the ringers, because the "Cond." line is for a conductor who is not among
    // them.
    bool conductorRang = false;
    const RingerTexts ringerTexts(peal);
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i) {
        AppendJournalRingerText(r, peal, ringerTexts, i, names);
        r += kLineEnd;
        conductorRang = conductorRang || RingsAsConductor(peal, i);
    }
    if (!conductorRang)
        if (const auto conductor = names.Find(ExportNames::kPersonName, peal.m_nConductor)) {
            r += "Cond.  ";
            add(*conductor);
        }

    for (const std::string& footnote : peal.m_texts[Footnote])
        if (!footnote.empty()) add(footnote);
    r += kLineEnd;
    // The '>' sets extras and validity notes apart from the footnotes, which have no mark. The
    // blank line before them and the one that ends the peal are written even when there are none.
    for (const std::string& extra : peal.m_texts[Extra])
        if (!extra.empty()) {
            r += '>';
            add(extra);
        }
    for (const std::string& note : peal.m_texts[Validity])
        if (!note.empty()) {
            r += '>';
            add(note);
        }
    r += kLineEnd;
}

std::string QuarterPealText(const ReferenceLists& lists, const CPeal& peal) {
    ExportNames names(lists);
    std::string text;
    AppendQuarterPealText(text, peal, names);
    return text;
}

void AppendQuarterPealText(std::string& r, const CPeal& peal, ExportNames& names) {
    if (const auto place = names.Find(ExportNames::kTowerPlace, peal.m_nTower)) {
        r += *place;
        r += ". ";
    }
    r += DateDayMonthText(peal.m_date);
    r += ", ";
    if (const auto title = names.Find(ExportNames::kMethodTitle, peal.m_nMethod)) {
        // Only whether there is a composition matters here, as this layout does not print its
        // line.
        AppendMethodLine(r, peal, *title, !CompositionEntry(names.NamedFrom(), peal.m_nComposition));
        r += ": ";
    }
    const RingerTexts ringerTexts(peal);
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i) {
        if (i > 0) r += ", ";
        if (const auto name = names.Find(ExportNames::kPersonName, peal.m_ringers[i])) r += *name;
        if (RingsAsConductor(peal, i)) r += "(C) ";
        r += ' ';
        AppendRingerBellText(r, peal, ringerTexts, i);
    }
    r += '.';
    // Footnotes stay in the same paragraph, each closed by a full stop of its own; empty ones are
    // skipped so that no stray stop appears.
    for (const std::string& footnote : peal.m_texts[Footnote])
        if (!footnote.empty()) {
            r += ' ';
            r += footnote;
            r += '.';
        }
    r += kLineEnd;
}

}  // namespace chimelog
