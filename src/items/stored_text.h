// The form in which a text reaches the list files. Find-or-create compares and
// stores texts in this form, so that an entry made in one run is found again in
// the next, after its record has been written and read back.
#pragma once

#include <string>
#include <string_view>

namespace chimelog {

// The text as a list record holds it: a byte below 0x20 becomes a space, a byte of
// 0x80 or above a '?' (the record writer's own stand-ins, which the reader keeps),
// and the text is cut to the length a record's text can read back.
std::string StoredText(std::string_view text);
// StoredText without the spaces at either end.
std::string StoredTrimmed(std::string_view text);

}  // namespace chimelog
