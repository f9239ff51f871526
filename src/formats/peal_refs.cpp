/*
 * Resolves the keys in a peal to list entries and writes the pieces of text that peal exports
 * share, such as the ringer line, the date line and the credits. Key 0 means "none" and gives a
 * null pointer without asking the list. The functions that append write plain text to the end of
 * out, and a caller that needs another form, as the HTML export does, converts what was added.
 * Names for the ringer line and the credits come from ExportNames, and the per-ringer texts from a
 * RingerTexts.
 */
#include "formats/peal_refs.h"

#include "formats/rw_style.h"
#include "items/person_list.h"
#include "items/tenor_text.h"
#include "methods/method_list.h"
#include "text/date_text.h"
#include "text/time_text.h"

namespace chimelog {

const Association* AssociationEntry(const ReferenceLists& lists, ItemKey key) {
    if (key == 0) return nullptr;
    // The cast gives null when the entry is not an Association, so callers have one test for every
    // way of finding nothing.
    return dynamic_cast<const Association*>(Associations(lists).GetItem(key));
}

const Tower* TowerEntry(const ReferenceLists& lists, ItemKey key) {
    return key != 0 ? Towers(lists).GetTower(key) : nullptr;
}

const CMethod* MethodEntry(const ReferenceLists& lists, ItemKey key) {
    return key != 0 ? Methods(lists).GetMethod(key) : nullptr;
}

const Composition* CompositionEntry(const ReferenceLists& lists, ItemKey key) {
    return key != 0 ? Compositions(lists).GetComposition(key) : nullptr;
}

const Association* PealAssociation(const ReferenceLists& lists, const CPeal& peal) {
    return AssociationEntry(lists, peal.m_nAssociation);
}
const Tower* PealTower(const ReferenceLists& lists, const CPeal& peal) {
    return TowerEntry(lists, peal.m_nTower);
}
const CMethod* PealMethod(const ReferenceLists& lists, const CPeal& peal) {
    return MethodEntry(lists, peal.m_nMethod);
}
const Composition* PealComposition(const ReferenceLists& lists, const CPeal& peal) {
    return CompositionEntry(lists, peal.m_nComposition);
}

const Person* PersonEntry(const ReferenceLists& lists, ItemKey key) {
    return key != 0 ? Persons(lists).GetPerson(key) : nullptr;
}

// Empty when the key is 0 or names no person.
std::string PersonDisplayText(const ReferenceLists& lists, ItemKey key) {
    const Person* person = PersonEntry(lists, key);
    return person ? person->DisplayName(false) : std::string();
}

bool RingsAsConductor(const CPeal& peal, std::size_t i) {
    // The test for 0 keeps a ringer without a key from matching a peal without a conductor, where
    // both keys are 0.
    return i < peal.m_ringers.size() && peal.m_ringers[i] != 0 && peal.m_ringers[i] == peal.m_nConductor;
}

bool HasPositionalText(const CPeal& peal, int kind, std::size_t i) {
    return !peal.TextAt(kind, i).empty();
}

std::string RingerBellText(const CPeal& peal, std::size_t i) {
    std::string text;
    AppendRingerBellText(text, peal, i);
    return text;
}

void AppendRingerBellText(std::string& out, const CPeal& peal, std::size_t i) {
    // Builds a RingerTexts for this one call; a loop over the ringers should build one itself and
    // use the overload below.
    AppendRingerBellText(out, peal, RingerTexts(peal), i);
}

void AppendRingerBellText(std::string& out, const CPeal& peal, const RingerTexts& texts, std::size_t i) {
    // A bell text stored with the peal wins; the label worked out for the position is used only
    // when there is none.
    if (const std::string_view bell = texts.BellAt(i); !bell.empty())
        out += bell;
    else
        AppendBellLabel(out, peal, i);
}

std::string PealTenorText(const CPeal& peal) {
    // The tenor of a handbell peal is written as a plain number, any other as a weight by
    // TenorCqlText. AppendPealTenorText makes the same choice, and the two must stay in step.
    return peal.m_bHand ? Decimal(peal.m_nTenor) : TenorCqlText(peal.m_nTenor);
}

void AppendPealTenorText(std::string& out, const CPeal& peal) {
    if (peal.m_bHand)
        AppendDecimal(out, peal.m_nTenor);
    else
        AppendTenorCqlText(out, peal.m_nTenor);
}

void AppendDateTimeTenorText(std::string& out, const CPeal& peal) {
    AppendDateShortText(out, peal.m_date, true);
    out += ' ';
    AppendTimeText(out, peal.m_nTime);
    // A tenor of 0 means none is recorded, so the brackets are left out as well.
    if (peal.m_nTenor != 0) {
        out += " (";
        AppendPealTenorText(out, peal);
        out += ')';
    }
}

// Writes bell, prefix, name, suffix in brackets and the conductor's mark, in that order, as in "3
// John Smith (Jr) (C)". The position must be below the number of ringers, because m_ringers is
// read without a check.
void AppendJournalRingerText(std::string& out, const CPeal& peal, const RingerTexts& texts, std::size_t i,
                             ExportNames& names) {
    AppendRingerBellText(out, peal, texts, i);
    if (const std::string_view prefix = texts.PrefixAt(i); !prefix.empty()) {
        out += ' ';
        out += prefix;
    }
    out += ' ';
    if (const auto name = names.Find(ExportNames::kPersonName, peal.m_ringers[i])) out += *name;
    if (const std::string_view suffix = texts.SuffixAt(i); !suffix.empty()) {
        out += " (";
        out += suffix;
        out += ')';
    }
    if (RingsAsConductor(peal, i)) out += " (C)";
}

void PealCredits::AppendComposer(std::string& out) const {
    out += ComposerName;
    // The attribution is written once: after the arranger when there is one, otherwise after the
    // composer.
    if (!HasArranger) {
        out += ' ';
        out += Attribution;
    }
}

void PealCredits::AppendArranger(std::string& out) const {
    out += ArrangerName;
    out += ' ';
    out += Attribution;
}

PealCredits CreditsOf(const CPeal& peal, ExportNames& names) {
    PealCredits c;
    // A composition that is not found gives an empty attribution, so the credits need no test for
    // it.
    c.Attribution =
        names.Find(ExportNames::kCompositionName, peal.m_nComposition).value_or(std::string_view());
    const auto composer = names.Find(ExportNames::kPersonName, peal.m_nComposer);
    const auto arranger = names.Find(ExportNames::kPersonName, peal.m_nArranger);
    // Whether a person was found is kept apart from the name, because an empty name alone could
    // not tell a missing person from one whose name is empty.
    c.HasComposer = composer.has_value();
    c.HasArranger = arranger.has_value();
    c.ComposerName = composer.value_or(std::string_view());
    c.ArrangerName = arranger.value_or(std::string_view());
    return c;
}

}  // namespace chimelog
