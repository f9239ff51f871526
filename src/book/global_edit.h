// Global Edit: one reference-list entry replaced by another in every peal of the book,
// and the entry itself marked in its list as standing for the other. CGlobalEdit is the
// job that asks the chooser for the From entry and then the To entry.
#pragma once

#include <memory>
#include <string>

#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "peals/peal.h"
#include "refdb/chooser_client.h"
#include "refdb/keyed_list.h"

namespace chimelog {

class CChimelogDoc;

// The kinds of entry, in the order of the dialog's buttons.
enum GlobalEditKind : int { kEditAssociation, kEditTower, kEditMethod, kEditPerson };

class CGlobalEditDlg : public fw::Dialog {
public:
    CGlobalEditDlg();
    void DoDataExchange(fw::DataExchange& dx) override;

    int m_nKind = -1;  // none until the user picks one
    std::string m_strFrom;
    std::string m_strTo;
};

// Replaces From by To in the peal: the association (in 8 bits), the tower, the method,
// or every ringer place; composer, arranger and conductor are left as they are.
void ReplaceInPeal(CPeal& peal, int kind, ItemKey from, ItemKey to);

class CGlobalEdit : public ChooserClient {
public:
    explicit CGlobalEdit(CChimelogDoc& book) : m_book(book) {}

    // Runs the dialog and asks the chooser for From. Whatever an earlier run was waiting
    // for is dropped.
    void Start();
    // From, then To; 0 (a cancelled chooser) ends the job.
    void OnChosen(ItemKey key) override;

private:
    void Replace(ItemKey to);

    CChimelogDoc& m_book;
    KeyedList* m_pList = nullptr;               // the list of the chosen kind; none while no job runs
    std::unique_ptr<CGlobalEditDlg> m_pDialog;  // a new one for each job
    ItemKey m_nFrom = 0;
};

}  // namespace chimelog
