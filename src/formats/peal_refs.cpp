#include "formats/peal_refs.h"

#include "formats/rw_style.h"
#include "items/person_list.h"
#include "items/tenor_text.h"
#include "methods/method_list.h"

namespace chimelog {

const Association* PealAssociation(const CPeal& peal) {
    if (peal.m_nAssociation == 0) return nullptr;
    return dynamic_cast<const Association*>(Associations().GetItem(peal.m_nAssociation));
}

const Tower* PealTower(const CPeal& peal) {
    return peal.m_nTower != 0 ? Towers().GetTower(peal.m_nTower) : nullptr;
}

const CMethod* PealMethod(const CPeal& peal) {
    return peal.m_nMethod != 0 ? MethodByKey(peal.m_nMethod) : nullptr;
}

const Composition* PealComposition(const CPeal& peal) {
    return peal.m_nComposition != 0 ? Compositions().GetComposition(peal.m_nComposition) : nullptr;
}

const Person* PersonEntry(ItemKey key) {
    return key != 0 ? Persons().GetPerson(key) : nullptr;
}

std::string PersonDisplayText(ItemKey key) {
    const Person* person = PersonEntry(key);
    return person ? person->DisplayName(false) : std::string();
}

bool RingsAsConductor(const CPeal& peal, std::size_t i) {
    return i < peal.m_ringers.size() && peal.m_ringers[i] != 0 && peal.m_ringers[i] == peal.m_nConductor;
}

bool HasPositionalText(const CPeal& peal, int kind, std::size_t i) {
    return !peal.TextAt(kind, i).empty();
}

std::string RingerBellText(const CPeal& peal, std::size_t i) {
    return HasPositionalText(peal, Bells, i) ? peal.TextAt(Bells, i) : BellLabel(peal, i);
}

std::string PealTenorText(const CPeal& peal) {
    return peal.m_bHand ? Decimal(peal.m_nTenor) : TenorCqlText(peal.m_nTenor);
}

std::string JournalRingerText(const CPeal& peal, std::size_t i) {
    std::string line = RingerBellText(peal, i);
    if (HasPositionalText(peal, Prefix, i)) line += " " + peal.TextAt(Prefix, i);
    line += " " + PersonDisplayText(peal.m_ringers[i]);
    if (HasPositionalText(peal, Suffix, i)) line += " (" + peal.TextAt(Suffix, i) + ")";
    if (RingsAsConductor(peal, i)) line += " (C)";
    return line;
}

PealCredits CreditsOf(const CPeal& peal) {
    PealCredits c;
    std::string attribution = PealComposition(peal) ? CompositionName(peal.m_nComposition) : std::string();
    c.HasComposer = PersonEntry(peal.m_nComposer) != nullptr;
    c.HasArranger = PersonEntry(peal.m_nArranger) != nullptr;
    if (c.HasComposer) {
        c.Composer = PersonDisplayText(peal.m_nComposer);
        if (!c.HasArranger) {
            c.Composer += " " + attribution;
            attribution.clear();
        }
    }
    if (c.HasArranger) {
        c.Arranger = PersonDisplayText(peal.m_nArranger) + " " + attribution;
        attribution.clear();
    }
    c.Attribution = std::move(attribution);
    return c;
}

}  // namespace chimelog
