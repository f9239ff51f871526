// Peals as tagged text, one line each: Main with every field spelled out (what the
// SGML import reads back), Short with the date, reference, association, tower and
// method, and Keys with every field as its list key.
//
// Texts are written as stored, so that the import reads exactly what was written.
// There is no escape: a "<" inside a text starts a new element when the line is read.
#pragma once

#include <string>

#include "peals/peal.h"
#include "refdb/reference_lists.h"

namespace chimelog {

// Each without a line end.
std::string SgmlMainText(const ReferenceLists& lists, const CPeal& peal);
std::string SgmlShortText(const ReferenceLists& lists, const CPeal& peal);
std::string SgmlKeysText(const CPeal& peal);

}  // namespace chimelog
