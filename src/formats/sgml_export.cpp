/*
 * Builds a peal's line by appending tagged pieces to a string, in an order the reader of the Main
 * form leans on. The Main and Short forms turn list keys into texts through the reference lists
 * and share the helpers for date, reference, tower and method, so those parts read alike in both.
 * The Keys form needs no lists, since it writes the stored numbers themselves. Peal and lists come
 * in as const references and are only read.
 */
#include "formats/sgml_export.h"

#include "formats/peal_refs.h"
#include "items/tower_text.h"
#include "methods/method_names.h"
#include "text/date_text.h"
#include "text/number_text.h"
#include "text/time_text.h"

namespace chimelog {

namespace {

// Keys are read as signed 32-bit numbers here: only a positive key names an entry.
bool KeyPresent(ItemKey key) {
    // A key with bit 31 set turns negative here and so counts as absent, just as 0 does.
    return static_cast<std::int32_t>(key) > 0;
}

// The day sequence follows a slash and is left out when it is 0: sequence 2 on 1 January 1996
// gives 1996-01-01/2.
std::string DateKey(const CPeal& peal) {
    std::string text = "<k>" + DateIsoText(peal.m_date);
    if (peal.m_nDaySeq != 0) text += "/" + Decimal(peal.m_nDaySeq);
    return text;
}

std::string FullReference(const CPeal& peal) {
    return peal.m_nRWPage != 0 ? "<s>RW" + Decimal(CPeal::RWPageForDisplay(peal, true)) : std::string();
}

// A key that is present but finds no entry adds nothing, the same as no key; MethodPart keeps the
// same rule.
std::string TowerPart(const ReferenceLists& lists, const CPeal& peal) {
    std::string text;
    if (KeyPresent(peal.m_nTower))
        if (const Tower* tower = PealTower(lists, peal)) text += TowerSgml(*tower);
    return text;
}

std::string MethodPart(const ReferenceLists& lists, const CPeal& peal) {
    if (!KeyPresent(peal.m_nMethod)) return {};
    const CMethod* method = PealMethod(lists, peal);
    return method ? MethodSgml(*method) : std::string();
}

}  // namespace

std::string SgmlMainText(const ReferenceLists& lists, const CPeal& peal) {
    std::string s = DateKey(peal);
    // The hand flag has to stand before the tw element, because the reader chooses how to read the
    // tenor by the flag it has seen so far.
    if (peal.m_bHand) s += "<i>h";
    // The reader takes an s element beginning RW as the page while it has none. With the page
    // written first, a stored source that itself begins RW stays a source.
    s += FullReference(peal);
    for (const std::string& source : peal.m_texts[Source]) s += "<s>" + source;
    for (const std::string& correction : peal.m_texts[Correction]) s += "<sc>" + correction;
    // Unlike a tower or method, an association whose entry is not found still writes its tag, with
    // an empty text.
    if (peal.m_nAssociation != 0) {
        const Association* association = PealAssociation(lists, peal);
        s += "<a>" + (association ? association->DisplayName(false) : std::string());
    }
    s += TowerPart(lists, peal);
    if (peal.m_nTenor != 0) s += "<tw>" + PealTenorText(peal);
    if (peal.m_nTime != 0) s += "<h>" + TimeText(peal.m_nTime);
    if (peal.m_nChanges > 0) s += "<n>" + Decimal(peal.m_nChanges);
    s += MethodPart(lists, peal);
    if (KeyPresent(peal.m_nComposer)) s += "<c>" + PersonDisplayText(lists, peal.m_nComposer);
    if (KeyPresent(peal.m_nArranger)) s += "<ca>" + PersonDisplayText(lists, peal.m_nArranger);
    if (KeyPresent(peal.m_nComposition))
        if (const Composition* composition = PealComposition(lists, peal)) s += CompositionSgml(*composition);

    bool conductorRang = false;
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i) {
        const Person* person = PersonEntry(lists, peal.m_ringers[i]);
        // A ringer without an entry still writes a bare r. The reader numbers places by counting r
        // elements, so leaving one out would shift the later ringers and their texts down a place.
        s += person ? PersonSgml(*person) : "<r>";
        if (HasPositionalText(peal, Prefix, i)) s += "<rt>" + peal.TextAt(Prefix, i);
        if (HasPositionalText(peal, Suffix, i)) s += "<ra>" + peal.TextAt(Suffix, i);
        if (HasPositionalText(peal, Bells, i)) s += "<rb>" + peal.TextAt(Bells, i);
        if (RingsAsConductor(peal, i)) {
            s += "<rc>";
            conductorRang = true;
        }
    }
    // A conductor who rang is already marked by rc at his place; the b element is for one who is
    // not among the ringers marked.
    if (KeyPresent(peal.m_nConductor) && !conductorRang)
        s += "<b>" + PersonDisplayText(lists, peal.m_nConductor);

