#include "book/chimelog_doc.h"

#include "analysis/analysis_engine.h"
#include "book/book_commands.h"
#include "book/enter_date_dlg.h"
#include "framework/archive.h"
#include "framework/frame_wnd.h"
#include "framework/platform.h"
#include "framework/standard_commands.h"
#include "items/equivalences.h"
#include "peals/peal_file.h"
#include "refdb/list_files.h"
#include "refdb/reference_lists.h"
#include "resources/book_resources.h"
#include "text/date_text.h"

namespace chimelog {

namespace {

CChimelogDoc::PealEditor& NewPealEditor() {
    static CChimelogDoc::PealEditor editor;
    return editor;
}

// The export formats' and the imports' commands are not one run of numbers: each has an
// entry of its own, passing its number on.
fw::MessageEntry ExportFormatEntry(int id) {
    return fw::OnCommandRange(id, id, &CChimelogDoc::OnExportFormat);
}
fw::MessageEntry ExportFormatUpdate(int id) {
    return fw::OnUpdateRange(id, id, &CChimelogDoc::OnUpdateExportFormat);
}
fw::MessageEntry ImportEntry(int id) {
    return fw::OnCommandRange(id, id, &CChimelogDoc::OnImport);
}

std::string ClearBufferQuestion(std::size_t peals, unsigned buffer) {
    const std::string which = " of buffer " + std::to_string(buffer) + "? A save will leave ";
    if (peals == 1) return "Clear the 1 peal" + which + "it out of the file.";
    return "Clear the " + std::to_string(peals) + " peals" + which + "them out of the file.";
}

void FlushLists() {
    if (Lists().IsOpen()) Lists().FlushAll();
}

}  // namespace

CChimelogDoc::CChimelogDoc() : m_pAnalyse(std::make_unique<AnalysisOptions>()) {}

CChimelogDoc::~CChimelogDoc() {
    // The windows go while the book is whole: closing one activates another, whose view
    // makes its buffer current.
    m_pPealDoc = nullptr;
    for (fw::FrameWnd* frame : GetFrames()) DestroyFrame(frame);
    try {
        FlushLists();
    } catch (...) {
        // The run is ending; a list that cannot be written keeps its last flushed state.
    }
}

void CChimelogDoc::SetNewPealEditor(PealEditor editor) {
    NewPealEditor() = std::move(editor);
}

const fw::MessageMap* CChimelogDoc::GetMessageMap() const {
    static const fw::MessageMap map(fw::Document::GetMessageMap(),
                                    {
                                        fw::OnCommand(ID_BUFFER_SWAP, &CChimelogDoc::OnBufferSwap),
                                        fw::OnCommand(ID_BUFFER_ROTATE, &CChimelogDoc::OnBufferRotate),
                                        fw::OnCommand(ID_BUFFER_COMBINE, &CChimelogDoc::OnBufferCombine),
                                        fw::OnCommand(ID_BUFFER_CLEAR, &CChimelogDoc::OnBufferClear),
                                        fw::OnCommand(ID_BUFFER_ALL, &CChimelogDoc::OnBufferAll),
                                        fw::OnCommand(ID_BUFFER_UNDELETE, &CChimelogDoc::OnBufferUndelete),
                                        fw::OnCommand(ID_NEW_ITEM, &CChimelogDoc::OnPealNew),
                                        fw::OnCommand(ID_DELETE, &CChimelogDoc::OnPealDelete),
                                        fw::OnCommand(ID_TRANSFER, &CChimelogDoc::OnPealTransfer),
                                        fw::OnCommand(ID_BACK, &CChimelogDoc::OnPealBack),
                                        fw::OnCommand(ID_FORWARD, &CChimelogDoc::OnPealForward),
                                        fw::OnCommand(ID_PAGE_BACK, &CChimelogDoc::OnPealPageBack),
                                        fw::OnCommand(ID_PAGE_FORWARD, &CChimelogDoc::OnPealPageForward),
                                        fw::OnCommand(ID_TOP, &CChimelogDoc::OnPealTop),
                                        fw::OnCommand(ID_BOTTOM, &CChimelogDoc::OnPealBottom),
                                        fw::OnCommand(ID_GOTO, &CChimelogDoc::OnListGoto),
                                        fw::OnCommand(fw::ID_FILE_SAVE, &CChimelogDoc::OnBookSave),
                                        fw::OnCommand(fw::ID_FILE_SAVE_AS, &CChimelogDoc::OnBookSaveAs),
                                        fw::OnCommand(ID_SELECT, &CChimelogDoc::OnSelect),
                                        fw::OnCommand(ID_GLOBAL_EDIT, &CChimelogDoc::OnGlobalEdit),
                                        ExportFormatEntry(ID_FORMAT_LINE),
                                        ExportFormatEntry(ID_FORMAT_SGML_SHORT),
                                        ExportFormatEntry(ID_FORMAT_RW),
                                        ExportFormatEntry(ID_FORMAT_QUARTER),
                                        ExportFormatEntry(ID_FORMAT_ASCY),
                                        ExportFormatEntry(ID_FORMAT_GUILD),
                                        ExportFormatEntry(ID_FORMAT_HTML),
                                        ExportFormatEntry(ID_FORMAT_SGML_MAIN),
                                        ExportFormatEntry(ID_FORMAT_SGML_KEYS),
                                        ExportFormatEntry(ID_FORMAT_PEAL_TABLE),
                                        ExportFormatEntry(ID_FORMAT_RINGER_TABLE),
                                        ExportFormatEntry(ID_FORMAT_EXTRAS_TABLE),
                                        ExportFormatEntry(ID_FORMAT_PERFORMANCE_XML),
                                        ExportFormatUpdate(ID_FORMAT_LINE),
                                        ExportFormatUpdate(ID_FORMAT_SGML_SHORT),
                                        ExportFormatUpdate(ID_FORMAT_RW),
                                        ExportFormatUpdate(ID_FORMAT_QUARTER),
                                        ExportFormatUpdate(ID_FORMAT_ASCY),
                                        ExportFormatUpdate(ID_FORMAT_GUILD),
                                        ExportFormatUpdate(ID_FORMAT_HTML),
                                        ExportFormatUpdate(ID_FORMAT_SGML_MAIN),
                                        ExportFormatUpdate(ID_FORMAT_SGML_KEYS),
                                        ExportFormatUpdate(ID_FORMAT_PEAL_TABLE),
                                        ExportFormatUpdate(ID_FORMAT_RINGER_TABLE),
                                        ExportFormatUpdate(ID_FORMAT_EXTRAS_TABLE),
                                        ExportFormatUpdate(ID_FORMAT_PERFORMANCE_XML),
                                        fw::OnCommand(ID_EXPORT, &CChimelogDoc::OnExport),
                                        fw::OnUpdate(ID_EXPORT, &CChimelogDoc::OnUpdateExport),
                                        ImportEntry(ID_IMPORT_NEW_SGML),
                                        ImportEntry(ID_IMPORT_OLD_SGML),
                                        ImportEntry(ID_IMPORT_ZELVOR),
                                        ImportEntry(ID_IMPORT_QUORVIN),
                                        ImportEntry(ID_IMPORT_PERFORMANCE_XML),
                                        ImportEntry(ID_IMPORT_CHECK_SGML),
                                        fw::OnCommand(ID_STEEPLEX_IMPORT, &CChimelogDoc::OnSteeplexImport),
                                        fw::OnCommand(ID_STEEPLEX_COLLATE, &CChimelogDoc::OnSteeplexCollate),
                                        fw::OnCommand(ID_ANALYSE, &CChimelogDoc::OnAnalyse),
                                    });
    return &map;
}

bool CChimelogDoc::MakeBufferCurrent(unsigned b) {
    if (!IsBuffer(b)) return true;
    m_nBuffer = static_cast<std::uint16_t>(b);
    ShowCurrent();
    return CurrentPeal() == nullptr;
}

void CChimelogDoc::ShowCurrent() {
    if (m_pPealDoc) m_pPealDoc->SetPeal(CurrentPeal());
}

void CChimelogDoc::Changed(bool show) {
    if (show) ShowCurrent();
    UpdateAllViews(nullptr);
}

bool CChimelogDoc::OnOpenDocument(const std::string& path) {
    bool read = fw::Document::OnOpenDocument(path);
    LoadEquivalences(EquivalenceBasePath(path));
    return read;
}

void CChimelogDoc::DeleteContents() {
    EmptyBook();
    // The single-peal window must not keep a peal that no longer exists.
    Changed(true);
}

void CChimelogDoc::Serialize(fw::Archive& ar) {
    bool oldLayout = IsOldLayoutPath(ar.GetPath());
    if (ar.IsStoring()) {
        WritePeals(ar, oldLayout, m_bSaveAll != 0);
        return;
    }
    ReadPeals(ar, oldLayout);
    m_select.ResetCriterion();
    Changed(true);
}

void CChimelogDoc::OnBufferSwap() {
    if (SwapBuffers()) m_select.ResetCriterion();
    Changed(true);
}

void CChimelogDoc::OnBufferRotate() {
    RotateBuffers();
    m_select.ResetCriterion();
    Changed(true);
}

void CChimelogDoc::OnBufferCombine() {
    if (CombineBuffers()) m_select.ResetCriterion();
    Changed(false);
}

void CChimelogDoc::OnBufferClear() {
    std::size_t peals = 0;
    for (NodeNumber n : BufferNodes(m_nBuffer))
        if (PealOf(n)) ++peals;
    // Clear destroys the peals for good: nothing but the file on disk has them after it.
    if (peals > 0 && fw::HasPlatform() &&
        fw::AppMessageBox(ClearBufferQuestion(peals, m_nBuffer), fw::MessageBoxButtons::YesNo,
                          fw::MessageBoxIcon::Question) != fw::DialogResult::Yes)
        return;
    ClearBuffer();
    if (peals > 0) SetModifiedFlag(true);
    // The peal shown was the current buffer's, and is gone.
    Changed(true);
}

void CChimelogDoc::OnBufferAll() {
    AllBuffers();
    m_select.ResetCriterion();
    Changed(true);
}

void CChimelogDoc::OnBufferUndelete() {
    UndeleteBuffer();
    Changed(true);
}

void CChimelogDoc::OnPealNew() {
    auto peal = std::make_unique<CPeal>(m_nCount + 1);
    const PealEditor& editor = NewPealEditor();
    if (!editor || !editor(*peal)) return;
    NewPeal(std::move(peal));
    SetModifiedFlag(true);
    Changed(true);
}

void CChimelogDoc::OnPealDelete() {
    if (DeletePeal()) SetModifiedFlag(true);
    Changed(true);
}

void CChimelogDoc::OnPealTransfer() {
    TransferPeal();
    Changed(true);
}

void CChimelogDoc::OnPealBack() {
    StepCurrent(1, false);
    Changed(true);
}

void CChimelogDoc::OnPealForward() {
    StepCurrent(1, true);
    Changed(true);
}

void CChimelogDoc::OnPealPageBack() {
    StepCurrent(kPageLines, false);
    Changed(true);
}

void CChimelogDoc::OnPealPageForward() {
    StepCurrent(kPageLines, true);
    Changed(true);
}

void CChimelogDoc::OnPealTop() {
    TopPeal();
    Changed(true);
}

void CChimelogDoc::OnPealBottom() {
    BottomPeal();
    Changed(true);
}

void CChimelogDoc::OnListGoto() {
    CEnterDateDlg dialog;
    if (dialog.DoModal() != fw::DialogResult::Ok) return;
    GotoDate(ParseDate(dialog.m_strDate));
    Changed(true);
}

void CChimelogDoc::OnBookSave() {
    m_bSaveAll = 1;
    const std::string& path = GetPathName();
    if (IsOldLayoutPath(path)) SetPathName(CurrentLayoutPath(path));
    DoFileSave();
    AfterSave();
}

void CChimelogDoc::OnBookSaveAs() {
    m_bSaveAll = 0;
    DoSave("");
    AfterSave();
}

void CChimelogDoc::AfterSave() {
    // A book that was never given a name has no place for its equivalences.
    if (!GetPathName().empty()) {
        std::string base = EquivalenceBasePath(GetPathName());
        try {
            SaveEquivalences(base);
        } catch (const fw::FileException& e) {
            ShowFileMessage(e.GetPath(), kCannotBeCreated);
        }
    }
    try {
        FlushLists();
    } catch (const fw::FileException&) {
        // The list has told the user which of its files failed; the others were flushed.
    }
}

void CChimelogDoc::OnSelect() {
    m_selection.OnSelect();
}

void CChimelogDoc::OnGlobalEdit() {
    m_globalEdit.Start();
}

void CChimelogDoc::OnExportFormat(int command) {
    ChooseExportFormat(*this, command);
}

void CChimelogDoc::OnUpdateExportFormat(fw::CmdUI& ui) {
    UpdateExportFormat(*this, ui);
}

void CChimelogDoc::OnExport() {
    RunExport(*this);
}

void CChimelogDoc::OnUpdateExport(fw::CmdUI& ui) {
    UpdateExport(*this, ui);
}

void CChimelogDoc::OnImport(int command) {
    RunImport(*this, command);
}

void CChimelogDoc::OnSteeplexImport() {
    RunSteeplexImport();
}

void CChimelogDoc::OnSteeplexCollate() {
    RunSteeplexCollate();
}

void CChimelogDoc::OnAnalyse() {
    RunAnalyse(*this);
}

}  // namespace chimelog
