// Connects the editing dialogs to the windows and to the layers below that cannot call
// them: the book's New, the single-peal window's Main and Extra and the analysis window's
// Equivalence. Called once the book exists; each window keeps what it was given.
#pragma once

namespace chimelog {

class CChimelogDoc;
class CPealDoc;

// The single-peal window and the book's analysis window may be missing.
void InstallEditingHandlers(CChimelogDoc& book, CPealDoc* pealDoc);
// Disconnects them again while the documents stay (a test); each document's handlers
// otherwise go with it.
void RemoveEditingHandlers(CChimelogDoc& book, CPealDoc* pealDoc);

}  // namespace chimelog
