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

}  // namespace

std::string BellLabel(const CPeal& peal, std::size_t i) {
    if (peal.m_bHand) return Decimal(2 * i + 1) + "-" + Decimal(2 * i + 2);
    return Decimal(i + 1);
}

std::string MethodLine(const CPeal& peal, bool keepBracket) {
    const CMethod* method = PealMethod(peal);
    std::string line = NumberText(peal.m_nChanges) + " " + (method ? FullName(*method, true, false) : "???");
    if (!keepBracket && line.ends_with(')')) {
        std::size_t open = line.find('(');
        if (open != std::string::npos && open > 0) line.erase(open);
    }
    return line;
}

std::string RwStyleText(const CPeal& peal, bool numberLine, bool headingLines) {
    std::string r;
    auto add = [&r](const std::string& line) { r += line + kLineEnd; };

    if (numberLine) {
        std::string line = "#" + Decimal(peal.m_nNumber);
        if (peal.m_nRWPage != 0) line += "  (RW " + Decimal(CPeal::RWPageForDisplay(peal, false)) + ")";
        add(line);
    }
    if (headingLines && peal.m_bHand && peal.m_nChanges >= 5000) {
        add("HANDBELL PEAL");
        add("");
    }
    if (headingLines) {
        if (const Association* association = PealAssociation(peal)) {
            add(UpperText(association->DisplayName(false)));
            add("");
        }
    }
    if (const Tower* tower = PealTower(peal)) {
        add(PlaceHeading(*tower, true));
        add(TowerDedicationText(*tower, false));
    }

    std::string dateLine = DateShortText(peal.m_date, true) + " " + TimeText(peal.m_nTime);
    if (peal.m_nTenor != 0) dateLine += " (" + PealTenorText(peal) + ")";
    add(dateLine);

    const Composition* composition = PealComposition(peal);
    if (PealMethod(peal)) add(MethodLine(peal, composition == nullptr));

    if (composition) {
        std::string line = CompositionLine(peal.m_nComposition, true);
        if (!line.empty()) add(line);
    }
    const PealCredits credits = CreditsOf(peal);
    if (credits.HasComposer) add("Comp. " + credits.Composer);
    if (credits.HasArranger) add("Arr. " + credits.Arranger);
    if (!credits.Attribution.empty()) add(credits.Attribution);

    bool conductorRang = false;
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i) {
        add(JournalRingerText(peal, i));
        conductorRang = conductorRang || RingsAsConductor(peal, i);
    }
    if (!conductorRang && PersonEntry(peal.m_nConductor))
        add("Cond.  " + PersonDisplayText(peal.m_nConductor));

    for (const std::string& footnote : peal.m_texts[Footnote])
        if (!footnote.empty()) add(footnote);
    add("");
    for (const std::string& extra : peal.m_texts[Extra])
        if (!extra.empty()) add(">" + extra);
    for (const std::string& note : peal.m_texts[Validity])
        if (!note.empty()) add(">" + note);
    add("");
    return r;
}

std::string QuarterPealText(const CPeal& peal) {
    std::string r;
    if (const Tower* tower = PealTower(peal)) r += PlaceHeading(*tower, false) + ". ";
    r += DateDayMonthText(peal.m_date) + ", ";
    if (PealMethod(peal)) r += MethodLine(peal, PealComposition(peal) == nullptr) + ": ";
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i) {
        if (i > 0) r += ", ";
        r += PersonDisplayText(peal.m_ringers[i]);
        if (RingsAsConductor(peal, i)) r += "(C) ";
        r += " " + RingerBellText(peal, i);
    }
    r += ".";
    for (const std::string& footnote : peal.m_texts[Footnote])
        if (!footnote.empty()) r += " " + footnote + ".";
    r += kLineEnd;
    return r;
}

}  // namespace chimelog
