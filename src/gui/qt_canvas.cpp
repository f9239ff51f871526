/*
 * Draws and measures a view's text through QPainter, with the same font and line height for both,
 * so measured positions match the drawn ones. The constructor sets the palette's colours as the
 * starting state, and TextOut compares the current colours with that palette to choose between
 * plain text, a coloured background and the selection bar.
 */
#include "gui/qt_canvas.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

#include "gui/text_conversion.h"

namespace chimelog::gui {

QColor ToQColor(fw::Color color) {
    return QColor(color.r, color.g, color.b);
}

fw::Color FromQColor(const QColor& color) {
    return fw::Rgb(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                   static_cast<std::uint8_t>(color.blue()));
}

QFont QtCanvas::DefaultFont() {
    return QApplication::font();
}

QFont QtCanvas::FixedPitchFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

fw::Color QtCanvas::DefaultText(const QPalette& palette) {
    return FromQColor(palette.color(QPalette::Text));
}

fw::Color QtCanvas::DefaultBackground(const QPalette& palette) {
    return FromQColor(palette.color(QPalette::Base));
}

// The painter is held by reference and must outlive the canvas. The palette is copied, because
// TextOut needs it to recognise the view's normal colours.
QtCanvas::QtCanvas(QPainter& painter, const QRect& client, const QPalette& palette)
    : m_painter(painter),
      m_client(client),
      m_palette(palette),
      m_default(DefaultFont()),
      m_fixed(FixedPitchFont()) {
    SetTextColor(DefaultText(palette));
    SetBkColor(DefaultBackground(palette));
}

const QFont& QtCanvas::CurrentFont() {
    return GetFont() == fw::Font::FixedPitch ? m_fixed : m_default;
}

int QtCanvas::GetLineHeight() {
    return QFontMetrics(CurrentFont()).lineSpacing();
}

fw::Size QtCanvas::GetTextExtent(std::string_view text) {
    QFontMetrics metrics(CurrentFont());
    return {metrics.horizontalAdvance(ToQString(text)), metrics.lineSpacing()};
}

// Takes y as the top of the line, not the baseline.
void QtCanvas::TextOut(int x, int y, std::string_view text) {
    const QFont& font = CurrentFont();
    QFontMetrics metrics(font);
    const QString qtext = ToQString(text);
    const int width = metrics.horizontalAdvance(qtext);
    const int height = metrics.lineSpacing();
    // Grows with the furthest right end drawn so far: text at x 300 that is 150 wide raises it to
    // 450.
    m_widest = std::max(m_widest, x + width);
    const fw::Color viewText = DefaultText(m_palette);
    const fw::Color viewBackground = DefaultBackground(m_palette);

    QColor textColor = ToQColor(GetTextColor());
    // A background in the normal text colour means exchanged colours. The second test keeps a
    // palette whose two colours are equal from marking ordinary lines.
    const bool marked = GetBkColor() == viewText && GetBkColor() != viewBackground;
    if (marked) {
        // The current line: a full-width selection bar; a marker colour stays readable on it.
        m_painter.fillRect(QRect(m_client.left(), y, std::max(m_client.width(), x + width), height),
                           m_palette.color(QPalette::Highlight));
        // Text in the normal background colour is the plain exchanged case and takes the
        // selection's own text colour; another colour was chosen by the view and is kept, but
        // lightened.
        if (GetTextColor() == viewBackground)
            textColor = m_palette.color(QPalette::HighlightedText);
        else
            textColor = textColor.lighter(160);
    } else if (GetBkColor() != viewBackground) {
        // The normal background is not painted, so what lies beneath stays.
        m_painter.fillRect(QRect(x, y, width, height), ToQColor(GetBkColor()));
    }
    m_painter.setFont(font);
    m_painter.setPen(textColor);
    m_painter.drawText(QRect(x, y, width + 1, height), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       qtext);
}

// QRect's right and bottom name the last pixel inside, so 1 is added to give the edge beyond it: a
// client 400 wide from 0 has right() 399 and returns 400.
fw::Rect QtCanvas::GetClientRect() {
    return {m_client.left(), m_client.top(), m_client.right() + 1, m_client.bottom() + 1};
}

}  // namespace chimelog::gui
