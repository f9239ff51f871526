// The chooser's list import: an SGML file read into the list on show, for the lists
// that can import (the methods list's first-rung dates).
#pragma once

#include <optional>
#include <string>

#include "refdb/keyed_list.h"

namespace chimelog {

enum class ListImportResult { Imported, NotFound, Refused };
struct ListImport {
    ListImportResult result = ListImportResult::NotFound;
    // Refused: the message that tells the user why, naming the file. Shown by the caller.
    std::string refusal;
};

// Reads a file already chosen. A folder, or a file that is not one of the list's, is
// refused; a file that cannot be opened is NotFound. Shows nothing.
ListImport ImportListSgmlFile(KeyedList& list, const std::string& path);
// Asks for the file ("data.sgm") and reads it as ImportListSgmlFile. Nothing, and no
// question, when the list cannot import; nothing when the user cancels.
std::optional<ListImport> ImportListSgml(KeyedList& list);

}  // namespace chimelog
