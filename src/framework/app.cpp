/*
 * Ties the application together: commands enter at the main frame when there is one and at the App
 * itself otherwise, while opening a path first searches the documents already open and then falls
 * to the first template. The recent-file list is kept in memory and written to the platform after
 * a change. Platform calls are guarded by HasPlatform(), so the App can exist without a desktop
 * behind it.
 */
#include "framework/app.h"

#include <filesystem>

#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/file_dialog.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/standard_commands.h"
#include "framework/standard_messages.h"

namespace fw {

namespace {
App* g_app = nullptr;
}

App* GetApp() {
    return g_app;
}

App::App(const std::string& name) : m_name(name) {
    // The first App constructed is the one GetApp() returns; another built while it lives does not
    // replace it.
    if (!g_app) g_app = this;
    SetAppName(name);
}

App::~App() {
    // The frame must learn that it is closing before the templates go, because their documents are
    // destroyed while the frame still exists.
    if (m_pMainWnd) m_pMainWnd->SetClosing();
    while (!m_templates.empty()) m_templates.pop_back();
    m_pMainWnd.reset();
    // Cleared last, so GetApp() still answers during the teardown above; an App that was never
    // registered leaves the pointer alone.
    if (g_app == this) g_app = nullptr;
}

const MessageMap* App::GetMessageMap() const {
    static const MessageMap map(
        CommandTarget::GetMessageMap(),
        {
            OnCommand(ID_FILE_NEW, &App::OnFileNew),
            OnCommand(ID_FILE_OPEN, &App::OnFileOpen),
            OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &App::OnOpenRecentFile),
            OnUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &App::OnUpdateRecentFile),
            OnCommand(ID_APP_EXIT, &App::OnAppExit),
        });
    return &map;
}

// The App keeps ownership and the caller gets a plain pointer. Order matters: the first template
// added serves File New and reads files that are not yet open.
DocTemplate* App::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate) {
    m_templates.push_back(std::move(docTemplate));
    return m_templates.back().get();
}

std::vector<DocTemplate*> App::GetDocTemplates() const {
    std::vector<DocTemplate*> result;
    for (const auto& t : m_templates) result.push_back(t.get());
    return result;
}

MDIFrameWnd* App::SetMainWnd(std::unique_ptr<MDIFrameWnd> frame) {
    m_pMainWnd = std::move(frame);
    return m_pMainWnd.get();
}

bool App::DispatchCommand(int id) {
    CommandMessage message{id, Notification::Command, CommandMessage::Kind::Execute, nullptr};
    return m_pMainWnd ? m_pMainWnd->OnCmdMsg(message) : OnCmdMsg(message);
}

CmdUI App::UpdateCommand(int id) {
    CmdUI ui(id);
    // The cast gives both arms of the conditional one common type, CommandTarget.
    CommandTarget& route = m_pMainWnd ? static_cast<CommandTarget&>(*m_pMainWnd) : *this;
    if (route.OnCmdMsg({id, Notification::Command, CommandMessage::Kind::Update, &ui})) return ui;
    ui.Enable(route.OnCmdMsg({id, Notification::Command, CommandMessage::Kind::Probe, nullptr}));
    return ui;
}

Document* App::OpenDocumentFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    // Documents are matched by normalised text: "/peals/old/../a.cg" is sought as "/peals/a.cg".
    // Symbolic links are not resolved, so a link and its file count as two paths. If no absolute
    // path can be formed, the path is compared as given.
    const std::string wanted = ec ? path : full.lexically_normal().string();
    for (const auto& t : m_templates) {
        for (Document* doc : t->GetDocuments()) {
            if (doc->GetPathName() != wanted) continue;
            std::vector<FrameWnd*> frames = doc->GetFrames();
            if (!frames.empty()) frames.front()->ActivateFrame();
            AddToRecentFileList(wanted);
            return doc;
        }
    }
    if (m_templates.empty()) return nullptr;
    return m_templates.front()->OpenDocumentFile(path);
}

bool App::SaveAllModified() {
    // The first template that refuses ends the loop, so later ones are not asked.
    for (const auto& t : m_templates)
        if (!t->SaveAllModified()) return false;
    return true;
}

void App::CloseAllDocuments() {
    for (const auto& t : m_templates) t->CloseAllDocuments();
}

void App::LoadStdProfileSettings(std::size_t maxRecentFiles) {
    m_recentFiles = RecentFileList(maxRecentFiles);
    if (HasPlatform()) m_recentFiles.SetPaths(GetPlatform().LoadRecentFiles());
}

void App::AddToRecentFileList(const std::string& path) {
    m_recentFiles.Add(path);
    if (HasPlatform()) GetPlatform().SaveRecentFiles(m_recentFiles.GetPaths());
}

