#pragma once
// The reminder's snooze controls and answers as plain rules over the task record, so the
// window only moves values between its widgets and these functions.
#include <array>
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "core/messages.h"
#include "core/settings_keys.h"
#include "core/task.h"

namespace tickmind {

// Items of the unit box, in order; 0 is the empty item (no snooze).
enum SnoozeUnit { SnoozeNone = 0, SnoozeMinutes, SnoozeHours, SnoozeDays, SnoozeWeeks };
inline constexpr int SnoozeUnitCount = 5;
inline constexpr int SnoozeCountMin = 1;
inline constexpr int SnoozeCountMax = 99;

// Days in one unit; 0 for the empty item and any index outside the box.
double SnoozeUnitSpan(int unit);

struct SnoozeChoice {
    int count = 1;
    int unit = -1; // -1: nothing selected in the unit box
    bool operator==(const SnoozeChoice&) const = default;
};

// A choice after a correction, and whether the correction deserves the default beep.
struct SnoozeCorrection {
    SnoozeChoice choice;
    bool beep = false;
};

// A count that reaches the next unit carries into it: 60 minutes become 1 hour, 24 hours 1 day,
// 7 days 1 week.
SnoozeCorrection CarrySnoozeCount(SnoozeChoice choice);
// After the unit changed: a count above the unit's largest (59, 23, 6) is clamped to it.
SnoozeCorrection ClampSnoozeCount(SnoozeChoice choice);
// "remember" and "selected as default" are offered for a complete choice only.
bool IsCompleteSnooze(const SnoozeChoice& choice);
// Count x unit in days; 0 for an incomplete choice.
double SnoozeLengthDays(const SnoozeChoice& choice);
// A remembered length shown in the controls (counts truncated, about a minute of slack).
SnoozeChoice SnoozeChoiceForLength(double days);

// The preset items of the snooze menu, told apart by their tags 0 to 19.
inline constexpr int SnoozePresetCount = 20;
SnoozeChoice SnoozePreset(int tag);

// The user's default snooze, kept as "count:unit" in Common\DefSoozeTime.
inline constexpr std::string_view DefSoozeTimeDefault = keys::DefSoozeTime.def;
struct DefaultSnooze {
    int value = 15;
    int unit = SnoozeMinutes;
    bool operator==(const DefaultSnooze&) const = default;
};
DefaultSnooze ParseDefSoozeTime(std::string_view text);
std::string FormatDefSoozeTime(const DefaultSnooze& snooze);
// "count unit-name"; a unit outside the box has no name.
std::string DefaultSnoozeCaption(const DefaultSnooze& snooze,
                                 const std::array<std::string, SnoozeUnitCount>& unitNames);

// The activation line under the name; a cyclic task adds its start and cycle in brackets.
std::string ReminderTimesLine(const TTask& task, std::string_view datePattern, const MessageSource& messages);

// Keeps a snoozed time only while it lies before the next regular occurrence of a cyclic task
// (or after the start of a single one); otherwise the regular schedule wins. The task fired on
// time, so "don't remind when overtime" does not end it here, nor in the answers below.
void ReconcileSnooze(TTask& task, const Clock& clock);

// The reminder seen: a single task ends, a cyclic one moves on (and its pending confirmation
// with it). Clears the snooze.
void AcknowledgeReminder(TTask& task, const Clock& clock);

// A task that fires without a window is settled at once as if acknowledged.
void SettleWithoutWindow(TTask& task, const Clock& clock);

// The window opening over a task: marks it in a reminder and lines the snooze up with the
// schedule. Returns the remembered snooze to show, if any (unit -1 when none).
SnoozeChoice OpenReminder(TTask& task, const Clock& clock);

// OK (or edit, which always acknowledges): a complete snooze choice snoozes, anything else
// acknowledges.
void AnswerOk(TTask& task, const SnoozeChoice& choice, bool remember, bool editRequested, const Clock& clock);

// "End this task": the cycle is over for good.
void AnswerEnd(TTask& task);

} // namespace tickmind
