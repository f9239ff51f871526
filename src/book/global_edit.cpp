/*
 * Replaces one list entry by another in steps driven by callbacks. Start runs the dialog and opens
 * the chooser for From, the first answer to OnChosen opens it again for To, and the second goes to
 * Replace. m_pList tells whether a job is on and m_nFrom which answer is awaited; the dialog stays
 * a member because its To text and kind are needed after Start has returned.
 */
#include "book/global_edit.h"

#include "book/chimelog_doc.h"
#include "book/use_cases.h"
#include "refdb/chooser_service.h"
#include "resources/editing_resources.h"

namespace chimelog {

CGlobalEditDlg::CGlobalEditDlg() : fw::Dialog(GlobalEditTemplate()) {}

void CGlobalEditDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeRadio(dx, kGlobalEditKindButtons[0], m_nKind);
    fw::ExchangeText(dx, IDC_GLOBAL_FROM, m_strFrom, kGlobalEditChars);
    fw::ExchangeText(dx, IDC_GLOBAL_TO, m_strTo, kGlobalEditChars);
}

void ReplaceInPeal(CPeal& peal, int kind, ItemKey from, ItemKey to) {
    switch (kind) {
        case kEditAssociation:
            if (peal.m_nAssociation == static_cast<std::uint8_t>(from))
                peal.m_nAssociation = static_cast<std::uint8_t>(to);
            break;
        case kEditTower:
            if (peal.m_nTower == from) peal.m_nTower = to;
            break;
        case kEditMethod:
            if (peal.m_nMethod == from) peal.m_nMethod = to;
            break;
        case kEditPerson:
            // No stop at the first match: a key that stands in several places is replaced in each.
            for (ItemKey& ringer : peal.m_ringers)
                if (ringer == from) ringer = to;
            break;
        default:
            break;
    }
}

void CGlobalEdit::Start() {
    // A new job: the chooser may still hold this object as the requester of an earlier
    // one, whose answer must find nothing to do.
    m_pList = nullptr;
    m_nFrom = 0;
    m_pDialog = std::make_unique<CGlobalEditDlg>();
    if (m_pDialog->DoModal() != fw::DialogResult::Ok) return;
    const int kind = m_pDialog->m_nKind;
    // OK with no button picked leaves the kind at -1, and the job ends here.
    if (kind < kEditAssociation || kind > kEditPerson) return;
    m_pList = &GlobalEditList(m_book.GetLists(), static_cast<GlobalEditKind>(kind));
    m_book.GetLists().Choosers().Open(StandingChooser::Main, *m_pList, m_pDialog->m_strFrom, this, "From");
}

void CGlobalEdit::OnChosen(ItemKey key) {
    if (!m_pList) return;
    if (m_nFrom == 0) {
        if (key == 0) {
            m_pList = nullptr;
            return;
        }
        // Kept before Open, so an answer arriving during the call is taken as To.
        m_nFrom = key;
        m_book.GetLists().Choosers().Open(StandingChooser::Main, *m_pList, m_pDialog->m_strTo, this, "To");
        return;
    }
    if (key == 0) return;
    Replace(key);
}

void CGlobalEdit::Replace(ItemKey to) {
    // Copied out, and the job closed, before the edit runs; a further answer then finds no list
    // and does nothing.
    const ItemKey from = m_nFrom;
    const auto kind = static_cast<GlobalEditKind>(m_pDialog->m_nKind);
    m_pList = nullptr;
    m_nFrom = 0;
    GlobalEdit(m_book, kind, from, to);
}

}  // namespace chimelog
