// The editing of a peal's fields: Main and New through the Peal Details dialog, Extra
// through the Extra Peal Details dialog, and the resolution of the names typed there,
// one at a time through the main chooser, after the dialog has closed.
#pragma once

#include "book/peal_details_dlg.h"
#include "peals/peal.h"
#include "refdb/chooser_client.h"
#include "refdb/item_key.h"

namespace chimelog {

class CChimelogDoc;

// The edit whose names are being resolved, one per book: the values the dialog opened
// with and those it closed with. A field is still to be resolved while its closing text
// differs from its opening text; resolving it copies the closing text over the opening
// one. The closing values also start the book's next New. It is the requester of the
// chooser while a name is being resolved; its answer goes to the edit's peal.
class PendingEdit : public ChooserClient {
public:
    explicit PendingEdit(CChimelogDoc& book) : m_pBook(&book) {}

    // The chooser's answer for the first name still to be resolved: stored (0 clears the
    // field), then the resolution goes on. Dropped when the edit has no peal.
    void OnChosen(ItemKey key) override;
    // The book is destroying the edit's peal: later answers are dropped.
    void ForgetPeal() { m_pPeal = nullptr; }
    const CPeal* Peal() const { return m_pPeal; }

    PealDetails m_opening;
    PealDetails m_closing;

private:
    friend void ApplyDetails(PendingEdit&, const PealDetails&, const PealDetails&, CPeal&);
    friend void ResumeResolution(PendingEdit&);

    CChimelogDoc* m_pBook;     // marked modified and redrawn by the edits
    CPeal* m_pPeal = nullptr;  // the peal whose names are being resolved
};

// Edits the peal shown in the single-peal window (Main); nothing without a peal. The
// book is marked modified whether or not the user pressed OK.
void EditMain(CChimelogDoc& book, CPeal* peal);
// Edits a new peal (New), starting from the last values closed with OK in this run less
// the tenor, footnotes and ringers. True when the user pressed OK.
bool EditNew(CChimelogDoc& book, CPeal& peal);
// Stores the plain fields that changed (date, time, numbers, footnotes) at once, then
// makes the peal the edit's and starts resolving the changed names.
void ApplyDetails(PendingEdit& edit, const PealDetails& closing, const PealDetails& opening, CPeal& peal);
// Opens the chooser for the first name still to be resolved, or, when none is left,
// redraws the single-peal window and the book.
void ResumeResolution(PendingEdit& edit);

// Edits the peal's notes (Extra); nothing without a peal.
void EditExtra(CChimelogDoc& book, CPeal* peal);

}  // namespace chimelog
