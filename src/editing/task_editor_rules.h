#pragma once
// The task editor's rules that need no window: the start and stop defaults, the Show-in-Hot
// count and unit, and the encoded Sound and Command values with the texts that stand for them.
#include <functional>
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "core/messages.h"
#include "core/task.h"
#include "core/task_values.h"

namespace tickmind {

// Moves a time on by a default period of `days`: below one day exactly; below a week in whole
// days; up to 31 days in whole weeks; then in whole months (days / 31) and from 372 days in whole
// years (days / 372), by the calendar with the time of day kept. A day the target month lacks
// becomes its last day (31 January + 1 month = 28 or 29 February). Zero, negative or
// non-finite periods move nothing; the result never passes the last day of 9999.
TDateTime AddDefaultPeriod(TDateTime from, double days);

// The start a new task gets: now + 1 hour for exactly 1/24, else AddDefaultPeriod(now, addition).
// Both are cut to whole seconds, as the time pickers show them.
TDateTime DefaultStart(TDateTime now, double addition);

// Moves the date by whole months, the year carried; the day is clamped to the target month.
TDateTime AddMonthsClamped(TDateTime value, long long months);

// The Show-in-Hot controls: a count 1 to 60 of minutes, hours, days or weeks.
enum HotUnit { HotMinute = 0, HotHour, HotDay, HotWeek };
inline constexpr int HotCountMin = 1;
inline constexpr int HotCountMax = 60;

struct HotSpan {
    int count = 1;
    int unit = HotDay;
    bool beep = false; // the rule changed what the user typed or chose
    bool operator==(const HotSpan& o) const { return count == o.count && unit == o.unit; }
};

// A stored ToHot (days) as count and unit; the count is clamped to the spin range.
HotSpan ShowToHot(double days);
double ToHotDays(int count, int unit);
// After the count changed: 60 minutes become 1 hour, 24 hours 1 day, 7 days 1 week.
HotSpan CarryHotCount(int count, int unit);
// After the unit changed: at most 59 minutes, 23 hours, 6 days.
HotSpan ClampHotCount(int count, int unit);

// What the sound label shows (UTF-8): the path as stored, or message 2300 / 2301, or 2302, a
// blank and the melody's name (melodyName is given the 1-based number).
std::string SoundLabel(std::string_view value, const MessageSource& messages,
                       const std::function<std::string(int)>& melodyName);

// The menu's shutdown items, tag 0 to 3: halt, power off, restart, log off.
ShutdownOrder ShutdownOrderOfItem(int tag, bool force);

// What the command box shows for the two special values (UTF-8; the marker bytes as shown):
// the prefix, the kind's name (2304 to 2307), a blank, message 2308 and a blank when forced,
// three markers; or the prefix, the mode's name (2310 to 2312), " » " and the path.
std::string ShutdownText(ShutdownOrder order, const MessageSource& messages);
std::string ImportText(int mode, std::string_view file, const MessageSource& messages);

// The task's own rules once OK has stored the controls into it: a stored task is neither snoozed,
// ended nor removed; an import runs without a reminder window; the activation is computed anew
// from the start; a task that confirms each cycle has accepted up to that new activation.
void FinishEditedTask(TTask& task, bool confirmEachCycle, const Clock& clock);

// The folder the command's file dialog remembers: that of the program word of a plain command
// line with a path, else empty.
std::string CommandRecentFolder(std::string_view command);

// The file and folder parts of a path ("/a/b.wav" -> "/a", "b.wav").
std::string FolderOfPath(std::string_view path);
std::string FileNameOfPath(std::string_view path);

} // namespace tickmind
