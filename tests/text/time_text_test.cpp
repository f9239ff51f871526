/*
 * Pins down the text forms of a time held as a 16-bit count of minutes: a compact figure form, its
 * parser, and an English phrase. Most tests walk a table of inputs and expected results, streaming
 * the input into the failure message so a bad row can be identified. Zero minutes maps to empty
 * text in both written forms, and empty text parses back to zero.
 */
#include <gtest/gtest.h>

#include "text/time_text.h"

namespace chimelog {
namespace {

TEST(TimeText, HoursAndUnpaddedMinutes) {
    struct Case {
        std::uint16_t minutes;
        const char* expected;
    };
    // Minutes carry no leading zero, so 185 is "3h5", and a whole hour ends at the "h". The last
    // row is the largest 16-bit value: 1092 * 60 + 15 = 65535.
    for (Case c : {Case{0, ""}, Case{1, "0h1"}, Case{59, "0h59"}, Case{60, "1h"}, Case{61, "1h1"},
                   Case{178, "2h58"}, Case{180, "3h"}, Case{185, "3h5"}, Case{65535, "1092h15"}}) {
        EXPECT_EQ(TimeText(c.minutes), c.expected) << c.minutes;
    }
}

TEST(ParseTime, HoursBeforeTheFirstSeparatorMinutesAfter) {
    struct Case {
        const char* text;
        std::uint16_t expected;
    };
    // Text with no separator is all minutes, so "178" is 178, while "h30" has empty hours and
    // gives 30. "1092h16" would be 65536, one past the 16-bit range, and must give 0.
    for (Case c : {Case{"2h58", 178}, Case{"2H58", 178}, Case{"2.58", 178}, Case{"2:58", 178},
                   Case{"2/58", 178}, Case{"2-58", 178}, Case{"178", 178}, Case{"3h", 180}, Case{"3h5", 185},
                   Case{"", 0}, Case{"h30", 30}, Case{"2 hrs 58", 178}, Case{"3h 5m", 185},
                   Case{"1092h15", 65535}, Case{"1092h16", 0}}) {
        EXPECT_EQ(ParseTime(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ParseTime, ReadsBackEveryTimeText) {
    // The counter is wider than 16 bits because a std::uint16_t would wrap to 0 after 65535 and
    // the loop would never end.
    for (unsigned minutes = 0; minutes <= 65535; ++minutes) {
        auto m = static_cast<std::uint16_t>(minutes);
        // ASSERT stops at the first mismatch instead of reporting up to 65536 of them.
        ASSERT_EQ(ParseTime(TimeText(m)), m) << TimeText(m);
    }
}

TEST(NumberWords, OneToFiftyNine) {
    struct Case {
        int number;
        const char* expected;
    };
    for (Case c :
         {Case{0, ""},         Case{1, "One"},          Case{2, "Two"},       Case{3, "Three"},
          Case{4, "Four"},     Case{5, "Five"},         Case{6, "Six"},       Case{7, "Seven"},
          Case{8, "Eight"},    Case{9, "Nine"},         Case{10, "Ten"},      Case{11, "Eleven"},
          Case{12, "Twelve"},  Case{13, "Thirteen"},    Case{14, "Fourteen"}, Case{15, "Fifteen"},
          Case{16, "Sixteen"}, Case{17, "Seventeen"},   Case{18, "Eighteen"}, Case{19, "Nineteen"},
          Case{20, "Twenty"},  Case{21, "Twenty One"},  Case{30, "Thirty"},   Case{34, "Thirty Four"},
          Case{40, "Forty"},   Case{47, "Forty Seven"}, Case{50, "Fifty"},    Case{59, "Fifty Nine"}}) {
        EXPECT_EQ(NumberWords(c.number), c.expected) << c.number;
    }
}

TEST(NumberWords, BeyondItsRangeWritesFigures) {
    // Both sides of the word range are covered: 60 is the first value above it.
    EXPECT_EQ(NumberWords(60), "60");
    EXPECT_EQ(NumberWords(1092), "1092");
    EXPECT_EQ(NumberWords(-1), "-1");
}

TEST(TimeWords, PhraseForTheProseStyle) {
    struct Case {
        std::uint16_t minutes;
        const char* expected;
    };
    // A zero part is dropped along with its "and", and a count of one takes the singular. 3605 is
    // 60 hours and 5 minutes, so the hours fall back to figures while the minutes stay in words.
    for (Case c :
         {Case{178, "in Two Hours and Fifty Eight Minutes"}, Case{181, "in Three Hours and One Minute"},
          Case{180, "in Three Hours"}, Case{120, "in Two Hours"}, Case{122, "in Two Hours and Two Minutes"},
          Case{719, "in Eleven Hours and Fifty Nine Minutes"}, Case{60, "in One Hour"},
          Case{61, "in One Hour and One Minute"}, Case{65, "in One Hour and Five Minutes"},
          Case{119, "in One Hour and Fifty Nine Minutes"}, Case{50, "in Fifty Minutes"},
          Case{1, "in One Minute"}, Case{0, ""}, Case{3605, "in 60 Hours and Five Minutes"}}) {
        EXPECT_EQ(TimeWords(c.minutes), c.expected) << c.minutes;
    }
}

}  // namespace
}  // namespace chimelog
