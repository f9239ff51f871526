// The one comparison of names that ignores case, used by every list and search.
#pragma once

#include <string>
#include <string_view>

namespace chimelog {

// Folds A-Z onto a-z and compares the bytes as unsigned: negative, 0 or positive.
int CompareNoCase(std::string_view a, std::string_view b);
// The same, as -1, 0 or +1.
int CompareNoCaseSign(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

char FoldCase(char c);
// Upper-cases a-z only, as the single-byte upper-casing of the old platform did for plain letters.
std::string UpperText(std::string_view text);

}  // namespace chimelog
