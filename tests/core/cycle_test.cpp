/*
 * Pins the next-activation computation for cyclic tasks: RecomputeActivation takes a task and a
 * clock, returns the next activation, and may set Ended or WeekendShifted on the task it is given.
 * Helpers build tasks from a start, a cycle mode and its two cycle values, then run the
 * computation on a FixedClock. Table rows fix single answers, and series chain calls just past
 * each result. Two tests check the computation bit for bit against the one-cycle-at-a-time loops
 * of test::RefRecompute. DescribeCycle and SplitPeriod, the text and count-with-unit views of a
 * cycle, close the file.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/cycle.h"
#include "support/cycle_reference.h"

namespace tickmind {
namespace {

// Builds a TDateTime with zero seconds and milliseconds, and hour and minute default to midnight.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0) {
    return ComposeDateTime(y, mo, d, h, mi, 0, 0);
}

// Sets only the scheduling fields, with NoWeekend defaulting to -1, so Stop,
// DontRemindWhenOvertime and the rest keep their TTask defaults unless a test sets them.
TTask Cyclic(TDateTime start, int mode, int c1, int c2, int noWeekend = -1) {
    TTask t;
    t.Start = start;
    t.CycleMode = mode;
    t.Cycle_1 = c1;
    t.Cycle_2 = c2;
    t.NoWeekend = noWeekend;
    return t;
}

// Returns a copy with DontRemindWhenOvertime set, for the weekend cases where a passed Friday must
// not end the task.
TTask NeverLate(TTask t) {
    t.DontRemindWhenOvertime = true;
    return t;
}

// Takes the task by reference because RecomputeActivation may write Ended and WeekendShifted into
// it, and the tests read those fields afterwards.
TDateTime Next(TTask& t, TDateTime now) {
    return RecomputeActivation(t, FixedClock(now));
}

// Successive activations, each found from just after the previous one.
std::vector<TDateTime> Series(TTask t, TDateTime now, int count) {
    std::vector<TDateTime> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Next(t, now));
        // 1e-7 of a day is about 8.6 ms, so on the next call the previous activation already lies
        // in the past and cannot come back.
        now = out.back() + 1e-7;
    }
    return out;
}

// One table row: name becomes the test-case name, now is the time the FixedClock gives, and
// expected is the activation the computation must return.
struct Example {
    const char* name;
    TTask task;
    TDateTime now;
    TDateTime expected;
};

// Lets gtest show a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const Example& e, std::ostream* os) {
    *os << e.name;
}

class CycleExample : public ::testing::TestWithParam<Example> {};

// Compares ISO text rather than doubles so a mismatch shows readable dates, and every row must
// also leave Ended false.
TEST_P(CycleExample, GivesTheExampleNextActivationWithoutEnding) {
    TTask t = GetParam().task;
    EXPECT_EQ(FormatIsoDateTime(Next(t, GetParam().now)), FormatIsoDateTime(GetParam().expected));
    EXPECT_FALSE(t.Ended);
}

// Mode 0 is a single task, and mode 1 repeats every Cycle_2 units of unit Cycle_1. Mode 2 takes a
// day code every Cycle_2 months (9 is the 10th, 31 next to last, 32 last), and mode 3 a weekday
// mask every Cycle_2 weeks. A last argument of 1 moves weekend occurrences to Friday. The clamped
// day is carried: from 31 January the chain runs 28 February, 28 March, 28 April, so 1 April gives
// the 28th. With a day code, a start on 5 May fires itself and uses up May, so 5 May 13:00 gives
// 10 June.
INSTANTIATE_TEST_SUITE_P(
    Modes, CycleExample,
    ::testing::Values(
        Example{"daily_three_days_ago", Cyclic(At(2026, 3, 7, 9), 1, UnitDay, 1), At(2026, 3, 10, 10),
                At(2026, 3, 11, 9)},
        Example{"month_from_31_january", Cyclic(At(2025, 1, 31, 10), 1, UnitMonth, 1), At(2025, 4, 1),
                At(2025, 4, 28, 10)},
        Example{"month_from_31_january_leap", Cyclic(At(2024, 1, 31, 10), 1, UnitMonth, 1), At(2024, 4, 1),
                At(2024, 4, 29, 10)},
        Example{"year_from_29_february", Cyclic(At(2004, 2, 29, 8), 1, UnitYear, 1), At(2004, 3, 1),
                At(2005, 2, 28, 8)},
        Example{"year_28th_stays_in_leap_years", Cyclic(At(2004, 2, 29, 8), 1, UnitYear, 1), At(2008, 1, 1),
                At(2008, 2, 28, 8)},
        Example{"fifteen_months_from_november", Cyclic(At(2025, 11, 20, 8), 1, UnitMonth, 15),
                At(2025, 12, 1), At(2027, 2, 20, 8)},
        Example{"last_day_february", Cyclic(At(2025, 1, 31, 7), 2, 32, 1), At(2025, 2, 1),
                At(2025, 2, 28, 7)},
        Example{"last_day_march", Cyclic(At(2025, 1, 31, 7), 2, 32, 1), At(2025, 3, 1), At(2025, 3, 31, 7)},
        Example{"next_to_last_february", Cyclic(At(2025, 1, 30, 7), 2, 31, 1), At(2025, 2, 1),
                At(2025, 2, 27, 7)},
        Example{"next_to_last_march", Cyclic(At(2025, 1, 30, 7), 2, 31, 1), At(2025, 3, 1),
                At(2025, 3, 30, 7)},
        Example{"day_31_in_april_is_30th", Cyclic(At(2025, 3, 31, 7), 2, 30, 1), At(2025, 4, 1),
                At(2025, 4, 30, 7)},
        Example{"day_code_start_ahead_fires_at_start", Cyclic(At(2026, 5, 5, 12), 2, 9, 1), At(2026, 5, 1),
                At(2026, 5, 5, 12)},
        Example{"day_code_then_the_10th", Cyclic(At(2026, 5, 5, 12), 2, 9, 1), At(2026, 5, 5, 13),
                At(2026, 6, 10, 12)},
        // Start Wednesday 2026-03-04 08:00, Mondays, Wednesdays and Fridays every 2 weeks.
        Example{"weekdays_friday_of_start_week", Cyclic(At(2026, 3, 4, 8), 3, 42, 2), At(2026, 3, 5, 9),
                At(2026, 3, 6, 8)},
        Example{"weekdays_monday_two_weeks_on", Cyclic(At(2026, 3, 4, 8), 3, 42, 2), At(2026, 3, 6, 9),
                At(2026, 3, 16, 8)},
        // Every 2 days from Friday 2026-03-06 09:00, now Saturday noon: Sunday moves to Friday (passed),
        // the next Sunday hit is skipped by one more cycle: Tuesday.
        Example{"weekend_rule_friday_passed", Cyclic(At(2026, 3, 6, 9), 1, UnitDay, 2, 1), At(2026, 3, 7, 12),
                At(2026, 3, 10, 9)},
        Example{"weekend_rule_friday_ahead", Cyclic(At(2026, 3, 4, 9), 1, UnitDay, 2, 1), At(2026, 3, 5, 12),
                At(2026, 3, 6, 9)},
        Example{"weekend_rule_saturday_to_friday", Cyclic(At(2026, 3, 7, 9), 1, UnitWeek, 1, 1),
                At(2026, 3, 9, 12), At(2026, 3, 13, 9)},
        // A weekend occurrence whose Friday has passed gives way to the next occurrence of the
        // cycle itself, never to a weekend day or to a day counted from the Friday.
        Example{"weekend_rule_daily_skips_sunday", Cyclic(At(2026, 3, 2, 9), 1, UnitDay, 1, 1),
                At(2026, 3, 6, 9, 1), At(2026, 3, 9, 9)},
        Example{"weekend_rule_monthly_keeps_its_day", Cyclic(At(2026, 2, 15, 10), 1, UnitMonth, 1, 1),
                At(2026, 8, 14, 10, 1), At(2026, 9, 15, 10)},
        Example{"weekend_rule_three_days_keep_their_phase", Cyclic(At(2026, 3, 7, 9), 1, UnitDay, 3, 1),
                At(2026, 3, 6, 9, 1), At(2026, 3, 10, 9)},
        // Loaded on a Saturday before the occurrence: its Friday has passed, yet the task goes on.
        Example{"weekend_rule_never_late_loaded_on_saturday",
                NeverLate(Cyclic(At(2026, 3, 7, 9), 1, UnitWeek, 1, 1)), At(2026, 3, 14, 8),
                At(2026, 3, 20, 9)},
        Example{"weekend_rule_never_late_loaded_on_sunday",
                NeverLate(Cyclic(At(2026, 3, 2, 9), 1, UnitDay, 1, 1)), At(2026, 3, 8, 8), At(2026, 3, 9, 9)},
        Example{"weekend_rule_off_keeps_sunday", Cyclic(At(2026, 3, 8, 9), 1, UnitWeek, 1, 0),
                At(2026, 3, 9, 12), At(2026, 3, 15, 9)},
        Example{"single_task_is_its_start", Cyclic(At(2026, 3, 8, 9), 0, -1, 0), At(2026, 3, 1),
                At(2026, 3, 8, 9)},
        Example{"mask_zero_never_comes", Cyclic(At(2026, 3, 8, 9), 3, 0, 1), At(2026, 3, 9), LastDay9999}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Cycle, SeriesFollowTheCalendar) {
    // Keeps only the first 10 characters, the YYYY-MM-DD part, of each ISO stamp.
    auto dates = [](const std::vector<TDateTime>& v) {
        std::vector<std::string> out;
        for (TDateTime t : v)
            out.push_back(FormatIsoDateTime(t).substr(0, 10));
        return out;
    };
    // The clamped day is carried: 31 Jan -> 28 Feb -> 28 Mar.
    EXPECT_EQ(dates(Series(Cyclic(At(2025, 1, 31, 10), 1, UnitMonth, 1), At(2025, 1, 31, 11), 3)),
              (std::vector<std::string>{"2025-02-28", "2025-03-28", "2025-04-28"}));
    // Day code 32 is not carried like a clamped day: it lands on each month's true last day, 28
    // February and then 31 March.
    EXPECT_EQ(dates(Series(Cyclic(At(2025, 1, 31, 7), 2, 32, 1), At(2025, 1, 31, 6), 3)),
              (std::vector<std::string>{"2025-01-31", "2025-02-28", "2025-03-31"}));
    // Code 31 stays one day before each month's last: 30 January, 27 February, 30 March.
    EXPECT_EQ(dates(Series(Cyclic(At(2025, 1, 30, 7), 2, 31, 1), At(2025, 1, 30, 6), 3)),
              (std::vector<std::string>{"2025-01-30", "2025-02-27", "2025-03-30"}));
    // The start is the first occurrence and fills its own month, so the 10th first comes in June.
    EXPECT_EQ(dates(Series(Cyclic(At(2026, 5, 5, 12), 2, 9, 1), At(2026, 5, 1), 3)),
              (std::vector<std::string>{"2026-05-05", "2026-06-10", "2026-07-10"}));
}

TEST(Cycle, EndingRules) {
    // A single task in the past with "don't remind when overtime" ends and keeps its time.
    TTask single = Cyclic(At(2026, 3, 8, 9), 0, -1, 0);
    single.DontRemindWhenOvertime = true;
    // The start lies a day in the past, and the result is still exactly the start rather than a
    // later time.
    EXPECT_EQ(Next(single, At(2026, 3, 9, 9)), At(2026, 3, 8, 9));
    EXPECT_TRUE(single.Ended);

    // A cycle whose next occurrence lies after Stop ends and holds that occurrence.
    TTask stopped = Cyclic(At(2026, 3, 1, 9), 1, UnitDay, 1);
    stopped.Stop = At(2026, 3, 5, 12);
    // Daily at 09:00 from 1 March, the time 5 March 13:00 gives 6 March 09:00, which is past the
    // Stop of 5 March 12:00, so the task ends but returns that occurrence rather than the Stop
    // time.
    EXPECT_EQ(Next(stopped, At(2026, 3, 5, 13)), At(2026, 3, 6, 9));
    EXPECT_TRUE(stopped.Ended);

    // Never cleared by the computation itself.
    TTask ended = Cyclic(At(2026, 3, 1, 9), 1, UnitDay, 1);
    ended.Ended = true;
    // Now is before the start, a case that would otherwise give a live activation, yet Ended stays
    // set.
    Next(ended, At(2026, 3, 1, 8));
    EXPECT_TRUE(ended.Ended);
}

TEST(Cycle, ReferenceTimeReplacesTheClockUntilCleared) {
    TTask t = Cyclic(At(2026, 1, 1, 9), 1, UnitDay, 1);
    SetReferenceTime(t, At(2026, 6, 1, 10));
    // The reference time 1 June 10:00 replaces the clock's 1 February, so daily at 09:00 gives 2
    // June.
    EXPECT_EQ(Next(t, At(2026, 2, 1, 10)), At(2026, 6, 2, 9));
    // Zero clears the reference, and the clock's date rules again, giving 2 February.
    SetReferenceTime(t, 0);
    EXPECT_FALSE(t.UseReferenceTime);
    EXPECT_EQ(Next(t, At(2026, 2, 1, 10)), At(2026, 2, 2, 9));
}

TEST(Cycle, OutOfRangeCyclesComputeAsSingleTasks) {
    struct Bad {
        int mode, c1, c2;
    };
    // Each triple breaks one range. In mode 1 they are units outside 0..5 and counts below 1. Mode
    // 2 gets day codes outside 0..32, and mode 3 masks outside 0..127 or a count of 101. Modes
    // outside 0..3 complete the set. Every one gives back Start unchanged, six years on.
    for (const Bad& b :
         {Bad{1, 9, 1}, Bad{1, 0, 0}, Bad{1, -1, 5}, Bad{1, 2, -3}, Bad{2, 33, 1}, Bad{2, -1, 1},
          Bad{3, 128, 1}, Bad{3, -1, 2}, Bad{3, 5, 101}, Bad{4, 0, 1}, Bad{-1, 0, 1}}) {
        TTask t = Cyclic(At(2020, 1, 1, 9), b.mode, b.c1, b.c2);
        EXPECT_EQ(Next(t, At(2026, 1, 1)), At(2020, 1, 1, 9)) << b.mode << " " << b.c1 << " " << b.c2;
    }
    // A Start that names no date computes as given, whatever the cycle.
    for (double start : {1e300, -1e9, std::numeric_limits<double>::quiet_NaN()}) {
        TTask t = Cyclic(start, 1, UnitMinute, 1);
        const TDateTime a = Next(t, At(2026, 1, 1));
        // NaN never equals itself, so a NaN start is accepted only as a NaN result.
        EXPECT_TRUE(a == start || (std::isnan(a) && std::isnan(start)));
    }
}

// The fast computation against the one-cycle-at-a-time loops on random tasks.
TEST(Cycle, MatchesThePlainLoopsOnRandomTasks) {
    // A fixed seed keeps every run on the same 6000 tasks, so a failure repeats.
    std::mt19937_64 rng(20261212);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Oldest start per unit that keeps the plain loops quick.
    const double maxAge[6] = {90, 3 * 365, 40 * 365, 150 * 365, 300 * 365, 800 * 365};
    // Day numbers around the edges of power-of-two ranges, where additions change their rounding.
    const double edges[] = {32768, 65536, 16384, 8192, 1024, 1, 131072};
    int compared = 0;
    for (int i = 0; i < 6000; ++i) {
        TTask t;
        t.CycleMode = pick(1, 3);
        t.Cycle_2 = pick(0, 3) == 0 ? pick(1, 100) : pick(1, 4);
        // Cycle_1 is drawn from each mode's valid range: units 0..5, day codes 0..32 or masks
        // 0..127.
        t.Cycle_1 = t.CycleMode == 1 ? pick(0, 5) : t.CycleMode == 2 ? pick(0, 32) : pick(0, 127);
        // Picks the maxAge and UnitSpan row: mode 1's own unit, months for day codes and weeks for
        // masks.
        const int unit = t.CycleMode == 1 ? t.Cycle_1 : t.CycleMode == 2 ? UnitMonth : UnitWeek;
        t.NoWeekend = pick(-1, 1);
        t.DontRemindWhenOvertime = pick(0, 5) == 0;
        TDateTime now;
        // In one task of four, now sits within three whole cycles of a power-of-two day number,
        // and Start lies at most min(maxAge, 0.9 × edge) before now.
        if (pick(0, 3) == 0) {
            const double edge = edges[pick(0, 6)];
            now = edge + uniform(-3, 3) * UnitSpan(unit) * t.Cycle_2;
            t.Start = now - uniform(0, std::min(maxAge[unit], edge * 0.9));
        } else {
            // Otherwise now falls between day 30000 and 60000, and Start lies up to maxAge before
            // it or up to 30 days after it.
            now = uniform(30000, 60000);
            t.Start = now - uniform(-30, maxAge[unit]);
        }
        // Whole minutes, seconds and odd milliseconds all occur in real files.
        if (pick(0, 1)) t.Start = std::round(t.Start * 1440) / 1440;
        if (pick(0, 4) == 0) t.Stop = t.Start + uniform(0, maxAge[unit] * 1.2);
        if (pick(0, 4) == 0) SetReferenceTime(t, now + uniform(-10, 10));

        // Separate copies are needed because each computation writes Ended and WeekendShifted into
        // its own task, and all three outputs must agree.
        TTask fast = t, plain = t;
        const TDateTime a = RecomputeActivation(fast, FixedClock(now));
        const TDateTime b = test::RefRecompute(plain, now);
        // ASSERT stops at the first mismatch and prints the inputs at full precision so the case
        // can be rebuilt.
        ASSERT_EQ(a, b) << "mode " << t.CycleMode << " c1 " << t.Cycle_1 << " n " << t.Cycle_2 << " start "
                        << std::setprecision(17) << t.Start << " now " << now << " weekend " << t.NoWeekend;
        ASSERT_EQ(fast.Ended, plain.Ended);
        ASSERT_EQ(fast.WeekendShifted, plain.WeekendShifted);
        ++compared;
    }
    // Confirms that the loop ran all 6000 tasks.
    EXPECT_EQ(compared, 6000);
}

TEST(Cycle, MatchesThePlainLoopsAcrossZeroAndRangeEdges) {
    // Starts before 1899-12-30 run through day numbers of every magnitude.
    for (int unit : {UnitHour, UnitDay, UnitWeek})
        for (int n : {1, 7, 13, 100})
            for (double start : {-400.123456789, -0.5, 65535.999305555, 32767.75, 0.000694444}) {
                TTask t = Cyclic(start, 1, unit, n, 1);
                TTask plain = t;
                // now is just past 65536, so starts from below zero must count across many
                // magnitudes to reach it.
                const TDateTime now = 65536.5;
                EXPECT_EQ(RecomputeActivation(t, FixedClock(now)), test::RefRecompute(plain, now))
                    << unit << " " << n << " " << start;
            }
    // Minute counts whose additions tie between two neighbours in the first days of the calendar.
    for (int n : {7, 11, 14, 17, 22, 44, 57, 88, 91})
        for (double start : {0.0400001, 0.26, 0.51, 1.03, 2.2, -1.7, -3.1})
            for (double now : {0.7, 3.9, 9.5}) {
                TTask t = Cyclic(start, 1, UnitMinute, n);
                TTask plain = t;
                EXPECT_EQ(RecomputeActivation(t, FixedClock(now)), test::RefRecompute(plain, now))
                    << n << " " << start << " " << now;
            }
}

TEST(Cycle, OldMinuteCycleIsExactToTheBit) {
    // Two years of one-minute steps: the sum drifts from Start + k/1440, and the result must drift with it.
    TTask t = Cyclic(At(2024, 12, 12, 9, 0), 1, UnitMinute, 1);
    TTask plain = t;
    // Adding 0.2 minute puts now between two minute steps rather than on one.
    const TDateTime now = At(2026, 12, 12, 9, 30) + 0.2 * OneMinute;
    EXPECT_EQ(RecomputeActivation(t, FixedClock(now)), test::RefRecompute(plain, now));
}

TEST(DescribeCycle, UsesTheMessagesOfTheLanguage) {
    const auto& en = EnglishCoreMessages();
    // A single task describes as empty text.
    EXPECT_EQ(DescribeCycle(Cyclic(0, 0, -1, 0), en), "");
    EXPECT_EQ(DescribeCycle(Cyclic(0, 1, UnitHour, 3), en), "every 3 hour(s)");
    // Day code 9 reads as the 10th day, codes 30 and 32 both read as the last day, and 31 as next
    // to last.
    EXPECT_EQ(DescribeCycle(Cyclic(0, 2, 9, 2), en), "each 10. day every 2 month(s)");
    EXPECT_EQ(DescribeCycle(Cyclic(0, 2, 30, 1), en), "each last day every 1 month(s)");
    EXPECT_EQ(DescribeCycle(Cyclic(0, 2, 31, 1), en), "each next to last day every 1 month(s)");
    EXPECT_EQ(DescribeCycle(Cyclic(0, 2, 32, 1), en), "each last day every 1 month(s)");
    EXPECT_EQ(DescribeCycle(Cyclic(0, 3, 42, 2), en), "every 2 week(s) on Monday, Wednesday, Friday");
    EXPECT_EQ(DescribeCycle(Cyclic(0, 1, UnitDay, 2, 1), en), "every 2 day(s) (on Friday if weekend)");
    // The weekend suffix is appended with its leading space, so a single task with the rule gets
    // only the suffix, space first.
    EXPECT_EQ(DescribeCycle(Cyclic(0, 0, -1, 0, 1), en), " (on Friday if weekend)");

    // Another language's formats, and arguments in the given order.
    MessageTable pl({{2201, "co %d %s"}, {3007, "dni"}, {2204, "(w piątek)"}});
    EXPECT_EQ(DescribeCycle(Cyclic(0, 1, UnitDay, 2, 1), pl), "co 2 dni (w piątek)");
}

TEST(SplitPeriod, TurnsSpansIntoCountAndUnit) {
    struct Case {
        double days;
        PeriodSplit expected;
    };
    // Spans that fit a unit exactly keep it, as 15 minutes and 7 days do. A span between units
    // comes out as fewer of the larger one: 10 days gives 1 week, 31 days 4 weeks. Zero gives 0
    // minutes.
    for (const Case& c :
         {Case{1.0 / 24, {1, UnitHour}}, Case{10, {1, UnitWeek}}, Case{60, {1, UnitMonth}},
          Case{0.5, {12, UnitHour}}, Case{15.0 / 1440, {15, UnitMinute}}, Case{59.0 / 1440, {59, UnitMinute}},
          Case{1, {1, UnitDay}}, Case{7, {7, UnitDay}}, Case{31, {4, UnitWeek}}, Case{372, {12, UnitMonth}},
          Case{744, {2, UnitYear}}, Case{0, {0, UnitMinute}}})
        EXPECT_EQ(SplitPeriod(c.days), c.expected) << c.days;
}

} // namespace
} // namespace tickmind
