#include "book/editing_handlers.h"

#include "analysis/person_analyses.h"
#include "book/chimelog_doc.h"
#include "book/equivalence_dlg.h"
#include "book/peal_doc.h"
#include "book/peal_editor.h"

namespace chimelog {

void InstallEditingHandlers(CChimelogDoc& book) {
    CChimelogDoc::SetNewPealEditor([&book](CPeal& peal) { return EditNew(book, peal); });
    CPealDoc::SetMainEditor([&book](CPeal& peal) { EditMain(book, &peal); });
    CPealDoc::SetExtraEditor([&book](CPeal& peal) { EditExtra(book, &peal); });
    SetPealChosenHandler(&OnPealChosen);
    SetEquivalenceCommandHandler([&book](AnalysisEngine&) { TheSetEquivalence().Start(&book); });
}

void RemoveEditingHandlers() {
    CChimelogDoc::SetNewPealEditor(nullptr);
    CPealDoc::SetMainEditor(nullptr);
    CPealDoc::SetExtraEditor(nullptr);
    SetPealChosenHandler(nullptr);
    SetEquivalenceCommandHandler(nullptr);
    ResetPendingEdit();
}

}  // namespace chimelog
