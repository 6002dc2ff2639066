/*
 * Pure helpers for the cycle editor and the quick cycle menu, working on CycleValues without
 * state. They convert a weekday mask to seven check marks and back. They decide when "activate on
 * Friday if weekend" is offered, and they build the quick menu's cycles together with their
 * weekend value.
 */
#include "cycle_choice.h"

#include "core/cycle.h"

namespace tickmind {

std::array<bool, 7> CheckedWeekdays(int mask) {
    std::array<bool, 7> checked{};
    // A negative mask, such as -1 for no days, gives seven unchecked days.
    if (mask < 0) return checked;
    for (int d = 0; d < 7; ++d)
        checked[static_cast<std::size_t>(d)] = (mask & (1 << d)) != 0;
    return checked;
}

int WeekdayMask(const std::array<bool, 7>& checked) {
    int mask = 0;
    for (int d = 0; d < 7; ++d)
        if (checked[static_cast<std::size_t>(d)]) mask |= 1 << d;
    // No checked day gives -1, the "nothing chosen" value that IsCycleComplete rejects.
    return mask == 0 ? -1 : mask;
}

bool WeekendRuleApplies(int unit, int count) {
    return unit == UnitWeek || unit == UnitMonth || unit == UnitYear || (unit == UnitDay && count >= 2);
}

bool WeekendBoxEnabled(const CycleValues& shown, const CycleValues& opened) {
    // While mode and both cycle values equal the opened ones, a stored rule stays offered, even
    // for mode 3 or a daily cycle.
    if (opened.mode != 0 && opened.noWeekend != -1 && shown.mode == opened.mode &&
        shown.cycle1 == opened.cycle1 && shown.cycle2 == opened.cycle2)
        return true;
    if (shown.mode == 1) return WeekendRuleApplies(shown.cycle1, shown.cycle2);
    return shown.mode == 2;
}

bool IsCycleComplete(const CycleValues& values) {
    return values.cycle1 != -1 && values.cycle2 != 0;
}

CycleValues NoCycle() {
    return {};
}

CycleValues QuickCycleValues(QuickCycle item, bool noWeekendChecked, bool confirm) {
    const int weekend = noWeekendChecked ? 1 : -1;
    switch (item) {
    case QuickCycle::EveryYear:
        return {1, UnitYear, 1, weekend, confirm};
    case QuickCycle::EveryThreeMonths:
        return {1, UnitMonth, 3, weekend, confirm};
    case QuickCycle::EveryMonth:
        return {1, UnitMonth, 1, weekend, confirm};
    case QuickCycle::EveryWeek:
        return {1, UnitWeek, 1, weekend, confirm};
    case QuickCycle::Everyday:
        // Every day takes -1 whatever the check says, since WeekendRuleApplies is false for one
        // day.
        return {1, UnitDay, 1, -1, confirm};
    }
    return {};
}

int QuickNoWeekend(const CycleValues& current, bool checked) {
    // A day cycle with a count below 2 never takes the rule.
    if (current.mode == 1 && current.cycle1 == UnitDay && current.cycle2 < 2) return -1;
    return checked ? 1 : -1;
}

} // namespace tickmind
