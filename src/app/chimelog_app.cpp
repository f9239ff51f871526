/*
 * Starts the program, opens its lists and book, and shuts both down in order. InitInstance
 * registers the templates, shows the main window, makes the standing documents, opens the lists
 * and ends with the book and any path from the command line. The folder lock decides whether the
 * lists open for writing. Later files load into the one book document, and the destructor closes
 * the documents before it drops the lists.
 */
#include "app/chimelog_app.h"

#include <filesystem>

#include "analysis/anal_doc.h"
#include "analysis/anal_view.h"
#include "app/about_dlg.h"
#include "app/acc_mult.h"
#include "app/command_line.h"
#include "app/main_frame.h"
#include "app/peal_list_frame.h"
#include "book/chimelog_doc.h"
#include "book/chimelog_view.h"
#include "book/editing_handlers.h"
#include "book/peal_doc.h"
#include "book/peal_view.h"
#include "framework/atomic_file.h"
#include "framework/frame_wnd.h"
#include "framework/platform.h"
#include "framework/standard_messages.h"
#include "items/register_item_lists.h"
#include "refdb/choose_doc.h"
#include "refdb/choose_view.h"
#include "refdb/data_folder_lock.h"
#include "refdb/list_files.h"
#include "refdb/reference_lists.h"
#include "refdb/steeplex_xref.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"
#include "resources/shell_resources.h"

namespace chimelog {

namespace {

// Stored in the profile and shown in every caption: never change.
constexpr const char* kAppName = "Chimelog";
// After the reason the data folder cannot be written.
constexpr const char* kOpenedReadOnly = "\nIts lists are opened read-only: nothing can be saved.";

std::string CurrentDirectory() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    // An unreadable current directory falls back to the relative path ".", so construction goes
    // on.
    return ec ? std::string(".") : dir.string();
}

void HideStanding(fw::Document* doc) {
    if (!doc) return;
    for (fw::FrameWnd* frame : doc->GetFrames()) {
        // Closing such a window then only hides it, and the pointers the application keeps to the
        // document stay valid.
        frame->SetHideOnClose(true);
        frame->ShowWindow(fw::ShowCommand::Hide);
    }
}

}  // namespace

CChimelogApp::CChimelogApp() : fw::App(kAppName), m_strDataDir(CurrentDirectory()) {}

CChimelogApp::~CChimelogApp() {
    // The main window is told first, before the documents and their frames go.
    if (fw::MDIFrameWnd* main = GetMainWnd()) main->SetClosing();
    // The peal book goes first and flushes the lists as it goes.
    CloseAllDocuments();
    if (Lists().IsOpen()) {
        try {
            // The cross-reference is saved before the lists are dropped, and not at all when they
            // are read-only. A failed save is reported here, and the lists are still dropped.
            if (!Lists().IsReadOnly()) SaveSteeplexXref(Lists().Xref(), Lists().DataDir());
        } catch (const fw::FileException& e) {
            fw::ShowFileMessage(e.GetPath(), kCannotBeCreated);
        }
        Lists().Drop();
    }
}

const fw::MessageMap* CChimelogApp::GetMessageMap() const {
    static const fw::MessageMap map(fw::App::GetMessageMap(),
                                    {
                                        fw::OnCommand(ID_APP_ABOUT, &CChimelogApp::OnAppAbout),
                                        fw::OnUpdate(ID_INDICATOR_PEAL, &CChimelogApp::OnUpdatePealIndicator),
                                    });
    return &map;
}

