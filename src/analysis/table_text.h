// The texts of the analysis tables: number columns, and the plain text that the
// clipboard and the export file receive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/date.h"

namespace chimelog {

// The value right-aligned in width characters; a zero is blank unless showZero is set.
std::string NumberColumn(std::int64_t value, int width, bool showZero);
// The line without the marker code in front ("\+" and the like), as plain text shows it.
std::string_view PlainLine(std::string_view line);
// The clipboard's text of a table: each plain line and CR LF, as many lines from the
// first as keep the block (the lines as stored, 2 bytes each for the line ends and 1 for
// the terminating zero) below kAnalysisClipLimit.
constexpr std::size_t kAnalysisClipLimit = 32768;
std::string AnalysisClipText(const std::vector<std::string>& lines);
// The export file of a table: the date with its weekday, an empty line, then each plain
// line; every line ends in CR LF.
std::string AnalysisExportText(const std::vector<std::string>& lines, DateNumber today);

}  // namespace chimelog
