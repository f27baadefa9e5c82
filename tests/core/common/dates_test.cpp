/*
 * Checks the conversion between calendar parts and the day-count Date value in both directions,
 * the rounding of times close to midnight, and the formatting, stamping and parsing of dates. Each
 * table row is tested twice: the value is built from its parts, and the value is split back into
 * the same parts, so one row fixes both directions.
 */
#include "common/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bw {
namespace {

// One calendar moment and the Date it must map to. For example, 1 March 1900 is 61: 30 and 31
// December 1899 are days 0 and 1, so January 1900 starts at 2, and 1900 gets a 28-day February (2
// + 31 + 28).
struct DayCase {
    int year, month, day, hour, minute, second;
    Date value;
};

// Day 0 is 30 December 1899; before it the whole part counts back while the
// fraction still counts the time forward from midnight.
const DayCase kDays[] = {
    {1899, 12, 30, 0, 0, 0, 0.0},       {1900, 1, 1, 0, 0, 0, 2.0},
    {1900, 3, 1, 0, 0, 0, 61.0},        {2026, 12, 12, 0, 0, 0, 46368.0},
    {2026, 12, 12, 18, 0, 0, 46368.75}, {1899, 12, 29, 6, 0, 0, -1.25},
    {1899, 12, 28, 12, 0, 0, -2.5},     {100, 1, 1, 0, 0, 0, kMinDate},
    {9999, 12, 31, 0, 0, 0, 2958465.0},
};

TEST(DayCount, PartsAndDayCountsMatchBothWays) {
    for (const auto& c : kDays) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_DOUBLE_EQ(dateFromParts(c.year, c.month, c.day, c.hour, c.minute, c.second),
                         c.value);
        DateParts p = partsFromDate(c.value);
        EXPECT_EQ(p.year, c.year);
        EXPECT_EQ(p.month, c.month);
        EXPECT_EQ(p.day, c.day);
        EXPECT_EQ(p.hour, c.hour);
        EXPECT_EQ(p.minute, c.minute);
        EXPECT_EQ(p.second, c.second);
    }
}

TEST(DayCount, ATimeThatRoundsToMidnightMovesToTheNextCalendarDay) {
    // Half a second before midnight, after and before day 0.
    const double almost = 1.0 - 0.4 / 86400.0;
    // Traced: 5 + almost is 4 January 1900 just before midnight, which rounds to 5 January. For
    // -(1 + almost), the whole part goes back to 29 December and the fraction rounds up to 30
    // December. For -almost, the whole part is 0, so day 0 rounds to 31 December.
    struct Case {
        Date value;
        int month, day;
    } cases[] = {{5 + almost, 1, 5}, {-(1 + almost), 12, 30}, {-almost, 12, 31}};
    for (const auto& c : cases) {
        DateParts p = partsFromDate(c.value);
        EXPECT_EQ(p.month, c.month) << c.value;
        EXPECT_EQ(p.day, c.day) << c.value;
        // With parts that are not negative, a zero sum means the time is exactly midnight.
        EXPECT_EQ(p.hour + p.minute + p.second, 0) << c.value;
    }
}

// dateOnly cuts toward zero, so -1.25 keeps day -1 rather than flooring to -2, which would be 28
// December. The default form then writes the year 1899 as 99.
TEST(DayCount, DateOnlyDropsTheTimeOfTheSameDay) {
    EXPECT_EQ(dateOnly(46368.75), 46368.0);
    EXPECT_EQ(dateOnly(-1.25), -1.0); // 29 December 1899, 06:00
    EXPECT_EQ(formatDate(dateOnly(-1.25)), "12/29/99");
}

TEST(IsValidDate, AcceptsOnlyRepresentableDates) {
    EXPECT_TRUE(IsValidDate(0));
    EXPECT_TRUE(IsValidDate(kMinDate));
    EXPECT_TRUE(IsValidDate(kMaxDate));
    EXPECT_FALSE(IsValidDate(kMaxDate + 1));
    EXPECT_FALSE(IsValidDate(kMinDate - 1));
    EXPECT_FALSE(IsValidDate(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsValidDate(std::numeric_limits<double>::infinity()));
}

TEST(FormatDate, WritesEachForm) {
    Date d = dateFromParts(2007, 3, 4, 5, 6, 7);
    EXPECT_EQ(formatDate(d), "03/04/07");
    EXPECT_EQ(formatDate(d, "MMDDYYYY"), "03042007");
    EXPECT_EQ(formatDate(d, "YYYYMMDDHHMMSS"), "20070304050607");
    EXPECT_EQ(formatDate(d, "YYYY-MM-DD"), "2007-03-04");
    EXPECT_EQ(formatDate(std::nan("")), "12/30/99"); // not a date: day 0
}

TEST(Stamp, RoundTripsAndFallsBackOnBadText) {
    Date d = dateFromParts(2026, 12, 12, 21, 45, 30);
    EXPECT_EQ(StampText(d), "20261212214530");
    EXPECT_DOUBLE_EQ(ParseStamp("20261212214530", -1), d);
    // 0 means now, and so does a value that is not a date.
    EXPECT_EQ(StampText(0).size(), 14u);
    EXPECT_EQ(StampText(std::nan("")).size(), 14u);
    EXPECT_NE(StampText(0), "18991230000000");
    for (const char* bad : {"", "2026121221453", "20260230120000", "20261212246000",
                            "2026121221453x", "abcdefghijklmn"})
        EXPECT_EQ(ParseStamp(bad, 77.0), 77.0) << bad;
}

TEST(ParseDate, ReadsBothFormsWithTheTwoDigitYearWindow) {
    EXPECT_EQ(parseDate("2026-12-12"), 46368.0);
    EXPECT_EQ(parseDate("12/12/2026"), 46368.0);
    EXPECT_EQ(parseDate("12/31/29"), dateFromParts(2029, 12, 31));
    EXPECT_EQ(parseDate("01/01/30"), dateFromParts(1930, 1, 1));
    for (const char* bad : {"2026-02-29", "13/01/26", "1/1/26", "2026-1-1", "", "today"})
        EXPECT_FALSE(parseDate(bad).has_value()) << bad;
    EXPECT_TRUE(parseDate("02/29/2028").has_value());
}

} // namespace
} // namespace bw
