// The analysis window's Set Equivalence: the Set Equivalence dialog asks for two persons
// as typed names, the persons chooser confirms each in turn, and From is then counted
// as To in the analyses from then on.
#pragma once

#include <string>

#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "framework/document.h"
#include "refdb/chooser_client.h"

namespace chimelog {

class CEquivalenceDlg : public fw::Dialog {
public:
    CEquivalenceDlg();
    void DoDataExchange(fw::DataExchange& dx) override;

    std::string m_strFrom;
    std::string m_strTo;
};

// The job of one Set Equivalence, from the dialog to the second choice.
class CSetEquivalence : public ChooserClient {
public:
    // Runs the dialog and asks the chooser for From; whatever an earlier run was
    // waiting for is dropped. The book, which saves the equivalences with its file, is
    // marked modified when one is set.
    void Start(fw::Document* book);
    // From, then To; 0 (a cancelled chooser) ends the job.
    void OnChosen(ItemKey key) override;

private:
    fw::Document* m_pBook = nullptr;
    bool m_bRunning = false;
    ItemKey m_nFrom = 0;
    std::string m_strTo;
};

// The one job of the run, which the analysis window's Equivalence command starts.
CSetEquivalence& TheSetEquivalence();

}  // namespace chimelog
