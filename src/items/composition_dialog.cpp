/*
 * Shows one composition for editing. The constructor turns its keys into names once, and these
 * four identifying values are only displayed, while name, details and figures pass through the
 * data exchange and reach the composition through Store.
 */
#include "items/composition_dialog.h"

#include "items/person_list.h"
#include "items/stored_text.h"
#include "methods/method_list.h"
#include "resources/item_resources.h"

namespace chimelog {

CCompositionDialog::CCompositionDialog(const ReferenceLists& lists, const Composition& composition)
    : fw::Dialog(CompositionTemplate()),
      m_strName(composition.CompName),
      m_strDetails(composition.MethodDetails),
      m_strFigures(composition.Figures),
      m_strLength(std::to_string(composition.Length)),
      m_strComposer(PersonNameByKey(Persons(lists), composition.Composer)),
      m_strArranger(PersonNameByKey(Persons(lists), composition.Arranger)) {
    // A key that names no method leaves the field blank.
    if (const CMethod* method = Methods(lists).GetMethod(composition.Method))
        m_strMethod = method->DisplayName(false);
}

bool CCompositionDialog::OnInitDialog() {
    // Set as plain control text and kept out of DoDataExchange, so nothing is read back from these
    // four.
    SetItemText(IDC_COMP_LENGTH, m_strLength);
    SetItemText(IDC_COMP_METHOD, m_strMethod);
    SetItemText(IDC_COMP_COMPOSER, m_strComposer);
    SetItemText(IDC_COMP_ARRANGER, m_strArranger);
    return fw::Dialog::OnInitDialog();
}

void CCompositionDialog::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeText(dx, IDC_COMP_NAME, m_strName, kCompNameChars);
    ExchangeStoredText(dx, IDC_COMP_DETAILS, m_strDetails, kCompDetailsChars);
    ExchangeStoredText(dx, IDC_COMP_FIGURES, m_strFigures, kCompFiguresChars);
}

void CCompositionDialog::Store(Composition& composition) const {
    composition.CompName = m_strName;
    // The details are the last sort key in CompareItems, so a change here can alter where the
    // composition belongs in its list.
    composition.MethodDetails = m_strDetails;
    composition.Figures = m_strFigures;
}

int Composition::Edit() {
    // Names cannot be resolved without lists, so the caller gets the same 0 as for a cancelled
    // dialog.
    if (!m_pSiblings) return 0;
    CCompositionDialog dialog(*m_pSiblings, *this);
    if (dialog.DoModal() != fw::DialogResult::Ok) return 0;
    dialog.Store(*this);
    return 1;
}

}  // namespace chimelog
