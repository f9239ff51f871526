/*
 * Hands the editing commands to the book, the single-peal window and the analysis window as
 * callbacks. The callbacks hold the book by reference and run later, so the book must outlive them
 * or RemoveEditingHandlers must take them back first.
 */
#include "book/editing_handlers.h"

#include "analysis/anal_doc.h"
#include "book/chimelog_doc.h"
#include "book/equivalence_dlg.h"
#include "book/peal_doc.h"
#include "book/peal_editor.h"

namespace chimelog {

void InstallEditingHandlers(CChimelogDoc& book, CPealDoc* pealDoc) {
    book.SetNewPealEditor([&book](CPeal& peal) { return EditNew(book, peal); });
    if (pealDoc) {
        pealDoc->SetMainEditor([&book](CPeal& peal) { EditMain(book, &peal); });
        pealDoc->SetExtraEditor([&book](CPeal& peal) { EditExtra(book, &peal); });
    }
    // The job is a member of the book, so it outlasts the command that starts it.
    if (book.m_pAnalDoc) book.m_pAnalDoc->SetEquivalenceCommand([&book] { book.m_setEquivalence.Start(); });
}

void RemoveEditingHandlers(CChimelogDoc& book, CPealDoc* pealDoc) {
    book.SetNewPealEditor(nullptr);
    if (pealDoc) {
        pealDoc->SetMainEditor(nullptr);
        pealDoc->SetExtraEditor(nullptr);
    }
    if (book.m_pAnalDoc) book.m_pAnalDoc->SetEquivalenceCommand(nullptr);
}

}  // namespace chimelog
