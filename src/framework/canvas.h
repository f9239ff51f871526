// Canvas: what a view draws on. Text is drawn in the text colour on the background
// colour, in the default or the fixed-pitch font; coordinates are device units.
#pragma once

#include <cstdint>
#include <string_view>

namespace fw {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};
constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Color{r, g, b};
}

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
struct Size {
    int cx = 0, cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Font { Default, FixedPitch };

class Canvas {
public:
    virtual ~Canvas() = default;

    // The height of one line of text in the current font.
    virtual int GetLineHeight() = 0;
    virtual Size GetTextExtent(std::string_view text) = 0;
    // Draws one line at (x, y), the top left of the text, in the current colours and font.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // The area the view may draw in.
    virtual Rect GetClientRect() = 0;

    // Draws text word-wrapped into a rectangle, breaking at spaces and at line ends (LF or
    // CR LF), and a word wider than the rectangle between characters. "&" is drawn as it
    // stands. Returns the height used.
    virtual int DrawWrappedText(std::string_view text, const Rect& rect);

    Color SetTextColor(Color color);
    Color GetTextColor() const { return m_textColor; }
    Color SetBkColor(Color color);
    Color GetBkColor() const { return m_bkColor; }
    Font SelectFont(Font font);
    Font GetFont() const { return m_font; }

private:
    Color m_textColor = Rgb(0, 0, 0);
    Color m_bkColor = Rgb(255, 255, 255);
    Font m_font = Font::Default;
};

}  // namespace fw
