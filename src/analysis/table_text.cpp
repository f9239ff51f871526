/*
 * Formats number columns and turns stored table lines into plain text. Clipboard and export text
 * both pass every line they take through PlainLine; the clipboard's stops at a size limit, while
 * the export runs to the last line under a date.
 */
#include "analysis/table_text.h"

#include <limits>

#include "text/date_text.h"
#include "text/number_text.h"

namespace chimelog {

std::string NumberColumn(std::int64_t value, int width, bool showZero) {
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
        return NumberText(static_cast<std::int32_t>(value), width, showZero);
    // Reached only by values beyond 32 bits, which are never zero, so showZero has no part here.
    // Digits wider than the column are kept whole.
    std::string digits = std::to_string(value);
    if (digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    return digits;
}

std::string_view PlainLine(std::string_view line) {
    if (!line.empty() && line[0] == '\\') line.remove_prefix(line.size() < 2 ? line.size() : 2);
    return line;
}

std::string AnalysisClipText(const std::vector<std::string>& lines) {
    std::string text;
    std::size_t size = 1;
    for (const std::string& line : lines) {
        if (size + line.size() + 2 >= kAnalysisClipLimit) break;
        size += line.size() + 2;
        text += PlainLine(line);
        text += "\r\n";
    }
    return text;
}

std::string AnalysisExportText(const std::vector<std::string>& lines, DateNumber today) {
    std::string text = DateShortText(today, true) + "\r\n\r\n";
    for (const std::string& line : lines) {
        text += PlainLine(line);
        text += "\r\n";
    }
    return text;
}

}  // namespace chimelog
