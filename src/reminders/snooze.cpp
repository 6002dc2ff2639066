/*
 * Converts snooze choices between counts, units and lengths in days, and applies the reminder's
 * answers to a task. The window's count and unit pass through CarrySnoozeCount and
 * ClampSnoozeCount and become days through SnoozeUnitSpan. A remembered length returns to the
 * controls through SnoozeChoiceForLength. OpenReminder, AnswerOk, AnswerEnd and
 * SettleWithoutWindow set the task's Snoozed, SnoozeLength, Activation, Ended and InReminder
 * fields. Every one of them except AnswerEnd ends with ReconcileSnooze, which weighs the snoozed
 * time against the regular schedule.
 */
#include "snooze.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/cycle.h"

namespace tickmind {
namespace {

constexpr double Epsilon = 0.00069; // about a minute, against rounding in stored lengths

int Truncate(double value) {
    return static_cast<int>(std::trunc(value));
}

// The whole text as a decimal integer, else nothing (a stray blank or letter spoils it).
bool ParseWhole(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Fails when from_chars stops short, so "15 " or "1x" fall back to the default; a number too
    // large for int fails as well.
    return ec == std::errc() && ptr == end;
}

// Any non-zero CycleMode counts as cyclic.
bool IsCyclic(const TTask& task) {
    return task.CycleMode != 0;
}

} // namespace

double SnoozeUnitSpan(int unit) {
    switch (unit) {
    case SnoozeMinutes:
        return 1.0 / 1440;
    case SnoozeHours:
        return 1.0 / 24;
    case SnoozeDays:
        return 1.0;
    case SnoozeWeeks:
        return 7.0;
    default:
        return 0;
    }
}

SnoozeCorrection CarrySnoozeCount(SnoozeChoice choice) {
    struct Carry {
        int unit, limit;
    };
    constexpr Carry carries[] = {{SnoozeMinutes, 60}, {SnoozeHours, 24}, {SnoozeDays, 7}};
    for (const Carry& c : carries) {
        // Any count at or above the limit becomes 1 of the next unit, so 90 minutes gives 1 hour,
        // not 1 hour 30. The unit + 1 relies on the enum order minutes, hours, days, weeks, and
        // weeks never carry.
        if (choice.unit == c.unit && choice.count >= c.limit) return {{1, c.unit + 1}, true};
    }
    return {choice, false};
}

SnoozeCorrection ClampSnoozeCount(SnoozeChoice choice) {
    // Weeks, the empty item and -1 keep SnoozeCountMax (99) as their largest.
    int largest = SnoozeCountMax;
    if (choice.unit == SnoozeMinutes)
        largest = 59;
    else if (choice.unit == SnoozeHours)
        largest = 23;
    else if (choice.unit == SnoozeDays)
        largest = 6;
    if (choice.count <= largest) return {choice, false};
    return {{largest, choice.unit}, true};
}

bool IsCompleteSnooze(const SnoozeChoice& choice) {
    // The unit must be one of minutes to weeks: -1 (nothing selected) and 0 (the empty item) are
    // incomplete, and so is a count of 0 or less.
    return choice.unit > SnoozeNone && choice.unit < SnoozeUnitCount && choice.count > 0;
}

double SnoozeLengthDays(const SnoozeChoice& choice) {
    return IsCompleteSnooze(choice) ? choice.count * SnoozeUnitSpan(choice.unit) : 0;
}

SnoozeChoice SnoozeChoiceForLength(double d) {
    // For example, a stored 1/24 (one hour) is just above 59/1440, so it gives trunc(1 + Epsilon)
    // = 1 hour, while 10 days passes every earlier test and gives trunc(10 / 7) = 1 week.
    if (d <= 59.0 / 1440) return {Truncate(d * 24 * 60 + Epsilon), SnoozeMinutes};
    if (d <= 23.0 / 24 + Epsilon) return {Truncate(d * 24 + Epsilon), SnoozeHours};
    if (d < 7 + Epsilon) return {Truncate(d + Epsilon), SnoozeDays};
    return {Truncate(d / 7), SnoozeWeeks};
}

SnoozeChoice SnoozePreset(int tag) {
    constexpr SnoozeChoice presets[SnoozePresetCount] = {
        {5, SnoozeMinutes},  {15, SnoozeMinutes}, {30, SnoozeMinutes}, {1, SnoozeHours},
        {2, SnoozeHours},    {12, SnoozeHours},   {1, SnoozeDays},     {1, SnoozeMinutes},
        {3, SnoozeMinutes},  {10, SnoozeMinutes}, {20, SnoozeMinutes}, {25, SnoozeMinutes},
        {45, SnoozeMinutes}, {2, SnoozeHours},    {3, SnoozeHours},    {4, SnoozeHours},
        {5, SnoozeHours},    {6, SnoozeHours},    {7, SnoozeHours},    {8, SnoozeHours},
    };
    // A tag outside 0 to 19 gives a default SnoozeChoice: count 1, unit -1, which is incomplete.
    if (tag < 0 || tag >= SnoozePresetCount) return {};
    return presets[tag];
}

DefaultSnooze ParseDefSoozeTime(std::string_view text) {
    DefaultSnooze result;
    // Without a colon, the value is the whole text and the unit is empty, so "30" gives 30 with
    // the default unit of minutes; each half falls back to its own default on its own.
    const auto colon = text.find(':');
    const std::string_view value = text.substr(0, colon);
    const std::string_view unit =
        colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
    if (!ParseWhole(value, result.value)) result.value = DefaultSnooze{}.value;
    if (!ParseWhole(unit, result.unit)) result.unit = DefaultSnooze{}.unit;
    return result;
}

std::string FormatDefSoozeTime(const DefaultSnooze& snooze) {
    return std::to_string(snooze.value) + ":" + std::to_string(snooze.unit);
}

std::string DefaultSnoozeCaption(const DefaultSnooze& snooze,
                                 const std::array<std::string, SnoozeUnitCount>& unitNames) {
    // Guards the index; an out-of-range unit leaves the count followed by a trailing blank.
    const bool known = snooze.unit >= 0 && snooze.unit < SnoozeUnitCount;
    return std::to_string(snooze.value) + " " +
           (known ? unitNames[static_cast<std::size_t>(snooze.unit)] : "");
}

std::string ReminderTimesLine(const TTask& task, std::string_view datePattern,
                              const MessageSource& messages) {
    std::string line = FormatDate(task.Activation, datePattern);
    if (IsCyclic(task)) {
        line += " (" + messages.GetMessageText(2309) + ": " + FormatDate(task.Start, datePattern) + ", " +
                DescribeCycle(task, messages) + ")";
    }
    return line;
}

void ReconcileSnooze(TTask& task, const Clock& clock) {
    if (!task.Snoozed) {
        RecomputeActivation(task, clock, Overtime::Ignored);
        return;
    }
    // Activation holds the snoozed time until RecomputeActivation overwrites it with the regular
    // one, so it is saved first.
    const TDateTime snoozed = task.Activation;
    const TDateTime regular = RecomputeActivation(task, clock, Overtime::Ignored);
    // A single task keeps the later of the two times. A cyclic task keeps the snooze only while it
    // comes first; otherwise the snooze is dropped and the regular time stays.
    if (!IsCyclic(task)) {
        if (snoozed > regular) task.Activation = snoozed;
    } else if (snoozed < regular) {
        task.Activation = snoozed;
    } else {
        task.Snoozed = false;
    }
}

void AcknowledgeReminder(TTask& task, const Clock& clock) {
    task.Snoozed = false;
    task.SnoozeLength = 0;
    // A single task has no next occurrence, so it ends with its Activation left as it was.
    if (!IsCyclic(task)) {
        task.Ended = true;
        return;
    }
    RecomputeActivation(task, clock, Overtime::Ignored);
    // An Accepted of -1 is left alone; any other value moves to the new activation.
    if (task.Accepted != -1) task.Accepted = task.Activation;
}

void SettleWithoutWindow(TTask& task, const Clock& clock) {
    task.InReminder = false;
    AcknowledgeReminder(task, clock);
    // Acknowledging has already cleared Snoozed, so the reconcile only recomputes the activation.
    ReconcileSnooze(task, clock);
}

SnoozeChoice OpenReminder(TTask& task, const Clock& clock) {
    task.InReminder = true;
    // Count 1 with unit -1 means nothing is selected; this is returned when no length was
    // remembered.
    SnoozeChoice remembered{SnoozeCountMin, -1};
    // Read before ReconcileSnooze, which may clear Snoozed on a cyclic task.
    if (task.Snoozed && task.SnoozeLength > 0) remembered = SnoozeChoiceForLength(task.SnoozeLength);
    ReconcileSnooze(task, clock);
    return remembered;
}

void AnswerOk(TTask& task, const SnoozeChoice& choice, bool remember, bool editRequested,
              const Clock& clock) {
    task.Snoozed = false;
    task.SnoozeLength = 0;
    // Edit acknowledges whatever the choice. Without it, a choice of 2 hours puts Activation at
    // now + 2/24 days.
    if (editRequested || !IsCompleteSnooze(choice)) {
        AcknowledgeReminder(task, clock);
    } else {
        const double length = SnoozeLengthDays(choice);
        task.Activation = clock.Now() + length;
        task.Snoozed = true;
        // The length is kept only with remember, for OpenReminder to show next time.
        if (remember) task.SnoozeLength = length;
    }
    task.InReminder = false;
    // Even a fresh snooze is reconciled, so on a cyclic task one that reaches past the next
    // occurrence is dropped again.
    ReconcileSnooze(task, clock);
}

void AnswerEnd(TTask& task) {
    task.Snoozed = false;
    // No recompute and no reconcile happen here: Activation stays as it was.
    task.Ended = true;
    task.InReminder = false;
}

} // namespace tickmind
