/*
 * Checks the text comparisons that ignore case, the first-letter comparison that keeps it, and the
 * upper-casing of text. Comparison without case works in two levels: texts are first compared with
 * case and accents folded away, and only a tie is decided by the text with case alone folded.
 * Single pairs pin down each rule, and a sorted list then checks that the rules together form one
 * consistent order.
 */
#include <gtest/gtest.h>

#include "text/compare_text.h"

#include <string>
#include <vector>

namespace chimelog {
namespace {

TEST(CompareNoCase, FoldsCapitalsOntoSmallLettersThenComparesUnsignedBytes) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // "Müller" against "Mullers" is settled at the first level, where "muller" is a prefix of
    // "mullers". Against "Muller" that level ties, and ü sorting after u decides. One letter may
    // fold to two: Æ counts as "ae" and ß as "ss". The Cyrillic name follows "z" because its UTF-8
    // bytes are above 127, which signed characters would make negative.
    for (Case c : {Case{"abc", "ABC", 0}, Case{"", "", 0}, Case{"a", "B", -1}, Case{"B", "a", 1},
                   Case{"abc", "abcd", -1}, Case{"abcd", "ABC", 1}, Case{"", "a", -1},
                   // '[' and '_' lie between the capitals and the small letters: folding puts them first.
                   Case{"A", "[", 1}, Case{"Z", "_", 1}, Case{"[", "a", -1},
                   // Beyond ASCII: the case- and accent-folded texts first, then the case-folded ones.
                   Case{"M\u00fcller", "Muller", 1}, Case{"M\u00fcller", "Mullers", -1},
                   Case{"M\u00fcller", "m\u00dcLLER", 0}, Case{"\u00d3 Briain", "O Brien", -1},
                   Case{"\u0141ukasz", "Lukasz", 1}, Case{"\u0141ukasz", "Lukasza", -1},
                   Case{"\u00c6r\u00f8", "Aero", 1}, Case{"\u00c6r\u00f8", "Aerp", -1},
                   Case{"Stra\u00dfe", "STRASSE", 0}, Case{"\u0418\u0432\u0430\u043d", "z", 1},
                   Case{"\u0418\u0432\u0430\u043d", "\u0438\u0412\u0410\u041d", 0}}) {
        EXPECT_EQ(CompareNoCaseSign(c.a, c.b), c.sign) << c.a << " : " << c.b;
        // Only the sign of the raw result is checked, so it is reduced to -1, 0 or 1 first.
        int raw = CompareNoCase(c.a, c.b);
        EXPECT_EQ((raw > 0) - (raw < 0), c.sign) << c.a << " : " << c.b;
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.sign == 0);
    }
}

TEST(CompareNoCase, NamesInOtherScriptsSortAmongTheirPlainLettersAndTheOrderIsTransitive) {
    // The folded order: accented names next to their plain forms, Greek and Cyrillic after Latin.
    const std::vector<std::string> sorted = {"Aero",
                                             "\u00c6r\u00f8",
                                             "Bront\u00eb",
                                             "Brontes",
                                             "bront\u00ebs",
                                             "Cwik",
                                             "\u0106wik",
                                             "Lukas",
                                             "\u0141ukasz",
                                             "Muller",
                                             "M\u00fcller",
                                             "m\u00fcller",
                                             "Mullers",
                                             "O Briain",
                                             "\u00d3 Briain",
                                             "Zoe",
                                             "Zo\u00eb",
                                             "\u0393\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2",
                                             "\u0418\u0432\u0430\u043d"};
    // Comparing each name with each other one, in both directions and with itself, shows that the
    // order has no cycles; neighbours alone would not. The exception below goes by position, so a
    // name inserted before the two Müllers shifts 10 and 11.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            int expected = i < j ? -1 : (i > j ? 1 : 0);
            // Only the two M\u00fcllers that differ in case alone compare equal.
            if ((i == 10 && j == 11) || (i == 11 && j == 10)) expected = 0;
            EXPECT_EQ(CompareNoCaseSign(sorted[i], sorted[j]), expected) << sorted[i] << " : " << sorted[j];
        }
}

TEST(CompareFirstLetters, AccentsAreFoldedAndCaseKept) {
    EXPECT_EQ(CompareFirstLetters("\u0106wik", "Clark"), 0);
    EXPECT_EQ(CompareFirstLetters("\u0141ukasz", "Lee"), 0);
    // Æ folds to two letters, but only the A takes part here.
    EXPECT_EQ(CompareFirstLetters("\u00c6r\u00f8", "Able"), 0);
    // Case counts: the capital Z has a lower code than the small d, although z comes after d in
    // the alphabet.
    EXPECT_LT(CompareFirstLetters("Zoe", "de Vere"), 0);
    EXPECT_LT(CompareFirstLetters("\u0106wik", "\u0107wik"), 0);
    EXPECT_LT(CompareFirstLetters("zed", "\u0418\u0432\u0430\u043d"), 0);
    EXPECT_LT(CompareFirstLetters("", "A"), 0);
}

TEST(UpperText, UppersPlainLettersAndTextsBeyondAscii) {
    EXPECT_EQ(UpperText("St. mary's z"), "ST. MARY'S Z");
    EXPECT_EQ(UpperText("Z\u00fcrich \u0142\u00f3d\u017a"), "Z\u00dcRICH \u0141\u00d3D\u0179");
    // Folding changes letters only; '[', which follows 'Z' directly in ASCII, must stay as it is.
    EXPECT_EQ(FoldCase('Q'), 'q');
    EXPECT_EQ(FoldCase('['), '[');
}

}  // namespace
}  // namespace chimelog
