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
                                        fw::OnCommand(ID_EXPORT, &CChimelogDoc::OnExport),
                                        fw::OnUpdate(ID_EXPORT, &CChimelogDoc::OnUpdateExport),
                                        ImportEntry(ID_IMPORT_NEW_SGML),
                                        ImportEntry(ID_IMPORT_OLD_SGML),
                                        ImportEntry(ID_IMPORT_ZELVOR),
                                        ImportEntry(ID_IMPORT_QUORVIN),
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

void CChimelogDoc::RefreshCurrent() {
    if (m_pPealDoc) m_pPealDoc->TakePeal(CurrentPeal());
}

std::string CChimelogDoc::PositionText() const {
    // Buffer 0 holds the deleted peals and is not counted among the buffers shown.
    const unsigned buffers = BufferCount() - 1;
    return "Peal " + std::to_string(RankOf(CurrentNode())) + " of " + std::to_string(BufferSize(m_nBuffer)) +
           " \xB7 Buffer " + std::to_string(m_nBuffer) + " (of " + std::to_string(buffers) + ")";
}

void CChimelogDoc::Changed(Follow follow) {
    if (follow == Follow::Show) ShowCurrent();
    if (follow == Follow::Refresh) RefreshCurrent();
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
    Changed(Follow::Refresh);
}

void CChimelogDoc::Serialize(fw::Archive& ar) {
    bool oldLayout = IsOldLayoutPath(ar.GetPath());
    if (ar.IsStoring()) {
        WritePeals(ar, oldLayout, m_bSaveAll != 0);
        return;
    }
    ReadPeals(ar, oldLayout);
    m_select.ResetCriterion();
    Changed(Follow::Show);
}

void CChimelogDoc::OnBufferSwap() {
    if (SwapBuffers()) m_select.ResetCriterion();
    Changed(Follow::Show);
}

void CChimelogDoc::OnBufferRotate() {
    RotateBuffers();
    m_select.ResetCriterion();
    Changed(Follow::Show);
}

void CChimelogDoc::OnBufferCombine() {
    if (CombineBuffers()) m_select.ResetCriterion();
    Changed(Follow::Leave);
}

void CChimelogDoc::OnBufferClear() {
    ClearBuffer();
    // The peal shown was the current buffer's, and is gone: the window must let go of it.
    Changed(Follow::Refresh);
}

void CChimelogDoc::OnBufferAll() {
    AllBuffers();
    m_select.ResetCriterion();
    Changed(Follow::Refresh);
}

void CChimelogDoc::OnBufferUndelete() {
    UndeleteBuffer();
    Changed(Follow::Refresh);
}

void CChimelogDoc::OnPealNew() {
    auto peal = std::make_unique<CPeal>(m_nCount + 1);
    const PealEditor& editor = NewPealEditor();
    if (!editor || !editor(*peal)) return;
    NodeNumber n = NewPeal(std::move(peal));
    SetModifiedFlag(true);
    // The new peal is buffer 1's current peal, shown whichever buffer the user works in.
    if (m_pPealDoc) m_pPealDoc->SetPeal(PealOf(n));
    Changed(Follow::Leave);
}

void CChimelogDoc::OnPealDelete() {
    if (DeletePeal()) SetModifiedFlag(true);
    Changed(Follow::Refresh);
}

void CChimelogDoc::OnPealTransfer() {
    TransferPeal();
    Changed(Follow::Refresh);
}

void CChimelogDoc::OnPealBack() {
    StepCurrent(1, false);
    Changed(Follow::Show);
}

void CChimelogDoc::OnPealForward() {
    StepCurrent(1, true);
    Changed(Follow::Show);
}

void CChimelogDoc::OnPealPageBack() {
    StepCurrent(kPageLines, false);
    Changed(Follow::Show);
}

void CChimelogDoc::OnPealPageForward() {
    StepCurrent(kPageLines, true);
    Changed(Follow::Show);
}

void CChimelogDoc::OnPealTop() {
    TopPeal();
    Changed(Follow::Show);
}

void CChimelogDoc::OnPealBottom() {
    BottomPeal();
    Changed(Follow::Show);
}

void CChimelogDoc::OnListGoto() {
    CEnterDateDlg dialog;
    if (dialog.DoModal() != fw::DialogResult::Ok) return;
    GotoDate(ParseDate(dialog.m_strDate));
    Changed(Follow::Show);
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
