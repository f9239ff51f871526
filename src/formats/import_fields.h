// What the peal readers share: the reading of whole numbers, tenors a peal can hold,
// the keeping of unread elements in the Extras, and the report sink of the method
// titles over the import log.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "methods/method_title.h"
#include "peals/peal.h"

namespace chimelog {

// The digits of the text as one 32-bit number, other characters skipped, as
// ReadNumber reads them but without its 16-bit wrap: an RW reference of six digits
// ("980123") or a day count reads whole.
std::uint32_t ReadLongNumber(std::string_view text);

// The text from position i on; empty when the text is shorter.
std::string_view TextFrom(std::string_view text, std::size_t i);
// Up to n characters from position i; empty when the text is shorter.
std::string_view TextPart(std::string_view text, std::size_t i, std::size_t n);

// A tenor as a peal holds it: at most 32767, since the peal file keeps the tower
// mark in bit 15.
std::uint16_t PealTenor(std::uint32_t value);

// A day sequence number as a peal file gives it back: the file keeps its low byte and
// reads 205, the old editor's "none", as 0. An imported number is stored so, and a
// save and a reload leave it as it was imported.
std::uint8_t PealDaySeq(std::uint32_t value);

// Extras += tag ":" text: an element no reader understood, kept as it was typed.
void AddTaggedExtra(CPeal& peal, std::string_view tag, std::string_view text);

// Writes each report line of the method titles to the log, without a line end.
MethodReport LogReport(std::ostream* log);

}  // namespace chimelog
