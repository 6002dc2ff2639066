#include "period_span.h"

#include <algorithm>
#include <cmath>

namespace tickmind {
namespace {

struct UnitLimit {
    int largest; // kept when the unit is chosen
    int carry;   // the count that becomes 1 of the next unit; 0 for none
};
constexpr UnitLimit Limits[] = {{59, 60}, {23, 24}, {6, 7}, {4, 5}, {11, 12}, {PeriodCountMax, 0}};

int ValidUnit(int unit) {
    return std::clamp(unit, static_cast<int>(UnitMinute), static_cast<int>(UnitYear));
}

} // namespace

PeriodSpan CarryPeriodCount(int count, int unit) {
    unit = ValidUnit(unit);
    if (count < 1) return {1, unit, true};
    const UnitLimit& limit = Limits[unit];
    if (limit.carry != 0 && count >= limit.carry) return {1, unit + 1, true};
    if (count > PeriodCountMax) return {PeriodCountMax, unit, true};
    return {count, unit, false};
}

PeriodSpan ClampPeriodCount(int count, int unit) {
    unit = ValidUnit(unit);
    if (count < 1) return {1, unit, true};
    if (count > Limits[unit].largest) return {Limits[unit].largest, unit, true};
    return {count, unit, false};
}

double PeriodSpanDays(int count, int unit) {
    return count * UnitSpan(ValidUnit(unit));
}

PeriodSpan PeriodSpanOfDays(double days, PeriodSpan fallback) {
    fallback.beep = false;
    if (!std::isfinite(days) || days <= 0) return fallback;
    const PeriodSplit split = SplitPeriod(days);
    // Exactly seven days splits as 7 day(s), which the controls show as 1 week(s).
    const PeriodSpan carried = CarryPeriodCount(split.count, split.unit);
    PeriodSpan span = ClampPeriodCount(carried.count, carried.unit);
    span.beep = false;
    return span;
}

} // namespace tickmind
