// The readers of peals as tagged text: the new dialect, which is what the SGML
// (Main) export writes; the old dialect of one-letter tags; and the check of an
// old-dialect file's tenors against the Steeplex towers.
#pragma once

#include <ostream>

#include "formats/import_run.h"
#include "peals/peal.h"
#include "text/element_reader.h"

namespace chimelog {

// Each reads one peal into a fresh record and returns 1, or 0 when the file holds no
// further peal (or does not begin with the peal's first tag). The first element of
// the next peal is pushed back for the next call. Names become keys of the run's
// lists through the kinds' find-or-create rules; the log gets the peal's date key and a space,
// then what those rules report of the entries they add. Elements that are not
// understood, and ringer elements before any ringer, go to the Extras as the tag,
// ":" and the text. Tags are told apart by their first two characters.
int ParseNewSgmlPeal(ImportRun& run, ElementReader& file, std::ostream* log, CPeal& peal);
int ParseOldSgmlPeal(ImportRun& run, ElementReader& file, std::ostream* log, CPeal& peal);

// One old-dialect record: writes its "p" text and a space, then, for a Steeplex key
// from 1 to 7999, the difference of its tenor from the Steeplex tower's, the tenor
// and the Steeplex tenor in pounds ("0 0 0" otherwise) and a line feed. 1 for each
// record, 0 at the end. Changes nothing.
int CheckSgmlTenor(const ReferenceLists& lists, ElementReader& file, std::ostream* log);

// Whether the file begins with the first tag of a peal of the new dialect ("k"), or of
// the old one (a tag beginning "q") or of its records the tenor check reads (a tag
// beginning "p"): what the readers above need to read anything. Reads one element.
bool BeginsAsNewSgml(ElementReader& file);
bool BeginsAsOldSgml(ElementReader& file);
bool BeginsAsOldSgmlRecords(ElementReader& file);

}  // namespace chimelog
