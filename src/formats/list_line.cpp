#include "formats/list_line.h"

#include "formats/peal_refs.h"
#include "items/person_list.h"
#include "methods/method_names.h"
#include "text/date_text.h"
#include "text/number_text.h"

namespace chimelog {

std::string ListLineText(const ReferenceLists& lists, const CPeal& peal, bool withNumber) {
    std::string line;
    if (withNumber) line = NumberText(static_cast<std::int32_t>(peal.m_nNumber), 5) + " ";
    line += DateSlashText(peal.m_date) + " ";

    if (peal.m_nAssociation != 0) {
        const Association* association = PealAssociation(lists, peal);
        line += association ? AbbrevText(association) : "???";
    } else if (peal.m_nChanges >= 5000) {
        line += "???";
    }

    const Tower* tower = PealTower(lists, peal);
    line += " " + (tower ? tower->DisplayName(false) : "???");
    const CMethod* method = PealMethod(lists, peal);
    line += ": " + (method ? FullName(*method, true, false) : "???");
    // A conductor who is not found is left out, brackets included.
    if (PersonEntry(lists, peal.m_nConductor))
        line += " (" + PersonInitialsKey(Persons(lists), peal.m_nConductor) + ")";
    return line;
}

}  // namespace chimelog
