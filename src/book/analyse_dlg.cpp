/*
 * Ties the dialog's controls to the caller's own options through a reference, so those options
 * must outlive the dialog.
 */
#include "book/analyse_dlg.h"

#include "resources/editing_resources.h"

namespace chimelog {

CAnalyseDlg::CAnalyseDlg(AnalysisOptions& options) : fw::Dialog(AnalyseTemplate()), m_options(options) {}

void CAnalyseDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeRadio(dx, kAnalyseKindButtons[0], m_options.Kind);
    // The check boxes exchange ints, so the flags pass through copies, seeded first so that
    // filling the controls writes the same values back.
    int changes = m_options.Changes, time = m_options.Time, recent = m_options.Recent;
    fw::ExchangeCheck(dx, IDC_ANALYSE_CHANGES, changes);
    fw::ExchangeCheck(dx, IDC_ANALYSE_TIME, time);
    fw::ExchangeCheck(dx, IDC_ANALYSE_RECENT, recent);
    m_options.Changes = changes != 0;
    m_options.Time = time != 0;
    m_options.Recent = recent != 0;
}

}  // namespace chimelog
