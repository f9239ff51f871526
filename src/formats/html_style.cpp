/*
 * Builds the HTML fragment of one peal by appending to a single string, from the anchored heading
 * through the tower, date, method, composition, credits and ringers to the footnotes. Names are
 * looked up through an ExportNames; the caller may hand in one that serves a whole export. Text
 * that a shared helper appends as plain text is escaped in place afterwards, from a remembered
 * start position, while text already at hand goes through AppendHtmlText. Both ways first test
 * whether anything needs escaping, so plain ASCII text is not rewritten.
 */
#include "formats/html_style.h"

#include <cstdint>
#include <cstring>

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

// Whether the text holds a character that HtmlText changes: "&", "<", ">" or a byte
// beyond ASCII. Tested eight bytes at a time: a word has a byte equal to c exactly when
// the word XOR c in every byte has a zero byte.
bool HasHtmlSpecial(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    // Subtracting one turns a zero byte into 0xFF, and ~v drops bytes whose high bit was set
    // already. For "&" (0x26), 0x26 XOR 0x26 is 0 and leaves 0x80. A borrow may also mark the byte
    // above a zero byte, which does no harm because only the yes or no for the whole word is used.
    auto hasZeroByte = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; };
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // Copying allows any alignment of the text. The byte order of the machine does not matter,
        // since each byte gets the same test.
        std::memcpy(&word, text.data() + i, 8);
        if ((word & kHighs) != 0 || hasZeroByte(word ^ (kOnes * '&')) || hasZeroByte(word ^ (kOnes * '<')) ||
            hasZeroByte(word ^ (kOnes * '>')))
            return true;
    }
    // The last seven bytes or fewer are tested singly; a text shorter than eight is handled here
    // alone.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&' || c == '<' || c == '>' || static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

// Writes the text that out holds from start as HtmlText writes it. Most texts have
// nothing to escape and stay where they are.
void EscapeHtmlFrom(std::string& out, std::size_t start) {
    const std::string_view tail = std::string_view(out).substr(start);
    if (!HasHtmlSpecial(tail)) return;
    // tail looks into out's own buffer, so the text must be copied before out is cut back and
    // written over.
    const std::string text(tail);
    out.resize(start);
    AppendHtmlText(out, text);
}

}  // namespace

std::string HtmlText(const std::string& text) {
    std::string out;
    AppendHtmlText(out, text);
    return out;
}

// The text must not be a view into out, because out may move its buffer while the text is still
// being read; EscapeHtmlFrom passes a copy for this reason.
void AppendHtmlText(std::string& out, std::string_view text) {
    if (!HasHtmlSpecial(text)) {
        out += text;
        return;
    }
    // Marks where this text begins, so that the step for references leaves alone what out held
    // before.
    const std::size_t start = out.size();
    bool ascii = true;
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
                if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
        }
    }
    // An HTML page read in any code page shows characters beyond ASCII from their references.
    if (!ascii) {
        // The references come after the entities; made earlier, their own "&" would be turned into
        // "&amp;". The result is a separate string because the input is a view of the part of out
        // that is cut off next.
        std::string references = AsciiWithReferences(std::string_view(out).substr(start));
        out.resize(start);
        out += references;
    }
}

std::string HtmlStyleText(const ReferenceLists& lists, const CPeal& peal) {
    // This cache lives for one peal only; an export of many peals calls AppendHtmlStyleText with
    // its own.
    ExportNames names(lists);
    std::string text;
    AppendHtmlStyleText(text, peal, names);
    return text;
}

void AppendHtmlStyleText(std::string& r, const CPeal& peal, ExportNames& names) {
    r += "<H2><A NAME=";
    AppendDecimal(r, peal.m_nNumber);
    r += ">No ";
    AppendDecimal(r, peal.m_nNumber);
    r += "</A></H2>";
    r += kLineEnd;

    if (const auto heading = names.Find(ExportNames::kTowerHeading, peal.m_nTower)) {
        r += "<P><B>";
        AppendHtmlText(r, *heading);
        r += "</B><BR><I>";
        AppendHtmlText(r, *names.Find(ExportNames::kTowerDedication, peal.m_nTower));
        r += "</I>";
        r += kLineEnd;
    }

    r += "<BR>";
    AppendDateTimeTenorText(r, peal);
    r += kLineEnd;

    // Looked up ahead of the method, because the method line is told whether a composition line
    // exists. A line that is found but empty still counts there, though nothing is written for it
    // below.
    const auto compositionLine = names.Find(ExportNames::kCompositionLine, peal.m_nComposition);
    if (names.Find(ExportNames::kMethodTitle, peal.m_nMethod)) {
        r += "<BR><B><I>";
        // AppendMethodLine writes plain text, so only the part from start on is escaped; the tags
        // before it must stay as they are.
        const std::size_t start = r.size();
        AppendMethodLine(r, peal, !compositionLine, names);
        EscapeHtmlFrom(r, start);
        r += "</I></B>";
        r += kLineEnd;
    }

    if (compositionLine && !compositionLine->empty()) {
        r += "<BR>";
        AppendHtmlText(r, *compositionLine);
    }
    const PealCredits credits = CreditsOf(peal, names);
    if (credits.HasComposer) {
        r += "<BR><I>Comp. ";
        const std::size_t start = r.size();
        credits.AppendComposer(r);
        EscapeHtmlFrom(r, start);
        r += "</I>";
        r += kLineEnd;
    }
    if (credits.HasArranger) {
        r += "<BR><I>Arr. ";
        const std::size_t start = r.size();
        credits.AppendArranger(r);
        EscapeHtmlFrom(r, start);
        r += "</I>";
        r += kLineEnd;
    }
    if (!credits.AttributionAlone().empty()) {
        r += "<BR>";
        AppendHtmlText(r, credits.AttributionAlone());
        r += kLineEnd;
    }

    bool conductorRang = false;
    // Built once for the peal and shared by every ringer, where the shorter overloads in peal_refs
    // would build it again for each.
    const RingerTexts ringerTexts(peal);
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i) {
        r += "<BR>";
        const std::size_t start = r.size();
        AppendJournalRingerText(r, peal, ringerTexts, i, names);
        EscapeHtmlFrom(r, start);
        // Remembers whether any ringer was marked " (C)" by AppendJournalRingerText, which uses
        // the same test. Only when none was does the conductor get a line of his own below.
        conductorRang = conductorRang || RingsAsConductor(peal, i);
    }
    // The ringers are parted by "<BR>" alone and share one line end, which a peal without ringers
    // does not get.
    if (!peal.m_ringers.empty()) r += kLineEnd;
    if (!conductorRang)
        if (const auto conductor = names.Find(ExportNames::kPersonName, peal.m_nConductor)) {
            r += "<BR><I>Cond.  ";
            AppendHtmlText(r, *conductor);
            r += "</I>";
            r += kLineEnd;
        }

    // Empty entries can stand among the footnotes, since MergeImportedPeal clears a footnote
    // without removing it.
    for (const std::string& footnote : peal.m_texts[Footnote])
        if (!footnote.empty()) {
            r += "<BR>";
            AppendHtmlText(r, footnote);
            r += kLineEnd;
        }
    r += "</P><HR>";
    r += kLineEnd;
}

}  // namespace chimelog
