// The chooser's list import: an SGML file read into the list on show, for the lists
// that can import (the methods list's first-rung dates).
#pragma once

#include <string>

#include "refdb/keyed_list.h"

namespace chimelog {

// Asks for the file ("data.sgm") and hands it, through the SGML element reader, to
// the list's ImportSgml. Nothing happens when the list cannot import, when the user
// cancels, or when the file cannot be opened.
void ImportListSgml(KeyedList& list);
// The same for a file already chosen. A folder, or a file that is not one of the
// list's, is refused with a message.
enum class ListImportResult { Imported, NotFound, Refused };
ListImportResult ImportListSgmlFile(KeyedList& list, const std::string& path);

}  // namespace chimelog
