#include "cycle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "cycle_steps.h"
#include "format_message.h"

namespace tickmind {
namespace {

constexpr double FixedSteps[4] = {1.0 / 1440.0, 1.0 / 24.0, 1.0, 7.0};
constexpr double Spans[6] = {1.0 / 1440.0, 1.0 / 24.0, 1.0, 7.0, 31.0, 372.0};

// Repeats a = a + d while (a <= ref || a < start), d > 0, giving the same double as that loop.
// Within one power-of-two range every addition of d rounds by the same amount (with a tie,
// once a is an even multiple of the unit in the last place), so whole runs of additions
// collapse into one exact multiplication; the range edges and the end are stepped singly.
double StepWhile(double a, double d, double ref, double start) {
    const double target = std::max(ref, start);
    while (a <= ref || a < start) {
        // Near the end single steps are cheaper than working out a jump.
        if (std::fabs(a) >= 4 * d && target - a > 8 * d) {
            int e = 0;
            std::frexp(a, &e); // |a| lies in [2^(e-1), 2^e)
            const double ulp = std::ldexp(1.0, e - 53);
            const bool tie = std::fmod(d, ulp) * 2 == ulp;
            if (!tie || std::fmod(a, 2 * ulp) == 0) {
                const double delta = (a + d) - a; // exact: both are multiples of ulp
                const double room =
                    a > 0 ? std::ldexp(1.0, e) - a - 2 * d : -std::ldexp(1.0, e - 1) - a - 2 * d;
                const double k = std::min(std::floor(room / delta), std::floor((target - a) / delta) - 2);
                if (k >= 2) {
                    a = a + k * delta; // exact: the sum stays a multiple of ulp inside the range
                    continue;
                }
            }
        }
        a = a + d;
    }
    return a;
}

struct MonthPos {
    std::int64_t index = 0; // year * 12 + month - 1
    int day = 1;
    DateParts time;
    int Year() const { return static_cast<int>(index / 12); }
    int Month() const { return static_cast<int>(index % 12) + 1; }
    TDateTime Compose() const {
        return ComposeDateTime(Year(), Month(), day, time.hour, time.minute, time.second, time.msec);
    }
};

MonthPos ToMonthPos(const DateParts& p) {
    return MonthPos{std::int64_t{p.year} * 12 + p.month - 1, p.day, p};
}

int MonthLength(std::int64_t index) {
    return DaysInMonth(static_cast<int>(index / 12), static_cast<int>(index % 12) + 1);
}

std::int64_t MonthIndexOf(TDateTime t) {
    const auto p = DecomposeDateTime(t);
    return p ? std::int64_t{p->year} * 12 + p->month - 1 : 0;
}

// Whole steps that certainly keep the activation before target's month (two steps of margin).
std::int64_t SafeJump(std::int64_t fromIndex, TDateTime target, std::int64_t stepMonths) {
    const std::int64_t k = (MonthIndexOf(target) - fromIndex) / stepMonths - 2;
    return k > 0 ? k : 0;
}

// Day reached after k month steps of n when each step clamps the carried day.
int CarriedDay(std::int64_t index, int day, std::int64_t n, std::int64_t k) {
    const std::int64_t orbit = 12 / std::gcd<std::int64_t>(n, 12);
    std::int64_t firstFeb = 0;
    for (std::int64_t j = 1; j <= std::min(k, orbit); ++j) {
        const std::int64_t m = index + j * n;
        day = std::min(day, MonthLength(m));
        if (m % 12 == 1 && firstFeb == 0) firstFeb = j;
    }
    // After one orbit only a February of a common year can lower the day further.
    if (day > 28 && firstFeb > 0)
        for (std::int64_t j = firstFeb + orbit; j <= k; j += orbit)
            if (!IsLeapYear(static_cast<int>((index + j * n) / 12))) return 28;
    return day;
}

// Day reached after k year steps of n from a date in the given month.
int CarriedYearDay(int year, int month, int day, int n, std::int64_t k) {
    if (month != 2 || day != 29) return day;
    for (std::int64_t j = 1; j <= k; ++j)
        if (!IsLeapYear(static_cast<int>(year + j * n))) return 28;
    return 29;
}

int MonthDayFor(int dayCode, std::int64_t index) {
    const int len = MonthLength(index);
    const int d = dayCode + 1;
    if (d == 32) return len - 1;
    if (d == 33) return len;
    return std::min(d, len);
}

// One step of each calendar cycle, as the loops and the weekend rule take it.
TDateTime OneMonthStep(TDateTime a, int n) {
    auto p = ToMonthPos(*DecomposeDateTime(a));
    p.index += n;
    p.day = std::min(p.day, MonthLength(p.index));
    return p.Compose();
}

TDateTime OneYearStep(TDateTime a, int n) {
    auto p = *DecomposeDateTime(a);
    p.year += n;
    p.day = std::min(p.day, DaysInMonth(p.year, p.month));
    return ComposeDateTime(p);
}

TDateTime OneMonthDayStep(TDateTime a, int dayCode, int n) {
    auto p = ToMonthPos(*DecomposeDateTime(a));
    p.index += n;
    p.day = MonthDayFor(dayCode, p.index);
    return p.Compose();
}

// while a <= ref: a = one month step (day carried)
TDateTime StepMonths(TDateTime a, int n, TDateTime ref) {
    if (!(a <= ref)) return a;
    auto p = ToMonthPos(*DecomposeDateTime(a));
    const std::int64_t k = SafeJump(p.index, ref, n);
    p.day = CarriedDay(p.index, p.day, n, k);
    p.index += k * n;
    if (k > 0) a = p.Compose();
    while (a <= ref)
        a = OneMonthStep(a, n);
    return a;
}

// while a <= ref: a = one year step (29 February carried as 28 once a common year is met)
TDateTime StepYears(TDateTime a, int n, TDateTime ref) {
    if (!(a <= ref)) return a;
    auto p = *DecomposeDateTime(a);
    const std::int64_t k = SafeJump(std::int64_t{p.year} * 12 + p.month - 1, ref, std::int64_t{n} * 12);
    if (k > 0) {
        p.day = CarriedYearDay(p.year, p.month, p.day, n, k);
        p.year += static_cast<int>(k * n);
        a = ComposeDateTime(p);
    }
    while (a <= ref)
        a = OneYearStep(a, n);
    return a;
}

// while a <= ref || a < start: a = day D of the N-th month after a's month
TDateTime StepMonthDays(TDateTime a, int dayCode, int n, TDateTime ref, TDateTime start) {
    if (!(a <= ref || a < start)) return a;
    auto p = ToMonthPos(*DecomposeDateTime(a));
    const std::int64_t k = SafeJump(p.index, std::max(ref, start), n);
    if (k > 0) {
        p.index += k * n;
        p.day = MonthDayFor(dayCode, p.index);
        a = p.Compose();
    }
    while (a <= ref || a < start)
        a = OneMonthDayStep(a, dayCode, n);
    return a;
}

// The occurrence of the cycle after a, one step as the loops take it.
TDateTime OneMoreCycle(const TTask& t, TDateTime a) {
    if (t.CycleMode == 2) return OneMonthDayStep(a, t.Cycle_1, t.Cycle_2);
    if (t.Cycle_1 == UnitMonth) return OneMonthStep(a, t.Cycle_2);
    if (t.Cycle_1 == UnitYear) return OneYearStep(a, t.Cycle_2);
    return a + t.Cycle_2 * FixedSteps[t.Cycle_1];
}

bool IsWeekendDay(TDateTime a) {
    const int weekday = DayOfWeek(a);
    return weekday == 1 || weekday == 7;
}

// A weekend occurrence fires on the Friday before it, at the same time. When that Friday has
// passed, the next occurrence is taken instead, stepping on from the occurrence itself: going on
// from the Friday would carry the Friday's day or phase into the cycle (a monthly 15th would
// fire on the 14th), and a second weekend hit would fire on the weekend. Only occurrences within
// two days of ref have a passed Friday, so the loop ends.
void ApplyWeekendRule(TTask& t, TDateTime ref) {
    t.WeekendShifted = false;
    if (t.NoWeekend != 1) return;
    while (IsWeekendDay(t.Activation)) {
        const TDateTime friday = t.Activation - (DayOfWeek(t.Activation) == 1 ? 2 : 1);
        if (!(ref > friday)) {
            t.Activation = friday;
            t.WeekendShifted = true;
            return;
        }
        t.Activation = OneMoreCycle(t, t.Activation);
    }
}

// The loop of the task's mode from Start, then the weekend rule.
void RunModeStep(TTask& t, TDateTime ref) {
    const int n = t.Cycle_2;
    switch (t.CycleMode) {
    case 1:
        if (t.Cycle_1 == UnitMonth)
            t.Activation = StepMonths(t.Activation, n, ref);
        else if (t.Cycle_1 == UnitYear)
            t.Activation = StepYears(t.Activation, n, ref);
        else
            t.Activation = StepWhile(t.Activation, n * FixedSteps[t.Cycle_1], ref, t.Start);
        ApplyWeekendRule(t, ref);
        break;
    case 2:
        t.Activation = StepMonthDays(t.Activation, t.Cycle_1, n, ref, t.Start);
        ApplyWeekendRule(t, ref);
        break;
    case 3: {
        const int w = DayOfWeek(t.Start);
        TDateTime best = LastDay9999;
        for (int i = 0; i < 7; ++i) {
            if (!(t.Cycle_1 & (1 << i))) continue;
            const TDateTime c = StepWhile(t.Start + (i + 1 - w), n * 7.0, ref, t.Start);
            if (c <= best) best = c;
        }
        t.Activation = best;
        break;
    }
    default:
        break;
    }
}

} // namespace

double FixedCycleStep(int unit, int n) {
    return n * FixedSteps[unit];
}
double StepFixedWhile(double a, double d, double ref, double start) {
    return StepWhile(a, d, ref, start);
}
TDateTime NextMonthStep(TDateTime a, int n) {
    return OneMonthStep(a, n);
}
TDateTime NextYearStep(TDateTime a, int n) {
    return OneYearStep(a, n);
}
TDateTime NextMonthDayStep(TDateTime a, int dayCode, int n) {
    return OneMonthDayStep(a, dayCode, n);
}

double UnitSpan(int unit) {
    return unit >= 0 && unit < 6 ? Spans[unit] : 0.0;
}

bool IsCycleInRange(const TTask& t) {
    if (t.CycleMode == 0) return true;
    if (t.Cycle_2 < 1 || t.Cycle_2 > 100) return false;
    switch (t.CycleMode) {
    case 1:
        return t.Cycle_1 >= 0 && t.Cycle_1 <= 5;
    case 2:
        return t.Cycle_1 >= 0 && t.Cycle_1 <= 32;
    case 3:
        return t.Cycle_1 >= 0 && t.Cycle_1 <= 127;
    default:
        return false;
    }
}

TDateTime RecomputeActivation(TTask& t, const Clock& clock, Overtime overtime) {
    TDateTime ref = t.UseReferenceTime ? t.ReferenceTime : clock.Now();
    // Keep the reference inside the calendar so that every loop ends.
    if (!(ref >= MinDateTime)) ref = MinDateTime;
    if (ref > LastDay9999 + 0.99) ref = LastDay9999 + 0.99;

    t.WeekendShifted = false;
    t.Activation = t.Start;
    const bool cyclic = t.CycleMode != 0 && IsCycleInRange(t) && IsValidDateTime(t.Start);
    if (cyclic) RunModeStep(t, ref);
    // The weekend rule never leaves a passed Friday, so a weekend shift alone ends no task.
    if (ref > t.Activation && overtime == Overtime::EndsTask && t.DontRemindWhenOvertime) t.Ended = true;
    if (t.Stop > 0 && t.Stop < t.Activation) t.Ended = true;
    return t.Activation;
}

std::string DescribeCycle(const TTask& t, const MessageSource& messages) {
    std::string text;
    const std::int64_t n = t.Cycle_2;
    switch (t.CycleMode) {
    case 1:
        text = FormatMessage(messages.GetMessageText(2201),
                             {n, messages.GetMessageText(MsgUnitFirst + t.Cycle_1)});
        break;
    case 2: {
        std::string day;
        if (t.Cycle_1 >= 0 && t.Cycle_1 <= 29)
            day = std::to_string(t.Cycle_1 + 1) + ".";
        else if (t.Cycle_1 == 31)
            day = messages.GetMessageText(2205);
        else
            day = messages.GetMessageText(2206);
        text = FormatMessage(messages.GetMessageText(2202), {day, n});
        break;
    }
    case 3: {
        std::string days;
        for (int i = 0; i < 7; ++i) {
            if (!(t.Cycle_1 & (1 << i))) continue;
            if (!days.empty()) days += ", ";
            days += messages.GetMessageText(1100 + i);
        }
        text = FormatMessage(messages.GetMessageText(2203),
                             {n, messages.GetMessageText(MsgUnitFirst + UnitWeek), days});
        break;
    }
    default:
        break;
    }
    if (t.NoWeekend == 1) text += " " + messages.GetMessageText(2204);
    return text;
}

PeriodSplit SplitPeriod(double days) {
    constexpr double eps = 0.00069;
    auto count = [](double v) { return static_cast<int>(std::trunc(std::clamp(v, -2e9, 2e9))); };
    if (days <= 0.041662222222222225) return {count(days * 24 * 60 + eps), UnitMinute};
    if (days <= 0.9590233333333333) return {count(days * 24 + eps), UnitHour};
    if (days < 7.00069) return {count(days), UnitDay};
    if (days < 31.00069) return {count(days / 7 + eps), UnitWeek};
    if (days < 372.00069) return {count(days / 31 + eps), UnitMonth};
    return {count(days / 31 / 12 + eps), UnitYear};
}

} // namespace tickmind
