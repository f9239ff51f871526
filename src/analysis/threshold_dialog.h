// CThresholdDlg: the Analysis Threshold dialog, in which the user sets the threshold of
// each stage from Minimus to Fourteen+ in turn.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/analysis_thresholds.h"
#include "framework/dialog.h"

namespace chimelog {

class CThresholdDlg : public fw::Dialog {
public:
    explicit CThresholdDlg(const AnalysisThresholds& thresholds);

    // Stages 4 to 14 take the working values, and the stages above 14 follow.
    void Apply(AnalysisThresholds& thresholds) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(fw::DataExchange& dx) override;

    // The working values of stages 4 to 14.
    std::array<std::uint32_t, 11> m_working{};
    int m_nStage = -1;  // the stage chosen, 0 for Minimus; -1 none
    std::uint32_t m_nThreshold = 1;

protected:
    const fw::MessageMap* GetMessageMap() const override;

private:
    void OnStageClicked(int id);
    // Reads the edit into the working value of the stage chosen; false when it fails its check.
    bool StoreValue();
    bool m_bValueOnly = false;
};

}  // namespace chimelog
