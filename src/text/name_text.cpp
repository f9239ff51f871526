/*
 * Normalises names by their capitals and spaces. Texts are walked by code point where letters
 * beyond ASCII matter, so that a character of several bytes is never cut.
 */
#include "text/name_text.h"

#include "text/unicode_text.h"

namespace chimelog {

namespace {
bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}
}  // namespace

std::string TitleCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inCapitals = false;
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = NextCodePoint(text, at);
        if (IsCapitalLetter(c)) {
            if (inCapitals) c = LowerLetter(c);
            inCapitals = true;
        } else {
            // Any other character ends the run, so in McDONALD the D stays and only ONALD is
            // lowered.
            inCapitals = c == '\'';
        }
        AppendUtf8(out, c);
    }
    // Runs after the capitals are lowered, so that "SOCIETY OF YORK", by then "Society Of York",
    // is matched too.
    for (const char* small : {"Of ", "In ", "The ", "For "}) {
        std::size_t at = out.find(small);
        if (at != std::string::npos) out[at] = static_cast<char>(out[at] - 'A' + 'a');
    }
    return out;
}

std::string CapitalsOnly(std::string_view text) {
    std::string out;
    if (!IsAsciiText(text)) {
        for (std::size_t at = 0; at < text.size();) {
            std::size_t start = at;
            // NextCodePoint moves at past the character, so start to at spans its bytes.
            if (IsCapitalLetter(NextCodePoint(text, at))) out.append(text.substr(start, at - start));
        }
        return out;
    }
    for (char c : text)
        if (IsCapital(c)) out += c;
    return out;
}

void TrimSpaces(std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    // A text of spaces alone must stop here, as substr would throw on npos.
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

}  // namespace chimelog
