// The form in which a text reaches the list files. Find-or-create compares and
// stores texts in this form, so that an entry made in one run is found again in
// the next, after its record has been written and read back.
#pragma once

#include <string>
#include <string_view>

#include "framework/data_exchange.h"

namespace chimelog {

// The text as a list record holds it: in NFC (bytes that are not UTF-8 read as
// Windows-1252), a byte below 0x20 becomes a space (the
// record writer's own stand-in, which the reader keeps), and the text is cut between
// characters to what a record's text can read back in its stored form.
std::string StoredText(std::string_view text);
// StoredText without the spaces at either end.
std::string StoredTrimmed(std::string_view text);

}  // namespace chimelog

namespace chimelog {

// ExchangeText for a text kept in a list record: one whose stored form (characters
// beyond ASCII take several bytes) would not read back whole is refused.
void ExchangeStoredText(fw::DataExchange& dx, int id, std::string& value, int maxChars);

}  // namespace chimelog
