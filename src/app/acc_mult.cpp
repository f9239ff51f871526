/*
 * Makes a document and its frame, lets the document start, and then runs the frame's first update.
 * A failure after the document is made removes it again, and the caller gets null.
 */
#include "app/acc_mult.h"

#include "framework/document.h"
#include "framework/platform.h"
#include "framework/standard_messages.h"

namespace chimelog {

fw::Document* CAccMult::OpenDocumentFile(const std::string& name, bool makeVisible) {
    fw::Document* doc = CreateNewDocument();
    if (!doc) {
        fw::AppMessageBox(std::string(fw::kFailedToCreateDocument));
        return nullptr;
    }
    fw::FrameWnd* frame = CreateNewFrame(doc, nullptr);
    if (!frame) {
        fw::AppMessageBox(std::string(fw::kFailedToCreateDocument));
        RemoveDocument(doc);
        return nullptr;
    }
    // Set before the document starts, and cleared below if it refuses, so that no removed frame
    // stays behind.
    m_pLastFrame = frame;
    doc->SetTitle(name);
    if (!doc->OnNewDocument()) {
        m_pLastFrame = nullptr;
        RemoveDocument(doc);  // with its frame
        return nullptr;
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

}  // namespace chimelog
