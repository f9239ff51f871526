/*
 * Draws one buffer of the peal book as a list and turns mouse, scroll and activation events into
 * changes of that buffer's current peal. There is no separate scroll offset: each draw works out
 * its first line from the current peal, so moving through the list means choosing another current
 * peal. Drawing records which node landed on which line, and clicks are resolved against that
 * record. Choosing a peal goes through one path, which updates the book, activates this window and
 * redraws every view.
 */
#include "book/chimelog_view.h"

#include <algorithm>

#include "formats/list_line.h"
#include "framework/app.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/platform.h"
#include "framework/standard_commands.h"
#include "framework/wait_cursor.h"
#include "text/clipboard_text.h"

namespace chimelog {

const fw::MessageMap* CChimelogView::GetMessageMap() const {
    static const fw::MessageMap map(fw::View::GetMessageMap(),
                                    {
                                        fw::OnCommand(fw::ID_EDIT_COPY, &CChimelogView::OnEditCopy),
                                    });
    return &map;
}

void CChimelogView::OnDraw(fw::Canvas& canvas) {
    // Cleared before any return, so that a click on an empty list finds no node left from an
    // earlier draw.
    m_drawn.clear();
    CChimelogDoc* doc = GetDocument();
    if (doc == nullptr) return;
    canvas.SelectFont(fw::Font::FixedPitch);
    const int height = std::max(1, canvas.GetLineHeight());
    m_nLineHeight = height;
    m_nWindowLines = static_cast<std::uint32_t>(std::max(1, canvas.GetClientRect().Height() / height));
    NodeNumber current = doc->CurrentOf(m_nBuffer);
    if (current == 0) return;
    // Five lines above the current peal, more when the buffer ends within the window.
    const std::uint32_t lines = m_nWindowLines;
    // Ranks count from 1. With 25 lines, 100 peals and rank 98, two peals follow; 2 + 1 + 5 is
    // under 25, so above becomes 22 and the list runs from rank 76 to 100, filling the window.
    const std::uint32_t rank = doc->RankOf(current);
    const std::uint32_t after = doc->BufferSize(m_nBuffer) - rank;
    std::uint32_t above = std::min<std::uint32_t>(kLinesAbove, lines - 1);
    if (after + 1 + above < lines) above = lines - 1 - after;
    int line = 0;
    for (NodeNumber n = doc->Step(current, above, false); n != 0 && static_cast<std::uint32_t>(line) < lines;
         n = doc->Node(n).Next) {
        const CPeal* peal = doc->PealOf(n);
        // A skipped node takes no line, which keeps m_drawn's index equal to the line number on
        // screen.
        if (peal == nullptr) continue;
        std::string text = ListLineText(doc->GetLists(), *peal, true);
        if (n == current) {
            fw::Color textColor = canvas.GetTextColor();
            fw::Color background = canvas.SetBkColor(textColor);
            canvas.SetTextColor(background);
            canvas.TextOut(0, line * height, text);
            canvas.SetTextColor(textColor);
            canvas.SetBkColor(background);
        } else {
            canvas.TextOut(0, line * height, text);
        }
        m_drawn.push_back(n);
        ++line;
    }
}

NodeNumber CChimelogView::NodeAtLine(fw::Point point) const {
    if (m_nLineHeight <= 0 || point.y < 0) return 0;
    const auto line = static_cast<std::size_t>(point.y / m_nLineHeight);
    return line < m_drawn.size() ? m_drawn[line] : 0;
}

void CChimelogView::MakeCurrent(NodeNumber node) {
    CChimelogDoc* doc = GetDocument();
    if (doc == nullptr || node == 0 || !doc->IsBuffer(m_nBuffer)) return;
    // Set before the window is activated, because activation runs OnActivateView, which shows the
    // buffer's current peal.
    doc->m_current[m_nBuffer] = node;
    // The window the user points into becomes the active one, so that its buffer and the
    // book's current buffer stay one.
    auto* frame = dynamic_cast<fw::MDIChildWnd*>(GetParentFrame());
    fw::MDIFrameWnd* main = fw::GetApp() ? fw::GetApp()->GetMainWnd() : nullptr;
    if (frame && main && main->MDIGetActive() != frame) frame->MDIActivate();
    // Still needed when the window was already active, as no activation happens then.
    doc->MakeBufferCurrent(m_nBuffer);
    doc->UpdateAllViews(nullptr);
}

void CChimelogView::OnLButtonDown(fw::Point point) {
    MakeCurrent(NodeAtLine(point));
}

void CChimelogView::OnLButtonDblClk(fw::Point point) {
    NodeNumber node = NodeAtLine(point);
    if (node == 0) return;
    MakeCurrent(node);
    // The editor opens only if the clicked peal really became the book's current one.
    if (CChimelogDoc* doc = GetDocument(); doc && doc->m_pPealDoc && doc->CurrentNode() == node)
        doc->m_pPealDoc->EditPeal();
}

std::optional<fw::View::ListPosition> CChimelogView::GetListPosition() const {
    CChimelogDoc* doc = GetDocument();
    if (doc == nullptr) return std::nullopt;
    ListPosition at;
    at.count = doc->BufferSize(m_nBuffer);
    const std::uint32_t rank = doc->RankOf(doc->CurrentOf(m_nBuffer));
    // Turns the 1-based rank into a 0-based position; OnListScroll adds the 1 back.
    at.position = rank > 0 ? rank - 1 : 0;
    at.page = m_nWindowLines;
    return at;
}

void CChimelogView::OnListScroll(std::uint32_t position) {
    CChimelogDoc* doc = GetDocument();
    if (doc == nullptr) return;
    NodeNumber node = doc->NodeAtRank(m_nBuffer, position + 1);
    // An unchanged position is ignored, sparing a redraw of all views.
    if (node != 0 && node != doc->CurrentOf(m_nBuffer)) MakeCurrent(node);
}

void CChimelogView::OnActivateView(bool activate, fw::View* activated, fw::View* deactivated) {
    fw::View::OnActivateView(activate, activated, deactivated);
    if (activate && GetDocument()) GetDocument()->MakeBufferCurrent(m_nBuffer);
}

void CChimelogView::OnEditCopy() {
    CChimelogDoc* doc = GetDocument();
    if (doc == nullptr) return;
    std::vector<std::string> lines;
    bool truncated = false;
    {
        // Scoped so that the wait cursor is gone before a message box appears.
        fw::WaitCursor wait;
        std::size_t total = 0;
        if (doc->IsBuffer(m_nBuffer))
            for (NodeNumber n = doc->Leftmost(doc->m_roots[m_nBuffer]); n != 0; n = doc->Node(n).Next) {
                const CPeal* peal = doc->PealOf(n);
                if (peal == nullptr) continue;
                lines.push_back(ListLineText(doc->GetLists(), *peal, false));
                // The 2 allows for a line break. The line that passes the limit is still copied;
                // later ones are not.
                total += lines.back().size() + 2;
                if (total > kClipLimit) {
                    truncated = true;
                    break;
                }
            }
    }
    if (truncated) fw::MessageBoxOk("Truncated: Size > 50k ");
    if (std::optional<std::string> failure = CopyLinesToClipboard(lines)) fw::MessageBoxOk(*failure);
}

}  // namespace chimelog
