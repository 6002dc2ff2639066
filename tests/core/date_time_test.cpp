/*
 * Pins the date arithmetic. TDateTime counts days from 1899-12-30 with the time of day as the
 * fraction, so noon on 12 March 2005 is 38423.5. Composing, decomposing, calendar rules, ISO
 * parsing, pattern formatting and the injectable clocks are each checked on worked values.
 * Out-of-range inputs must decompose to nothing.
 */
#include <gtest/gtest.h>

#include "core/date_time.h"

namespace tickmind {
namespace {

TEST(DateTime, ComposeAndDecompose) {
    EXPECT_EQ(ComposeDateTime(1899, 12, 30, 0, 0, 0, 0), 0.0);
    EXPECT_EQ(ComposeDateTime(2005, 3, 12, 12, 0, 0, 0), 38423.5);
    EXPECT_EQ(EncodeDate(1, 1, 1), MinDateTime);
    EXPECT_EQ(EncodeDate(9999, 12, 31), LastDay9999);
    // Negative day numbers keep a positive time of day.
    EXPECT_EQ(ComposeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
    // -1.25 is day -1 at 06:00, not day -2 at 18:00.
    EXPECT_EQ(FormatIsoDateTime(-1.25), "1899-12-29 06:00:00.000");
    // Rounding to the millisecond comes first.
    EXPECT_EQ(FormatIsoDateTime(EncodeDate(2026, 1, 1) + (9 * 3600 - 0.0004) / 86400.0),
              "2026-01-01 09:00:00.000");
    EXPECT_EQ(FormatIsoDateTime(EncodeDate(2026, 12, 31) + (86400 - 0.0004) / 86400.0),
              "2027-01-01 00:00:00.000");
    for (double v : {38421.876388888889, 46000.123, -700.75, 2958465.5}) {
        const auto p = DecomposeDateTime(v);
        ASSERT_TRUE(p);
        // Round trips must hold within half a millisecond.
        EXPECT_NEAR(ComposeDateTime(*p), v, 0.5 / 86400000.0);
    }
    // Values past MaxDateTime, huge values and NaN decompose to nothing, and formatting one gives
    // "-".
    EXPECT_FALSE(DecomposeDateTime(MaxDateTime + 1));
    EXPECT_FALSE(DecomposeDateTime(1e300));
    EXPECT_FALSE(DecomposeDateTime(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(FormatIsoDateTime(1e300), "-");
}

TEST(DateTime, CalendarRules) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2026));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2026, 4), 30);
    EXPECT_EQ(DayOfWeek(0), 7);                                           // 1899-12-30 was a Saturday
    EXPECT_EQ(DayOfWeek(ComposeDateTime(2026, 12, 13, 23, 59, 0, 0)), 1); // a Sunday
    // -1.25 lies on 1899-12-29, one day before the Saturday at 0, so a Friday.
    EXPECT_EQ(DayOfWeek(-1.25), 6);
}

TEST(DateTime, ParsingAndFormatting) {
    EXPECT_EQ(ParseIsoDateTime("2005-03-10 21:02"), ComposeDateTime(2005, 3, 10, 21, 2, 0, 0));
    EXPECT_EQ(ParseIsoDateTime("2005-03-10T21:02:07.250"), ComposeDateTime(2005, 3, 10, 21, 2, 7, 250));
    // Refused inputs: an empty text, 29 February in a common year, a date with no time, hour 24, a
    // one-digit month, two-digit milliseconds, trailing text and year 0.
    for (const char* bad : {"", "2005-02-29 10:00", "2005-03-10", "2005-03-10 24:00", "2005-3-10 21:02",
                            "2005-03-10 21:02:07.25", "2005-03-10 21:02x", "0000-01-01 00:00"})
        EXPECT_FALSE(ParseIsoDateTime(bad)) << bad;

    const TDateTime t = ComposeDateTime(2005, 3, 7, 8, 59, 59, 500);
    // The default form appends hours and minutes and drops the seconds, so 08:59:59.500 shows
    // 08:59 and is not rounded up.
    EXPECT_EQ(FormatDate(t, "dd.MM.yyyy"), "07.03.2005 08:59");
    EXPECT_EQ(FormatDate(t, "d/M/yy", false), "7/3/05");
    // Quoted text is copied as it stands, and '' yields one apostrophe.
    EXPECT_EQ(FormatDate(t, "dddd, d MMMM yyyy 'r.'", false), "Monday, 7 March 2005 r.");
    EXPECT_EQ(FormatDate(t, "ddd MMM ''yy", false), "Mon Mar '05");
}

TEST(DateTime, ClocksAreInjectable) {
    FixedClock clock(38421.5);
    // Advance moves the fixed time by a span in days, so one hour adds 1/24.
    clock.Advance(OneHour);
    EXPECT_DOUBLE_EQ(clock.Now(), 38421.5 + 1.0 / 24);
    // The system clock is only checked to give a valid time after 2020.
    const TDateTime now = SystemClock().Now();
    EXPECT_GT(now, EncodeDate(2020, 1, 1));
    EXPECT_TRUE(IsValidDateTime(now));
}

} // namespace
} // namespace tickmind
