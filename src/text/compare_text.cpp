#include "text/compare_text.h"

#include <algorithm>

#include "text/unicode_text.h"

namespace chimelog {

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

namespace {

// UTF-8 bytes compare in code point order.
int CompareBytes(std::string_view a, std::string_view b) {
    int r = a.compare(b);
    return (r > 0) - (r < 0);
}

int CompareFolded(std::string_view a, std::string_view b) {
    if (int r = CompareBytes(FoldCaseAndAccents(a), FoldCaseAndAccents(b)); r != 0) return r;
    return CompareBytes(FoldCaseText(a), FoldCaseText(b));
}

}  // namespace

// Up to the first difference that folding A-Z onto a-z leaves, both texts are the same
// characters, and folding the rest cannot undo a difference between two ASCII letters:
// so the bytes decide, as they always have for ASCII texts, unless a byte beyond ASCII
// makes the first difference. This keeps the order transitive over mixed texts.
int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        if (x >= 0x80 || y >= 0x80) return CompareFolded(a, b);
        const auto fx = static_cast<unsigned char>(FoldCase(static_cast<char>(x)));
        const auto fy = static_cast<unsigned char>(FoldCase(static_cast<char>(y)));
        if (fx != fy) return fx < fy ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // A text that goes on beyond the other's end in marks alone folds to the same text.
    const std::string_view rest = a.size() > n ? a.substr(n) : b.substr(n);
    if (!IsAsciiText(rest)) return CompareFolded(a, b);
    return a.size() < b.size() ? -1 : 1;
}

int CompareNoCaseSign(std::string_view a, std::string_view b) {
    int r = CompareNoCase(a, b);
    return (r > 0) - (r < 0);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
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
