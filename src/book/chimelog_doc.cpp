#include "book/chimelog_doc.h"

#include <chrono>
#include <filesystem>

#include <filesystem>
#include <vector>
#include "analysis/analysis_engine.h"
#include "book/book_commands.h"
#include "book/chimelog_view.h"
#include "book/enter_date_dlg.h"
#include "book/peal_editor.h"

#include "framework/archive.h"
#include "framework/atomic_file.h"
#include "framework/file.h"
#include "framework/file_exception.h"
#include "framework/frame_wnd.h"
#include "framework/platform.h"
#include "framework/standard_commands.h"
#include "framework/standard_messages.h"
#include "items/equivalences.h"
#include "peals/peal_file.h"
#include "refdb/list_files.h"
#include "refdb/reference_lists.h"
#include "resources/book_resources.h"
#include "text/date_text.h"

namespace chimelog {

namespace {

constexpr std::string_view kBookChangedOnDisk =
    "%1\nhas changed on disk since this book was read.\nOverwrite it with the book as it is here?";
constexpr std::string_view kBookNotSavedReadOnly = "%1 is not saved: the data folder is open read-only.";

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

// The messages of a peal file that is refused or read with damage; each follows the path.
constexpr const char* kNotAPealFile = " is not a peal file: it was not opened.";
constexpr const char* kBookIsAFolder = " is a folder, not a peal file: it was not opened.";
constexpr const char* kDamagedFrom = " is damaged from byte %1 on, after peal %2.";
constexpr const char* kPealsRead = " %1 peals were read.";
constexpr const char* kEmptyRecordsSkipped = " %1 records holding no field were skipped.";
constexpr const char* kAskReplaceDamaged =
    "%1 was damaged when it was read: only %2 peals were read from it. Save the book over it? "
    "The damaged file is kept as ";
constexpr const char* kDamagedExtension = ".damaged";

// A byte-for-byte copy of from, made durable under the name to before anything replaces
// from. Throws fw::FileException.
void KeepCopy(const std::string& from, const std::string& to) {
    fw::File in(from, fw::File::modeRead);
    fw::AtomicFile out(to);
    std::vector<char> buffer(64 * 1024);
    for (std::size_t n; (n = in.Read(buffer.data(), buffer.size())) > 0;) out.Write(buffer.data(), n);
    out.Commit();
}

void FlushLists(ReferenceLists& lists) {
    if (lists.IsOpen()) lists.FlushAll();
}

}  // namespace

CChimelogDoc::CChimelogDoc(ReferenceLists& lists)
    : m_pAnalyse(std::make_unique<AnalysisOptions>()),
      m_lists(lists),
      m_pPendingEdit(std::make_unique<PendingEdit>(*this)) {}

CChimelogDoc::~CChimelogDoc() {
    // The windows go while the book is whole: closing one activates another, whose view
    // makes its buffer current.
    m_pPealDoc = nullptr;
    for (fw::FrameWnd* frame : GetFrames()) DestroyFrame(frame);
    try {
        FlushLists(m_lists);
    } catch (const fw::FileException& e) {
        // The run is ending; a list that cannot be written keeps its last flushed state.
        fw::ShowFileErrorIfForUser(e, true);
    } catch (...) {
    }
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

void CChimelogDoc::RefreshCurrent() {
    if (m_pPealDoc) m_pPealDoc->TakePeal(CurrentPeal());
}

std::string CChimelogDoc::PositionText() const {
    // Buffer 0 holds the deleted peals and is not counted among the buffers shown.
    const unsigned buffers = BufferCount() - 1;
    return "Peal " + std::to_string(RankOf(CurrentNode())) + " of " + std::to_string(BufferSize(m_nBuffer)) +
           " \u00B7 Buffer " + std::to_string(m_nBuffer) + " (of " + std::to_string(buffers) + ")";
}

void CChimelogDoc::Changed(Follow follow) {
    if (follow == Follow::Show) ShowCurrent();
    if (follow == Follow::Refresh) RefreshCurrent();
    UpdateAllViews(nullptr);
}

void CChimelogDoc::SaveWhatTheBookNames(const std::string& path) {
    try {
        FlushLists(m_lists);
    } catch (const fw::FileException&) {
        m_bListsFailed = true;
        throw;
    }
    try {
        SaveEquivalences(m_equivalences, EquivalenceBasePath(path));
    } catch (const fw::FileException& e) {
        fw::ShowFileMessage(e.GetPath(), kCannotBeCreated);
        m_bSaveTold = true;
    }
}

void CChimelogDoc::ReportSaveLoadException(const std::string& path, const std::exception* e, bool saving) {
    if (saving) m_bSaveTold = true;
    // The list that failed names its file; a write of it cut short is not told.
    if (saving && m_bListsFailed) {
        if (const auto* fe = dynamic_cast<const fw::FileException*>(e)) fw::ShowFileErrorIfForUser(*fe, true);
        return;
    }
    fw::Document::ReportSaveLoadException(path, e, saving);
}

bool CChimelogDoc::OnOpenDocument(const std::string& path) {
    // A file that is not a peal book would come back empty, and the next Save would cut it
    // to nothing: it is refused before the book is touched. A file that cannot be opened
    // is left to the framework's own message.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        fw::AppMessageBox(path + kBookIsAFolder, fw::MessageBoxButtons::Ok, fw::MessageBoxIcon::Exclamation);
        return false;
    }
    {
        fw::File file;
        if (file.Open(path, fw::File::modeRead)) {
            bool pealFile = true;
            try {
                fw::Archive ar(file, fw::Archive::load);
                pealFile = IsPealFile(ar, IsOldLayoutPath(path));
            } catch (const fw::FileException&) {
                // Read again by the framework, which reports it.
            }
            if (!pealFile) {
                fw::AppMessageBox(path + kNotAPealFile, fw::MessageBoxButtons::Ok,
                                  fw::MessageBoxIcon::Exclamation);
                return false;
            }
        }
    }
    m_loadReport = PealFileReport();
    m_strDamagedPath.clear();
    m_bAskDamaged = true;
    m_bAskReplace = true;
    bool read = fw::Document::OnOpenDocument(path);
    m_fileStamp = read ? StampOf(path) : FileStamp{};
    LoadEquivalences(m_equivalences, EquivalenceBasePath(path));
    if (read && (m_loadReport.Damaged() || m_loadReport.Skipped > 0)) {
        std::string text = path;
        if (m_loadReport.Damaged()) {
            m_strDamagedPath = path;
            text += fw::FormatText(kDamagedFrom, std::to_string(m_loadReport.DamageAt),
                                   std::to_string(m_loadReport.DamagedAfter));
            text += fw::FormatText(kPealsRead, std::to_string(m_nCount));
        }
        if (m_loadReport.Skipped > 0)
            text += fw::FormatText(kEmptyRecordsSkipped, std::to_string(m_loadReport.Skipped));
        fw::AppMessageBox(text, fw::MessageBoxButtons::Ok, fw::MessageBoxIcon::Exclamation);
    }
    return read;
}

CChimelogDoc::FileStamp CChimelogDoc::StampOf(const std::string& path) {
    std::error_code ec;
    FileStamp stamp{path};
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return stamp;
    auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return stamp;
    stamp.size = static_cast<std::int64_t>(size);
    stamp.modified = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    return stamp;
}

std::string CChimelogDoc::DamagedCopyPath(const std::string& path) {
    std::string copy = path + kDamagedExtension;
    for (int n = 2; fw::File::Exists(copy); ++n) copy = path + kDamagedExtension + std::to_string(n);
    return copy;
}

// The book names entries of the lists, and the equivalences name persons. A save
// writes the peals into the book's temporary file first, then flushes the lists and
// writes the equivalences, and only then puts the new book in place: a save cut off
// at any point leaves the old book (with at worst list entries that nothing names
// yet) or everything new, and a book that cannot be written flushes nothing. When a
// list cannot be written the book is not put in place either: it would name entries
// that the lists on disk do not hold.
bool CChimelogDoc::OnSaveDocument(const std::string& path) {
    if (m_lists.IsReadOnly()) {
        fw::MessageBoxOk(fw::FormatText(kBookNotSavedReadOnly, path));
        m_bSaveTold = true;
        return false;
    }
    // Another program (or another run of this one) may have written the file since.
    if (m_fileStamp.path == path && m_fileStamp.size >= 0) {
        FileStamp now = StampOf(path);
        if (now.size >= 0 && !(now == m_fileStamp) && m_bAskReplace &&
            fw::AppMessageBox(fw::FormatText(kBookChangedOnDisk, path), fw::MessageBoxButtons::YesNo,
                              fw::MessageBoxIcon::Question) != fw::DialogResult::Yes) {
            m_bSaveTold = true;
            return false;
        }
    }
    bool overDamaged = !m_strDamagedPath.empty() && path == m_strDamagedPath && fw::File::Exists(path);
    if (overDamaged) {
        std::string copy = DamagedCopyPath(path);
        if (m_bAskDamaged &&
            fw::AppMessageBox(fw::FormatText(kAskReplaceDamaged, path, std::to_string(m_nCount)) + copy + ".",
                              fw::MessageBoxButtons::YesNo,
                              fw::MessageBoxIcon::Exclamation) != fw::DialogResult::Yes) {
            m_bSaveTold = true;
            return false;
        }
        try {
            KeepCopy(path, copy);
        } catch (const fw::FileException& e) {
            fw::ShowFileMessage(e.GetPath(), kCannotBeCreated);
            m_bSaveTold = true;
            return false;
        }
    }
    m_bListsTried = true;
    m_bSavingBook = true;
    m_bListsFailed = false;
    bool saved = fw::Document::OnSaveDocument(path);
    m_bSavingBook = false;
    if (!saved) return false;
    m_fileStamp = StampOf(path);
    if (overDamaged) m_strDamagedPath.clear();
    return true;
}

void CChimelogDoc::AddView(fw::View* view) {
    fw::Document::AddView(view);
    if (auto* list = dynamic_cast<CChimelogView*>(view); list && list->GetBuffer() == 0)
        list->SetBuffer(m_nNextViewBuffer++);
}

void CChimelogDoc::DeleteContents() {
    m_pPendingEdit->ForgetPeal();
    EmptyBook();
    // The single-peal window must not keep a peal that no longer exists.
    Changed(Follow::Refresh);
}

void CChimelogDoc::Serialize(fw::Archive& ar) {
    bool oldLayout = IsOldLayoutPath(ar.GetPath());
    if (ar.IsStoring()) {
        WritePeals(ar, oldLayout, m_bSaveAll != 0);
        if (m_bSavingBook) {
            ar.Flush();
            SaveWhatTheBookNames(ar.GetPath());
        }
        return;
    }
    ReadPeals(ar, oldLayout, &m_loadReport);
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
    std::size_t peals = 0;
    bool holdsEdited = false;
    for (NodeNumber n : BufferNodes(m_nBuffer))
        if (const CPeal* peal = PealOf(n)) {
            ++peals;
            holdsEdited = holdsEdited || peal == m_pPendingEdit->Peal();
        }
    // Clear destroys the peals for good: nothing but the file on disk has them after it.
    if (peals > 0 && fw::HasPlatform() &&
        fw::AppMessageBox(ClearBufferQuestion(peals, m_nBuffer), fw::MessageBoxButtons::YesNo,
                          fw::MessageBoxIcon::Question) != fw::DialogResult::Yes)
        return;
    if (holdsEdited) m_pPendingEdit->ForgetPeal();
    ClearBuffer();
    if (peals > 0) SetModifiedFlag(true);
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
    if (!m_newPealEditor || !m_newPealEditor(*peal)) return;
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
    SaveBook();
}

void CChimelogDoc::OnBookSaveAs() {
    SaveBookAs();
}

CChimelogDoc::SaveResult CChimelogDoc::SaveBook() {
    m_bSaveAll = 1;
    m_bListsTried = false;
    m_bSaveTold = false;
    const std::string& path = GetPathName();
    if (IsOldLayoutPath(path)) {
        const std::string current = CurrentLayoutPath(path);
        // Another book may already hold that name.
        if (fw::File::Exists(current) && m_bAskReplace &&
            fw::AppMessageBox(fw::FormatText(fw::kReplaceExisting, current), fw::MessageBoxButtons::YesNo,
                              fw::MessageBoxIcon::Question) != fw::DialogResult::Yes)
            return SaveResult::Told;
        SetPathName(current);
    }
    const bool written = DoFileSave();
    AfterSave();
    return m_bSaveTold ? SaveResult::Told : written ? SaveResult::Saved : SaveResult::NotWritten;
}

CChimelogDoc::SaveResult CChimelogDoc::SaveBookAs(const std::string& path) {
    m_bSaveAll = 0;
    m_bListsTried = false;
    m_bSaveTold = false;
    const bool written = DoSave(path);
    AfterSave();
    return m_bSaveTold ? SaveResult::Told : written ? SaveResult::Saved : SaveResult::NotWritten;
}

void CChimelogDoc::AfterSave() {
    // A save that came to the book has flushed the lists (and written the
    // equivalences) before it, or has been stopped by a list that failed.
    if (m_bListsTried) {
        m_bListsTried = false;
        return;
    }
    // A book that was never given a name has no place for its equivalences.
    if (!GetPathName().empty()) {
        std::string base = EquivalenceBasePath(GetPathName());
        try {
            SaveEquivalences(m_equivalences, base);
        } catch (const fw::FileException& e) {
            fw::ShowFileMessage(e.GetPath(), kCannotBeCreated);
            m_bSaveTold = true;
        }
    }
    try {
        FlushLists(m_lists);
    } catch (const fw::FileException& e) {
        // The list names which of its files failed; the others were flushed.
        fw::ShowFileErrorIfForUser(e, true);
        m_bSaveTold = true;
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
    RunSteeplexImport(m_lists);
}

void CChimelogDoc::OnSteeplexCollate() {
    RunSteeplexCollate(m_lists);
}

void CChimelogDoc::OnAnalyse() {
    RunAnalyse(*this);
}

}  // namespace chimelog
