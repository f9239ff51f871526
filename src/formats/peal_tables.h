// The three CSV tables of a peal book: one row per peal with every reference as its
// list key, one per ringer, and one per note. Headers end in LF, rows in CR LF.
#pragma once

#include <string>

#include "peals/peal.h"

namespace chimelog {

inline constexpr const char* kPealTableHeader =
    "\"Peal Number\",\"RW Page\",\"Association\",\"Tower\","
    "\"Date\",\"Sequence No\",\"Time\",\"Tenor\",\"Changes\","
    "\"Method\",\"Composer\",\"Arranger\",\"Composition\","
    "\"Conductor\",\"Tower or Hand\"\n";
inline constexpr const char* kRingerTableHeader = "\"Peal No\",\"Ringer No\",\"Ringer\"\n";
inline constexpr const char* kExtrasTableHeader = "\"Peal No\",\"Tag\",\"No\",\"Text\"\n";

// The tags of the extras table for the note kinds, in the peal's order of kinds.
// Written to users' files: never change.
inline constexpr char kExtrasTableTags[kPealTextKinds + 1] = "SCFVBTAX";

// The stored values: the RW page packed, the tenor in pounds or as a handbell size.
// The Append forms add the same rows to out.
std::string PealTableRow(const CPeal& peal);
void AppendPealTableRow(std::string& out, const CPeal& peal);
// Ringers numbered from 1; no rows for a peal without ringers.
std::string RingerTableRows(const CPeal& peal);
void AppendRingerTableRows(std::string& out, const CPeal& peal);
// A row for each note that is not empty, numbered by its place in its list from 1.
std::string ExtrasTableRows(const CPeal& peal);
void AppendExtrasTableRows(std::string& out, const CPeal& peal);

}  // namespace chimelog
