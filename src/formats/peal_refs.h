// What the peal styles and exports share: the entries a peal's keys name (a key of 0,
// or one its list does not hold, gives no entry) and the pieces of text several print.
#pragma once

#include <cstddef>
#include <string>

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

// The bell text printed before ringer i: its Bell(s) entry, or the default label.
std::string RingerBellText(const CPeal& peal, std::size_t i);
void AppendRingerBellText(std::string& out, const CPeal& peal, std::size_t i);

// The tenor as the journal prints it: the size number of a handbell, the
// hundredweight, quarters and pounds of a tower bell ("24-2-27").
std::string PealTenorText(const CPeal& peal);
void AppendPealTenorText(std::string& out, const CPeal& peal);
// The journal's line under the tower: the date, the time and the tenor in brackets when
// it is known ("12/3/96 3h5 (24-2-27)"), without the line's end.
void AppendDateTimeTenorText(std::string& out, const CPeal& peal);

// Ringer i as the journal lists it: "4 Dr Peter Brown (jnr) (1st peal) (C)": the bell
// text, the Prefix, the name, the Suffix in brackets and the conductor's mark.
void AppendJournalRingerText(std::string& out, const CPeal& peal, std::size_t i, ExportNames& names);

// Who composed and arranged the peal, with the composition's attribution (its name)
// placed after the arranger when there is one, else after the composer, else alone.
struct PealCredits {
    bool HasComposer = false;
    bool HasArranger = false;
    std::string Composer;     // the name, with the attribution when there is no arranger
    std::string Arranger;     // the name, a space and the attribution
    std::string Attribution;  // what is left when there is neither
};
PealCredits CreditsOf(const ReferenceLists& lists, const CPeal& peal);
PealCredits CreditsOf(const CPeal& peal, ExportNames& names);

}  // namespace chimelog
