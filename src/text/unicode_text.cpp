/*
 * Checks, decodes, converts and folds UTF-8 text with ICU. Outside bytes come in through
 * TextFromOutside, which chooses how to read them and ends in NfcText. CharPrefixSize and
 * FirstCharacter both step with NextCodePoint, so they agree on where a character ends. Plain
 * ASCII is returned early in many functions, since it is already normalised. The accent
 * transliterator, one for each thread, is the only state kept between calls.
 */
#include "text/unicode_text.h"

#include <unicode/bytestream.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <memory>

#include "framework/data_exchange.h"

namespace chimelog {

namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

// Transliterators are not safe to share between threads; each thread makes its own.
// Marks are taken off after the canonical decomposition; Latin-ASCII then writes the
// Latin letters that have no decomposition with their plain letters.
const icu::Transliterator* AccentFolder() {
    // The lambda runs once in each thread. If ICU cannot build the transliterator, the null is
    // kept for that thread and FoldAccents gives its text back unfolded.
    thread_local std::unique_ptr<icu::Transliterator> folder = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            "NFD; [:Nonspacing Mark:] Remove; NFC; Latin-ASCII", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    return folder.get();
}

}  // namespace

bool IsAsciiText(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto n = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < n;) {
        UChar32 c = 0;
        // U8_NEXT moves i forward itself and sets c negative for an ill-formed sequence.
        U8_NEXT(s, i, n, c);
        if (c < 0) return false;
    }
    return true;
}

// Needs at < text.size(), because the first byte is read unchecked. It moves at by one byte or
// more even on malformed input, so loops built on it come to an end.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    auto i = static_cast<std::int32_t>(at);
    UChar32 c = 0;
    U8_NEXT(s, i, static_cast<std::int32_t>(text.size()), c);
    at = static_cast<std::size_t>(i);
    return c < 0 ? char32_t{0xFFFD} : static_cast<char32_t>(c);
}

void AppendUtf8(std::string& out, char32_t c) {
    std::uint8_t bytes[U8_MAX_LENGTH];
    std::int32_t n = 0;
    UBool error = false;
    U8_APPEND(bytes, n, U8_MAX_LENGTH, static_cast<UChar32>(c), error);
    if (error) {
        // A surrogate or a value above U+10FFFF ends here. U+FFFD itself encodes without error, so
        // the call goes one level deep.
        AppendUtf8(out, 0xFFFD);
        return;
    }
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
}

std::string NfcText(std::string_view utf8) {
    if (IsAsciiText(utf8)) return std::string(utf8);
    // Owns the repaired bytes that utf8 points at afterwards, so it must outlive the normalising
    // below.
    std::string valid;
    if (!IsValidUtf8(utf8)) {
        for (std::size_t at = 0; at < utf8.size();) AppendUtf8(valid, NextCodePoint(utf8, at));
        utf8 = valid;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(utf8);
    const icu::StringPiece piece(utf8.data(), static_cast<std::int32_t>(utf8.size()));
    if (nfc->isNormalizedUTF8(piece, status) && U_SUCCESS(status)) return std::string(utf8);
    // ICU calls do nothing when handed a failed status, so an error from the check above must not
    // reach normalizeUTF8.
    status = U_ZERO_ERROR;
    std::string out;
    icu::StringByteSink<std::string> sink(&out);
    nfc->normalizeUTF8(0, piece, sink, nullptr, status);
    return U_SUCCESS(status) ? out : std::string(utf8);
}

std::string TextFromWindows1252(std::string_view bytes) {
    if (IsAsciiText(bytes)) return std::string(bytes);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("windows-1252", &status);
    // Without the converter the bytes are treated as UTF-8, and malformed ones become U+FFFD.
    if (U_FAILURE(status)) return NfcText(bytes);
    icu::UnicodeString text;
    // The code page's five undefined bytes keep their number as C1 controls, so that
    // every byte comes through as a character.
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            text.append(static_cast<UChar>(b));
            continue;
        }
        // One converted character and the terminating zero ICU adds when there is room.
        UChar out[2];
        status = U_ZERO_ERROR;
        std::int32_t n = ucnv_toUChars(conv, out, 2, &c, 1, &status);
        // U+FFFD and 0x1A are substitution marks for a byte without a mapping. Byte 0x80 converts
        // to U+20AC, while 0x81 stays U+0081.
        if (U_FAILURE(status) || n != 1 || out[0] == 0xFFFD || out[0] == 0x1A)
            text.append(static_cast<UChar>(b));
        else
            text.append(out[0]);
    }
    ucnv_close(conv);
    return NfcText(ToUtf8(text));
}

std::string TextFromOutside(std::string_view bytes) {
    if (IsAsciiText(bytes)) return std::string(bytes);
    // UTF-8 is tried first because Windows-1252 would accept any bytes: C3 A9 is one é, not two
    // characters, while a lone E9 is not valid UTF-8 and becomes é through the code page.
    return IsValidUtf8(bytes) ? NfcText(bytes) : TextFromWindows1252(bytes);
}

std::size_t CharCount(std::string_view text) {
    return fw::Utf8CharCount(text);
}

std::size_t CharPrefixSize(std::string_view text, std::size_t chars) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < chars && at < text.size(); ++i) NextCodePoint(text, at);
    return at;
}

std::string FoldCaseText(std::string_view text) {
    if (IsAsciiText(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    // Full folding can lengthen the text: "ß" becomes "ss". Callers cannot carry byte positions
    // over from the original.
    return ToUtf8(FromUtf8(text).foldCase(U_FOLD_CASE_DEFAULT));
}

std::string FoldAccents(std::string_view text) {
    if (IsAsciiText(text)) return std::string(text);
    const icu::Transliterator* folder = AccentFolder();
    if (!folder) return std::string(text);
    icu::UnicodeString u = FromUtf8(text);
    folder->transliterate(u);
    return ToUtf8(u);
}

std::string UpperCaseText(std::string_view text) {
    // The root locale keeps the result independent of the user's language, so 'i' becomes 'I' even
    // on a Turkish system.
    return ToUtf8(FromUtf8(text).toUpper(icu::Locale::getRoot()));
}

std::string FoldCaseAndAccents(std::string_view text) {
    return FoldCaseText(FoldAccents(text));
}

char32_t FirstLetterFolded(std::string_view text) {
    if (text.empty()) return 0;
    auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) return first;
    std::size_t at = 0;
    NextCodePoint(text, at);
    // Only the first character is folded, which spares the rest of a long text. "Æ" becomes "AE"
    // and answers 'A'; a lone combining mark folds to nothing and answers 0.
    std::string folded = FoldAccents(text.substr(0, at));
    std::size_t i = 0;
    return folded.empty() ? 0 : NextCodePoint(folded, i);
}

std::string FirstCharacter(std::string_view text) {
    if (text.empty()) return {};
    std::size_t at = 0;
    NextCodePoint(text, at);
    return std::string(text.substr(0, at));
}

std::size_t LastCharacterAt(std::string_view text) {
    std::size_t at = text.size();
    while (at > 0) {
        --at;
        // Bytes of the form 10xxxxxx continue a character, so the search passes over them. In "aé"
        // it passes A9 at 2 and stops on C3 at 1.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) break;
    }
    return at;
}

char32_t LowerLetter(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

bool IsCapitalLetter(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    // Title-case digraphs such as U+01C5 are not upper case to ICU, so they are asked for
    // separately.
    return u_isupper(static_cast<UChar32>(c)) || u_istitle(static_cast<UChar32>(c));
}

}  // namespace chimelog
