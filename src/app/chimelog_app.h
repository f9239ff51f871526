// CChimelogApp: the application object. Start-up makes the main frame, the four
// templates, the standing documents (two choosers, the analysis and the single peal,
// all hidden) and the one peal book "Peal List", and opens the reference lists; a peal
// file is always loaded into that one book.
//
// A front end drives it so: set the platform, construct the object, set the command
// line, call InitInstance; then hand it the user's commands (DispatchCommand), keys
// (TranslateAccelerator), menu states (UpdateCommand) and window actions (through the
// frames); destroy it when the main frame has closed.
#pragma once

#include <string>

#include "framework/app.h"
#include "refdb/data_folder_lock.h"

namespace chimelog {

class CAccMult;
class CAnalDoc;
class CChimelogDoc;
class CChooseDoc;
class CMainFrame;
class CPealDoc;

class CChimelogApp : public fw::App {
public:
    // The data directory of the reference lists is the current directory now.
    CChimelogApp();
    // Closes every document (the peal book flushes the lists), writes the Steeplex
    // cross-reference when it changed and lets the lists go.
    ~CChimelogApp() override;

    // False only when the main frame cannot be made.
    bool InitInstance() override;

    // Loads a peal file into the peal book, after asking to save the book when it is
    // modified (a No keeps the load going, a Cancel keeps the book as it is). Returns the
    // book; nullptr when the file could not be read. A book that a failed read left
    // empty loses its old name, so that no later Save writes the empty book over it.
    fw::Document* OpenDocumentFile(const std::string& path) override;

    // Opens the reference lists over the data directory, once in the run.
    void OpenReferenceLists();

    // Runs the command the accelerator table gives the key, when it is enabled; false
    // when the key has none or the command is grey.
    bool TranslateAccelerator(int key, unsigned modifiers);

    void OnAppAbout();
    // The status bar's pane of the book's current peal, whichever window is active.
    void OnUpdatePealIndicator(fw::CmdUI& ui);

    // Set before InitInstance: the command line (a peal file to open), and where the
    // reference lists lie.
    std::string m_strCommandLine;
    std::string m_strDataDir;

    CAccMult* m_pBookTemplate = nullptr;
    CAccMult* m_pPealTemplate = nullptr;
    CAccMult* m_pChooseTemplate = nullptr;
    CAccMult* m_pAnalTemplate = nullptr;
    CChimelogDoc* m_pDoc = nullptr;         // the peal book
    CChooseDoc* m_pChooser = nullptr;       // the main chooser
    CChooseDoc* m_pTowerChooser = nullptr;  // the tower dialog's own
    CAnalDoc* m_pAnalDoc = nullptr;
    CPealDoc* m_pPealDoc = nullptr;

protected:
    const fw::MessageMap* GetMessageMap() const override;

private:
    CMainFrame* m_pMainFrame = nullptr;
    // Held from the opening of the lists until the program ends: this run is the data
    // folder's writer.
    DataFolderLock m_folderLock;
};

}  // namespace chimelog
