/*
 * Checks three helpers for names: TitleCase softens text typed in capitals, CapitalsOnly draws
 * initials from it, and TrimSpaces strips its ends. Letters of other scripts count as capitals
 * too.
 */
#include <gtest/gtest.h>

#include "text/name_text.h"

namespace chimelog {
namespace {

TEST(TitleCase, LowersRunsOfCapitalsAndFourSmallWords) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A space or hyphen ends a run of capitals but an apostrophe does not, hence "Abc-Def" beside
    // "O'brien". A small word is lowered even at the start, yet not when it is the whole text, and
    // the second "OF" in the guild's name stays "Of". "Theobald" shows that only whole words
    // count.
    for (Case c : {Case{"SMITH", "Smith"}, Case{"McDONALD", "McDonald"}, Case{"O'BRIEN", "O'brien"},
                   Case{"ST JOHN'S", "St John's"}, Case{"OF", "Of"},
                   Case{"The Ancient Society", "the Ancient Society"},
                   Case{"SOCIETY OF ROYAL CUMBERLAND YOUTHS", "Society of Royal Cumberland Youths"},
                   Case{"GUILD OF ST MARY OF THE VALE", "Guild of St Mary Of the Vale"},
                   Case{"IN THE CHURCH FOR ALL", "in the Church for All"}, Case{"ABC-DEF", "Abc-Def"},
                   Case{"A1B", "A1B"}, Case{"john smith", "john smith"}, Case{"Theobald", "Theobald"},
                   // Capitals of every script make runs.
                   Case{"", ""}, Case{"JEAN-\u00c9LISE", "Jean-\u00c9lise"}, Case{"\u00c9MILE", "\u00c9mile"},
                   Case{"\u0141UKASZ \u0106WIK", "\u0141ukasz \u0106wik"},
                   Case{"\u0418\u0412\u0410\u041d", "\u0418\u0432\u0430\u043d"}}) {
        EXPECT_EQ(TitleCase(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(CapitalsOnly, KeepsTheCapitalLetters) {
    EXPECT_EQ(CapitalsOnly("Ancient Society of College Youths"), "ASCY");
    EXPECT_EQ(CapitalsOnly("St. Martin's Guild"), "SMG");
    EXPECT_EQ(CapitalsOnly("abc 123 \u00e9"), "");
    EXPECT_EQ(CapitalsOnly("\u0141ukasz \u00c9mile Zo\u00eb"), "\u0141\u00c9Z");
    EXPECT_EQ(CapitalsOnly("\u0418\u0432\u0430\u043d \u0393\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2"),
              "\u0418\u0393");
    EXPECT_EQ(CapitalsOnly(""), "");
}

TEST(TrimSpaces, RemovesLeadingAndTrailingSpacesOnly) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Tabs are not spaces here: one at either end stays and also shields what lies inside it.
    for (Case c : {Case{"  a b  ", "a b"}, Case{"a", "a"}, Case{"   ", ""}, Case{"", ""},
                   Case{"\ta\t ", "\ta\t"}, Case{" x", "x"}, Case{"x ", "x"}}) {
        // TrimSpaces changes its argument in place, so the literal is copied first.
        std::string text = c.text;
        TrimSpaces(text);
        EXPECT_EQ(text, c.expected) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace chimelog
