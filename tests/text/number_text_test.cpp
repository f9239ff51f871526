/*
 * Checks both directions for whole numbers: NumberText writes them with optional padding, and
 * ReadNumber gathers digits out of free text.
 */
#include <gtest/gtest.h>

#include <climits>

#include "text/number_text.h"

namespace chimelog {
namespace {

TEST(NumberText, WidthShowZeroAndZeroFill) {
    struct Case {
        std::int32_t value;
        int width;
        bool showZero, zeroFill;
        const char* expected;
    };
    // A zero that is not to be shown gives blanks even with zeroFill. Width is a minimum, so
    // longer numbers stay whole and a negative width pads nothing. Zeros go before the sign, as in
    // "00-5".
    for (Case c :
         {Case{0, 3, false, false, "   "}, Case{0, 3, false, true, "   "}, Case{0, 0, false, false, ""},
          Case{0, 0, true, false, "0"}, Case{0, 2, true, true, "00"}, Case{7, 3, true, true, "007"},
          Case{7, 3, false, false, "  7"}, Case{-5, 0, true, false, "-5"}, Case{-5, 4, true, false, "  -5"},
          Case{-5, 4, true, true, "00-5"}, Case{42, 1, true, false, "42"},
          Case{123456, 3, true, true, "123456"}, Case{INT_MAX, 0, true, false, "2147483647"},
          Case{INT_MIN, 0, true, false, "-2147483648"}, Case{9, -4, true, true, "9"}}) {
        EXPECT_EQ(NumberText(c.value, c.width, c.showZero, c.zeroFill), c.expected)
            << c.value << " width " << c.width << " showZero " << c.showZero << " zeroFill " << c.zeroFill;
    }
}

TEST(NumberText, DefaultsArePlainDecimal) {
    EXPECT_EQ(NumberText(0), "0");
    EXPECT_EQ(NumberText(1996), "1996");
}

TEST(ReadNumber, CollectsDigitsAndSkipsTheRest) {
    struct Case {
        std::string text;
        std::uint16_t expected;
    };
    // The result keeps 16 bits: 70000 - 65536 is 4464. A NUL is skipped, but byte 0x80 ends the
    // reading, so 34 is lost. Those literals are split because an escape would swallow the digits
    // after it, and the length 3 keeps the NUL inside the string.
    for (const Case& c :
         {Case{"", 0}, Case{"abc", 0}, Case{"0", 0}, Case{"178", 178}, Case{"12-3", 123}, Case{"1st", 1},
          Case{" 4 5 ", 45}, Case{"-7", 7}, Case{"65535", 65535}, Case{"65536", 0}, Case{"70000", 4464},
          Case{"12\x80"
               "34",
               12},
          Case{"9\xff", 9},
          Case{std::string("1\0"
                           "2",
                           3),
               12}}) {
        EXPECT_EQ(ReadNumber(c.text), c.expected) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace chimelog
