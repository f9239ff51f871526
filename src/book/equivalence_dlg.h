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

class CChimelogDoc;

// The job of one Set Equivalence of a book, from the dialog to the second choice.
class CSetEquivalence : public ChooserClient {
public:
    explicit CSetEquivalence(CChimelogDoc& book) : m_book(book) {}
    // Runs the dialog and asks the chooser for From; whatever an earlier run was
    // waiting for is dropped. The equivalence goes into the book's, and the book, which
    // saves them with its file, is marked modified.
    void Start();
    // From, then To; 0 (a cancelled chooser) ends the job.
    void OnChosen(ItemKey key) override;

private:
    CChimelogDoc& m_book;
    bool m_bRunning = false;
    ItemKey m_nFrom = 0;
    std::string m_strTo;
};

}  // namespace chimelog
