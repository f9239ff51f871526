// The chooser's list outputs: N.sgm, a tagged dump of every stored field of every
// entry, and N.csv, the list's table with one row per entry; both beside the list's
// files and in key order.
#pragma once

#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "refdb/keyed_list.h"

namespace chimelog {

// The keys that hold a record, in increasing order, up to the largest key linked in
// the tree. Flush the list first so that every entry has its record.
std::vector<ItemKey> StoredKeys(KeyedList& list);

// Flushes the list and writes N.sgm anew: a line "<k>" key, then "<x>" value for
// each numeric field that is not 0 and <x>"text" for each text that is not empty
// (array fields and the key field left out). A data file that cannot be opened throws
// FileException::NotRead, an output that cannot be created or put in place NotCreated,
// each with its path; nothing is shown. A record cut short ends the output with the
// framework's end-of-file error, the lines before it kept. A write that fails throws
// the framework's file error and leaves the old N.sgm as it was.
void WriteListSgml(KeyedList& list);

// Flushes the list and writes N.csv anew, as WriteListSgml: the list's CsvHeader and
// a line feed, then each entry's WriteCsvRow.
void WriteListCsv(KeyedList& list);

// The same through the given output, which they open on N.sgm or N.csv and commit.
void WriteListSgml(KeyedList& list, fw::AtomicFile& output);
void WriteListCsv(KeyedList& list, fw::AtomicFile& output);

}  // namespace chimelog
