/*
 * Carries a document through its life: made empty or read from a file, shown in frames, saved and
 * closed. A save runs from DoFileSave or DoSave, through the name prompt where one is needed, to
 * OnSaveDocument, and the document takes the new path only after the write has succeeded. A close
 * asks SaveModified first, and OnCloseDocument then takes down frames, contents and document in
 * that order. Frames are owned here but views are only pointed to, so the link between view and
 * document has to be cut from both ends.
 */
#include "framework/document.h"

#include <algorithm>
#include <filesystem>

#include "framework/app.h"
#include "framework/archive.h"
#include "framework/doc_template.h"
#include "framework/frame_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/platform.h"
#include "framework/standard_commands.h"
#include "framework/standard_messages.h"
#include "framework/view.h"
#include "framework/wait_cursor.h"

namespace fw {

Document::~Document() {
    m_frames.clear();  // their views leave m_views as they go
    // A view still listed here lives on after the document, so its pointer back must not be left
    // dangling.
    for (View* view : m_views) view->m_pDocument = nullptr;
}

const MessageMap* Document::GetMessageMap() const {
    static const MessageMap map(CommandTarget::GetMessageMap(),
                                {
                                    OnCommand(ID_FILE_SAVE, &Document::OnFileSave),
                                    OnCommand(ID_FILE_SAVE_AS, &Document::OnFileSaveAs),
                                    OnCommand(ID_FILE_CLOSE, &Document::OnFileClose),
                                });
    return &map;
}

void Document::SetTitle(const std::string& title) {
    m_strTitle = title;
    UpdateFrameTitles();
}

void Document::SetPathName(const std::string& path, bool addToRecentFiles) {
    // An empty path only forgets the old one; the title and the recent-file list stay as they are.
    if (path.empty()) {
        m_strPathName.clear();
        return;
    }
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    // When no absolute path can be made, the path is kept as given. Otherwise "." and ".." are
    // resolved by text alone: from /data, "old/../tower.txt" becomes "/data/tower.txt" and the
    // title "tower.txt".
    m_strPathName = ec ? path : full.lexically_normal().string();
    SetTitle(std::filesystem::path(m_strPathName).filename().string());
    if (addToRecentFiles)
        if (App* app = GetApp()) app->AddToRecentFileList(m_strPathName);
}

void Document::AddView(View* view) {
    if (view->m_pDocument == this) return;
    // A view has one document at a time. RemoveView clears the view's pointer, so this must come
    // before the pointer is set below.
    if (view->m_pDocument) view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
}

void Document::RemoveView(View* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    // A view that is not listed may belong to another document, so its pointer is left alone.
    if (it == m_views.end()) return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
}

void Document::UpdateAllViews(View* sender, long hint, void* hintObject) {
    // Walks a copy, because an OnUpdate that adds or removes a view would invalidate the iterators
    // of m_views.
    std::vector<View*> views = m_views;
    for (View* view : views)
        if (view != sender) view->OnUpdate(sender, hint, hintObject);
}

std::vector<FrameWnd*> Document::GetFrames() const {
    std::vector<FrameWnd*> frames;
    for (const auto& f : m_frames) frames.push_back(f.get());
    return frames;
}

FrameWnd* Document::AdoptFrame(std::unique_ptr<FrameWnd> frame) {
    FrameWnd* raw = frame.get();
    // Set before the titles are updated: a frame without an active view finds its document through
    // this pointer.
    raw->m_pOwner = this;
    m_frames.push_back(std::move(frame));
    UpdateFrameTitles();
    return raw;
}

void Document::DestroyFrame(FrameWnd* frame) {
    auto it =
        std::find_if(m_frames.begin(), m_frames.end(), [frame](const auto& f) { return f.get() == frame; });
    if (it == m_frames.end()) return;
    // The frame leaves the list before it is destroyed, so code that runs during its destruction
    // does not find it among the document's frames.
    std::unique_ptr<FrameWnd> doomed = std::move(*it);
    m_frames.erase(it);
    doomed.reset();
    UpdateFrameTitles();
}

void Document::UpdateFrameTitles() {
    const std::size_t n = m_frames.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Numbers follow the order in the list, and 0 means no number. Two frames of "Tower" show
        // "Tower:1" and "Tower:2"; when one closes, the other gets 0 and shows "Tower" again.
        m_frames[i]->m_nWindow = n > 1 ? static_cast<int>(i + 1) : 0;
        m_frames[i]->OnUpdateFrameTitle();
    }
    if (App* app = GetApp())
        if (MDIFrameWnd* main = app->GetMainWnd()) main->OnUpdateFrameTitle();
}

