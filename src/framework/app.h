// App: the application object. It owns the document templates and the main frame,
// routes commands (the active view, its document, its frame, the main frame, then
// itself), gives every command its menu state, keeps the recent-file list, and
// answers the standard File commands (New, Open, the recent files, Exit). There is
// one per run, reached through GetApp().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/canvas.h"
#include "framework/cmd_ui.h"
#include "framework/command_target.h"
#include "framework/platform.h"
#include "framework/recent_file_list.h"

namespace fw {

class DocTemplate;
class Document;
class MDIFrameWnd;

class App : public CommandTarget {
public:
    explicit App(const std::string& name);
    // Destroys the templates (with their documents), then the main frame.
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const std::string& GetName() const { return m_name; }
    virtual bool InitInstance() { return true; }

    DocTemplate* AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    std::vector<DocTemplate*> GetDocTemplates() const;

    MDIFrameWnd* GetMainWnd() const { return m_pMainWnd.get(); }
    MDIFrameWnd* SetMainWnd(std::unique_ptr<MDIFrameWnd> frame);
    // How the main window is first shown.
    ShowCommand m_nCmdShow = ShowCommand::ShowNormal;

    // Runs a command along the route; false when nothing handles it.
    bool DispatchCommand(int id);
    // The command's state for a menu or toolbar: its update handler decides; without
    // one the command is enabled exactly when some handler on the route would run it.
    CmdUI UpdateCommand(int id);

    // Opens a file: a document that already has the path is activated, else the first
    // template reads it; either way the path goes to the top of the recent files.
    // nullptr when it could not be opened.
    virtual Document* OpenDocumentFile(const std::string& path);
    bool SaveAllModified();
    void CloseAllDocuments();
    bool IsQuitting() const { return m_bQuitting; }

    // Loads the recent-file list from the platform's profile.
    void LoadStdProfileSettings(std::size_t maxRecentFiles = 4);
    // Puts a path at the top of the list and saves the list.
    virtual void AddToRecentFileList(const std::string& path);
    const RecentFileList& GetRecentFileList() const { return m_recentFiles; }

    void SetDialogBkColor(Color background = Rgb(192, 192, 192), Color text = Rgb(0, 0, 0));

    void OnFileNew();
    void OnFileOpen();
    void OnOpenRecentFile(int id);
    void OnUpdateRecentFile(CmdUI& ui);
    void OnAppExit();

protected:
    const MessageMap* GetMessageMap() const override;

private:
    friend class MDIFrameWnd;
    std::string m_name;
    std::vector<std::unique_ptr<DocTemplate>> m_templates;
    std::unique_ptr<MDIFrameWnd> m_pMainWnd;
    RecentFileList m_recentFiles;
    bool m_bQuitting = false;
};

// The application object of this run; nullptr when there is none.
App* GetApp();

// Asks for a file name with the open or save dialog, filtered by one template's files
// (or every template's when docTemplate is nullptr) and all files. name proposes the
// name and receives the answer; false when the user cancelled.
bool DoPromptFileName(std::string& name, const std::string& title, unsigned flags, bool open,
                      DocTemplate* docTemplate);

}  // namespace fw
