#pragma once
// Single steps of the cycle forms, exactly as the next-activation loops take them, for code that
// walks through a task's activations one after another instead of recomputing each.
#include "date_time.h"

namespace tickmind {

// N times the fixed span of a unit of minutes to weeks, as the loops add it.
double FixedCycleStep(int unit, int n);
// a = a + d while (a <= ref || a < start), the same double as that loop gives.
double StepFixedWhile(double a, double d, double ref, double start);
// N months on, the day clamped to the new month's length and carried.
TDateTime NextMonthStep(TDateTime a, int n);
// N years on, the day clamped to the month's length in the new year.
TDateTime NextYearStep(TDateTime a, int n);
// Day code D of the N-th month after a's month, keeping the time of day.
TDateTime NextMonthDayStep(TDateTime a, int dayCode, int n);

} // namespace tickmind
