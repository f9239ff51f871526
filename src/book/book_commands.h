// The peal book's exchange commands: the choice of export format with its check mark and
// the Export item's text, Export with its save dialog, the five imports with their open
// dialogs, the Steeplex import and collate, and Analyse with the Analyse by dialog.
#pragma once

#include <vector>

#include "analysis/analysis_engine.h"
#include "book/peal_buffers.h"
#include "framework/cmd_ui.h"

namespace chimelog {

class CChimelogDoc;
class ReferenceLists;

// An Export Format command: the book's format and the extension Export offers.
void ChooseExportFormat(CChimelogDoc& book, int command);
// The chosen format's item carries the check mark.
void UpdateExportFormat(const CChimelogDoc& book, fw::CmdUI& ui);
// The Export item reads "&Export (" the extension ")".
void UpdateExport(const CChimelogDoc& book, fw::CmdUI& ui);
// Writes the current buffer's peals in the chosen format into the file the user names.
void RunExport(CChimelogDoc& book);
// An import command: the file the user picks, imported into the book.
void RunImport(CChimelogDoc& book, int command);
// Imports the Steeplex database from the main file the user picks and the name files
// beside it.
void RunSteeplexImport(ReferenceLists& lists);
void RunSteeplexCollate(ReferenceLists& lists);
// Counts the current buffer's peals by the kind the user picks, into the analysis window.
void RunAnalyse(CChimelogDoc& book);
// The peals of a buffer in peal order, as the analysis takes them, walked along its thread
// as they are offered; with ringers, each peal's ringers are fetched ahead too.
PealSource PealsOfBuffer(const PealBuffers& book, unsigned buffer, bool ringers);

}  // namespace chimelog
