// CPealDetailsDlg: the Peal Details dialog, where a peal's main fields are typed as text:
// the names of its association, tower, method, persons and composition, its date, time,
// numbers and footnotes. PealDetails is the set of values the dialog shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "peals/peal.h"
#include "resources/editing_resources.h"

namespace chimelog {

struct PealDetails {
    std::string m_strAssociation;
    std::string m_strTower;
    std::string m_strDedication;
    std::string m_strDate;
    std::int16_t m_nDaySeq = 0;
    std::string m_strTime;
    std::string m_strTenor;
    std::int32_t m_nChanges = 0;
    std::string m_strMethod;
    std::string m_strComposer;
    std::string m_strArranger;
    std::string m_strComposition;
    std::string m_strConductor;
    std::array<std::string, kDetailsRingers> m_strRingers;
    std::array<std::string, kDetailsFootnotes.size()> m_strFootnotes;
    std::uint32_t m_nRWPage = 0;  // the display form
    int m_nHand = -1;             // 0 tower bells, 1 handbells, -1 neither set

    bool operator==(const PealDetails&) const = default;
};

class ReferenceLists;

// The values of a peal as the dialog shows them, from the lists: names in their typing forms (a person
// as initials and the surname's first letter), a key its list lacks as the empty text,
// and the tenor box empty.
PealDetails DetailsOf(const ReferenceLists& lists, const CPeal& peal);

class CPealDetailsDlg : public fw::Dialog, public PealDetails {
public:
    CPealDetailsDlg();
    explicit CPealDetailsDlg(const PealDetails& values);
    void DoDataExchange(fw::DataExchange& dx) override;

    const PealDetails& Values() const { return *this; }
};

}  // namespace chimelog
