#include <gtest/gtest.h>

#include "text/name_text.h"

namespace chimelog {
namespace {

TEST(TitleCase, LowersRunsOfCapitalsAndFourSmallWords) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (Case c : {Case{"SMITH", "Smith"}, Case{"McDONALD", "McDonald"}, Case{"O'BRIEN", "O'brien"},
                   Case{"ST JOHN'S", "St John's"}, Case{"OF", "Of"}, Case{"The Ancient Society", "the Ancient Society"},
                   Case{"SOCIETY OF ROYAL CUMBERLAND YOUTHS", "Society of Royal Cumberland Youths"},
                   Case{"GUILD OF ST MARY OF THE VALE", "Guild of St Mary Of the Vale"},
                   Case{"IN THE CHURCH FOR ALL", "in the Church for All"}, Case{"ABC-DEF", "Abc-Def"},
                   Case{"A1B", "A1B"}, Case{"john smith", "john smith"}, Case{"Theobald", "Theobald"},
                   // Only A to Z count as capitals: an accented capital ends the run.
                   Case{"", ""}, Case{"JEAN-\xC9LISE", "Jean-\xC9Lise"}}) {
        EXPECT_EQ(TitleCase(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(CapitalsOnly, KeepsTheLettersAToZ) {
    EXPECT_EQ(CapitalsOnly("Ancient Society of College Youths"), "ASCY");
    EXPECT_EQ(CapitalsOnly("St. Martin's Guild"), "SMG");
    EXPECT_EQ(CapitalsOnly("abc 123 \xC9"), "");
    EXPECT_EQ(CapitalsOnly(""), "");
}

TEST(TrimSpaces, RemovesLeadingAndTrailingSpacesOnly) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (Case c : {Case{"  a b  ", "a b"}, Case{"a", "a"}, Case{"   ", ""}, Case{"", ""}, Case{"\ta\t ", "\ta\t"},
                   Case{" x", "x"}, Case{"x ", "x"}}) {
        std::string text = c.text;
        TrimSpaces(text);
        EXPECT_EQ(text, c.expected) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace chimelog