void App::SetDialogBkColor(Color background, Color text) {
    if (HasPlatform()) GetPlatform().SetDialogColors(background, text);
}

void App::OnFileNew() {
    if (!m_templates.empty()) m_templates.front()->OpenDocumentFile("");
}

void App::OnFileOpen() {
    std::string name;
    if (!DoPromptFileName(name, std::string(kOpenTitle),
                          FileDialogRequest::hideReadOnly | FileDialogRequest::fileMustExist, true, nullptr))
        return;
    OpenDocumentFile(name);
}

void App::OnOpenRecentFile(int id) {
    // ID_FILE_MRU_FILE1 + 2 gives index 2, the third path. An id below the range would wrap to a
    // huge index and fail the same size check.
    std::size_t index = static_cast<std::size_t>(id - ID_FILE_MRU_FILE1);
    if (index >= m_recentFiles.GetSize()) return;
    // The path is copied because opening a file can reorder the list behind the index.
    std::string path = m_recentFiles[index];
    if (!OpenDocumentFile(path)) {
        m_recentFiles.Remove(index);
        if (HasPlatform()) GetPlatform().SaveRecentFiles(m_recentFiles.GetPaths());
    }
}

void App::OnUpdateRecentFile(CmdUI& ui) {
    std::size_t index = static_cast<std::size_t>(ui.GetId() - ID_FILE_MRU_FILE1);
    // With two paths stored, the first two entries show them and the other two are only disabled.
    // With none, the first entry becomes a disabled "Recent File" placeholder.
    if (index < m_recentFiles.GetSize()) {
        std::error_code ec;
        ui.SetText(m_recentFiles.GetMenuText(index, std::filesystem::current_path(ec).string()));
        ui.Enable(true);
    } else {
        ui.Enable(false);
        if (index == 0) ui.SetText("Recent File");
    }
}

void App::OnAppExit() {
    // With a main frame, closing is left to its OnClose; the steps below run only for an App
    // without one.
    if (m_pMainWnd) {
        m_pMainWnd->OnClose();
        return;
    }
    if (!SaveAllModified()) return;
    // Set only once saving has succeeded, so a refusal leaves the App running, and before the
    // documents close, so IsQuitting() is already true for them.
    m_bQuitting = true;
    CloseAllDocuments();
    if (HasPlatform()) GetPlatform().Quit();
}

namespace {

// The patterns a template's filter lists: those its name shows in brackets ("Peal Files
// (*.cg*;*.qg*)"), so that the dialog lists exactly the files the name promises; a name
// without them falls back to the default extension.
std::string FilterPatterns(const std::string& filterName, const std::string& filterExt) {
    // Searching from the end picks the last brackets: "Peals (old) (*.cg*)" gives "*.cg*".
    // Brackets without a wildcard are ignored, so "Notes (old)" with ".txt" gives "*.txt".
    const std::size_t open = filterName.rfind('(');
    const std::size_t close = filterName.rfind(')');
    if (open != std::string::npos && close != std::string::npos && open < close) {
        std::string shown = filterName.substr(open + 1, close - open - 1);
        if (shown.find_first_of("*?") != std::string::npos) return shown;
    }
    return "*" + filterExt;
}

}  // namespace

bool DoPromptFileName(std::string& name, const std::string& title, unsigned flags, bool open,
                      DocTemplate* docTemplate) {
    FileDialogRequest request;
    request.kind = open ? FileDialogRequest::Kind::Open : FileDialogRequest::Kind::Save;
    request.title = title;
    request.flags = flags | (open ? 0u : static_cast<unsigned>(FileDialogRequest::overwritePrompt));
    request.initialName = name;

    std::vector<DocTemplate*> templates;
    if (docTemplate)
        templates.push_back(docTemplate);
    else if (App* app = GetApp())
        templates = app->GetDocTemplates();
    for (DocTemplate* t : templates) {
        std::string filterName = t->GetDocString(DocTemplate::filterName);
        std::string filterExt = t->GetDocString(DocTemplate::filterExt);
        // A template lacking either string adds no filter; the check also makes filterExt[0] below
        // valid.
        if (filterName.empty() || filterExt.empty()) continue;
        request.filter += filterName + "|" + FilterPatterns(filterName, filterExt) + "|";
        // The first usable template supplies the default extension, without its dot: ".cg" becomes
        // "cg".
        if (request.defaultExt.empty()) request.defaultExt = filterExt.substr(filterExt[0] == '.' ? 1 : 0);
    }
    request.filter += std::string(kAllFilesFilter) + "|";

    // Having no platform looks like a cancelled dialog to the caller, and name keeps its value.
    if (!HasPlatform()) return false;
    std::optional<std::string> chosen = GetPlatform().FileDialog(request);
    if (!chosen) return false;
    name = *chosen;
    return true;
}

}  // namespace fw
