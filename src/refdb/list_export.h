// The chooser's list outputs: N.sgm, a tagged dump of every stored field of every
// entry, and N.csv, the list's table with one row per entry; both beside the list's
// files and in key order.
#pragma once

#include <string>
#include <vector>

#include "refdb/keyed_list.h"

namespace chimelog {

// The keys that hold a record, in increasing order, up to the largest key linked in
// the tree. Flush the list first so that every entry has its record.
std::vector<ItemKey> StoredKeys(KeyedList& list);

// Flushes the list and writes N.sgm anew: a line "<k>" key, then "<x>" value for
// each numeric field that is not 0 and <x>"text" for each text that is not empty
// (array fields and the key field left out). A data file that cannot be opened, or
// an output that cannot be created, is reported by its path. A record cut short
// ends the output with the framework's end-of-file error, the lines before it kept.
void WriteListSgml(KeyedList& list);

// Flushes the list and writes N.csv anew: the list's CsvHeader and a line feed, then
// each entry's WriteCsvRow.
void WriteListCsv(KeyedList& list);

}  // namespace chimelog
