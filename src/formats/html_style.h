// The peal as an HTML fragment in the journal's layout, one fragment per peal with an
// anchor named by its record number.
#pragma once

#include <string>

#include "peals/peal.h"

namespace chimelog {

// Lines end in CR LF. Every text taken from the peal or its lists has "&", "<" and
// ">" written as entities.
std::string HtmlStyleText(const CPeal& peal);

// The text with "&", "<" and ">" as "&amp;", "&lt;" and "&gt;".
std::string HtmlText(const std::string& text);

}  // namespace chimelog
