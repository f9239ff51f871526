// QtCanvas: the framework's Canvas over a QPainter. A line drawn with the colours
// exchanged (the view's way of marking its current line) is drawn in the desktop's
// selection colours across the whole width, as list views mark their current row.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPalette>

#include "framework/canvas.h"

namespace chimelog::gui {

class QtCanvas : public fw::Canvas {
public:
    // client: the area the view may draw in, in the view's own coordinates.
    QtCanvas(QPainter& painter, const QRect& client, const QPalette& palette);

    int GetLineHeight() override;
    fw::Size GetTextExtent(std::string_view text) override;
    void TextOut(int x, int y, std::string_view text) override;
    fw::Rect GetClientRect() override;
    // The right end of the widest line drawn, in the view's coordinates.
    int GetWidestLine() const { return m_widest; }

    // The fonts the views draw in.
    static QFont DefaultFont();
    static QFont FixedPitchFont();
    // The text colour and background a view starts from.
    static fw::Color DefaultText(const QPalette& palette);
    static fw::Color DefaultBackground(const QPalette& palette);

private:
    const QFont& CurrentFont();

    QPainter& m_painter;
    QRect m_client;
    QPalette m_palette;
    QFont m_default;
    QFont m_fixed;
    int m_widest = 0;
};

QColor ToQColor(fw::Color color);
fw::Color FromQColor(const QColor& color);

}  // namespace chimelog::gui
