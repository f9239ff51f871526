// RecordingCanvas: a canvas that records every line drawn (place, text, colours and
// font) with simple metrics: every character the same width, lines of a fixed height.
#pragma once

#include <string>
#include <vector>

#include "framework/canvas.h"

namespace fw::test {

class RecordingCanvas : public Canvas {
public:
    struct Line {
        int x = 0;
        int y = 0;
        std::string text;
        Color color;
        Color background;
        Font font = Font::Default;
    };

    explicit RecordingCanvas(Rect client = {0, 0, 640, 480}, int charWidth = 8, int lineHeight = 16)
        : m_client(client), m_charWidth(charWidth), m_lineHeight(lineHeight) {}

    int GetLineHeight() override { return m_lineHeight; }
    Size GetTextExtent(std::string_view text) override {
        return {static_cast<int>(text.size()) * m_charWidth, m_lineHeight};
    }
    void TextOut(int x, int y, std::string_view text) override {
        m_lines.push_back({x, y, std::string(text), GetTextColor(), GetBkColor(), GetFont()});
    }
    Rect GetClientRect() override { return m_client; }

    const std::vector<Line>& Lines() const { return m_lines; }
    // The texts of the lines, in drawing order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& l : m_lines) texts.push_back(l.text);
        return texts;
    }

private:
    Rect m_client;
    int m_charWidth;
    int m_lineHeight;
    std::vector<Line> m_lines;
};

}  // namespace fw::test
