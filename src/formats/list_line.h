// The one-line form of a peal: the lines of the peal-book window, their clipboard
// copy and the line export.
#pragma once

#include <string>

#include "peals/peal.h"
#include "refdb/reference_lists.h"

namespace chimelog {

// "   12 1/1/1996 ASCY CAMBRIDGE,Cambs,S Bene't: Cambridge Surprise Major (JAS)",
// without a line end; the record number and its columns only with withNumber.
// "???" stands for an association that is not found (or missing from a peal of
// 5000 changes or more), and for a tower or method that is not found.
std::string ListLineText(const ReferenceLists& lists, const CPeal& peal, bool withNumber);

}  // namespace chimelog
