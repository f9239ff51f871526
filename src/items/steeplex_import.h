// The import of a copy of the Steeplex database: its six name files and its main
// tower file, read into the Steeplex lists.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "items/named_item.h"
#include "items/steeplex_tower.h"

namespace chimelog {

// Every this many towers read, the location of the last one is reported.
constexpr int kSteeplexReportEvery = 10001;
// Given the location of the last tower read; the user interface shows it.
using SteeplexProgress = std::function<void(const std::string& location)>;

struct SteeplexImport {
    bool imported = false;
    // Not imported: the message that tells why, naming the file; for the caller to show.
    std::string refusal;
};

// Reads the name files beside the main file (sxs.sxd, sxi.sxd, sxc.sxd, sxa.sxd,
// sxn.sxd, sxm.sxd) and then the main file into the given lists' Steeplex lists, flushing each
// list after it. A file that cannot be opened is skipped. A main file that opens but is
// not a tower file (SteeplexFileRefusal) is refused before any list is touched.
SteeplexImport ImportSteeplex(const ReferenceLists& lists, const std::string& mainFile,
                              const SteeplexProgress& report = {});
// Asks for the main file ("stplx.sxd") and imports it; nothing when the user cancels.
std::optional<SteeplexImport> ChooseAndImportSteeplex(const ReferenceLists& lists,
                                                      const SteeplexProgress& report = {});

// A name file: text k (from 1) becomes entry k, its name without one leading and
// one trailing space, abbreviated by its capitals. False when it cannot be opened.
bool ReadSteeplexNames(NamedItemList& list, const std::string& path);
// The tower file: a run of records, each put under the key it holds, up to the
// first record that is not whole; a record whose key is 0 or more than a file of its
// length can hold (MaxPlausibleKey) is read and left out. Returns the number of towers
// read; -1 when the file cannot be opened. Every kSteeplexReportEvery towers, report
// is given the last one's location.
long ReadSteeplexTowers(SteeplexTowerList& list, const std::string& path,
                        const SteeplexProgress& report = {});

// Whether the file reads as a tower file: its first record reads whole, with a key that
// a file of its length can hold and a location. True for a file that cannot be opened
// (its readers skip it) and for an empty one.
bool IsSteeplexTowerFile(const std::string& path);
// The message when the file is a folder or not a tower file (IsSteeplexTowerFile);
// nothing when it may be imported.
std::optional<std::string> SteeplexFileRefusal(const std::string& path);

}  // namespace chimelog
