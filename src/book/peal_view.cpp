/*
 * Draws one peal as text in the chosen style and copies that text. A style command sets m_nStyle
 * and invalidates the window; the next OnDraw rebuilds m_strText from the book's lists, and
 * OnEditCopy takes whatever that drawing left there. The two mappings between style and command
 * must stay inverse, or the menu would check a different style from the one drawn.
 */
#include "book/peal_view.h"

#include "formats/prose_style.h"
#include "formats/rw_style.h"
#include "formats/sgml_export.h"
#include "resources/command_ids.h"
#include "text/clipboard_text.h"

namespace chimelog {

namespace {

int StyleCommand(std::uint16_t style) {
    switch (style) {
        case kStyleRwq:
            return ID_STYLE_RWQ;
        case kStyleSgml:
            return ID_STYLE_SGML;
        case kStyleAscy:
            return ID_STYLE_ASCY;
        default:
            return ID_STYLE_RW;
    }
}

// An id not listed falls back to RW, as an unknown style does in StyleCommand and PealStyleText,
// so the three agree.
std::uint16_t StyleOfCommand(int id) {
    switch (id) {
        case ID_STYLE_RWQ:
            return kStyleRwq;
        case ID_STYLE_SGML:
            return kStyleSgml;
        case ID_STYLE_ASCY:
            return kStyleAscy;
        default:
            return kStyleRw;
    }
}

}  // namespace

std::string PealStyleText(const ReferenceLists& lists, const CPeal* peal, std::uint16_t style) {
    if (!peal) return {};
    switch (style) {
        case kStyleRwq:
            return QuarterPealText(lists, *peal);
        case kStyleSgml:
            return SgmlMainText(lists, *peal);
        case kStyleAscy:
            return ProseStyleText(lists, *peal);
        default:
            return RwStyleText(lists, *peal, false, true);
    }
}

const fw::MessageMap* CPealView::GetMessageMap() const {
    // Each style is registered as a range of one id because OnStyle takes the id, so the ids need
    // not be consecutive. The map is static: built on the first call, then shared by the views.
    static const fw::MessageMap map(fw::View::GetMessageMap(),
                                    {
                                        fw::OnCommand(ID_EDIT_COPY, &CPealView::OnEditCopy),
                                        fw::OnCommandRange(ID_STYLE_RW, ID_STYLE_RW, &CPealView::OnStyle),
                                        fw::OnCommandRange(ID_STYLE_RWQ, ID_STYLE_RWQ, &CPealView::OnStyle),
                                        fw::OnCommandRange(ID_STYLE_SGML, ID_STYLE_SGML, &CPealView::OnStyle),
                                        fw::OnCommandRange(ID_STYLE_ASCY, ID_STYLE_ASCY, &CPealView::OnStyle),
                                        fw::OnUpdate(ID_STYLE_RW, &CPealView::OnUpdateStyle),
                                        fw::OnUpdate(ID_STYLE_RWQ, &CPealView::OnUpdateStyle),
                                        fw::OnUpdate(ID_STYLE_SGML, &CPealView::OnUpdateStyle),
                                        fw::OnUpdate(ID_STYLE_ASCY, &CPealView::OnUpdateStyle),
                                    });
    return &map;
}

void CPealView::OnDraw(fw::Canvas& canvas) {
    CPealDoc* doc = GetDocument();
    // The peal shown is the book's, named from the book's lists.
    const CChimelogDoc* book = doc ? doc->m_pBook : nullptr;
    // A null doc leaves book null, so doc->m_pPeal is not read; the text is then emptied, and a
    // later copy takes the empty text.
    m_strText = book ? PealStyleText(book->GetLists(), doc->m_pPeal, m_nStyle) : std::string();
    fw::Font old = canvas.SelectFont(m_nStyle == kStyleAscy ? fw::Font::FixedPitch : fw::Font::Default);
    canvas.DrawWrappedText(m_strText, canvas.GetClientRect());
    canvas.SelectFont(old);
}

void CPealView::OnEditCopy() {
    if (std::optional<std::string> failure = CopyTextToClipboard(m_strText)) fw::MessageBoxOk(*failure);
}

void CPealView::OnStyle(int id) {
    m_nStyle = StyleOfCommand(id);
    Invalidate();
}

void CPealView::OnUpdateStyle(fw::CmdUI& ui) {
    // With m_nStyle 2, StyleCommand gives ID_STYLE_SGML, so only that item gets 1.
    ui.SetCheck(StyleCommand(m_nStyle) == ui.GetId() ? 1 : 0);
}

}  // namespace chimelog
