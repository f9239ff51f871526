// CChimelogDoc: the peal book, the program's one document of peals. It holds every peal
// of the open file in its buffers (PealBuffers), reads and writes the peal file, and
// answers the Peal and Buffers menus, Goto, Save and Save As.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "book/book_export.h"
#include "book/current_peal_window.h"
#include "book/equivalence_dlg.h"
#include "book/global_edit.h"
#include "book/peal_buffers.h"
#include "book/peal_selection.h"
#include "book/select_state.h"
#include "framework/document.h"
#include "items/person_list.h"

namespace chimelog {

class CAnalDoc;
class PendingEdit;
class ReferenceLists;
struct AnalysisOptions;

class CChimelogDoc : public fw::Document, public PealBuffers {
public:
    // Lines of a page of the list: Page Back and Page Forward move by this many peals.
    static constexpr std::uint32_t kPageLines = 25;

    // The book over the lists its peals name: flushed and written with it, and searched
    // by its editing.
    explicit CChimelogDoc(ReferenceLists& lists);
    // Flushes the reference lists when they are open.
    ~CChimelogDoc() override;
    ReferenceLists& GetLists() const { return m_lists; }

    // Makes b the current buffer, if it is one, and shows its current peal. True when there
    // was no peal to show.
    bool MakeBufferCurrent(unsigned b);
    // Shows the current buffer's current peal in the single-peal window.
    void ShowCurrent();
    // Hands the window the current peal without showing a window the user hid.
    void RefreshCurrent();
    // The status bar's "Peal n of N · Buffer b (of B)" (the dot in the code page): the
    // current peal's place in the current buffer and that buffer's size, found without
    // walking the buffer.
    std::string PositionText() const;

    // The editor of a new peal (the Peal Details dialog): true when the user pressed OK.
    using PealEditor = std::function<bool(CPeal& peal)>;
    void SetNewPealEditor(PealEditor editor) { m_newPealEditor = std::move(editor); }
    // The Peal Details edit of this book whose names are being resolved.
    PendingEdit& GetPendingEdit() { return *m_pPendingEdit; }

    // Reads the file, then the person equivalences beside it. A file that does not read
    // as a peal file (or a folder) is refused with a message, and the book stays as it
    // was. A file read with damage, or with empty records skipped, is read and then
    // reported.
    bool OnOpenDocument(const std::string& path) override;
    // Writes the book's peals, then flushes the reference lists and writes the
    // equivalences beside path, then puts the book in place; false (the book left as it
    // was) when the book or a list could not be written. Refused while the data folder
    // is read-only; a file that changed on disk since this book read or wrote it is
    // overwritten only when the user agrees. A save over the file of a book that was read
    // damaged asks first, and keeps the damaged file beside it (DamagedCopyPath) before
    // replacing it.
    bool OnSaveDocument(const std::string& path) override;
    // Silent for a list that failed: it has named its file.
    void ReportSaveLoadException(const std::string& path, const std::exception* e, bool saving) override;
    void DeleteContents() override;
    // A list window taken for the first time shows the next buffer: the book's first
    // window buffer 1, the next 2, and so on.
    void AddView(fw::View* view) override;
    void Serialize(fw::Archive& ar) override;

