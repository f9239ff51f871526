// The Tower Details dialog, and the follow-up that runs after its OK: a County or
// Dedication text that the user changed, and a Steeplex link asked for, are each
// resolved in turn through the tower's own chooser, the tower taking each answer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "items/tower.h"
#include "resources/item_resources.h"

namespace chimelog {

class CTowerDialog : public fw::Dialog {
public:
    // Filled from the tower and the lists holding it; a tower linked to Steeplex shows
    // the Steeplex tower's texts, and its bells, tenor and grid reference where the
    // Steeplex tower has them.
    CTowerDialog(const ReferenceLists& lists, const Tower& tower);
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    // Stores the place, bells, tenor, hidden county and grid reference. The county, the
    // dedication and the Steeplex link are the follow-up's.
    void Store(Tower& tower) const;

    std::string m_strPlace;
    std::string m_strCounty;
    std::string m_strDedication;
    std::uint8_t m_nBells = 0;
    std::string m_strTenor;
    std::string m_strGrid;
    int m_bHideCounty = 0;
    int m_bSteeplex = 0;

    // What the dialog showed, for the follow-up to compare with.
    std::string m_strCountyShown;
    std::string m_strDedicationShown;
    int m_bSteeplexShown = 0;

private:
    ItemKey m_nSteeplexKey = 0;
    std::array<std::string, kSteeplexTextControls> m_steeplexTexts;
};

// The follow-up of a tower's dialog after OK, held by the towers list of the lists
// given (replacing the one before): opens the tower chooser for the first field still
// to resolve, or unlinks the tower from Steeplex when its box was cleared.
void RunTowerFollowUp(const ReferenceLists& lists, Tower& tower, const CTowerDialog& dialog);
// Whether a tower's follow-up is waiting for a chooser's answer.
bool TowerFollowUpWaiting(const Tower& tower);

}  // namespace chimelog
