/*
 * Keeps the drawing attributes, whose setters return the old value so a caller can restore it, and
 * lays out wrapped text. Wrapping is greedy: words join a line while the measured width fits, then
 * the line is drawn and the next begins.
 */
#include "framework/canvas.h"

#include <string>
#include <utility>

namespace fw {

Color Canvas::SetTextColor(Color color) {
    return std::exchange(m_textColor, color);
}

Color Canvas::SetBkColor(Color color) {
    return std::exchange(m_bkColor, color);
}

Font Canvas::SelectFont(Font font) {
    return std::exchange(m_font, font);
}

int Canvas::DrawWrappedText(std::string_view text, const Rect& rect) {
    const int width = rect.Width();
    const int lineHeight = GetLineHeight();
    int y = rect.top;
    auto emit = [&](std::string_view line) {
        TextOut(rect.left, y, line);
        y += lineHeight;
    };
    auto fits = [&](std::string_view line) { return GetTextExtent(line).cx <= width; };

    std::size_t start = 0;
    // Each pass handles one paragraph. "a\n\nb" draws three lines, the middle one empty, while
    // empty text draws nothing and returns 0.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            if (start == text.size()) break;  // a final line end adds no empty line
            end = text.size();
        }
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);

        std::string line;
        std::size_t pos = 0;
        bool lineStarted = false;  // the paragraph's own leading spaces stay; spaces at a break go
        while (pos < paragraph.size()) {
            std::size_t wordStart = paragraph.find_first_not_of(' ', pos);
            if (wordStart == std::string_view::npos) {
                // Spaces after the last word are dropped, but a paragraph of spaces alone keeps
                // them.
                if (!lineStarted) line.append(paragraph.substr(pos));
                break;
            }
            std::size_t wordEnd = paragraph.find(' ', wordStart);
            if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
            std::string_view spaces = paragraph.substr(pos, wordStart - pos);
            std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
            pos = wordEnd;

            std::string candidate = line;
            if (lineStarted || !spaces.empty()) candidate.append(spaces);
            candidate.append(word);
            if (fits(candidate)) {
                line = std::move(candidate);
                lineStarted = true;
                continue;
            }
            // The word does not fit: the line is drawn without the spaces before the break.
            if (lineStarted) {
                emit(line);
                line.clear();
            } else {
                line.assign(spaces);  // leading spaces of a paragraph whose first word is too wide
            }
            lineStarted = true;
            // Place the word, splitting it between characters while it is wider than a line.
            for (char c : word) {
                std::string next = line + c;
                // An empty line accepts any character, so even a rectangle narrower than one
                // character makes progress. With room for three equal-width characters, "abcdefg"
                // draws "abc" and "def" and leaves "g" for the next word to join.
                if (!line.empty() && !fits(next)) {
                    emit(line);
                    line.assign(1, c);
                } else {
                    line = std::move(next);
                }
            }
        }
        emit(line);
        start = end + 1;
    }
    // The height used, which may exceed the rectangle: its bottom is not consulted. Three lines of
    // 16 give 48.
    return y - rect.top;
}

}  // namespace fw
