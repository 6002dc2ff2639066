// The reminder's snooze rules and the effect of each answer on the task, without widgets.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "core/cycle.h"
#include "reminders/reminder_settings.h"
#include "reminders/snooze.h"

namespace tickmind {

void PrintTo(const SnoozeChoice& c, std::ostream* os) {
    *os << c.count << " x unit " << c.unit;
}

namespace {

// TDateTime counts days, so a minute is 1/1440 of a day and an hour is 1/24.
constexpr double Minute = 1.0 / 1440;
constexpr double Hour = 1.0 / 24;

// A clock whose time a test can move between calls.
class FixedClock final : public Clock {
  public:
    explicit FixedClock(TDateTime at) : now(at) {}
    TDateTime Now() const override { return now; }
    TDateTime now;
};

// All tests measure from this noon, so Noon - 5 * Hour is 07:00 the same day.
const TDateTime Noon = ComposeDateTime(2024, 3, 13, 12, 0, 0, 0); // a Wednesday

// A task without a cycle, whose Activation starts at its Start.
TTask Single(TDateTime start) {
    TTask t;
    t.Name = "single";
    t.Start = start;
    t.Activation = start;
    return t;
}

// Every `hours` hours from start.
TTask Hourly(TDateTime start, int hours) {
    TTask t = Single(start);
    t.CycleMode = 1;
    t.Cycle_1 = UnitHour;
    t.Cycle_2 = hours;
    return t;
}

// --- the snooze controls -------------------------------------------------------------------

struct CorrectionCase {
    // One snooze correction: the choice as entered, the choice expected after correction and
    // whether a beep is due.
    const char* name;
    SnoozeChoice in;
    SnoozeChoice out;
    bool beep;
};
void PrintTo(const CorrectionCase& c, std::ostream* os) {
    *os << c.name;
}

class CarryTest : public ::testing::TestWithParam<CorrectionCase> {};
// Carrying applies to the typed count. A count at or past the next unit's size becomes one of that
// unit and any rest is dropped, so 75 minutes turn into 1 hour, not 1 hour 15.
TEST_P(CarryTest, CountReachingTheNextUnitCarriesWithABeep) {
    const auto& c = GetParam();
    const SnoozeCorrection r = CarrySnoozeCount(c.in);
    EXPECT_EQ(r.choice, c.out);
    EXPECT_EQ(r.beep, c.beep);
}
// Weeks have no larger unit and never carry. SnoozeNone and -1, meaning no unit chosen, leave the
// count untouched.
INSTANTIATE_TEST_SUITE_P(
    Snooze, CarryTest,
    ::testing::Values(CorrectionCase{"59_minutes_stay", {59, SnoozeMinutes}, {59, SnoozeMinutes}, false},
                      CorrectionCase{"60_minutes_are_1_hour", {60, SnoozeMinutes}, {1, SnoozeHours}, true},
                      CorrectionCase{
                          "75_minutes_typed_are_1_hour", {75, SnoozeMinutes}, {1, SnoozeHours}, true},
                      CorrectionCase{"23_hours_stay", {23, SnoozeHours}, {23, SnoozeHours}, false},
                      CorrectionCase{"24_hours_are_1_day", {24, SnoozeHours}, {1, SnoozeDays}, true},
                      CorrectionCase{"7_days_are_1_week", {7, SnoozeDays}, {1, SnoozeWeeks}, true},
                      CorrectionCase{"weeks_never_carry", {99, SnoozeWeeks}, {99, SnoozeWeeks}, false},
                      CorrectionCase{"no_unit_never_carries", {70, SnoozeNone}, {70, SnoozeNone}, false},
                      CorrectionCase{"nothing_selected", {70, -1}, {70, -1}, false}),
    [](const auto& p) { return std::string(p.param.name); });

class ClampTest : public ::testing::TestWithParam<CorrectionCase> {};
// Clamping applies when the unit changes. A count too large for the new unit drops to the largest
// that does not carry (59 minutes, 23 hours or 6 days) with a beep, while weeks have no limit.
TEST_P(ClampTest, NewUnitClampsTheCountToItsLargestWithABeep) {
    const auto& c = GetParam();
    const SnoozeCorrection r = ClampSnoozeCount(c.in);
    EXPECT_EQ(r.choice, c.out);
    EXPECT_EQ(r.beep, c.beep);
}
INSTANTIATE_TEST_SUITE_P(
    Snooze, ClampTest,
    ::testing::Values(CorrectionCase{"9_days_become_6", {9, SnoozeDays}, {6, SnoozeDays}, true},
                      CorrectionCase{"6_days_stay", {6, SnoozeDays}, {6, SnoozeDays}, false},
                      CorrectionCase{"60_minutes_become_59", {60, SnoozeMinutes}, {59, SnoozeMinutes}, true},
                      CorrectionCase{"24_hours_become_23", {24, SnoozeHours}, {23, SnoozeHours}, true},
                      CorrectionCase{"99_weeks_stay", {99, SnoozeWeeks}, {99, SnoozeWeeks}, false},
                      CorrectionCase{"empty_unit_keeps_count", {99, SnoozeNone}, {99, SnoozeNone}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A snooze needs a real unit and a count above 0. A count of 0 still has a length of 0 days.
TEST(SnoozeChoice, OnlyAUnitAndAPositiveCountMakeASnooze) {
    EXPECT_TRUE(IsCompleteSnooze({1, SnoozeMinutes}));
    EXPECT_TRUE(IsCompleteSnooze({2, SnoozeWeeks}));
    EXPECT_FALSE(IsCompleteSnooze({5, SnoozeNone}));
    EXPECT_FALSE(IsCompleteSnooze({5, -1}));
    EXPECT_FALSE(IsCompleteSnooze({0, SnoozeHours}));
    // Lengths are in days: 45 minutes are 45/1440 and 2 weeks are 14.
    EXPECT_DOUBLE_EQ(SnoozeLengthDays({45, SnoozeMinutes}), 45 * Minute);
    EXPECT_DOUBLE_EQ(SnoozeLengthDays({2, SnoozeWeeks}), 14);
    EXPECT_EQ(SnoozeLengthDays({0, SnoozeDays}), 0);
}

// A remembered snooze length in days, with the count and unit the control should show for it.
struct LengthCase {
    const char* name;
    double days;
    SnoozeChoice shown;
};
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}
class LengthShownTest : public ::testing::TestWithParam<LengthCase> {};
// The largest unit that fits is chosen, but weeks only above 7 days. 7 days stay 7 days, while 8
// days show as 1 week with the extra day dropped by truncation.
TEST_P(LengthShownTest, RememberedLengthIsShownInTheLargestFittingUnit) {
    EXPECT_EQ(SnoozeChoiceForLength(GetParam().days), GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Snooze, LengthShownTest,
                         ::testing::Values(LengthCase{"45_minutes", 45 * Minute, {45, SnoozeMinutes}},
                                           LengthCase{"59_minutes", 59 * Minute, {59, SnoozeMinutes}},
                                           LengthCase{"60_minutes_are_1_hour", 60 * Minute, {1, SnoozeHours}},
                                           LengthCase{"2_hours", 2 * Hour, {2, SnoozeHours}},
                                           LengthCase{"23_hours", 23 * Hour, {23, SnoozeHours}},
                                           LengthCase{"1_day", 1, {1, SnoozeDays}},
                                           LengthCase{"7_days_stay_days", 7, {7, SnoozeDays}},
                                           LengthCase{"8_days_are_1_week_truncated", 8, {1, SnoozeWeeks}},
                                           LengthCase{"14_days", 14, {2, SnoozeWeeks}}),
                         [](const auto& p) { return std::string(p.param.name); });

// Each preset tag from 0 to 19 maps to a fixed count and unit. Some lengths repeat, such as 2
// hours at tags 4 and 13.
TEST(SnoozePresets, TagsGiveTheirLengths) {
    const std::array<SnoozeChoice, SnoozePresetCount> expected{{
        {5, SnoozeMinutes},  {15, SnoozeMinutes}, {30, SnoozeMinutes}, {1, SnoozeHours},
        {2, SnoozeHours},    {12, SnoozeHours},   {1, SnoozeDays},     {1, SnoozeMinutes},
        {3, SnoozeMinutes},  {10, SnoozeMinutes}, {20, SnoozeMinutes}, {25, SnoozeMinutes},
        {45, SnoozeMinutes}, {2, SnoozeHours},    {3, SnoozeHours},    {4, SnoozeHours},
        {5, SnoozeHours},    {6, SnoozeHours},    {7, SnoozeHours},    {8, SnoozeHours},
    }};
    for (int tag = 0; tag < SnoozePresetCount; ++tag)
        EXPECT_EQ(SnoozePreset(tag), expected[tag]) << "tag " << tag;
    // A tag outside 0 to 19 gives no complete snooze, so an unknown tag leads to no snooze.
    EXPECT_FALSE(IsCompleteSnooze(SnoozePreset(20)));
    EXPECT_FALSE(IsCompleteSnooze(SnoozePreset(-1)));
}

// --- the default snooze ----------------------------------------------------------------------

struct DefaultCase {
    // A stored default snooze text and the count and unit it must parse to.
    const char* name;
    const char* text;
    DefaultSnooze parsed;
};
void PrintTo(const DefaultCase& c, std::ostream* os) {
    *os << c.name;
}
class DefSoozeTimeTest : public ::testing::TestWithParam<DefaultCase> {};
// The text is count, colon, unit, and each part that is not a number falls back on its own: the
// count to 15, the unit to 1. Numbers are kept without range checks, so "0:9" stays 0 and 9.
// Without a colon the whole text is the count. With a second colon the unit part "2:1" is not a
// number and becomes 1.
TEST_P(DefSoozeTimeTest, PartsThatAreNoNumbersFallBackSeparately) {
    EXPECT_EQ(ParseDefSoozeTime(GetParam().text), GetParam().parsed);
}
INSTANTIATE_TEST_SUITE_P(
    Snooze, DefSoozeTimeTest,
    ::testing::Values(DefaultCase{"default", "15:1", {15, 1}}, DefaultCase{"three_days", "3:3", {3, 3}},
                      DefaultCase{"letters", "x:y", {15, 1}},
                      DefaultCase{"bad_unit_kept_as_read", "0:9", {0, 9}}, DefaultCase{"empty", "", {15, 1}},
                      DefaultCase{"no_colon", "20", {20, 1}}, DefaultCase{"bad_count_only", "a:2", {15, 2}},
                      DefaultCase{"second_colon_spoils_unit", "5:2:1", {5, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

// Formatting writes count:unit, so parsing a formatted pair gives the same pair back. The caption
// is the count, a blank and the unit's name by index. Index 0 has an empty name, and a unit
// outside the names, such as 9, gives just "0 ".
TEST(DefSoozeTime, StoredAndCaptionedAsCountAndUnitName) {
    const std::array<std::string, SnoozeUnitCount> names{"", "minute(s)", "hour(s)", "day(s)", "week(s)"};
    EXPECT_EQ(FormatDefSoozeTime({3, 3}), "3:3");
    EXPECT_EQ(ParseDefSoozeTime(FormatDefSoozeTime({45, 2})), (DefaultSnooze{45, 2}));
    // The default text parses to 15 of unit 1, minutes.
    EXPECT_EQ(DefaultSnoozeCaption(ParseDefSoozeTime(DefSoozeTimeDefault), names), "15 minute(s)");
    EXPECT_EQ(DefaultSnoozeCaption({1, 4}, names), "1 week(s)");
    EXPECT_EQ(DefaultSnoozeCaption({0, 9}, names), "0 ");
}

// --- reconciling a snooze with the schedule ------------------------------------------------

TEST(ReconcileSnooze, SingleTaskKeepsASnoozeAfterItsStart) {
    // For a task without a cycle, a snoozed Activation after Start stands, and one before Start is
    // moved up to Start.
    const FixedClock clock(Noon);
    TTask t = Single(Noon - Hour);
    t.Snoozed = true;
    t.Activation = Noon + 10 * Minute;
    ReconcileSnooze(t, clock);
    EXPECT_DOUBLE_EQ(t.Activation, Noon + 10 * Minute);
    EXPECT_TRUE(t.Snoozed);

    t.Activation = Noon - 2 * Hour; // before Start: the start wins
    ReconcileSnooze(t, clock);
    EXPECT_DOUBLE_EQ(t.Activation, t.Start);
}

TEST(ReconcileSnooze, CyclicTaskKeepsASnoozeOnlyBeforeItsNextOccurrence) {
    const FixedClock clock(Noon);
    // Hourly from 07:00, so at noon the next regular occurrence is 13:00. A snooze is kept only
    // while it lands earlier than that.
    TTask t = Hourly(Noon - 5 * Hour, 1); // next regular occurrence 13:00
    t.Snoozed = true;
    t.Activation = Noon + 45 * Minute;
    ReconcileSnooze(t, clock);
    EXPECT_DOUBLE_EQ(t.Activation, Noon + 45 * Minute);
    EXPECT_TRUE(t.Snoozed);

    t.Activation = Noon + 90 * Minute; // the regular 13:00 comes first: the snooze is dropped
    ReconcileSnooze(t, clock);
    // The computed 13:00 is compared with a tolerance, since fractions of a day are not exact in
    // floating point.
    EXPECT_NEAR(t.Activation, Noon + Hour, 1e-9);
    EXPECT_FALSE(t.Snoozed);
}

TEST(ReconcileSnooze, NotSnoozedFollowsTheSchedule) {
    const FixedClock clock(Noon);
    TTask t = Hourly(Noon - 5 * Hour, 2);
    // Activation 0 lies far in the past. The task is not snoozed, so its Activation is recomputed
    // from the schedule alone.
    t.Activation = 0;
    ReconcileSnooze(t, clock);
    EXPECT_NEAR(t.Activation, Noon + Hour, 1e-9); // 07:00 + 2h steps: 13:00
}

// --- the answers -----------------------------------------------------------------------------

TEST(AnswerOk, SingleTaskAcknowledgedEnds) {
    const FixedClock clock(Noon);
    TTask t = Single(Noon - Minute);
    t.InReminder = true;
    t.Snoozed = true;
    t.SnoozeLength = 2 * Hour;
    // Unit -1 means no snooze, so OK acknowledges. A task without a cycle ends, and its snooze
    // state and remembered length are cleared.
    AnswerOk(t, {1, -1}, false, false, clock);
    EXPECT_TRUE(t.Ended);
    EXPECT_FALSE(t.Snoozed);
    EXPECT_EQ(t.SnoozeLength, 0);
    EXPECT_FALSE(t.InReminder);
}

// The clock is a minute past the 12:00 firing, so acknowledging moves the hourly task on to 13:00.
TEST(AnswerOk, CyclicTaskMovesOnAndItsConfirmationFollowsUnlessOff) {
    const FixedClock clock(Noon + Minute);
    // Accepted -1 stays -1; any other value follows the new Activation.
    for (const TDateTime accepted : {-1.0, Noon}) {
        TTask t = Hourly(Noon - 3 * Hour, 1);
        t.Activation = Noon;
        t.Accepted = accepted;
        t.InReminder = true;
        AnswerOk(t, {0, SnoozeMinutes}, true, false, clock); // count 0: no snooze
        EXPECT_FALSE(t.Ended);
        EXPECT_NEAR(t.Activation, Noon + Hour, 1e-9);
        EXPECT_EQ(t.Accepted, accepted == -1 ? -1 : t.Activation);
        EXPECT_FALSE(t.InReminder);
        EXPECT_FALSE(t.Snoozed);
    }
}

// The snooze runs from now, not from the old Activation, giving noon plus 2 hours. The length is
// remembered only when the third argument is true.
TEST(AnswerOk, SnoozeSetsActivationFromNowAndRemembersOnlyWhenAsked) {
    const FixedClock clock(Noon);
    for (const bool remember : {false, true}) {
        TTask t = Single(Noon - Hour);
        t.InReminder = true;
        AnswerOk(t, {2, SnoozeHours}, remember, false, clock);
        EXPECT_DOUBLE_EQ(t.Activation, Noon + 2 * Hour);
        EXPECT_TRUE(t.Snoozed);
        EXPECT_FALSE(t.Ended);
        EXPECT_FALSE(t.InReminder);
        EXPECT_DOUBLE_EQ(t.SnoozeLength, remember ? 2 * Hour : 0);
    }
}

// Hourly from 09:00, so the next regular occurrence is 13:00.
TEST(AnswerOk, CyclicSnoozeBeyondTheNextOccurrenceIsDropped) {
    const FixedClock clock(Noon);
    TTask t = Hourly(Noon - 3 * Hour, 1);
    // 12:45 lands before 13:00, so it is kept as a snooze.
    AnswerOk(t, {45, SnoozeMinutes}, false, false, clock);
    EXPECT_DOUBLE_EQ(t.Activation, Noon + 45 * Minute);
    EXPECT_TRUE(t.Snoozed);

    // 14:00 would pass 13:00, so the snooze is dropped and the regular occurrence taken, even
    // though remembering was asked.
    AnswerOk(t, {2, SnoozeHours}, true, false, clock);
    EXPECT_NEAR(t.Activation, Noon + Hour, 1e-9);
    EXPECT_FALSE(t.Snoozed);
}

TEST(AnswerOk, EditRequestAcknowledgesWhateverSnoozeIsChosen) {
    const FixedClock clock(Noon);
    TTask t = Single(Noon - Hour);
    // The fourth argument asks to edit the task, which acknowledges it. The 10-minute snooze has
    // no effect and the single task ends.
    AnswerOk(t, {10, SnoozeMinutes}, true, true, clock);
    EXPECT_TRUE(t.Ended);
    EXPECT_FALSE(t.Snoozed);
    EXPECT_EQ(t.SnoozeLength, 0);
}

TEST(AnswerEnd, EndsTheCycleAndLeavesTheReminder) {
    TTask t = Hourly(Noon - Hour, 1);
    const TDateTime activation = t.Activation;
    t.Snoozed = true;
    t.InReminder = true;
    // Ending leaves Activation where it was and changes only the flags.
    AnswerEnd(t);
    EXPECT_TRUE(t.Ended);
    EXPECT_FALSE(t.Snoozed);
    EXPECT_FALSE(t.InReminder);
    EXPECT_EQ(t.Activation, activation);
}

// Without a window, the task is settled as an OK without snooze. The single task ends and loses
// its remembered length; the cyclic one moves to 13:00 with Accepted following it.
TEST(SettleWithoutWindow, SettlesLikeAnAcknowledgement) {
    const FixedClock clock(Noon + Minute);
    TTask single = Single(Noon);
    single.InReminder = true;
    single.Snoozed = true;
    single.SnoozeLength = Hour;
    SettleWithoutWindow(single, clock);
    EXPECT_TRUE(single.Ended);
    EXPECT_FALSE(single.InReminder);
    EXPECT_FALSE(single.Snoozed);
    EXPECT_EQ(single.SnoozeLength, 0);

    TTask cyclic = Hourly(Noon - 2 * Hour, 1);
    cyclic.Activation = Noon;
    cyclic.Accepted = Noon;
    cyclic.Snoozed = true;
    SettleWithoutWindow(cyclic, clock);
    EXPECT_FALSE(cyclic.Ended);
    EXPECT_NEAR(cyclic.Activation, Noon + Hour, 1e-9);
    EXPECT_EQ(cyclic.Accepted, cyclic.Activation);
    EXPECT_FALSE(cyclic.Snoozed);
}

// A snoozed task reopens with its remembered 2 hours selected, enters the reminder and keeps its
// Activation.
TEST(OpenReminder, ShowsARememberedSnoozeOfASnoozedTask) {
    const FixedClock clock(Noon);
    TTask t = Single(Noon - 3 * Hour);
    t.Snoozed = true;
    t.SnoozeLength = 2 * Hour;
    t.Activation = Noon;
    EXPECT_EQ(OpenReminder(t, clock), (SnoozeChoice{2, SnoozeHours}));
    EXPECT_TRUE(t.InReminder);
    EXPECT_DOUBLE_EQ(t.Activation, Noon);

    TTask fresh = Single(Noon);
    fresh.SnoozeLength = 2 * Hour; // remembered, but this firing is no snooze
    // A task that is not snoozed opens with no unit selected, whatever length it remembers.
    EXPECT_EQ(OpenReminder(fresh, clock).unit, -1);
}

// "Don't remind when overtime" keeps a task that fired on time from running late; it never
// ends a task while its own reminder is answered.
TEST(OvertimeTask, ItsReminderAndSnoozeRingAgainUntilAcknowledged) {
    // The task fires at noon and is opened a minute late; being in its own reminder keeps it from
    // ending.
    FixedClock clock(Noon + Minute);
    TTask t = Single(Noon);
    t.DontRemindWhenOvertime = true;
    OpenReminder(t, clock);
    EXPECT_FALSE(t.Ended);
    // The 10 minutes run from 12:01, giving 12:11.
    AnswerOk(t, {10, SnoozeMinutes}, false, false, clock);
    EXPECT_FALSE(t.Ended);
    EXPECT_TRUE(t.Snoozed);
    EXPECT_DOUBLE_EQ(t.Activation, Noon + 11 * Minute);

    // Opening again leaves Activation at 12:11, so the late ring does not move it.
    clock.now = Noon + 12 * Minute; // the snooze rings, a minute late
    OpenReminder(t, clock);
    EXPECT_FALSE(t.Ended);
    EXPECT_DOUBLE_EQ(t.Activation, Noon + 11 * Minute);
    // Only an acknowledgement without a snooze ends the task.
    AnswerOk(t, {1, -1}, false, false, clock);
    EXPECT_TRUE(t.Ended);
}

TEST(OvertimeTask, CycleMovedBackToAPassedFridayGoesOnWhenAcknowledged) {
    // Friday 09:00, two days after the Wednesday start.
    const TDateTime friday = ComposeDateTime(2024, 3, 15, 9, 0, 0, 0);
    const FixedClock clock(friday + Minute);
    TTask t = Single(friday - 2); // every 2 days from Wednesday: Sunday's moves back to Friday
    t.CycleMode = 1;
    t.Cycle_1 = UnitDay;
    t.Cycle_2 = 2;
    t.NoWeekend = 1;
    t.DontRemindWhenOvertime = true;
    t.Activation = friday;
    t.InReminder = true;
    // The acknowledgement comes a minute after the Friday firing, and the moved-back Sunday lands
    // on that same passed Friday. The cycle must not settle there again, and the task stays alive
    // because it is cyclic.
    AnswerOk(t, {1, -1}, false, false, clock);
    EXPECT_FALSE(t.Ended);
    EXPECT_DOUBLE_EQ(t.Activation, friday + 4); // Sunday's turn was taken on Friday: Tuesday
}

} // namespace
} // namespace tickmind
