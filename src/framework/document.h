// Document: the data of one kind of window, in the document/view pattern: its title,
// path, modified mark, views and frames; reading and writing through Serialize; the
// standard open, save, save-as and close with their prompts and failure messages.
// A document made by a DocTemplate belongs to it; the document owns its frames.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/command_target.h"

namespace fw {

class Archive;
class DocTemplate;
class FrameWnd;
class View;

class Document : public CommandTarget {
public:
    Document() = default;
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const std::string& GetTitle() const { return m_strTitle; }
    // The frames' titles follow.
    virtual void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_strPathName; }
    // Makes the path absolute, titles the document with the file's name, and adds the
    // path to the recent-file list.
    virtual void SetPathName(const std::string& path, bool addToRecentFiles = true);
    bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    DocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    const std::vector<View*>& GetViews() const { return m_views; }
    View* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    virtual void AddView(View* view);
    void RemoveView(View* view);
    // Tells every view but the sender that the document changed.
    void UpdateAllViews(View* sender, long hint = 0, void* hintObject = nullptr);

    std::vector<FrameWnd*> GetFrames() const;
    // Takes a frame into the document's keeping; returns it.
    FrameWnd* AdoptFrame(std::unique_ptr<FrameWnd> frame);
    // Destroys one frame (and its views); the document stays.
    void DestroyFrame(FrameWnd* frame);

    // An empty document: contents deleted, no path, not modified.
    virtual bool OnNewDocument();
    // Reads the file through Serialize, with the wait cursor. A file that cannot be
    // read is reported and leaves the document empty and unmodified; returns false.
    virtual bool OnOpenDocument(const std::string& path);
    // Writes the file through Serialize into an AtomicFile. On failure the message is
    // shown, the old file stays as it was and the document stays modified.
    virtual bool OnSaveDocument(const std::string& path);
    // Destroys the frames, deletes the contents and, when a template owns the document,
    // destroys the document: nothing may touch it after this returns.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void Serialize(Archive& archive);

    // When modified, asks "Save changes to ...?": Yes saves, No goes on, Cancel (or a
    // failed save) returns false.
    virtual bool SaveModified();
    // Whether a frame may close: the last frame of a document asks SaveModified.
    virtual bool CanCloseFrame(FrameWnd* frame);
    // Saves under path; an empty path asks for one with the save dialog. replace: the
    // document takes the new path.
    bool DoSave(const std::string& path, bool replace = true);
    // Save: under the document's path, or through Save As when it has none.
    bool DoFileSave();

    // Shows the standard message for a failure to read (saving false) or write.
    virtual void ReportSaveLoadException(const std::string& path, const std::exception* e, bool saving);

    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

protected:
    // The file a save writes into; tests give one that fails.
    virtual std::unique_ptr<AtomicFile> CreateSaveFile() { return std::make_unique<AtomicFile>(); }
    const MessageMap* GetMessageMap() const override;

private:
    friend class DocTemplate;
    void UpdateFrameTitles();

    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
    DocTemplate* m_pDocTemplate = nullptr;
    std::vector<View*> m_views;
    std::vector<std::unique_ptr<FrameWnd>> m_frames;
};

}  // namespace fw
