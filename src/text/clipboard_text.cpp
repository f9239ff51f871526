/*
 * Builds zero-terminated blocks from a text or from lines and puts the part before the first zero
 * on the platform's clipboard. Both public copies give Copy a function that builds the block.
 * HandOver then passes the block's text on and turns the platform's two failures into messages, or
 * returns nothing on success.
 */
#include "text/clipboard_text.h"

#include <algorithm>
#include <new>

#include "framework/platform.h"  // the clipboard

namespace chimelog {

namespace {

constexpr const char* kCannotAllocate = "Cannot allocate memory for Clipboard";
constexpr const char* kCannotOpen = "Cannot open the Clipboard";

std::optional<std::string> HandOver(std::string_view block) {
    auto result = fw::GetPlatform().SetClipboardText(std::string(ClipboardBlockText(block)));
    if (result == fw::Platform::ClipboardResult::CannotAllocate) return kCannotAllocate;
    if (result == fw::Platform::ClipboardResult::CannotOpen) return kCannotOpen;
    return std::nullopt;
}

template <typename BuildBlock>
std::optional<std::string> Copy(BuildBlock build) {
    std::string block;
    // The builder runs inside the try, so running out of memory there gives the same message as
    // the platform's own allocation failure.
    try {
        block = build();
    } catch (const std::bad_alloc&) {
        return kCannotAllocate;
    }
    return HandOver(block);
}

}  // namespace

std::string ClipboardTextBlock(std::string_view text) {
    std::string block(text);
    block += '\0';
    return block;
}

std::string ClipboardLinesBlock(const std::vector<std::string>& lines) {
    std::size_t size = 1;
    std::size_t kept = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
        if (size > kClipboardLinesLimit) break;
        ++kept;
    }
    // The size counts a line before its marker is removed: for "ab" and "\1cd" it is 1 + 4 + 6 =
    // 11, of which 8 bytes are filled and 3 stay zero.
    std::string block(size, '\0');
    std::size_t at = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        std::string_view line = lines[i];
        // A lone backslash loses only itself: there is no second character to drop.
        if (!line.empty() && line[0] == '\\') line.remove_prefix(std::min<std::size_t>(2, line.size()));
        block.replace(at, line.size(), line);
        at += line.size();
        block[at++] = '\r';
        block[at++] = '\n';
    }
    return block;
}

// Without a zero in the block, find gives npos and substr keeps all of it.
std::string_view ClipboardBlockText(std::string_view block) {
    return block.substr(0, block.find('\0'));
}

std::optional<std::string> CopyTextToClipboard(std::string_view text) {
    return Copy([&] { return ClipboardTextBlock(text); });
}

std::optional<std::string> CopyLinesToClipboard(const std::vector<std::string>& lines) {
    return Copy([&] { return ClipboardLinesBlock(lines); });
}

}  // namespace chimelog
