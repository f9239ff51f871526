// The Association Details and County Details dialogs: the name, the abbreviation and,
// for an association, its affiliation.
#pragma once

#include <cstdint>
#include <string>

#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "items/association.h"
#include "items/county.h"

namespace chimelog {

class CAssociationDialog : public fw::Dialog {
public:
    // Filled from the entry.
    explicit CAssociationDialog(const Association& association);
    void DoDataExchange(fw::DataExchange& dx) override;
    // Stores the fields into the entry.
    void Store(Association& association) const;

    std::string m_strName;
    std::string m_strAbbrev;
    int m_nKind = -1;  // the affiliation's button; -1 when none is checked
};

class CCountyDialog : public fw::Dialog {
public:
    explicit CCountyDialog(const County& county);
    void DoDataExchange(fw::DataExchange& dx) override;
    void Store(County& county) const;

    std::string m_strName;
    std::string m_strAbbrev;
};

}  // namespace chimelog
