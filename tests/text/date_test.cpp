#include <gtest/gtest.h>

#include <chrono>

#include "text/clock.h"
#include "text/date.h"

namespace chimelog {
namespace {

using namespace std::chrono;

// Day numbers count from 1 January 1601 on Gregorian rules: compare with the standard calendar.
DateNumber GregorianCount(int y, unsigned m, unsigned d) {
    auto days = sys_days{year{y} / month{m} / day{d}} - sys_days{year{1601} / January / 1};
    return static_cast<DateNumber>(days.count() + 1);
}

TEST(MakeDate, EveryDayFrom1601To2400RoundTripsAndMatchesTheGregorianCount) {
    DateNumber expected = 1;
    for (sys_days day = sys_days{year{1601} / January / 1}; day <= sys_days{year{2400} / December / 31};
         day += days{1}, ++expected) {
        year_month_day ymd{day};
        auto d = static_cast<std::uint8_t>(unsigned(ymd.day()));
        auto m = static_cast<std::uint8_t>(unsigned(ymd.month()));
        int y = int(ymd.year());
        ASSERT_EQ(MakeDate(d, m, y), expected) << y << "-" << unsigned(m) << "-" << unsigned(d);
        ASSERT_EQ(SplitDate(expected), (DateParts{d, m, y})) << expected;
    }
    EXPECT_EQ(expected - 1, GregorianCount(2400, 12, 31));
}

TEST(MakeDate, KnownDayNumbers) {
    EXPECT_EQ(MakeDate(1, 1, 1601), 1);
    EXPECT_EQ(MakeDate(1, 1, 2000), 145732);
    EXPECT_EQ(MakeDate(1, 1, 1996), 144271);
    EXPECT_EQ(MakeDate(14, 9, 1752), 55409);
    EXPECT_EQ(MakeDate(2, 9, 1752), 55397);
}

}  // namespace
}  // namespace chimelog
