// Texts in memory are UTF-8 in NFC. These are the crossings from outside bytes into
// that form, the character counts and cuts, and the foldings that comparisons and
// searches use; the Unicode data behind them is ICU's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace chimelog {

bool IsAsciiText(std::string_view text);
bool IsValidUtf8(std::string_view text);

// The text in NFC; bytes that are not UTF-8 each become U+FFFD.
std::string NfcText(std::string_view utf8);

// Bytes from outside (an imported file, a command-line argument, an older record):
// read as UTF-8 when they are valid UTF-8, else as Windows-1252, and given in NFC.
// Plain ASCII comes back as it was.
std::string TextFromOutside(std::string_view bytes);
// Windows-1252 bytes as UTF-8 (every byte is a character; the five the code page
// leaves undefined become the C1 controls of the same number).
std::string TextFromWindows1252(std::string_view bytes);

// The number of characters (code points) of a UTF-8 text.
std::size_t CharCount(std::string_view text);
// The byte length of the first `chars` characters (the whole text when it has fewer).
std::size_t CharPrefixSize(std::string_view text, std::size_t chars);

// Case folding (Unicode full folding; A-Z onto a-z for ASCII).
std::string FoldCaseText(std::string_view text);
// Accents and other marks taken off, and Latin letters without a decomposition
// (Ł, Ø, Æ, ß) written with their plain letters; case is kept.
std::string FoldAccents(std::string_view text);
// Upper case by the Unicode rules of no particular language.
std::string UpperCaseText(std::string_view text);
// Both foldings: the key that case- and accent-ignoring comparisons start from.
std::string FoldCaseAndAccents(std::string_view text);

// The first character of the text with its accents folded and its case kept, as a
// code point: 'C' for "Ćwik", 'L' for "Łukasz", 'd' for "de Vere"; 0 for an empty text.
char32_t FirstLetterFolded(std::string_view text);

// The first character of the text (empty for an empty text).
std::string FirstCharacter(std::string_view text);
// Where the last character of the text begins (0 for an empty text).
std::size_t LastCharacterAt(std::string_view text);

// Characters that are upper-case letters (A-Z and the like in every script).
bool IsCapitalLetter(char32_t c);
// The lower-case letter of a capital (simple case mapping).
char32_t LowerLetter(char32_t c);
// Decodes the code point at text[at], advancing at; U+FFFD for a byte that is not UTF-8.
char32_t NextCodePoint(std::string_view text, std::size_t& at);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace chimelog
