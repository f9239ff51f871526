// What the peal styles and exports share: the entries a peal's keys name (a key of 0,
// or one its list does not hold, gives no entry) and the pieces of text several print.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/export_names.h"
#include "items/association.h"
#include "items/composition.h"
#include "items/person.h"
#include "items/tower.h"
#include "methods/method.h"
#include "peals/peal.h"
#include "text/number_text.h"

namespace chimelog {

// A count, key or record number in plain decimal, as the 32-bit number the
// exports have always written.
inline std::string Decimal(std::int64_t value) {
    return NumberText(static_cast<std::int32_t>(value));
}
inline void AppendDecimal(std::string& out, std::int64_t value) {
    AppendNumberText(out, static_cast<std::int32_t>(value));
}

// The entries of the given lists.
const Association* AssociationEntry(const ReferenceLists& lists, ItemKey key);
const Tower* TowerEntry(const ReferenceLists& lists, ItemKey key);
const CMethod* MethodEntry(const ReferenceLists& lists, ItemKey key);
const Composition* CompositionEntry(const ReferenceLists& lists, ItemKey key);
const Association* PealAssociation(const ReferenceLists& lists, const CPeal& peal);
const Tower* PealTower(const ReferenceLists& lists, const CPeal& peal);
const CMethod* PealMethod(const ReferenceLists& lists, const CPeal& peal);
const Composition* PealComposition(const ReferenceLists& lists, const CPeal& peal);
const Person* PersonEntry(const ReferenceLists& lists, ItemKey key);

// The person's plain display name ("+" in front of a deceased person); empty when
// the key names no one.
std::string PersonDisplayText(const ReferenceLists& lists, ItemKey key);

// Whether ringer i is the conductor. A place without a recorded ringer (key 0) never is.
bool RingsAsConductor(const CPeal& peal, std::size_t i);

// Bell(s), Prefix or Suffix entry i; an empty entry counts as none.
bool HasPositionalText(const CPeal& peal, int kind, std::size_t i);

// A peal's positional texts, each kind's array found once for the peal rather than
// for each ringer: entry i of a kind, empty past its end. Refers to the peal's texts,
// which must outlive it unchanged.
class RingerTexts {
public:
    explicit RingerTexts(const CPeal& peal)
        : m_bells(peal.m_texts[Bells]), m_prefixes(peal.m_texts[Prefix]), m_suffixes(peal.m_texts[Suffix]) {}
    std::string_view BellAt(std::size_t i) const { return At(m_bells, i); }
    std::string_view PrefixAt(std::size_t i) const { return At(m_prefixes, i); }
    std::string_view SuffixAt(std::size_t i) const { return At(m_suffixes, i); }

private:
    static std::string_view At(const PealTexts::Texts& texts, std::size_t i) {
        return i < texts.size() ? std::string_view(texts[i]) : std::string_view();
    }
    const PealTexts::Texts& m_bells;
    const PealTexts::Texts& m_prefixes;
    const PealTexts::Texts& m_suffixes;
};

// The bell text printed before ringer i: its Bell(s) entry, or the default label.
std::string RingerBellText(const CPeal& peal, std::size_t i);
void AppendRingerBellText(std::string& out, const CPeal& peal, std::size_t i);
void AppendRingerBellText(std::string& out, const CPeal& peal, const RingerTexts& texts, std::size_t i);

// The tenor as the journal prints it: the size number of a handbell, the
// hundredweight, quarters and pounds of a tower bell ("24-2-27").
std::string PealTenorText(const CPeal& peal);
void AppendPealTenorText(std::string& out, const CPeal& peal);
// The journal's line under the tower: the date, the time and the tenor in brackets when
// it is known ("12/3/96 3h5 (24-2-27)"), without the line's end.
void AppendDateTimeTenorText(std::string& out, const CPeal& peal);

// Ringer i as the journal lists it: "4 Dr Peter Brown (jnr) (1st peal) (C)": the bell
// text, the Prefix, the name, the Suffix in brackets and the conductor's mark.
void AppendJournalRingerText(std::string& out, const CPeal& peal, const RingerTexts& texts, std::size_t i,
                             ExportNames& names);

// Who composed and arranged the peal, with the composition's attribution (its name)
// placed after the arranger when there is one, else after the composer, else alone.
// The texts are the names' cache's: they stay valid while it lives.
struct PealCredits {
    bool HasComposer = false;
    bool HasArranger = false;
    std::string_view ComposerName;
    std::string_view ArrangerName;
    std::string_view Attribution;  // the composition's name, empty when there is none

    // The composer's name, and a space and the attribution when there is no arranger.
    void AppendComposer(std::string& out) const;
    // The arranger's name, a space and the attribution.
    void AppendArranger(std::string& out) const;
    // The attribution when there is neither composer nor arranger; else empty.
    std::string_view AttributionAlone() const {
        return HasComposer || HasArranger ? std::string_view() : Attribution;
    }
};
PealCredits CreditsOf(const CPeal& peal, ExportNames& names);

}  // namespace chimelog
