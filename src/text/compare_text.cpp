#include "text/compare_text.h"

#include <algorithm>

#include "text/unicode_text.h"

namespace chimelog {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

namespace {

// The bytes of A-Z folded onto a-z, compared as unsigned: the order of every list
// that holds only ASCII, kept in users' index files.
int CompareAsciiNoCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(FoldCase(a[i]));
        unsigned char y = static_cast<unsigned char>(FoldCase(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// UTF-8 bytes compare in code point order.
int CompareBytes(std::string_view a, std::string_view b) {
    int r = a.compare(b);
    return (r > 0) - (r < 0);
}

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
    if (IsAsciiText(a) && IsAsciiText(b)) return CompareAsciiNoCase(a, b);
    // Folded ASCII is its own folding in both keys, so this order extends the one
    // above and stays transitive over mixed texts.
    if (int r = CompareBytes(FoldCaseAndAccents(a), FoldCaseAndAccents(b)); r != 0) return r;
    return CompareBytes(FoldCaseText(a), FoldCaseText(b));
}

int CompareNoCaseSign(std::string_view a, std::string_view b) {
    int r = CompareNoCase(a, b);
    return (r > 0) - (r < 0);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (IsAsciiText(a) && IsAsciiText(b)) return a.size() == b.size() && CompareAsciiNoCase(a, b) == 0;
    return CompareNoCase(a, b) == 0;
}

int CompareFirstLetters(std::string_view a, std::string_view b) {
    char32_t x = FirstLetterFolded(a);
    char32_t y = FirstLetterFolded(b);
    return x == y ? 0 : (x < y ? -1 : 1);
}

std::string UpperText(std::string_view text) {
    if (!IsAsciiText(text)) return UpperCaseText(text);
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace chimelog
