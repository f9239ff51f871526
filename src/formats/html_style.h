// The peal as an HTML fragment in the journal's layout, one fragment per peal with an
// anchor named by its record number.
#pragma once

#include <string>
#include <string_view>

#include "formats/export_names.h"
#include "peals/peal.h"

namespace chimelog {

// Lines end in CR LF. Every text taken from the peal or its lists has "&", "<" and
// ">" written as entities.
std::string HtmlStyleText(const ReferenceLists& lists, const CPeal& peal);
// The same text added to out, taking names from the export's cache.
void AppendHtmlStyleText(std::string& out, const CPeal& peal, ExportNames& names);

// The text with "&", "<" and ">" as "&amp;", "&lt;" and "&gt;".
std::string HtmlText(const std::string& text);
void AppendHtmlText(std::string& out, std::string_view text);

}  // namespace chimelog
