#include "formats/html_style.h"

#include "formats/peal_refs.h"
#include "formats/rw_style.h"
#include "items/tower_text.h"
#include "text/date_text.h"
#include "text/number_text.h"
#include "text/stored_form.h"
#include "text/time_text.h"

namespace chimelog {

namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::string HtmlText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    // An HTML page read in any code page shows characters beyond ASCII from their references.
    return AsciiWithReferences(out);
}

std::string HtmlStyleText(const CPeal& peal) {
    const std::string number = Decimal(peal.m_nNumber);
    std::string r = "<H2><A NAME=" + number + ">No " + number + "</A></H2>" + kLineEnd;

    if (const Tower* tower = PealTower(peal))
        r += "<P><B>" + HtmlText(PlaceHeading(*tower, true)) + "</B><BR><I>" +
             HtmlText(TowerDedicationText(*tower, false)) + "</I>" + kLineEnd;

    r += "<BR>" + DateShortText(peal.m_date, true) + " " + TimeText(peal.m_nTime);
    if (peal.m_nTenor != 0) r += " (" + PealTenorText(peal) + ")";
    r += kLineEnd;

    const Composition* composition = PealComposition(peal);
    if (PealMethod(peal))
        r += "<BR><B><I>" + HtmlText(MethodLine(peal, composition == nullptr)) + "</I></B>" + kLineEnd;

    if (composition) {
        std::string line = CompositionLine(peal.m_nComposition, true);
        if (!line.empty()) r += "<BR>" + HtmlText(line);
    }
    const PealCredits credits = CreditsOf(peal);
    if (credits.HasComposer) r += "<BR><I>Comp. " + HtmlText(credits.Composer) + "</I>" + kLineEnd;
    if (credits.HasArranger) r += "<BR><I>Arr. " + HtmlText(credits.Arranger) + "</I>" + kLineEnd;
    if (!credits.Attribution.empty()) r += "<BR>" + HtmlText(credits.Attribution) + kLineEnd;

    bool conductorRang = false;
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i) {
        r += "<BR>" + HtmlText(JournalRingerText(peal, i));
        conductorRang = conductorRang || RingsAsConductor(peal, i);
    }
    if (!peal.m_ringers.empty()) r += kLineEnd;
    if (!conductorRang && PersonEntry(peal.m_nConductor))
        r += "<BR><I>Cond.  " + HtmlText(PersonDisplayText(peal.m_nConductor)) + "</I>" + kLineEnd;

    for (const std::string& footnote : peal.m_texts[Footnote])
        if (!footnote.empty()) r += "<BR>" + HtmlText(footnote) + kLineEnd;
    r += std::string("</P><HR>") + kLineEnd;
    return r;
}

}  // namespace chimelog
