#include "book/book_commands.h"

#include <vector>

#include "analysis/anal_doc.h"
#include "book/analyse_dlg.h"
#include "book/book_export.h"
#include "book/book_import.h"
#include "book/book_steeplex.h"
#include "book/chimelog_doc.h"
#include "book/use_cases.h"
#include "framework/doc_template.h"
#include "framework/file_exception.h"
#include "framework/platform.h"
#include "framework/standard_messages.h"
#include "framework/wait_cursor.h"
#include "refdb/list_files.h"

namespace chimelog {

namespace {

std::optional<std::string> AskForFile(const fw::FileDialogRequest& request) {
    if (!fw::HasPlatform()) return std::nullopt;
    return fw::GetPlatform().FileDialog(request);
}

// The analysis document of the book, made again when its window is gone. Standing
// windows only hide, so this is a safeguard.
CAnalDoc* AnalysisWithWindow(CChimelogDoc& book) {
    CAnalDoc* analysis = book.m_pAnalDoc;
    if (!analysis || !analysis->GetViews().empty()) return analysis;
    fw::DocTemplate* tmpl = analysis->GetDocTemplate();
    if (!tmpl) return analysis;
    auto* fresh = dynamic_cast<CAnalDoc*>(tmpl->OpenDocumentFile("", false));
    if (!fresh) return analysis;
    fresh->SetTitle("Analysis");
    tmpl->RemoveDocument(analysis);
    book.m_pAnalDoc = fresh;
    return fresh;
}

}  // namespace

void ChooseExportFormat(CChimelogDoc& book, int command) {
    if (const ExportFormat* format = ExportFormatOfCommand(command)) book.m_export.Choose(format->code);
}

void UpdateExportFormat(const CChimelogDoc& book, fw::CmdUI& ui) {
    const ExportFormat* format = ExportFormatOfCommand(ui.GetId());
    ui.SetCheck(format && format->code == book.m_export.m_nExportFormat ? 1 : 0);
}

void UpdateExport(const CChimelogDoc& book, fw::CmdUI& ui) {
    ui.SetText(book.m_export.ExportMenuText());
}

void RunExport(CChimelogDoc& book) {
    std::optional<std::string> path =
        AskForFile(ExportFileRequest(book.GetPathName(), book.m_export.m_strExportExt));
    if (!path) return;
    // A file that cannot be written ends the command without a word; the old one stays
    // as it was.
    ExportBook(book, book.m_export.m_nExportFormat, *path);
}

void RunImport(CChimelogDoc& book, int command) {
    const ImportCommand* import = ImportCommandOf(command);
    if (!import) return;
    std::optional<std::string> path = AskForFile(ImportFileRequest(*import));
    if (!path) return;
    try {
        const ImportOutcome outcome = ImportIntoBook(book, import->kind, *path);
        if (outcome.error)
            fw::MessageBoxOk(*outcome.error);
        else if (!outcome.result.refused)
            fw::ShowStatusMessage(ImportStatusText(outcome.result, *path));
    } catch (const fw::FileException& e) {
        // The list whose file failed is named; the book holds what was read.
        fw::ShowFileErrorIfForUser(e);
    }
}

void RunSteeplexImport(ReferenceLists& lists) {
    fw::FileDialogRequest request;
    request.kind = fw::FileDialogRequest::Kind::Open;
    request.initialName = "stplx.sxd";
    request.defaultExt = "*.sxd";
    request.filter = "(*.sxd) | *.sxd | (*.*) | *.* || ";
    request.flags = fw::FileDialogRequest::hideReadOnly | fw::FileDialogRequest::overwritePrompt;
    std::optional<std::string> path = AskForFile(request);
    if (!path) return;
    try {
        ImportSteeplexFiles(lists, *path);
    } catch (const fw::FileException& e) {
        fw::ShowFileErrorIfForUser(e);  // the list whose file failed is named
    }
}

void RunSteeplexCollate(ReferenceLists& lists) {
    try {
        StartSteeplexCollate(lists);
    } catch (const fw::FileException& e) {
        fw::ShowFileErrorIfForUser(e);  // the list whose file failed is named
    }
}

PealSource PealsOfBuffer(const PealBuffers& book, unsigned buffer, bool ringers) {
    // Along the thread, in peal order: a loaded book's nodes are numbered in that order, so
    // the walk visits the peals close to where they lie in memory. No count depends on it.
    // A peal's notes are not fetched: whether it holds a validity note the peal tells
    // itself, and few do.
    return [&book, buffer, ringers](const PealVisitor& visit) {
        if (!book.IsBuffer(buffer)) return;
        book.WalkThreadFetchingAhead(book.Leftmost(book.m_roots[buffer]), 32, 16, ringers, [&](NodeNumber n) {
            if (const CPeal* peal = book.PealOf(n)) visit(*peal);
        });
    };
}

void RunAnalyse(CChimelogDoc& book) {
    CAnalyseDlg dialog(*book.m_pAnalyse);
    if (dialog.DoModal() != fw::DialogResult::Ok) return;
    fw::WaitCursor wait;
    if (!AnalysisWithWindow(book)) return;
    AnalyseBook(book, *book.m_pAnalyse);
}

}  // namespace chimelog
