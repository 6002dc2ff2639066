#pragma once
// Period units, the cycle encoding and the next-activation computation.
#include <string>

#include "date_time.h"
#include "messages.h"
#include "task.h"

namespace tickmind {

enum PeriodUnit { UnitMinute = 0, UnitHour, UnitDay, UnitWeek, UnitMonth, UnitYear };

// Fixed spans of the units in days (a month counts 31 days, a year 12 x 31).
double UnitSpan(int unit);

// Whether the cycle fields lie inside their encoding's ranges (counts 1 to 100, units 0 to 5,
// day codes 0 to 32, weekday masks 0 to 127). A task whose cycle does not, or whose Start is
// no date, computes as a single task: hand-edited values would otherwise loop for ever.
bool IsCycleInRange(const TTask& task);

// Whether "don't remind when overtime" ends a task whose activation has passed (never a weekend
// rule's Friday: the rule takes the next occurrence when that Friday has passed). It does when a
// task is loaded, started or edited; a task that fired on time is answered in its reminder, and
// its snooze must ring again.
enum class Overtime { EndsTask, Ignored };

// The next activation after the reference time (or now), stored in the task and returned.
// May set Ended; never clears it. The result equals the one-cycle-at-a-time loops to the
// bit, but costs the same whatever the task's age.
TDateTime RecomputeActivation(TTask& task, const Clock& clock, Overtime overtime = Overtime::EndsTask);

std::string DescribeCycle(const TTask& task, const MessageSource& messages);

struct PeriodSplit {
    int count = 0;
    int unit = UnitMinute;
    bool operator==(const PeriodSplit&) const = default;
};
PeriodSplit SplitPeriod(double days);

} // namespace tickmind
