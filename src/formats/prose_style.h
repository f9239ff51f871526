// The peal in the layout of a peal board: place, date and time in words, the title,
// the performers in two columns, and who composed and conducted it.
#pragma once

#include <string>

#include "formats/export_names.h"
#include "peals/peal.h"

namespace chimelog {

// Lines end in CR LF. The tenor stands in column 40 of the changes line; the
// performers are in two columns, the right one holding one more for an odd number.
std::string ProseStyleText(const ReferenceLists& lists, const CPeal& peal);
// The same text added to out, taking names from the export's cache.
void AppendProseStyleText(std::string& out, const CPeal& peal, ExportNames& names);

}  // namespace chimelog
