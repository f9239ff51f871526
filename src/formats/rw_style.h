// The peal as the weekly ringing journal prints it, in its full layout and as a
// one-paragraph quarter peal; and the bell label and method line the other styles share.
#pragma once

#include <cstddef>
#include <string>

#include "formats/export_names.h"
#include "peals/peal.h"

namespace chimelog {

// The default bell text of ringer i (from 0): "3" on tower bells, "5-6" for the
// third pair on handbells.
std::string BellLabel(const CPeal& peal, std::size_t i);
void AppendBellLabel(std::string& out, const CPeal& peal, std::size_t i);

// "5040 Cambridge Surprise Major"; "???" for the title when the method is not found.
// Without keepBracket a title ending in a bracket loses it ("5056 Spliced Surprise
// Major  "), so that the composition line can show the count with its methods.
std::string MethodLine(const ReferenceLists& lists, const CPeal& peal, bool keepBracket);
void AppendMethodLine(std::string& out, const CPeal& peal, bool keepBracket, ExportNames& names);

// Lines end in CR LF. The window and the journal export pass headingLines (handbell
// heading, association) without numberLine; the Guild export the other way round.
// The Append forms add the same text to out, taking names from the export's cache.
std::string RwStyleText(const ReferenceLists& lists, const CPeal& peal, bool numberLine, bool headingLines);
void AppendRwStyleText(std::string& out, const CPeal& peal, bool numberLine, bool headingLines,
                       ExportNames& names);

// One line: place, day and month, method line, the ringers with their bells, footnotes.
std::string QuarterPealText(const ReferenceLists& lists, const CPeal& peal);
void AppendQuarterPealText(std::string& out, const CPeal& peal, ExportNames& names);

}  // namespace chimelog
