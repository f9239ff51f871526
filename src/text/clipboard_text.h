// Copying text to the desktop's clipboard as plain text: the block of bytes that is
// handed over, and the two copy operations that give a failure back to be shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chimelog {

// The lines of one copy stop before the line that takes the block past this size.
constexpr std::size_t kClipboardLinesLimit = 0x7F00;

// The text followed by a terminating zero.
std::string ClipboardTextBlock(std::string_view text);

// The lines as one block: each line ends in CR LF, a line that begins with a backslash
// loses that and the next character (the marker of a window's line list), and a zero
// ends the text. The block is sized as 1 + (length + 2) for each line up to and
// including the first line that takes that sum past kClipboardLinesLimit; that line
// and the later ones are left out, and the bytes not filled stay zero.
std::string ClipboardLinesBlock(const std::vector<std::string>& lines);

// The clipboard's text in a block: its bytes up to the first zero.
std::string_view ClipboardBlockText(std::string_view block);

// Put the text, or the lines, on the clipboard. A failure gives the message for the
// caller to show ("Cannot allocate memory for Clipboard", "Cannot open the Clipboard")
// and nothing is copied; none when the text was copied.
[[nodiscard]] std::optional<std::string> CopyTextToClipboard(std::string_view text);
[[nodiscard]] std::optional<std::string> CopyLinesToClipboard(const std::vector<std::string>& lines);

}  // namespace chimelog
