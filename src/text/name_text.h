// The normalising of names of persons, associations and methods as they are typed
// or imported.
#pragma once

#include <string>
#include <string_view>

namespace chimelog {

// A run of capitals (upper-case letters of any script) keeps only its first letter capital (SMITH is Smith,
// McDONALD is McDonald; a capital after an apostrophe is lowered too: O'BRIEN is O'brien); then the first "Of
// ", "In ", "The " and "For " anywhere in the text are lowered.
std::string TitleCase(std::string_view text);

// Only the capitals A to Z: "Ancient Society of College Youths" is ASCY; beyond ASCII,
// the upper-case letters of every script ("Łukasz Ćwik" gives ŁĆ).
std::string CapitalsOnly(std::string_view text);

// Removes the leading and trailing spaces (spaces only, not tabs or line ends).
void TrimSpaces(std::string& text);

}  // namespace chimelog
