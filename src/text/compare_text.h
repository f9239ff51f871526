// The one comparison of names that ignores case, used by every list and search.
#pragma once

#include <string>
#include <string_view>

namespace chimelog {

// Ignoring case: ASCII texts fold A-Z onto a-z and compare as unsigned bytes; other
// texts compare by their case- and accent-folded forms, then by their case-folded
// forms, in code point order (Müller next to Muller, Łukasz among the L's).
// Negative, 0 or positive.
int CompareNoCase(std::string_view a, std::string_view b);
// The same, as -1, 0 or +1.
int CompareNoCaseSign(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

char FoldCase(char c);
// The first characters with their accents folded and their case kept, as code points:
// the order "with regard to case" of a first letter, which puts Ćwik among the C's.
int CompareFirstLetters(std::string_view a, std::string_view b);
// Upper-cases a-z only, as the single-byte upper-casing of the old platform did for plain
// letters; a text beyond ASCII is upper-cased by the Unicode rules (Zürich is ZÜRICH).
std::string UpperText(std::string_view text);

}  // namespace chimelog
