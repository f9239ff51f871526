// The stored form of a text in the list records and the peal file. Their readers end
// a text at any byte outside 0x20-0x7F, so a character beyond ASCII is stored as a
// decimal character reference "&#NNN;" of its code point, and an '&' that would
// otherwise begin such a reference as "&#38;". Any other text is stored as it is, so
// a file holding only those characters reads and writes byte for byte as before.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace chimelog {

// The text of a stored form: references decoded, in NFC. A byte of 0x80 or above
// (kept raw by the peal files of older programs) is read as TextFromOutside reads it.
std::string DecodeStoredText(std::string_view stored);
// False when the stored form is the text itself (plain ASCII holding no "&#").
bool NeedsDecoding(std::string_view stored);
// The stored form of a text (UTF-8 in memory). Bytes below 0x20 are kept; the
// callers' formats decide about them.
std::string EncodeStoredText(std::string_view text);
// The stored form of the longest prefix of the text, cut between characters, whose
// stored form holds at most maxBytes bytes: never cut inside a reference.
std::string EncodeStoredText(std::string_view text, std::size_t maxBytes);
// The byte size of the stored form.
std::size_t StoredSize(std::string_view text);
// The longest prefix of the text, cut between characters, whose stored form fits maxBytes.
std::string CutToStoredSize(std::string_view text, std::size_t maxBytes);

// When text[at] begins a reference this decoding reads ("&#" digits ";" naming a
// character of U+0020 or above that is not a control or a surrogate), its length and
// code point; else 0.
std::size_t ReferenceAt(std::string_view text, std::size_t at, char32_t* code = nullptr);

// Every character beyond ASCII as "&#NNN;", the rest as it is: for HTML, whose own
// escapes ("&amp;") the caller writes.
std::string AsciiWithReferences(std::string_view text);

}  // namespace chimelog
