// CAnalyseDlg: the Analyse by dialog, asking for the kind of analysis and its three
// options. The peal book keeps the answers from one Analyse to the next.
#pragma once

#include "analysis/analysis_engine.h"
#include "framework/data_exchange.h"
#include "framework/dialog.h"

namespace chimelog {

class CAnalyseDlg : public fw::Dialog {
public:
    explicit CAnalyseDlg(AnalysisOptions& options);
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    AnalysisOptions& m_options;
};

}  // namespace chimelog
