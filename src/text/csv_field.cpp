/*
 * Doubles the double quotes inside a text for CSV output: a"b becomes a""b, or "a""b" as a quoted
 * field.
 */
#include "text/csv_field.h"

namespace chimelog {

std::string CsvFieldText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out;
}

std::string CsvQuotedField(std::string_view text) {
    return '"' + CsvFieldText(text) + '"';
}

}  // namespace chimelog
