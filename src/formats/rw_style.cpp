#include "formats/rw_style.h"

#include "formats/peal_refs.h"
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
    if (peal.m_nTenor != 0)
        dateLine += " (" + (peal.m_bHand ? Decimal(peal.m_nTenor) : TenorCqlText(peal.m_nTenor)) + ")";
    add(dateLine);

    const Composition* composition = PealComposition(peal);
    if (PealMethod(peal)) add(MethodLine(peal, composition == nullptr));

    std::string attribution;
    if (composition) {
        std::string line = CompositionLine(peal.m_nComposition, true);
        if (!line.empty()) add(line);
        attribution = CompositionName(peal.m_nComposition);
    }
    const bool hasArranger = PersonEntry(peal.m_nArranger) != nullptr;
    if (PersonEntry(peal.m_nComposer)) {
        std::string line = "Comp. " + PersonDisplayText(peal.m_nComposer);
        if (!hasArranger) {
            line += " " + attribution;
            attribution.clear();
        }
        add(line);
    }
    if (hasArranger) {
        add("Arr. " + PersonDisplayText(peal.m_nArranger) + " " + attribution);
        attribution.clear();
    }
    if (!attribution.empty()) add(attribution);

    bool conductorRang = false;
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i) {
        std::string line = RingerBellText(peal, i);
        if (HasPositionalText(peal, Prefix, i)) line += " " + peal.TextAt(Prefix, i);
        line += " " + PersonDisplayText(peal.m_ringers[i]);
        if (HasPositionalText(peal, Suffix, i)) line += " (" + peal.TextAt(Suffix, i) + ")";
        if (RingsAsConductor(peal, i)) {
            line += " (C)";
            conductorRang = true;
        }
        add(line);
    }
    if (!conductorRang && PersonEntry(peal.m_nConductor)) add("Cond.  " + PersonDisplayText(peal.m_nConductor));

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
