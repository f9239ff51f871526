// The work of the peal book's Steeplex commands once they are started: the import
// of a copy of the Steeplex database from the main file the user chose, and the
// collate.
#pragma once

#include <string>

namespace chimelog {

class ReferenceLists;

// With the wait cursor shown: the six name files beside the main file (sxs.sxd,
// sxi.sxd, sxc.sxd, sxa.sxd, sxn.sxd, sxm.sxd), each into its name list, then the
// main file into the Steeplex towers list; each list is saved in full after it is
// read. Name files that cannot be opened are passed over. A main file that is not there
// is reported ("<path> Not Found") and nothing is read or saved. Returns the number of
// towers read, -1 when the main file cannot be opened or is refused as not a tower file
// (no list is touched then).
long ImportSteeplexFiles(const ReferenceLists& lists, const std::string& mainFile);

// With the wait cursor shown, opens the reference lists over the current folder
// when they are not open, and starts the collate over them.
void StartSteeplexCollate(ReferenceLists& lists);

}  // namespace chimelog
