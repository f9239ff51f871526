// CAnalView: the analysis window's view. It draws the lines of the shown table one
// below the other in the fixed-pitch font, each line with a marker code in the
// marker's colour, and scrolls over the widest line and all the lines.
#pragma once

#include "analysis/anal_doc.h"
#include "framework/scroll_view.h"

namespace chimelog {

// The colours of the marker codes "\+", "\-", "\=" and "\^"; the text colour for any
// other code.
fw::Color MarkerColor(char code, fw::Color normal);

class CAnalView : public fw::ScrollView {
public:
    CAnalDoc* GetDocument() const;
    // Draws the lines that fall in the client area at the scroll position.
    void OnDraw(fw::Canvas& canvas) override;
    void OnUpdate(fw::View* sender, long hint, void* hintObject) override;

private:
    bool m_bSizeKnown = false;
};

}  // namespace chimelog
