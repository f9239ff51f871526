#include "items/stored_text.h"

#include "refdb/tagged_field.h"
#include "text/name_text.h"

namespace chimelog {

std::string StoredText(std::string_view text) {
    std::string out(text.substr(0, kMaxFieldText));
    for (char& ch : out) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20)
            ch = ' ';
        else if (c >= 0x80)
            ch = '?';
    }
    return out;
}

std::string StoredTrimmed(std::string_view text) {
    std::string out = StoredText(text);
    TrimSpaces(out);
    return out;
}

}  // namespace chimelog
