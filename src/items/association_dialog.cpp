/*
 * Runs the edit dialogs of associations and counties. Edit copies the entry's fields into a
 * dialog, the data exchange moves them to and from the controls, and Store writes them back only
 * after OK. The entry itself is therefore untouched while the dialog is open.
 */
#include "items/association_dialog.h"

#include "resources/item_resources.h"

namespace chimelog {

namespace {

// The affiliations the dialog has buttons for.
constexpr int kAffiliations = 3;

}  // namespace

// The kind serves directly as the button index, so 2 checks the third button, while a stored 3 or
// more becomes -1 and checks none.
CAssociationDialog::CAssociationDialog(const Association& association)
    : fw::Dialog(AssociationTemplate()),
      m_strName(association.Name),
      m_strAbbrev(association.Abbrev),
      m_nKind(association.Kind < kAffiliations ? association.Kind : -1) {}

void CAssociationDialog::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeText(dx, IDC_ASSOCIATION_NAME, m_strName, kAssociationNameChars);
    fw::ExchangeText(dx, IDC_ABBREVIATION, m_strAbbrev, kAssociationAbbrevChars);
    // The buttons must stand in the order of AssociationKind, since Store casts the index straight
    // back to a kind.
    fw::ExchangeRadio(dx, IDC_CC_AFFILIATED, m_nKind);
}

void CAssociationDialog::Store(Association& association) const {
    association.Name = m_strName;
    association.Abbrev = m_strAbbrev;
    // A kind the dialog has no button for stays as it was unless the user picks one.
    if (m_nKind >= 0) association.Kind = static_cast<std::uint8_t>(m_nKind);
}

// Returns 1 when the fields were stored, even if the user changed nothing, and 0 when the dialog
// ended in another way.
int Association::Edit() {
    CAssociationDialog dialog(*this);
    if (dialog.DoModal() != fw::DialogResult::Ok) return 0;
    dialog.Store(*this);
    return 1;
}

CCountyDialog::CCountyDialog(const County& county)
    : fw::Dialog(CountyTemplate()), m_strName(county.Name), m_strAbbrev(county.Abbrev) {}

void CCountyDialog::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeText(dx, IDC_COUNTY_NAME, m_strName, kCountyNameChars);
    fw::ExchangeText(dx, IDC_ABBREVIATION, m_strAbbrev, kCountyAbbrevChars);
}

void CCountyDialog::Store(County& county) const {
    county.Name = m_strName;
    county.Abbrev = m_strAbbrev;
}

// Follows the same steps as Association::Edit, with no kind to carry.
int County::Edit() {
    CCountyDialog dialog(*this);
    if (dialog.DoModal() != fw::DialogResult::Ok) return 0;
    dialog.Store(*this);
    return 1;
}

}  // namespace chimelog