    for (const std::string& footnote : peal.m_texts[Footnote])
        if (!footnote.empty()) s += "<f>" + footnote;
    for (const std::string& note : peal.m_texts[Validity]) s += "<v>" + note;
    for (const std::string& extra : peal.m_texts[Extra])
        if (!extra.empty()) s += "<x>" + extra;
    return s;
}

std::string SgmlShortText(const ReferenceLists& lists, const CPeal& peal) {
    std::string s = DateKey(peal) + FullReference(peal);
    if (peal.m_nAssociation != 0) s += "<a>" + AbbrevText(PealAssociation(lists, peal));
    return s + TowerPart(lists, peal) + MethodPart(lists, peal);
}

std::string SgmlKeysText(const CPeal& peal) {
    std::string s = "<d>" + DateSlashText(peal.m_date);
    // Zero is shown by leaving the element out. The tenor word is the exception for tower bells:
    // with tenor 0 it is still 32768 and is written, while a handbell peal with tenor 0 has no w.
    auto number = [&s](const char* tag, std::int64_t value) {
        if (value != 0) s += std::string("<") + tag + ">" + Decimal(value);
    };
    auto key = [&s](const char* tag, ItemKey value) {
        if (value != 0) s += std::string("<") + tag + ">" + NumberText(static_cast<std::int32_t>(value));
    };
    number("z", peal.m_nDaySeq);
    number("s", peal.m_nRWPage);
    number("a", peal.m_nAssociation);
    key("t", peal.m_nTower);
    // Bit 15 of the tenor word marks tower bells, so a tower peal always has it.
    number("w", static_cast<std::uint16_t>(peal.m_nTenor + (peal.m_bHand ? 0 : 32768)));
    number("h", peal.m_nTime);
    number("n", peal.m_nChanges);
    key("m", peal.m_nMethod);
    key("c", peal.m_nComposer);
    key("j", peal.m_nArranger);
    key("q", peal.m_nComposition);
    key("y", peal.m_nConductor);

    // The count stands in the tag and the keys follow in order of place, so three ringers with
    // keys 5, 7 and 9 give r:3 and then 5,7,9.
    s += "<r:" + Decimal(static_cast<std::int64_t>(peal.m_ringers.size())) + ">";
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i) {
        if (i > 0) s += ",";
        s += NumberText(static_cast<std::int32_t>(peal.m_ringers[i]));
    }

    // The index of the positional lists' entries is written only when it changes, and
    // is shared by the three lists.
    std::size_t lastIndex = 0;
    for (int kind = 0; kind < kPealTextKinds; ++kind) {
        const auto& texts = peal.m_texts[static_cast<std::size_t>(kind)];
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].empty()) continue;
            // The index starts at 0, so a first text at place 0 gets no i element. After a text at
            // place 2, one at place 2 of the next positional list needs none either, but one at
            // place 0 is preceded by i with 0.
            if (IsPositionalText(kind) && i != lastIndex) {
                s += "<i>" + Decimal(static_cast<std::int64_t>(i));
                lastIndex = i;
            }
            s += std::string("<") + kPealTextLetters[kind] + ">\"" + texts[i] + "\"";
        }
    }
    return s;
}

}  // namespace chimelog
