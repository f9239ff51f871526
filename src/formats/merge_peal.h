// What an imported peal takes over from the stored peal it replaces.
#pragma once

#include "peals/peal.h"

namespace chimelog {

// Completes the imported peal from the stored one of the same date and day sequence
// number before it takes its place: the tower and tenor when the import has no
// tower; the composer and arranger together when the import lacks one the stored
// peal has; the composition whenever the stored peal has one. Each takeover empties
// the imported Footnotes that stood in for what it took: those beginning with "l"
// for the tower, "c" for the composer, "a" for the composition.
void MergeImportedPeal(const CPeal& stored, CPeal& imported);

}  // namespace chimelog
