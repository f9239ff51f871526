// The one way a text goes into a CSV file. Every CSV writer puts its texts between
// double quotes of its own, as its header shows, and writes between them what
// CsvFieldText gives: a plain text exactly as it is, a text holding double quotes
// with each of them doubled. Line breaks and commas stay as they are, which is
// correct inside the quotes.
#pragma once

#include <string>
#include <string_view>

namespace chimelog {

// The text to write between the writer's own double quotes: each '"' doubled,
// every other byte unchanged. Adds no quotes.
std::string CsvFieldText(std::string_view text);

// The whole quoted field: '"' + CsvFieldText(text) + '"'.
std::string CsvQuotedField(std::string_view text);

}  // namespace chimelog