    // Commands.
    void OnBufferSwap();
    void OnBufferRotate();
    void OnBufferCombine();
    void OnBufferClear();
    void OnBufferAll();
    void OnBufferUndelete();
    void OnPealNew();
    void OnPealDelete();
    void OnPealTransfer();
    void OnPealBack();
    void OnPealForward();
    void OnPealPageBack();
    void OnPealPageForward();
    void OnPealTop();
    void OnPealBottom();
    void OnListGoto();
    // Save writes every buffer, an old-layout file under its name ending in "3" (asking
    // first when a file of that name exists); Save As writes the current buffer only.
    // The reference lists and the equivalences are written before the book, or, when no
    // book was written, after the command.
    void OnBookSave();
    void OnBookSaveAs();
    // How a Save or Save As ended: every file written; stopped (or a file of it not
    // written, or a question declined), the user already told; or no book written and
    // nothing said, as when no name was given for it.
    enum class SaveResult { Saved, Told, NotWritten };
    SaveResult SaveBook();
    // Save As to the file named, or, when none is named, to the one the user names in the
    // Save As file dialog.
    SaveResult SaveBookAs(const std::string& path = {});
    void OnSelect();
    void OnGlobalEdit();
    void OnExportFormat(int command);
    void OnUpdateExportFormat(fw::CmdUI& ui);
    void OnExport();
    void OnUpdateExport(fw::CmdUI& ui);
    void OnImport(int command);
    void OnSteeplexImport();
    void OnSteeplexCollate();
    void OnAnalyse();

    SelectState m_select;
    // Select's chooser client, with the work list and alternation of its walk.
    CPealSelection m_selection{*this};
    // The Global Edit job, kept until the next Global Edit.
    CGlobalEdit m_globalEdit{*this};
    // The persons this book's analyses and selections count as others, read and written
    // beside its file; and the analysis window's Set Equivalence job that adds to them.
    PersonEquivalences m_equivalences;
    CSetEquivalence m_setEquivalence{*this};
    ExportChoice m_export;
    std::unique_ptr<AnalysisOptions> m_pAnalyse;  // the Analyse by dialog's last answers
    CurrentPealWindow* m_pPealDoc = nullptr;
    CAnalDoc* m_pAnalDoc = nullptr;  // the analysis window, set at start-up
    std::uint16_t m_bSaveAll = 1;

    // The file this book was read from when it was damaged, until a save replaces it;
    // empty for a sound file. And what its read met.
    const std::string& DamagedPath() const { return m_strDamagedPath; }
    const PealFileReport& LoadReport() const { return m_loadReport; }
    // The next save over the damaged file goes ahead without asking (the tool's --force);
    // the damaged file is still kept.
    void ReplaceDamagedWithoutAsking() { m_bAskDamaged = false; }
    // The saves go ahead without asking whether to replace what is there: a book that
    // another program wrote since it was read, or another book of the name an old-layout
    // book is saved under (the tool's --force, the user's answer given beforehand).
    void ReplaceWithoutAsking() { m_bAskReplace = false; }
    // Where the damaged file is kept: the first of "<path>.damaged", "<path>.damaged2",
    // ... that does not exist.
    static std::string DamagedCopyPath(const std::string& path);

protected:
    const fw::MessageMap* GetMessageMap() const override;

private:
    // How the single-peal window follows a command: shown with the current peal, handed
    // it without being shown, or left alone.
    enum class Follow { Show, Refresh, Leave };
    // Redraws every view after the single-peal window has followed.
    void Changed(Follow follow);
    void AfterSave();
    // The lists and the equivalences, between the book's peals and its commit.
    void SaveWhatTheBookNames(const std::string& path);

    bool m_bListsTried = false;   // OnSaveDocument ran since the command began
    bool m_bSavingBook = false;   // within OnSaveDocument
    bool m_bListsFailed = false;  // a list could not be flushed in the last OnSaveDocument
    bool m_bSaveTold = false;     // the user was told since the command began why a save failed

    // What the book's file looked like when this book last read or wrote it.
    struct FileStamp {
        std::string path;
        std::int64_t size = -1;
        std::int64_t modified = 0;  // nanoseconds of the file clock
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp StampOf(const std::string& path);
    FileStamp m_fileStamp;

    PealFileReport m_loadReport;
    std::string m_strDamagedPath;
    bool m_bAskDamaged = true;
    bool m_bAskReplace = true;

    ReferenceLists& m_lists;
    unsigned m_nNextViewBuffer = 1;
    PealEditor m_newPealEditor;
    std::unique_ptr<PendingEdit> m_pPendingEdit;
};

}  // namespace chimelog
