// CPealView: draws the single-peal window's peal in one of four styles (the journal,
// the quarter-peal paragraph, the SGML line and the peal board) and copies the text
// last drawn to the clipboard.
#pragma once

#include <cstdint>
#include <string>

#include "book/peal_doc.h"
#include "framework/view.h"

namespace chimelog {

// The window's styles, in the order of m_nStyle.
enum PealStyle : std::uint16_t { kStyleRw = 0, kStyleRwq = 1, kStyleSgml = 2, kStyleAscy = 3 };

// The text of a peal in a style, named from the lists; the empty text for no peal.
std::string PealStyleText(const ReferenceLists& lists, const CPeal* peal, std::uint16_t style);

class CPealView : public fw::View {
public:
    CPealDoc* GetDocument() const { return static_cast<CPealDoc*>(fw::View::GetDocument()); }

    // Word-wrapped over the whole window, the peal board in the fixed-pitch font.
    void OnDraw(fw::Canvas& canvas) override;

    void OnEditCopy();
    void OnStyle(int id);
    void OnUpdateStyle(fw::CmdUI& ui);

    std::uint16_t m_nStyle = kStyleRw;
    std::string m_strText;

protected:
    const fw::MessageMap* GetMessageMap() const override;
};

}  // namespace chimelog
