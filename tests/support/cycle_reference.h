#pragma once
// The next-activation loops written out one cycle at a time, exactly as they are defined,
// to check the fast computation against. Slow for old tasks: tests keep ages modest.
#include <algorithm>

#include "core/cycle.h"
#include "core/date_time.h"
#include "core/task.h"

namespace tickmind::test {

inline TDateTime RefMonthStep(TDateTime a, int n) {
    auto p = *DecomposeDateTime(a);
    const int m0 = p.month - 1 + n;
    p.year += m0 / 12;
    p.month = m0 % 12 + 1;
    p.day = std::min(p.day, DaysInMonth(p.year, p.month));
    return ComposeDateTime(p);
}

inline TDateTime RefYearStep(TDateTime a, int n) {
    auto p = *DecomposeDateTime(a);
    p.year += n;
    p.day = std::min(p.day, DaysInMonth(p.year, p.month));
    return ComposeDateTime(p);
}

inline TDateTime RefMonthDayStep(TDateTime a, int dayCode, int n) {
    auto p = *DecomposeDateTime(a);
    const int m0 = p.month - 1 + n;
    p.year += m0 / 12;
    p.month = m0 % 12 + 1;
    const int len = DaysInMonth(p.year, p.month);
    const int d = dayCode + 1;
    p.day = d == 32 ? len - 1 : d == 33 ? len : std::min(d, len);
    return ComposeDateTime(p);
}

inline TDateTime RefOneMoreCycle(const TTask& t, TDateTime a) {
    static constexpr double steps[4] = {1.0 / 1440.0, 1.0 / 24.0, 1.0, 7.0};
    if (t.CycleMode == 2) return RefMonthDayStep(a, t.Cycle_1, t.Cycle_2);
    if (t.Cycle_1 == 4) return RefMonthStep(a, t.Cycle_2);
    if (t.Cycle_1 == 5) return RefYearStep(a, t.Cycle_2);
    return a + t.Cycle_2 * steps[t.Cycle_1];
}

// A weekend occurrence moves to its Friday unless that Friday has passed; then the next
// occurrence of the cycle is taken, until one falls on a weekday or has a Friday still ahead.
inline void RefWeekendRule(TTask& t, TDateTime ref) {
    t.WeekendShifted = false;
    if (t.NoWeekend != 1) return;
    for (;;) {
        const int w = DayOfWeek(t.Activation);
        if (w != 1 && w != 7) return;
        const TDateTime friday = t.Activation - (w == 1 ? 2 : 1);
        if (friday >= ref) {
            t.Activation = friday;
            t.WeekendShifted = true;
            return;
        }
        t.Activation = RefOneMoreCycle(t, t.Activation);
    }
}

inline void RefModeStep(TTask& t, TDateTime ref) {
    static constexpr double steps[4] = {1.0 / 1440.0, 1.0 / 24.0, 1.0, 7.0};
    const int n = t.Cycle_2;
    if (t.CycleMode == 1) {
        if (t.Cycle_1 <= 3) {
            while (t.Activation <= ref || t.Activation < t.Start)
                t.Activation = t.Activation + n * steps[t.Cycle_1];
        } else if (t.Cycle_1 == 4) {
            while (t.Activation <= ref)
                t.Activation = RefMonthStep(t.Activation, n);
        } else {
            while (t.Activation <= ref)
                t.Activation = RefYearStep(t.Activation, n);
        }
        RefWeekendRule(t, ref);
    } else if (t.CycleMode == 2) {
        while (t.Activation <= ref || t.Activation < t.Start)
            t.Activation = RefMonthDayStep(t.Activation, t.Cycle_1, n);
        RefWeekendRule(t, ref);
    } else if (t.CycleMode == 3) {
        const int w = DayOfWeek(t.Start);
        TDateTime best = 2958465.0;
        for (int i = 0; i < 7; ++i) {
            if (!(t.Cycle_1 & (1 << i))) continue;
            TDateTime c = t.Start + (i + 1 - w);
            while (c <= ref || c < t.Start)
                c = c + n * 7;
            if (c <= best) best = c;
        }
        t.Activation = best;
    }
}

// overtimeEnds: whether "don't remind when overtime" ends a task whose activation has passed.
inline TDateTime RefRecompute(TTask& t, TDateTime now, bool overtimeEnds = true) {
    const TDateTime ref = t.UseReferenceTime ? t.ReferenceTime : now;
    t.WeekendShifted = false;
    t.Activation = t.Start;
    RefModeStep(t, ref);
    if (ref > t.Activation && t.DontRemindWhenOvertime && overtimeEnds) t.Ended = true;
    if (t.Stop > 0 && t.Stop < t.Activation) t.Ended = true;
    return t.Activation;
}

} // namespace tickmind::test
