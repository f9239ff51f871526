// CAccMult: the document template of every kind of window. It never opens a file: it
// makes a new document with the given title in a new frame, and keeps the frame it
// made last.
#pragma once

#include <string>

#include "framework/doc_template.h"

namespace chimelog {

class CAccMult : public fw::DocTemplate {
public:
    using fw::DocTemplate::DocTemplate;

    // A new document titled name, in a new frame shown (when makeVisible) through the
    // initial update. Reports a document or frame that cannot be made; nullptr then, and
    // when the new document refuses to start.
    fw::Document* OpenDocumentFile(const std::string& name, bool makeVisible = true) override;

    fw::FrameWnd* m_pLastFrame = nullptr;
};

}  // namespace chimelog
