/*
 * Converts between UTF-8 text and an ASCII form that writes characters as decimal references. The
 * encoders and the cutting to size take each character through AppendStored, so they agree on how
 * many bytes it costs. ReferenceAt serves both directions: an '&' is escaped just where the
 * decoder would take it for the start of a reference, so a literal "&#65;" is stored as
 * "&#38;#65;" and decodes to itself.
 */
#include "text/stored_form.h"

#include <string>

#include "text/unicode_text.h"

namespace chimelog {

namespace {

constexpr std::size_t kMaxReferenceDigits = 7;  // U+10FFFF is 1114111

bool IsStoredCharacter(char32_t c) {
    return c >= 0x20 && !(c >= 0x7F && c < 0xA0) && !(c >= 0xD800 && c < 0xE000) && c <= 0x10FFFF;
}

// Appends the stored form of the character at text[at] and advances at.
void AppendStored(std::string& out, std::string_view text, std::size_t& at) {
    auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) {
        if (b == '&' && ReferenceAt(text, at) != 0)
            out += "&#38;";
        else
            out += static_cast<char>(b);
        ++at;
        return;
    }
    // Malformed bytes arrive here as U+FFFD and are therefore stored as "&#65533;".
    char32_t c = NextCodePoint(text, at);
    out += "&#";
    out += std::to_string(static_cast<std::uint32_t>(c));
    out += ';';
}

bool NeedsEncoding(std::string_view text) {
    for (char c : text)
        if (c == '&' || static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

}  // namespace

std::size_t ReferenceAt(std::string_view text, std::size_t at, char32_t* code) {
    // '&', '#', one digit and ';' make four bytes, so at + 3 must still lie inside the text.
    if (at + 3 >= text.size() || text[at] != '&' || text[at + 1] != '#') return 0;
    std::size_t i = at + 2;
    std::uint32_t value = 0;
    // Seven digits keep value at 9999999 or less, far from overflow. An eighth digit then stands
    // where the ';' must be, and the reference is refused.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - (at + 2) < kMaxReferenceDigits) {
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
        ++i;
    }
    if (i == at + 2 || i >= text.size() || text[i] != ';') return 0;
    if (!IsStoredCharacter(value)) return 0;
    if (code) *code = value;
    return i + 1 - at;
}

bool NeedsDecoding(std::string_view stored) {
    return !IsAsciiText(stored) || stored.find("&#") != std::string_view::npos;
}

std::string DecodeStoredText(std::string_view stored) {
    std::string raw;
    // stored is pointed at raw's bytes for the rest of the function, so raw has to live outside
    // this block.
    if (!IsAsciiText(stored)) {
        raw = TextFromOutside(stored);
        stored = raw;
    }
    if (stored.find("&#") == std::string_view::npos) return std::string(stored);
    std::string out;
    out.reserve(stored.size());
    for (std::size_t at = 0; at < stored.size();) {
        char32_t c = 0;
        if (std::size_t n = stored[at] == '&' ? ReferenceAt(stored, at, &c) : 0; n != 0) {
            AppendUtf8(out, c);
            at += n;
        } else {
            out += stored[at++];
        }
    }
    // Decoding can put a combining mark after its letter: "e&#769;" gives e and U+0301, which
    // compose here to U+00E9.
    return NfcText(out);
}

std::string EncodeStoredText(std::string_view text) {
    if (!NeedsEncoding(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size();) AppendStored(out, text, at);
    return out;
}

std::string EncodeStoredText(std::string_view text, std::size_t maxBytes) {
    // Without '&' or bytes beyond ASCII, one byte is one character and costs one stored byte, so a
    // plain byte cut is enough.
    if (!NeedsEncoding(text)) return std::string(text.substr(0, maxBytes));
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t before = out.size();
        AppendStored(out, text, at);
        // The piece that went over the limit is taken off whole. "aéb" with maxBytes 7 gives
        // "a&#233;"; with 6 it gives "a".
        if (out.size() > maxBytes) {
            out.resize(before);
            break;
        }
    }
    return out;
}

std::size_t StoredSize(std::string_view text) {
    return NeedsEncoding(text) ? EncodeStoredText(text).size() : text.size();
}

std::string CutToStoredSize(std::string_view text, std::size_t maxBytes) {
    if (!NeedsEncoding(text)) return std::string(text.substr(0, maxBytes));
    std::string out;
    std::size_t size = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t start = at;
        std::string piece;
        AppendStored(piece, text, at);
        // The limit is measured on the stored piece, but the original bytes are what is kept: "aé"
        // needs 7 here although it is 3 bytes long.
        if (size + piece.size() > maxBytes) break;
        size += piece.size();
        out.append(text.substr(start, at - start));
    }
    return out;
}

std::string AsciiWithReferences(std::string_view text) {
    if (IsAsciiText(text)) return std::string(text);
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            out += text[at++];
            continue;
        }
        char32_t c = NextCodePoint(text, at);
        out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
    }
    return out;
}

}  // namespace chimelog
