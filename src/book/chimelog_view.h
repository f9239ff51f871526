// CChimelogView: a window on the peal book listing one buffer, as many lines as the
// window holds around that buffer's current peal (five above it, more near the end of
// the buffer). Each view shows the buffer whose number it was given when it was made:
// the first view buffer 1, a second window buffer 2, and so on.
#pragma once

#include <string>
#include <vector>

#include "book/chimelog_doc.h"
#include "framework/view.h"

namespace chimelog {

class CChimelogView : public fw::View {
public:
    static constexpr int kPageLines = 25;
    static constexpr int kLinesAbove = 5;
    // Clip stops gathering once its lines (each counted with its line end) pass this size.
    static constexpr std::size_t kClipLimit = 50000;

    // The buffer is 0 until the book takes the view (CChimelogDoc::AddView).
    CChimelogView() = default;

    CChimelogDoc* GetDocument() const { return static_cast<CChimelogDoc*>(fw::View::GetDocument()); }
    unsigned GetBuffer() const { return m_nBuffer; }
    void SetBuffer(unsigned buffer) { m_nBuffer = buffer; }

    void OnDraw(fw::Canvas& canvas) override;
    // A click makes the peal of the line the current one; a double-click opens its Main
    // details.
    void OnLButtonDown(fw::Point point) override;
    void OnLButtonDblClk(fw::Point point) override;
    // The scroll bar stands at the current peal's place in the buffer.
    std::optional<ListPosition> GetListPosition() const override;
    void OnListScroll(std::uint32_t position) override;
    // The book's current buffer follows the window the user works in.
    void OnActivateView(bool activate, fw::View* activated, fw::View* deactivated) override;
    // Clip: the list lines of this view's buffer to the clipboard.
    void OnEditCopy();

protected:
    const fw::MessageMap* GetMessageMap() const override;

private:
    // The node drawn on a line of the last drawing; 0 when none.
    NodeNumber NodeAtLine(fw::Point point) const;
    // Makes the node the current peal of this view's buffer, the buffer the current one.
    void MakeCurrent(NodeNumber node);

    unsigned m_nBuffer = 0;
    // What the last drawing put where: the nodes line by line, the line height and the
    // number of whole lines the window holds.
    std::vector<NodeNumber> m_drawn;
    int m_nLineHeight = 0;
    std::uint32_t m_nWindowLines = kPageLines;
};

}  // namespace chimelog
