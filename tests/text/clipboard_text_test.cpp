/*
 * Checks how text and lists of lines become zero-terminated clipboard blocks, and how the copy
 * functions hand the result to the platform. The block tests compare exact bytes, including the
 * zeros left after the text. The copy tests install a fake platform for their duration, which
 * records each text it is handed and gives a chosen answer, so both success and failure can be
 * followed without a real clipboard.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/platform.h"
#include "text/clipboard_text.h"

namespace chimelog {
namespace {

using namespace std::string_literals;

TEST(ClipboardTextBlock, IsTheTextAndATerminatingZero) {
    // The s suffix makes a std::string that keeps its written zeros; as a plain literal the
    // expected text would end at the first one.
    EXPECT_EQ(ClipboardTextBlock(""), "\0"s);
    EXPECT_EQ(ClipboardTextBlock("Peal\r\nText"), "Peal\r\nText\0"s);
}

TEST(ClipboardLinesBlock, EndsEachLineInCrLfAndDropsMarkers) {
    struct Case {
        std::vector<std::string> lines;
        std::string block;
    };
    for (const Case& c : {
             // The block size is fixed from the unstripped lines: one zero plus each length and
             // two for CR LF. "\+red" and "plain\" give 1 + 7 + 8 = 16 bytes, of which 13 are text
             // and 3 are zeros. A backslash counts as a marker only at the start of a line.
             Case{{}, "\0"s},
             Case{{""}, "\r\n\0"s},
             Case{{"a", "bc"}, "a\r\nbc\r\n\0"s},
             // A marked line loses its two marker characters; the block keeps their room as zeros.
             Case{{"\\+red", "plain\\"}, "red\r\nplain\\\r\n\0\0\0"s},
             Case{{"\\x", "b"}, "\r\nb\r\n\0\0\0"s},
             // A lone backslash has no second character to drop.
             Case{{"\\"}, "\r\n\0\0"s},
             Case{{" \\-x"}, " \\-x\r\n\0"s},
         }) {
        EXPECT_EQ(ClipboardLinesBlock(c.lines), c.block);
    }
}

TEST(ClipboardLinesBlock, StopsBeforeTheLineThatPassesTheLimit) {
    const std::string line(98, 'x');  // 100 bytes with its line end
    std::vector<std::string> lines(325, line);
    lines.push_back(std::string(9, 'y'));  // 1 + 32500 + 11 = 32512: exactly at the limit, kept
    std::string expected;
    for (const std::string& l : lines) expected += l + "\r\n";
    expected += '\0';
    ASSERT_EQ(expected.size(), kClipboardLinesLimit);
    EXPECT_EQ(ClipboardLinesBlock(lines), expected);

    lines.push_back("");       // 32514: passes the limit, left out
    lines.push_back("later");  // and so is every later line
    // The empty line's 2 bytes were already added when the total passed the limit, so they stay as
    // two more zeros. "later" adds nothing, because counting stops at the line that did not fit.
    std::string cut = expected + "\0\0"s;
    EXPECT_EQ(ClipboardLinesBlock(lines), cut);
    EXPECT_EQ(ClipboardBlockText(ClipboardLinesBlock(lines)), expected.substr(0, expected.size() - 1));
}

TEST(ClipboardLinesBlock, AFirstLineOverTheLimitLeavesAnEmptyText) {
    std::vector<std::string> lines = {std::string(40000, 'x'), "short"};
    std::string block = ClipboardLinesBlock(lines);
    // 1 + 40000 + 2 bytes, all zero. "short" would fit by itself but comes after the stop, so it
    // is neither copied nor counted.
    EXPECT_EQ(block, std::string(40003, '\0'));
    EXPECT_EQ(ClipboardBlockText(block), "");
}

class FakePlatform : public fw::Platform {
public:
    struct Message {
        std::string text;
        fw::MessageBoxButtons buttons;
        fw::MessageBoxIcon icon;
    };

    fw::DialogResult MessageBox(const std::string& text, const std::string&, fw::MessageBoxButtons buttons,
                                fw::MessageBoxIcon icon) override {
        messages.push_back({text, buttons, icon});
        return fw::DialogResult::Ok;
    }
    ClipboardResult SetClipboardText(const std::string& text) override {
        handed.push_back(text);
        // Only a successful call changes the clipboard, while the handed list records failed
        // attempts too.
        if (answer == ClipboardResult::Ok) clipboard = text;
        return answer;
    }

    ClipboardResult answer = ClipboardResult::Ok;
    std::vector<std::string> handed;
    std::string clipboard = "before";
    std::vector<Message> messages;
};

class CopyToClipboard : public testing::Test {
protected:
    void SetUp() override {
        // GetPlatform is asked only when a platform is installed; otherwise null is kept, and
        // TearDown puts that back.
        m_previous = fw::HasPlatform() ? &fw::GetPlatform() : nullptr;
        fw::SetPlatform(&m_platform);
    }
    void TearDown() override { fw::SetPlatform(m_previous); }

    FakePlatform m_platform;

private:
    fw::Platform* m_previous = nullptr;
};

TEST_F(CopyToClipboard, HandsOverTheTextWithoutItsZero) {
    EXPECT_EQ(CopyTextToClipboard("Peal\r\nText"), std::nullopt);
    EXPECT_EQ(m_platform.clipboard, "Peal\r\nText");
    EXPECT_EQ(CopyTextToClipboard(""), std::nullopt);
    EXPECT_EQ(m_platform.clipboard, "");
    EXPECT_TRUE(m_platform.messages.empty());
}

TEST_F(CopyToClipboard, HandsOverTheLinesUpToTheirEnd) {
    // The last line is nothing but a marker and becomes an empty line, hence the second CR LF at
    // the end. The zeros that fill the markers' room are not handed over.
    EXPECT_EQ(CopyLinesToClipboard({"\\+Heading", "1/1/1996 St Mary", "\\-"}), std::nullopt);
    EXPECT_EQ(m_platform.clipboard, "Heading\r\n1/1/1996 St Mary\r\n\r\n");
    EXPECT_TRUE(m_platform.messages.empty());
}

TEST_F(CopyToClipboard, ATextHoldingAZeroIsCopiedUpToIt) {
    EXPECT_EQ(CopyTextToClipboard("ab\0cd"s), std::nullopt);
    EXPECT_EQ(m_platform.clipboard, "ab");
}

// The failure comes back as the message for the window to show; nothing is shown here.
TEST_F(CopyToClipboard, FailuresAreGivenBackAndNothingIsCopied) {
    struct Case {
        fw::Platform::ClipboardResult answer;
        const char* message;
    };
    for (Case c :
         {Case{fw::Platform::ClipboardResult::CannotAllocate, "Cannot allocate memory for Clipboard"},
          Case{fw::Platform::ClipboardResult::CannotOpen, "Cannot open the Clipboard"}}) {
        m_platform.answer = c.answer;
        m_platform.messages.clear();
        EXPECT_EQ(CopyTextToClipboard("text"), std::optional<std::string>(c.message));
        EXPECT_EQ(CopyLinesToClipboard({"line"}), std::optional<std::string>(c.message));
        EXPECT_EQ(m_platform.clipboard, "before");
        EXPECT_TRUE(m_platform.messages.empty());
    }
    // Both calls reached the platform in each of the two rounds, so the messages come from its
    // answers and not from an earlier refusal.
    EXPECT_EQ(m_platform.handed, (std::vector<std::string>{"text", "line\r\n", "text", "line\r\n"}));
}

}  // namespace
}  // namespace chimelog
