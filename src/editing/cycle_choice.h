#pragma once
// The five values that make a task cyclic, as the cycle editor and the quick cycle menu choose
// them: the three cycle forms, the 33-item day list and the weekday mask.
#include <array>

namespace tickmind {

struct CycleValues {
    int mode = 0;         // 0 none, 1 every N units, 2 a day of every N months, 3 weekdays every N weeks
    int cycle1 = -1;      // unit index, day-list index or weekday mask; -1 when nothing is chosen
    int cycle2 = 0;       // N
    int noWeekend = -1;   // -1 the weekend rule does not apply, 0 off, 1 on Friday if weekend
    bool confirm = false; // every activation waits for the user's confirmation
    bool operator==(const CycleValues&) const = default;
};

inline constexpr int DayListSize = 33; // "1." to "31.", "next to last", "last"
inline constexpr int NextToLastDayIndex = 31;
inline constexpr int LastDayIndex = 32;
inline constexpr int MaxCycleCount = 100;

// Sunday first, as the days list shows them: 1, 2, 4 ... 64.
std::array<bool, 7> CheckedWeekdays(int mask);
// The sum of the checked days; -1 when none is checked.
int WeekdayMask(const std::array<bool, 7>& checked);

// Every-N-units cycles offer the Friday rule from weeks up, and for days from every second day.
bool WeekendRuleApplies(int unit, int count);

// Whether "activate on Friday if weekend" is offered for the cycle shown (its mode and first two
// values): from the rule above for mode 1, always for mode 2, never for mode 3. The cycle the
// editor opened on keeps a rule it was stored with, so opening and OK give back what was stored.
bool WeekendBoxEnabled(const CycleValues& shown, const CycleValues& opened);

// A cycle OK can accept: something chosen and a count above 0.
bool IsCycleComplete(const CycleValues& values);

CycleValues NoCycle();

enum class QuickCycle { EveryYear, EveryThreeMonths, EveryMonth, EveryWeek, Everyday };

// The quick menu's cycles; the confirm state stays as it is.
CycleValues QuickCycleValues(QuickCycle item, bool noWeekendChecked, bool confirm);

// NoWeekend after the quick menu's "No weekend" check changed: 1 when checked, -1 when not,
// and always -1 for a daily (or shorter-than-two-days) cycle, which has no weekend to skip.
int QuickNoWeekend(const CycleValues& current, bool checked);

} // namespace tickmind