bool Document::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const std::string& path) {
    File file;
    FileException::Cause cause = FileException::Cause::Generic;
    // Opening comes before DeleteContents, so a file that cannot be opened changes nothing in the
    // document.
    if (!file.Open(path, File::modeRead, &cause)) {
        FileException e(cause, path);
        ReportSaveLoadException(path, &e, false);
        return false;
    }
    // The exception is kept and handled after the block, so that the wait cursor is gone before
    // the message box comes up.
    std::exception_ptr failure;
    {
        WaitCursor wait;
        DeleteContents();
        SetModifiedFlag(true);  // marked while half read
        try {
            Archive archive(file, Archive::load);
            Serialize(archive);
            archive.Close();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        DeleteContents();
        SetModifiedFlag(false);
        try {
            // Rethrown only to sort it by type: a std::exception is passed on for its wording,
            // anything else gives the general message.
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            ReportSaveLoadException(path, &e, false);
        } catch (...) {
            ReportSaveLoadException(path, nullptr, false);
        }
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const std::string& path) {
    std::unique_ptr<AtomicFile> file = CreateSaveFile();
    FileException::Cause cause = FileException::Cause::Generic;
    if (!file->Open(path, &cause)) {
        FileException e(cause, path);
        ReportSaveLoadException(path, &e, true);
        return false;
    }
    std::exception_ptr failure;
    {
        WaitCursor wait;
        try {
            Archive archive(*file, Archive::store);
            Serialize(archive);
            // The archive is closed before the commit so that its last bytes are part of what is
            // committed. An error in either step ends in the catch below.
            archive.Close();
            file->Commit();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        file->Abandon();
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            ReportSaveLoadException(path, &e, true);
        } catch (...) {
            ReportSaveLoadException(path, nullptr, true);
        }
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void Document::OnCloseDocument() {
    // Moved out first, so that code running while the frames are destroyed finds a document
    // without frames.
    std::vector<std::unique_ptr<FrameWnd>> frames = std::move(m_frames);
    m_frames.clear();
    frames.clear();
    // Runs after the frames and their views are gone, so those views cannot show data that is
    // already deleted.
    DeleteContents();
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);  // destroys this document
}

void Document::Serialize(Archive&) {}

bool Document::SaveModified() {
    if (!IsModified()) return true;
    std::string name = m_strTitle;
    if (name.empty()) name = std::filesystem::path(m_strPathName).filename().string();
    if (name.empty()) name = kUntitled;
    switch (AppMessageBox(FormatText(kAskToSave, name), MessageBoxButtons::YesNoCancel,
                          MessageBoxIcon::Exclamation)) {
        case DialogResult::Cancel:
            return false;
        case DialogResult::Yes:
            // A cancelled save dialog or a failed write gives false here, which also stops the
            // close that asked.
            return DoFileSave();
        default:
            return true;
    }
}

bool Document::CanCloseFrame(FrameWnd* frame) {
    for (const auto& f : m_frames)
        if (f.get() != frame) return true;  // another window still shows the document
    return SaveModified();
}

bool Document::DoSave(const std::string& path, bool replace) {
    std::string newName = path;
    if (newName.empty()) {
        newName = m_strPathName;
        if (replace && newName.empty()) {
            newName = m_strTitle;
            // A title proposed as a file name is cut at the first of these characters: "Tower #2"
            // becomes "Tower", and the template's extension is then added.
            std::size_t bad = newName.find_first_of(" #%;/\\");
            if (bad != std::string::npos) newName.resize(bad);
            std::string ext = m_pDocTemplate ? m_pDocTemplate->GetDocString(DocTemplate::filterExt) : "";
            // An extension holding a wildcard is a pattern and cannot end a file name.
            if (!ext.empty() && ext.find_first_of("*?") == std::string::npos) newName += ext;
        }
        if (!DoPromptFileName(newName, std::string(kSaveAsTitle),
                              FileDialogRequest::hideReadOnly | FileDialogRequest::pathMustExist |
                                  FileDialogRequest::overwritePrompt,
                              false, m_pDocTemplate))
            return false;
    }
    if (!OnSaveDocument(newName)) return false;
    // Reached only after a successful write, so a failed Save As keeps the old path and title.
    if (replace) SetPathName(newName);
    return true;
}

bool Document::DoFileSave() {
    // A read-only file also goes to the dialog; DoSave still proposes its present path there.
    if (m_strPathName.empty() || File::IsReadOnly(m_strPathName)) return DoSave("");
    return DoSave(m_strPathName);
}

void Document::ReportSaveLoadException(const std::string&, const std::exception* e, bool saving) {
    std::string text;
    if (const auto* fe = dynamic_cast<const FileException*>(e))
        text = FileErrorText(*fe, saving);
    else
        text = saving ? kFailedToSaveDocument : kFailedToOpenDocument;
    AppMessageBox(text, MessageBoxButtons::Ok, MessageBoxIcon::Exclamation);
}

void Document::OnFileSave() {
    DoFileSave();
}

void Document::OnFileSaveAs() {
    DoSave("");
}

void Document::OnFileClose() {
    if (!SaveModified()) return;
    // Must stay the last statement, since the call may destroy this document.
    OnCloseDocument();
}

}  // namespace fw
