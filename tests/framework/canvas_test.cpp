// Word-wrapped text and the reading of file-dialog filters.
#include "framework/canvas.h"

#include <gtest/gtest.h>

#include "framework/file_dialog.h"
#include "support/recording_canvas.h"

namespace {

// One text to wrap, the width it gets in characters, and the lines expected from it.
struct WrapCase {
    std::string text;
    int widthInChars;
    std::vector<std::string> lines;
};

TEST(Canvas, WrappedTextBreaksAtSpacesLineEndsAndInsideOverlongWords) {
    // At width 10, "St Mary" takes 7 characters and adding "the" would make 11, so the line breaks
    // before it. A word longer than the line is cut: "abcdefghij" at width 4 gives 4, 4 and 2
    // letters. Spaces at a break are dropped, leading ones are kept, a blank line counts as a
    // line, and a final line end adds none.
    const std::vector<WrapCase> cases = {
        {"St Mary the Virgin", 10, {"St Mary", "the Virgin"}},
        {"one two", 7, {"one two"}},
        {"Norwich, Norfolk\r\nSaturday, 1 May 1999\r\n\r\nEnd",
         30,
         {"Norwich, Norfolk", "Saturday, 1 May 1999", "", "End"}},
        {"abcdefghij klm", 4, {"abcd", "efgh", "ij", "klm"}},
        {"  indented text", 20, {"  indented text"}},
        {"a  b", 2, {"a", "b"}},
        {"trailing\n", 20, {"trailing"}},
        {"R&W", 20, {"R&W"}},
        {"", 20, {}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.text);
        fw::test::RecordingCanvas canvas;
        // The expectations take 8 units for a character and 16 for a line, so 10 characters make a
        // rectangle from x 10 to 90.
        int height = canvas.DrawWrappedText(c.text, {10, 20, 10 + c.widthInChars * 8, 400});
        EXPECT_EQ(canvas.Texts(), c.lines);
        // The returned height covers the drawn lines, which makes it 0 for an empty text.
        EXPECT_EQ(height, static_cast<int>(c.lines.size()) * 16);
        for (std::size_t i = 0; i < canvas.Lines().size(); ++i) {
            EXPECT_EQ(canvas.Lines()[i].x, 10);
            EXPECT_EQ(canvas.Lines()[i].y, 20 + static_cast<int>(i) * 16);
        }
    }
}

TEST(Canvas, LinesCarryTheColoursAndFontTheyWereDrawnIn) {
    fw::test::RecordingCanvas canvas;
    canvas.SelectFont(fw::Font::FixedPitch);
    fw::Color text = canvas.GetTextColor(), back = canvas.GetBkColor();
    // The two colours are swapped, so white on black below also shows that the canvas started with
    // black on white.
    canvas.SetTextColor(back);
    canvas.SetBkColor(text);
    canvas.TextOut(0, 0, "current");
    ASSERT_EQ(canvas.Lines().size(), 1u);
    EXPECT_EQ(canvas.Lines()[0].color, fw::Rgb(255, 255, 255));
    EXPECT_EQ(canvas.Lines()[0].background, fw::Rgb(0, 0, 0));
    EXPECT_EQ(canvas.Lines()[0].font, fw::Font::FixedPitch);
}

TEST(FileDialog, FiltersAreReadWithTheSpacesAroundTheirParts) {
    using F = fw::FileFilter;
    // Names and patterns alternate between the bars, and semicolons split a pattern list. The
    // ending may be one bar or two, and blanks after it add no filter.
    EXPECT_EQ(fw::ParseFileFilter("(*.dat) | *.dat | (*.*) | *.* || "),
              (std::vector<F>{{"(*.dat)", {"*.dat"}}, {"(*.*)", {"*.*"}}}));
    EXPECT_EQ(fw::ParseFileFilter("Peal Files (*.cg*;*.qg*)|*.cg*;*.qg*|"),
              (std::vector<F>{{"Peal Files (*.cg*;*.qg*)", {"*.cg*", "*.qg*"}}}));
    EXPECT_EQ(fw::ParseFileFilter(""), std::vector<F>{});
}

}  // namespace
