// The count-and-unit rules of a span: carries, limits and stored spans read back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/period_span.h"

namespace tickmind {
namespace {

// expected.beep records that the given count or unit had to be changed.
struct SpanCase {
    int count, unit;
    PeriodSpan expected;
};

TEST(PeriodSpan, ACountReachingTheNextUnitCarriesIntoIt) {
    // 4 weeks stays but 5 carry to a month. A count of 0 or below becomes 1, and 500 years stops
    // at 99; all three of those beep. Unit 17 reads as years with no beep.
    const SpanCase cases[] = {
        {59, UnitMinute, {59, UnitMinute, false}}, {60, UnitMinute, {1, UnitHour, true}},
        {24, UnitHour, {1, UnitDay, true}},        {7, UnitDay, {1, UnitWeek, true}},
        {4, UnitWeek, {4, UnitWeek, false}},       {5, UnitWeek, {1, UnitMonth, true}},
        {12, UnitMonth, {1, UnitYear, true}},      {99, UnitYear, {99, UnitYear, false}},
        {0, UnitDay, {1, UnitDay, true}},          {-3, UnitHour, {1, UnitHour, true}},
        {500, UnitYear, {99, UnitYear, true}},     {3, 17, {3, UnitYear, false}},
    };
    for (const SpanCase& c : cases) {
        const PeriodSpan got = CarryPeriodCount(c.count, c.unit);
        EXPECT_EQ(got, c.expected) << c.count << " of unit " << c.unit;
        EXPECT_EQ(got.beep, c.expected.beep) << c.count << " of unit " << c.unit;
    }
}

TEST(PeriodSpan, ChoosingAUnitLowersACountAboveItsLargest) {
    // Clamping never carries: 60 minutes drops to 59 and 9 days to 6, one below the carry point.
    // Years have no carry, so 40 stays.
    const SpanCase cases[] = {
        {60, UnitMinute, {59, UnitMinute, true}}, {30, UnitHour, {23, UnitHour, true}},
        {9, UnitDay, {6, UnitDay, true}},         {5, UnitWeek, {4, UnitWeek, true}},
        {12, UnitMonth, {11, UnitMonth, true}},   {40, UnitYear, {40, UnitYear, false}},
        {6, UnitDay, {6, UnitDay, false}},        {0, UnitWeek, {1, UnitWeek, true}},
    };
    for (const SpanCase& c : cases) {
        const PeriodSpan got = ClampPeriodCount(c.count, c.unit);
        EXPECT_EQ(got, c.expected) << c.count << " of unit " << c.unit;
        EXPECT_EQ(got.beep, c.expected.beep) << c.count << " of unit " << c.unit;
    }
}

TEST(PeriodSpan, StoredDaysReadBackInsideTheControlsLimits) {
    // The fallback is returned for 0, negative, NaN and infinite day counts.
    const PeriodSpan fallback{1, UnitWeek, false};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double days;
        PeriodSpan expected;
    } cases[] = {
        {7, {1, UnitWeek}},
        {1.0 / 24, {1, UnitHour}},
        {0.5, {12, UnitHour}},
        {10, {1, UnitWeek}},
        {62, {2, UnitMonth}},
        {372 * 3, {3, UnitYear}},
        {0.00001, {1, UnitMinute}},
        {1e300, {99, UnitYear}},
        {0, fallback},
        {-7, fallback},
        {nan, fallback},
        {inf, fallback},
    };
    // The largest fitting unit is chosen and the count rounds down. 10 days gives 1 week, a month
    // is taken as 31 days (62 gives 2), and a year as 372 days. Tiny spans rise to 1 minute and
    // huge ones stop at 99 years.
    for (const auto& c : cases)
        EXPECT_EQ(PeriodSpanOfDays(c.days, fallback), c.expected) << c.days;
    EXPECT_DOUBLE_EQ(PeriodSpanDays(3, UnitWeek), 21.0);
    // 2 years × 372 days is 744.
    EXPECT_DOUBLE_EQ(PeriodSpanDays(2, UnitYear), 744.0);
    EXPECT_NEAR(PeriodSpanDays(90, UnitMinute), 90.0 / 1440, 1e-12);
}

} // namespace
} // namespace tickmind
