// The reader of Zelvor peal files: plain text, one record a line. A tower line
// ("@" and the tower's Steeplex key in its first five characters) names the tower
// of the peal lines after it; a peal line holds the date in characters 0 to 9 and
// from character 11 the method title, with an optional note in double quotes.
#pragma once

#include <ostream>

#include "formats/import_run.h"
#include "framework/archive.h"
#include "peals/peal.h"

namespace chimelog {

// One peal into a fresh record: 1, or 0 at the end of the file. Empty lines are
// passed over. A tower line sets the run's Zelvor tower, which the peals after it
// take, from one call to the next. A note that begins with "hoax", "false" or "withdrawn" (in any case)
// goes to the Validity notes, any other to the Footnotes. What the method title adds
// to the list is written to the log.
int ReadZelvorPeal(ImportRun& run, fw::Archive& file, std::ostream* log, CPeal& peal);

// Whether the file begins as a Zelvor file: its first line that is not empty is a tower
// line with a key or a peal line with a date. Reads from the archive's position.
bool BeginsAsZelvorFile(fw::Archive& file);

}  // namespace chimelog
