/*
 * Takes two typed names and turns them, through two answers of the persons chooser, into one
 * equivalence in the book. Start opens the first choice; OnChosen is called back for both and
 * tells them apart by whether m_nFrom is still 0.
 */
#include "book/equivalence_dlg.h"

#include "book/chimelog_doc.h"
#include "items/equivalences.h"
#include "items/person_list.h"
#include "refdb/reference_lists.h"
#include "resources/editing_resources.h"

namespace chimelog {

CEquivalenceDlg::CEquivalenceDlg() : fw::Dialog(EquivalenceTemplate()) {}

void CEquivalenceDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeText(dx, IDC_EQUIVALENCE_FROM, m_strFrom, kEquivalenceChars);
    fw::ExchangeText(dx, IDC_EQUIVALENCE_TO, m_strTo, kEquivalenceChars);
}

void CSetEquivalence::Start() {
    // Cleared before the dialog, so that cancelling it also drops an earlier run's late answer.
    m_bRunning = false;
    m_nFrom = 0;
    CEquivalenceDlg dialog;
    if (dialog.DoModal() != fw::DialogResult::Ok) return;
    m_bRunning = true;
    m_strTo = dialog.m_strTo;
    m_book.GetLists().Choosers().Open(StandingChooser::Main, Persons(m_book.GetLists()), dialog.m_strFrom,
                                      this, "From");
}

void CSetEquivalence::OnChosen(ItemKey key) {
    if (!m_bRunning) return;
    if (key == 0) {
        m_bRunning = false;
        return;
    }
    if (m_nFrom == 0) {
        // Set before Open, so that an answer given during the call already counts as To.
        m_nFrom = key;
        m_book.GetLists().Choosers().Open(StandingChooser::Main, Persons(m_book.GetLists()), m_strTo, this,
                                          "To");
        return;
    }
    m_bRunning = false;
    AddEquivalence(m_book.m_equivalences, m_nFrom, key);
    m_nFrom = 0;
    m_book.SetModifiedFlag(true);
}

}  // namespace chimelog
