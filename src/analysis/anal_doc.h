// CAnalDoc: the analysis window's document. It holds the engine of the last analysis,
// its main and alternative tables and which of them is shown, and answers the
// window's commands: Switch, Chart, Clip, Export, Save As, Threshold and Equivalence.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_engine.h"
#include "framework/document.h"

namespace fw {
class Progress;
}

namespace chimelog {

class CAnalDoc : public fw::Document {
public:
    CAnalDoc();
    ~CAnalDoc() override;

    // An analysis in three steps, as the peal book walks its buffer: Start replaces the
    // engine (false, and nothing changes, when the options name no kind), each peal is
    // offered, and Finish makes the tables, titles the document "Analysis by " and the
    // kind's name, and shows its window on top. pealCount is for the progress shown.
    bool StartAnalysis(const AnalysisOptions& options, const AnalysisContext& context,
                       long long pealCount = 0);
    void OfferPeal(const CPeal& peal);
    void FinishAnalysis();
    // The three steps over every peal the source yields.
    bool Analyse(const AnalysisOptions& options, const AnalysisContext& context, const PealSource& peals,
                 long long pealCount = 0);

    AnalysisEngine* GetEngine() const { return m_pEngine.get(); }
    const std::vector<std::string>& GetMainTable() const { return m_mainTable; }
    // The main table again when the kind has no alternative.
    const std::vector<std::string>& GetAlternativeTable() const {
        return m_bHasAlternative ? m_altTable : m_mainTable;
    }
    const std::vector<std::string>& GetShownTable() const {
        return m_bSwitch ? GetAlternativeTable() : m_mainTable;
    }
    bool IsSwitched() const { return m_bSwitch; }
    // Whether the document holds a table, and whether that table shows a row for the key.
    bool HasTable() const { return m_pEngine != nullptr && m_run == nullptr; }
    bool ShowsKey(ItemKey key) const { return HasTable() && m_pEngine->ShowsKey(key); }

    void OnSwitch();
    void OnClip();
    void OnExport();
    void OnSaveAsList();
    void OnThreshold();
    // Runs the Set Equivalence that the book above this layer gives (nothing without one)
    // when the table's kind counts equivalents.
    void OnEquivalence();
    void SetEquivalenceCommand(std::function<void()> command) { m_equivalenceCommand = std::move(command); }
    // The shown table as a chart in a window of its own.
    void OnChart();
    void OnUpdateSwitch(fw::CmdUI& ui);
    void OnUpdateHasTable(fw::CmdUI& ui);
    void OnUpdateSaveAsList(fw::CmdUI& ui);
    void OnUpdateThreshold(fw::CmdUI& ui);
    void OnUpdateEquivalence(fw::CmdUI& ui);
    void OnUpdateChart(fw::CmdUI& ui);
    // The analysis is never saved as a document.
    void OnFileSaveNothing() {}
    void OnUpdateDisabled(fw::CmdUI& ui) { ui.Enable(false); }

protected:
    const fw::MessageMap* GetMessageMap() const override;

private:
    struct Run;
    void MakeAlternativeTable();

    std::unique_ptr<AnalysisEngine> m_pEngine;
    std::unique_ptr<Run> m_run;  // between StartAnalysis and FinishAnalysis
    std::vector<std::string> m_mainTable;
    std::vector<std::string> m_altTable;
    bool m_bHasAlternative = false;
    bool m_bSwitch = false;
    std::function<void()> m_equivalenceCommand;
};

}  // namespace chimelog
