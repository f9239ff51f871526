// DocTemplate: makes the documents of one kind, each with a frame and a view, and owns
// them. Its resource number names its menu and its strings ("\n"-separated parts:
// window title, document name, new-file name, filter name, filter extension, ...).
// Derive from it to change how documents are opened.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/command_target.h"

namespace fw {

class Document;
class FrameWnd;
class View;

class DocTemplate : public CommandTarget {
public:
    using DocumentFactory = std::function<std::unique_ptr<Document>()>;
    using ViewFactory = std::function<std::unique_ptr<View>()>;
    using FrameFactory = std::function<std::unique_ptr<FrameWnd>()>;  // empty: an MDIChildWnd

    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    DocTemplate(int resourceId, std::string docStrings, DocumentFactory makeDocument, ViewFactory makeView,
                FrameFactory makeFrame = {});
    ~DocTemplate() override;

    int GetResourceId() const { return m_resourceId; }
    std::string GetDocString(DocStringIndex index) const;
    // The menu its frames show; the resource number unless changed (0: the main frame's).
    int GetMenuId() const { return m_menuId; }
    void SetMenuId(int menuId) { m_menuId = menuId; }

    // A new document with a frame: empty (OnNewDocument, default title) when path is
    // empty, else read from the file. Failures are reported; returns nullptr then.
    virtual Document* OpenDocumentFile(const std::string& path, bool makeVisible = true);
    // The steps of OpenDocumentFile, for derived templates.
    virtual Document* CreateNewDocument();
    virtual FrameWnd* CreateNewFrame(Document* document, FrameWnd* other);
    virtual void InitialUpdateFrame(FrameWnd* frame, Document* document, bool makeVisible = true);
    // The document name followed by a count ("Peal1"), or "Untitled1".
    virtual void SetDefaultTitle(Document* document);

    std::vector<Document*> GetDocuments() const;
    // Destroys a document of this template.
    void RemoveDocument(Document* document);
    bool SaveAllModified();
    void CloseAllDocuments();

private:
    int m_resourceId;
    int m_menuId;
    std::string m_docStrings;
    DocumentFactory m_makeDocument;
    ViewFactory m_makeView;
    FrameFactory m_makeFrame;
    std::vector<std::unique_ptr<Document>> m_documents;
    int m_nUntitledCount = 0;
};

}  // namespace fw
