/*
 * Builds a document with its frame and view, and owns the documents it has made. OpenDocumentFile
 * runs the sequence: create the document, create its frame, fill the document with new or loaded
 * content, then do the frame's initial update. If a step fails after the document exists,
 * RemoveDocument takes it out again and null is returned. Raw Document pointers handed out by the
 * template are valid only while the document stays in m_documents.
 */
#include "framework/doc_template.h"

#include <algorithm>

#include "framework/app.h"
#include "framework/document.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/platform.h"
#include "framework/standard_messages.h"
#include "framework/string_table.h"
#include "framework/view.h"
#include "framework/wait_cursor.h"

namespace fw {

DocTemplate::DocTemplate(int resourceId, std::string docStrings, DocumentFactory makeDocument,
                         ViewFactory makeView, FrameFactory makeFrame)
    : m_resourceId(resourceId),
      m_menuId(resourceId),
      m_docStrings(std::move(docStrings)),
      m_makeDocument(std::move(makeDocument)),
      m_makeView(std::move(makeView)),
      m_makeFrame(std::move(makeFrame)) {}

DocTemplate::~DocTemplate() {
    // Documents go newest first, each with its frames.
    while (!m_documents.empty()) m_documents.pop_back();
}

std::string DocTemplate::GetDocString(DocStringIndex index) const {
    return SubString(m_docStrings, index);
}

Document* DocTemplate::CreateNewDocument() {
    std::unique_ptr<Document> doc = m_makeDocument ? m_makeDocument() : nullptr;
    if (!doc) return nullptr;
    doc->m_pDocTemplate = this;
    m_documents.push_back(std::move(doc));
    return m_documents.back().get();
}

FrameWnd* DocTemplate::CreateNewFrame(Document* document, FrameWnd*) {
    std::unique_ptr<FrameWnd> frame = m_makeFrame ? m_makeFrame() : std::make_unique<MDIChildWnd>();
    if (!frame) return nullptr;
    if (auto* child = dynamic_cast<MDIChildWnd*>(frame.get())) {
        // The menu id and the main frame are set before Create, so they are in place when it runs.
        child->SetMenuId(m_menuId);
        if (App* app = GetApp()) child->SetMDIFrame(app->GetMainWnd());
    }
    // The frame is still owned locally here, so a failed Create destroys it on return; the
    // document is left for the caller to remove.
    if (!frame->Create()) return nullptr;
    if (m_makeView)
        if (std::unique_ptr<View> view = m_makeView()) frame->AddView(std::move(view), document);
    // Ownership of the frame passes to the document, and the caller gets a plain pointer.
    return document->AdoptFrame(std::move(frame));
}

void DocTemplate::InitialUpdateFrame(FrameWnd* frame, Document* document, bool makeVisible) {
    frame->InitialUpdateFrame(document, makeVisible);
}

void DocTemplate::SetDefaultTitle(Document* document) {
    std::string name = GetDocString(docName);
    if (name.empty()) name = kUntitled;
    // The counter is raised first, so a name of "Doc" gives "Doc1", then "Doc2". A number is used
    // up even if OnNewDocument fails afterwards.
    document->SetTitle(name + std::to_string(++m_nUntitledCount));
}

Document* DocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible) {
    Document* doc = CreateNewDocument();
    if (!doc) {
        AppMessageBox(std::string(kFailedToCreateDocument));
        return nullptr;
    }
    FrameWnd* frame = CreateNewFrame(doc, nullptr);
    if (!frame) {
        AppMessageBox(std::string(kFailedToCreateDocument));
        RemoveDocument(doc);
        return nullptr;
    }
    if (path.empty()) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            RemoveDocument(doc);
            return nullptr;
        }
    } else {
        WaitCursor wait;
        if (!doc->OnOpenDocument(path)) {
            RemoveDocument(doc);
            return nullptr;
        }
        // The path is recorded only once loading has succeeded.
        doc->SetPathName(path);
    }
    // Comes after the content is in place, so the initial update works on a filled document.
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

std::vector<Document*> DocTemplate::GetDocuments() const {
    std::vector<Document*> docs;
    for (const auto& d : m_documents) docs.push_back(d.get());
    return docs;
}

void DocTemplate::RemoveDocument(Document* document) {
    auto it = std::find_if(m_documents.begin(), m_documents.end(),
                           [document](const auto& d) { return d.get() == document; });
    if (it == m_documents.end()) return;
    // Moving the document out first delays its destructor until the function returns, when the
    // list no longer holds it. Code run by that destructor can then use m_documents without
    // meeting an empty slot or a half-finished erase.
    std::unique_ptr<Document> doomed = std::move(*it);
    m_documents.erase(it);
}

bool DocTemplate::SaveAllModified() {
    // The first document that refuses stops the loop, and those after it are not asked.
    for (Document* doc : GetDocuments())
        if (!doc->SaveModified()) return false;
    return true;
}

void DocTemplate::CloseAllDocuments() {
    // Works on a copy of the list, because closing can remove documents from m_documents while the
    // loop runs. Each pointer is looked up again before use, as closing one document may have
    // removed another.
    for (Document* doc : GetDocuments()) {
        bool stillHere = std::any_of(m_documents.begin(), m_documents.end(),
                                     [doc](const auto& d) { return d.get() == doc; });
        if (stillHere) doc->OnCloseDocument();
    }
}

}  // namespace fw