bool CChimelogApp::InitInstance() {
    m_nCmdShow = fw::ShowCommand::ShowMaximized;
    SetDialogBkColor(fw::Rgb(192, 192, 192), fw::Rgb(0, 0, 0));
    LoadStdProfileSettings(4);

    auto add = [this](int id, std::string strings, fw::DocTemplate::DocumentFactory doc,
                      fw::DocTemplate::ViewFactory view, fw::DocTemplate::FrameFactory frame = {}) {
        // The cast holds because the object handed over was made as a CAccMult on this very line.
        return static_cast<CAccMult*>(AddDocTemplate(std::make_unique<CAccMult>(
            id, std::move(strings), std::move(doc), std::move(view), std::move(frame))));
    };
    // Only the book has a frame class of its own; the other templates leave the frame factory
    // empty.
    m_pBookTemplate = add(
        IDR_PEALTYPE, LoadString(IDR_PEALTYPE), [] { return std::make_unique<CChimelogDoc>(Lists()); },
        [] { return std::make_unique<CChimelogView>(); }, [] { return std::make_unique<CPealListFrame>(); });
    m_pPealTemplate = add(
        IDR_PEALDOC, "", [] { return std::make_unique<CPealDoc>(); },
        [] { return std::make_unique<CPealView>(); });
    // The factory asks for the choosers when a document is made, which already happens before the
    // lists are opened.
    m_pChooseTemplate = add(
        IDR_CHOOSEDOC, "", [] { return std::make_unique<CChooseDoc>(Lists().Choosers()); },
        [] { return std::make_unique<CChooseView>(); });
    m_pAnalTemplate = add(
        IDR_ANALDOC, "", [] { return std::make_unique<CAnalDoc>(); },
        [] { return std::make_unique<CAnalView>(); });

    auto frame = std::make_unique<CMainFrame>();
    m_pMainFrame = frame.get();
    SetMainWnd(std::move(frame));
    // A main frame that cannot be loaded ends the start here, before any document exists.
    if (!m_pMainFrame->LoadFrame(IDR_MAINFRAME)) return false;
    m_pMainFrame->ShowWindow(m_nCmdShow);

    // The standing documents, made hidden: they are shown by the commands that use them.
    m_pChooser = static_cast<CChooseDoc*>(m_pChooseTemplate->OpenDocumentFile("Select", false));
    m_pTowerChooser = static_cast<CChooseDoc*>(m_pChooseTemplate->OpenDocumentFile("Select", false));
    m_pAnalDoc = static_cast<CAnalDoc*>(m_pAnalTemplate->OpenDocumentFile("Analysis", false));
    // The single peal shows entries from the lists as soon as it has a peal.
    OpenReferenceLists();
    m_pPealDoc = static_cast<CPealDoc*>(m_pPealTemplate->OpenDocumentFile("Current Peal", false));
    for (CChooseDoc* chooser : {m_pChooser, m_pTowerChooser})
        if (chooser) chooser->PrepareStanding();
    // Any of these documents may be null if it could not be made, so each is tested before use,
    // here inside HideStanding.
    HideStanding(m_pAnalDoc);
    if (m_pPealDoc) m_pPealDoc->PrepareStanding();
    Lists().Choosers().Set(StandingChooser::Main, m_pChooser);
    Lists().Choosers().Set(StandingChooser::Second, m_pTowerChooser);

    // The book comes last of the documents, as it is linked to the standing peal and analysis
    // documents just below.
    m_pDoc = static_cast<CChimelogDoc*>(m_pBookTemplate->OpenDocumentFile("Peal List", true));
    if (m_pDoc) {
        m_pDoc->m_pPealDoc = m_pPealDoc;
        m_pDoc->m_pAnalDoc = m_pAnalDoc;
        if (m_pPealDoc) m_pPealDoc->m_pBook = m_pDoc;
        InstallEditingHandlers(*m_pDoc, m_pPealDoc);
        if (fw::View* view = m_pDoc->GetFirstView())
            if (fw::FrameWnd* bookFrame = view->GetParentFrame()) bookFrame->ActivateFrame();
    }

    // The path is opened once the book exists and is linked; without a book OpenDocumentFile
    // returns null at once.
    if (!m_strCommandLine.empty()) OpenDocumentFile(CommandLinePath(m_strCommandLine));
    return true;
}

