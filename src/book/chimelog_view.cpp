#include "book/chimelog_view.h"

#include "formats/list_line.h"
#include "framework/platform.h"
#include "framework/standard_commands.h"
#include "framework/wait_cursor.h"
#include "text/clipboard_text.h"

namespace chimelog {

namespace {

unsigned& BufferCounter() {
    static unsigned next = 1;
    return next;
}

}  // namespace

CChimelogView::CChimelogView() : m_nBuffer(BufferCounter()++) {}

void CChimelogView::ResetBufferCounter() {
    BufferCounter() = 1;
}

const fw::MessageMap* CChimelogView::GetMessageMap() const {
    static const fw::MessageMap map(fw::View::GetMessageMap(),
                                    {
                                        fw::OnCommand(fw::ID_EDIT_COPY, &CChimelogView::OnEditCopy),
                                    });
    return &map;
}

void CChimelogView::OnDraw(fw::Canvas& canvas) {
    CChimelogDoc* doc = GetDocument();
    if (doc == nullptr) return;
    NodeNumber current = doc->CurrentOf(m_nBuffer);
    if (current == 0) return;
    canvas.SelectFont(fw::Font::FixedPitch);
    const int height = canvas.GetLineHeight();
    int line = 0;
    for (NodeNumber n = doc->Step(current, kLinesAbove, false); n != 0 && line < kPageLines;
         n = doc->Node(n).Next) {
        const CPeal* peal = doc->PealOf(n);
        if (peal == nullptr) continue;
        std::string text = ListLineText(*peal, true);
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
        ++line;
    }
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
        fw::WaitCursor wait;
        std::size_t total = 0;
        if (doc->IsBuffer(m_nBuffer))
            for (NodeNumber n = doc->Leftmost(doc->m_roots[m_nBuffer]); n != 0; n = doc->Node(n).Next) {
                const CPeal* peal = doc->PealOf(n);
                if (peal == nullptr) continue;
                lines.push_back(ListLineText(*peal, false));
                total += lines.back().size() + 2;
                if (total > kClipLimit) {
                    truncated = true;
                    break;
                }
            }
    }
    if (truncated) fw::MessageBoxOk("Truncated: Size > 50k ");
    CopyLinesToClipboard(lines);
}

}  // namespace chimelog
