/*
 * Turns text into the form a list record can hold, and keeps dialog input within that size.
 */
#include "items/stored_text.h"

#include "refdb/tagged_field.h"
#include "text/name_text.h"
#include "text/stored_form.h"
#include "text/unicode_text.h"

namespace chimelog {

std::string StoredText(std::string_view text) {
    std::string out = TextFromOutside(text);
    // The cast matters: where char is signed, UTF-8 bytes from 0x80 up would count as below 0x20
    // and become spaces.
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
    return StoredSize(out) <= kMaxFieldText ? out : CutToStoredSize(out, kMaxFieldText);
}

std::string StoredTrimmed(std::string_view text) {
    std::string out = StoredText(text);
    TrimSpaces(out);
    return out;
}

void ExchangeStoredText(fw::DataExchange& dx, int id, std::string& value, int maxChars) {
    std::string text = value;
    fw::ExchangeText(dx, id, text, maxChars);
    if (dx.IsSaving() && StoredSize(text) > kMaxFieldText)
        dx.Fail("This text is too long to be stored; please shorten it.");
    value = std::move(text);
}

}  // namespace chimelog
