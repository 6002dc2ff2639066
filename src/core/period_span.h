#pragma once
// A span of time as a count of one period unit, with the limits and carries of the count and
// unit controls that edit one (the report's period, the settings' default spans).
#include "cycle.h"

namespace tickmind {

struct PeriodSpan {
    int count = 1;
    int unit = UnitWeek;
    bool beep = false; // the rule corrected what the user typed or chose
    bool operator==(const PeriodSpan& o) const { return count == o.count && unit == o.unit; }
};

inline constexpr int PeriodCountMax = 99;

// After the count changed: reaching the next unit's size carries into it with count 1 (60
// minutes, 24 hours, 7 days, 5 weeks, 12 months); an empty or zero count becomes 1.
PeriodSpan CarryPeriodCount(int count, int unit);
// After the unit changed: a count above the unit's largest (59, 23, 6, 4, 11, 99) is lowered.
PeriodSpan ClampPeriodCount(int count, int unit);
// The span in days, with the fixed unit lengths (a month is 31 days, a year 372).
double PeriodSpanDays(int count, int unit);
// A stored span in days as count and unit; a value that is no finite number above 0 gives
// fallback, and the result always lies inside the controls' limits.
PeriodSpan PeriodSpanOfDays(double days, PeriodSpan fallback);

} // namespace tickmind