fw::Document* CChimelogApp::OpenDocumentFile(const std::string& path) {
    if (!m_pDoc) return nullptr;
    // When the open book may not be given up, it stays as it is and is returned, not null.
    if (!m_pDoc->SaveModified()) return m_pDoc;
    // The writer of the data folder clears what killed saves of books left beside this one.
    if (m_folderLock.IsHeld()) {
        std::error_code ec;
        // The path is made absolute first, as a bare file name has no parent folder to search.
        fw::RemoveStaleTempFiles(std::filesystem::absolute(path, ec).parent_path().string());
    }
    if (m_pDoc->OnOpenDocument(path)) {
        // The name is set after the load has succeeded, so a failed load does not give the book
        // the new path.
        m_pDoc->SetPathName(path);
        return m_pDoc;
    }
    // A failed load that leaves no peals also takes away the old path and title, so the empty book
    // is not shown under a file's name.
    if (m_pDoc->m_nCount == 0) {
        m_pDoc->SetPathName("", false);
        m_pDoc->SetTitle("Peal List");
    }
    return nullptr;
}

void CChimelogApp::OpenReferenceLists() {
    // A second call does nothing, so the lock is taken and the lists are registered once while
    // they stay open.
    if (Lists().IsOpen()) return;
    RegisterItemLists([](const std::string& message) { fw::MessageBoxOk(message); });
    const std::string dir = DataDirectoryOf(m_strDataDir);
    // Read-only is the starting point, and only a lock actually taken lifts it. Both other results
    // tell the user why and still go on to open the lists.
    bool readOnly = true;
    switch (m_folderLock.Take(dir, kAppName)) {
        case DataFolderLock::Result::Taken:
            readOnly = false;
            break;
        case DataFolderLock::Result::Held:
            fw::MessageBoxOk(FolderInUseText(dir, m_folderLock.Holder()) + kOpenedReadOnly);
            break;
        case DataFolderLock::Result::Failed:
            fw::MessageBoxOk(dir + kLockFileName + kCannotBeCreated + "." + kOpenedReadOnly);
            break;
    }
    // Each list refused is told, with what is wrong with its files; none is written.
    for (const fw::FileException& refusal : Lists().OpenShowingWhatOpens(
             dir, readOnly ? ReferenceLists::Access::ReadOnly : ReferenceLists::Access::Write))
        fw::ShowFileError(refusal);
    // The lists can end up read-only although writing was asked for. The lock is then given back,
    // since this program will not write to the folder.
    if (!readOnly && Lists().IsReadOnly()) {
        fw::MessageBoxOk(std::string("The lists of ") + dir + " are opened read-only.");
        m_folderLock.Release();
    }
    // Asked again from the lists themselves, so the main window shows how they were really opened
    // and not what was requested.
    readOnly = Lists().IsReadOnly();
    if (m_pMainFrame) m_pMainFrame->SetReadOnly(readOnly);
    try {
        // A cross-reference that cannot be read is passed over without a message, and the lists
        // remain open.
        LoadSteeplexXref(Lists().Xref(), Lists().DataDir());
    } catch (const fw::FileException&) {
    }
}

bool CChimelogApp::TranslateAccelerator(int key, unsigned modifiers) {
    const fw::AcceleratorTable* table = ProgramResources().FindAccelerators(IDR_MAINFRAME);
    // An id of 0 means there is no table or no command for this key, and the key is then reported
    // as not handled.
    const int id = table ? table->Find(key, modifiers) : 0;
    // The command's update handler is asked first, so a shortcut cannot run a command that is
    // disabled at the moment.
    if (id == 0 || !UpdateCommand(id).IsEnabled()) return false;
    return DispatchCommand(id);
}

void CChimelogApp::OnUpdatePealIndicator(fw::CmdUI& ui) {
    // Without a book the indicator is emptied, so no old position stays in it.
    ui.SetText(m_pDoc ? m_pDoc->PositionText() : std::string());
}

void CChimelogApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

}  // namespace chimelog
