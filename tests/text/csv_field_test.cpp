/*
 * Checks that CsvFieldText doubles each quote while commas, line breaks and the byte 0xE9 pass
 * unchanged, and that CsvQuotedField wraps the same result in one pair of quotes, so a lone quote
 * comes out as four.
 */
#include <gtest/gtest.h>

#include "text/csv_field.h"

namespace chimelog {
namespace {

TEST(CsvField, DoublesQuotesAndLeavesEverythingElse) {
    struct Case {
        const char* text;
        const char* inside;
        const char* quoted;
    };
    for (Case c :
         {Case{"", "", "\"\""}, Case{"St Mary", "St Mary", "\"St Mary\""}, Case{"a, b", "a, b", "\"a, b\""},
          Case{"say \"hi\"", "say \"\"hi\"\"", "\"say \"\"hi\"\"\""}, Case{"\"", "\"\"", "\"\"\"\""},
          Case{"line\r\nnext", "line\r\nnext", "\"line\r\nnext\""},
          Case{"caf\xE9", "caf\xE9", "\"caf\xE9\""}}) {
        EXPECT_EQ(CsvFieldText(c.text), c.inside) << c.text;
        EXPECT_EQ(CsvQuotedField(c.text), c.quoted) << c.text;
    }
}

}  // namespace
}  // namespace chimelog
