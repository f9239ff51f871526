// Connects the editing dialogs to the windows and to the layers below that cannot call
// them: the book's New, the single-peal window's Main and Extra, the peals' chooser
// answers and the analysis window's Equivalence. Called once the book exists.
#pragma once

namespace chimelog {

class CChimelogDoc;

void InstallEditingHandlers(CChimelogDoc& book);
// Disconnects them again (the end of a run, or of a test).
void RemoveEditingHandlers();

}  // namespace chimelog
