/*
 * Edits eleven thresholds through one number field and a group of stage buttons. The values live
 * in m_working until Apply copies them out, so a cancelled dialog changes nothing. Choosing
 * another stage, or OK, first stores the field into the stage chosen before.
 */
#include "analysis/threshold_dialog.h"

#include <algorithm>

#include "framework/data_exchange.h"
#include "resources/analysis_resources.h"

namespace chimelog {

CThresholdDlg::CThresholdDlg(const AnalysisThresholds& thresholds) : fw::Dialog(ThresholdTemplate()) {
    // Stage 4 goes to element 0 and stage 14 to element 10; Apply uses the same offset of 4.
    std::copy(thresholds.T.begin() + 4, thresholds.T.begin() + 15, m_working.begin());
}

const fw::MessageMap* CThresholdDlg::GetMessageMap() const {
    static const fw::MessageMap map(
        Dialog::GetMessageMap(),
        {
            fw::OnNotifyRange(240, 251, fw::Notification::Clicked, &CThresholdDlg::OnStageClicked),
        });
    return &map;
}

bool CThresholdDlg::OnInitDialog() {
    m_nStage = -1;
    m_nThreshold = 1;
    return Dialog::OnInitDialog();
}

void CThresholdDlg::DoDataExchange(fw::DataExchange& dx) {
    if (!m_bValueOnly) fw::ExchangeRadio(dx, kThresholdStageButtons[0], m_nStage);
    fw::ExchangeNumber(dx, IDC_THRESHOLD_VALUE, m_nThreshold, kThresholdLowest, kThresholdHighest);
}

bool CThresholdDlg::StoreValue() {
    // The clicked button is already set on screen. Reading the buttons here would move m_nStage
    // on, and the old stage's value would be stored under the new one.
    m_bValueOnly = true;
    const bool stored = UpdateData(true);
    m_bValueOnly = false;
    if (stored && m_nStage >= 0) m_working[static_cast<std::size_t>(m_nStage)] = m_nThreshold;
    return stored;
}

void CThresholdDlg::OnStageClicked(int id) {
    auto at = std::find(kThresholdStageButtons.begin(), kThresholdStageButtons.end(), id);
    if (at == kThresholdStageButtons.end()) return;
    if (m_nStage >= 0 && !StoreValue()) {
        // The typed value failed its check: the stage it belongs to stays chosen.
        CheckRadioButton(kThresholdStageButtons[static_cast<std::size_t>(m_nStage)]);
        return;
    }
    m_nStage = static_cast<int>(at - kThresholdStageButtons.begin());
    m_nThreshold = m_working[static_cast<std::size_t>(m_nStage)];
    m_bValueOnly = true;
    UpdateData(false);
    m_bValueOnly = false;
}

void CThresholdDlg::OnOK() {
    // With no stage chosen the value is still checked, but stored nowhere.
    if (!StoreValue()) return;
    EndDialog(fw::DialogResult::Ok);
}

void CThresholdDlg::Apply(AnalysisThresholds& thresholds) const {
    std::copy(m_working.begin(), m_working.end(), thresholds.T.begin() + 4);
    thresholds.SpreadHighStages();
}

}  // namespace chimelog
