/*
 * Paints the document's shown table, line by line, into a scrolling window. OnUpdate marks the
 * measured size as stale, and the next OnDraw measures the lines again before it works out which
 * of them are visible.
 */
#include "analysis/anal_view.h"

#include <algorithm>

#include "analysis/table_text.h"

namespace chimelog {

fw::Color MarkerColor(char code, fw::Color normal) {
    switch (code) {
        case '+':
            return fw::Rgb(255, 0, 0);
        case '-':
            return fw::Rgb(128, 128, 128);
        case '=':
            return fw::Rgb(0, 0, 255);
        case '^':
            return fw::Rgb(128, 0, 255);
        default:
            return normal;
    }
}

CAnalDoc* CAnalView::GetDocument() const {
    // The cast is unchecked, so this view must only be attached to a CAnalDoc.
    return static_cast<CAnalDoc*>(fw::View::GetDocument());
}

void CAnalView::OnUpdate(fw::View* sender, long hint, void* hintObject) {
    m_bSizeKnown = false;
    fw::ScrollView::OnUpdate(sender, hint, hintObject);
}

void CAnalView::OnDraw(fw::Canvas& canvas) {
    CAnalDoc* doc = GetDocument();
    if (!doc) return;
    const std::vector<std::string>& lines = doc->GetShownTable();
    const fw::Font oldFont = canvas.SelectFont(fw::Font::FixedPitch);
    // At least 1, because the height divides below.
    const int height = std::max(1, canvas.GetLineHeight());
    if (!m_bSizeKnown) {
        int width = 0;
        // Measures the same plain text that is drawn, so the marker codes add no width.
        for (const std::string& line : lines)
            width = std::max(width, canvas.GetTextExtent(PlainLine(line)).cx);
        SetScrollSizes({width, height * static_cast<int>(lines.size())});
        m_bSizeKnown = true;
    }
    std::size_t first = 0;
    std::size_t last = lines.size();
    const fw::Rect client = canvas.GetClientRect();
    if (client.Height() > 0) {
        const int top = std::max(0, GetScrollPosition().y);
        first = std::min(lines.size(), static_cast<std::size_t>(top / height));
        last = std::min(lines.size(), static_cast<std::size_t>((top + client.Height()) / height + 1));
    }
    const fw::Color normal = canvas.GetTextColor();
    for (std::size_t i = first; i < last; ++i) {
        const std::string& line = lines[i];
        const bool marked = line.size() >= 2 && line[0] == '\\';
        canvas.SetTextColor(marked ? MarkerColor(line[1], normal) : normal);
        canvas.TextOut(0, static_cast<int>(i) * height, PlainLine(line));
    }
    canvas.SetTextColor(normal);
    canvas.SelectFont(oldFont);
}

}  // namespace chimelog
