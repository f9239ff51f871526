// The import of a copy of the Steeplex database: its six name files and its main
// tower file, read into the Steeplex lists.
#pragma once

#include <string>

#include "items/named_item.h"
#include "items/steeplex_tower.h"

namespace chimelog {

// Every this many towers read, a message shows the location of the last one.
constexpr int kSteeplexReportEvery = 10001;

// Reads the name files beside the main file (sxs.sxd, sxi.sxd, sxc.sxd, sxa.sxd,
// sxn.sxd, sxm.sxd) and then the main file into the Steeplex lists, flushing each
// list after it. A file that cannot be opened is skipped. A main file that opens but is
// not a tower file (IsSteeplexTowerFile) is refused with a message before any list is
// touched: false then.
bool ImportSteeplex(const std::string& mainFile);
// Asks for the main file ("stplx.sxd") and imports it; false when the user cancels.
bool ChooseAndImportSteeplex();

// A name file: text k (from 1) becomes entry k, its name without one leading and
// one trailing space, abbreviated by its capitals. False when it cannot be opened.
bool ReadSteeplexNames(NamedItemList& list, const std::string& path);
// The tower file: a run of records, each put under the key it holds, up to the
// first record that is not whole; a record whose key is 0 or more than a file of its
// length can hold (MaxPlausibleKey) is read and left out. Returns the number of towers
// read; -1 when the file cannot be opened.
long ReadSteeplexTowers(SteeplexTowerList& list, const std::string& path);

// Whether the file reads as a tower file: its first record reads whole, with a key that
// a file of its length can hold and a location. True for a file that cannot be opened
// (its readers skip it) and for an empty one.
bool IsSteeplexTowerFile(const std::string& path);
// IsSteeplexTowerFile, with the message when it is not one.
bool CheckSteeplexTowerFile(const std::string& path);

}  // namespace chimelog
