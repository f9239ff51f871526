#include <gtest/gtest.h>

#include "text/compare_text.h"

namespace chimelog {
namespace {

TEST(CompareNoCase, FoldsCapitalsOntoSmallLettersThenComparesUnsignedBytes) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    for (Case c : {Case{"abc", "ABC", 0}, Case{"", "", 0}, Case{"a", "B", -1}, Case{"B", "a", 1},
                   Case{"abc", "abcd", -1}, Case{"abcd", "ABC", 1}, Case{"", "a", -1},
                   // '[' and '_' lie between the capitals and the small letters: folding puts them first.
                   Case{"A", "[", 1}, Case{"Z", "_", 1}, Case{"[", "a", -1},
                   // Bytes from 128 up sort after every plain letter and are not folded.
                   Case{"\xE9", "z", 1}, Case{"\xC9", "\xE9", -1}, Case{"M\xE9", "m\xE9", 0}}) {
        EXPECT_EQ(CompareNoCaseSign(c.a, c.b), c.sign) << c.a << " : " << c.b;
        int raw = CompareNoCase(c.a, c.b);
        EXPECT_EQ((raw > 0) - (raw < 0), c.sign) << c.a << " : " << c.b;
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.sign == 0);
    }
}

TEST(UpperText, UppersPlainLettersOnly) {
    EXPECT_EQ(UpperText("St. mary's \xE9z"), "ST. MARY'S \xE9Z");
    EXPECT_EQ(FoldCase('Q'), 'q');
    EXPECT_EQ(FoldCase('['), '[');
}

}  // namespace
}  // namespace chimelog
