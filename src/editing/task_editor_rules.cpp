/*
 * Holds calculations and texts for the task editor that use no widgets. They cover default start
 * times under calendar limits, conversion between a day length and a count with a unit, the labels
 * for sound, shutdown and import values, the resetting of an edited task before it is scheduled,
 * and path helpers for recent folders. The day-based values are TDateTime days.
 */
#include "task_editor_rules.h"

#include <algorithm>
#include <cmath>

#include "core/cycle.h"
#include "core/task.h"
#include "core/text_encoding.h"
#include "core/values.h"

namespace tickmind {
namespace {

// The last millisecond of 9999-12-31: calendar arithmetic stops there.
constexpr double LatestTime = MaxDateTime - 0.001 * OneSecond;

TDateTime KeepInCalendar(TDateTime value) {
    // Keeps results between MinDateTime and the last millisecond of 9999-12-31.
    return std::clamp(value, MinDateTime, LatestTime);
}

constexpr double OneHourExactly = 1.0 / 24.0;
// A start addition written with fifteen digits reads back a hair away from 1/24.
constexpr double HourTolerance = 1e-9;

} // namespace

// Counts months as year times 12 plus month minus 1, and clamps the count between 12 (January of
// year 1) and 9999 times 12 plus 11 (December 9999). The day is then cut to the length of the new
// month; for example, January 31 plus one month gives the last day of February. A value that
// cannot be decomposed is returned unchanged.
TDateTime AddMonthsClamped(TDateTime value, long long months) {
    const auto parts = DecomposeDateTime(value);
    if (!parts) return value;
    const long long index = std::clamp(static_cast<long long>(parts->year) * 12 + (parts->month - 1) + months,
                                       12LL, 9999LL * 12 + 11);
    DateParts moved = *parts;
    moved.year = static_cast<int>(index / 12);
    moved.month = static_cast<int>(index % 12) + 1;
    moved.day = std::min(moved.day, DaysInMonth(moved.year, moved.month));
    return ComposeDateTime(moved);
}

// Picks the step from the length. Up to 23/24 day, the exact length is added; below 7 days, whole
// days; up to 31 days, whole weeks; below 372 days, days/31 months; beyond that, whole years. For
// example, 0.5 adds 12 hours, 3.7 adds 3 days, 20 adds 14 days, 62 adds 2 months, and 800 adds 24
// months. A length between 23/24 and 1 rounds down to zero days and returns from unchanged.
TDateTime AddDefaultPeriod(TDateTime from, double days) {
    if (!std::isfinite(days) || days <= 0) return from;
    // Beyond ten thousand years every calendar step ends at 9999 anyway.
    days = std::min(days, 372.0 * 10000);
    if (days <= 23.0 / 24.0) return KeepInCalendar(from + days);
    if (days < 7) return KeepInCalendar(from + std::floor(days));
    if (days <= 31) return KeepInCalendar(from + 7 * std::floor(days / 7));
    if (days < 372) return AddMonthsClamped(from, static_cast<long long>(days / 31));
    return AddMonthsClamped(from, 12 * static_cast<long long>(days / 31 / 12));
}

// Drops the milliseconds of now. An addition within HourTolerance of 1/24 adds exactly 1/24
// instead of the stored value; any other addition goes through AddDefaultPeriod.
TDateTime DefaultStart(TDateTime now, double addition) {
    auto parts = DecomposeDateTime(now);
    if (!parts) return now;
    parts->msec = 0;
    const TDateTime base = ComposeDateTime(*parts);
    if (std::fabs(addition - OneHourExactly) < HourTolerance) return KeepInCalendar(base + OneHourExactly);
    return AddDefaultPeriod(base, addition);
}

// Picks minutes, hours, days or weeks by size. A small allowance is added before truncating, so
// that a length stored a hair short of a whole count does not drop by one; for example, 30/1440
// gives 30.00069 and so 30 minutes. Weeks get no allowance. The count is clamped to HotCountMin to
// HotCountMax. A non-finite length gives a default HotSpan.
HotSpan ShowToHot(double d) {
    HotSpan span;
    if (!std::isfinite(d)) return span;
    double count = 0;
    if (d <= 59.0 / 1440.0) {
        span.unit = HotMinute;
        count = d * 24 * 60 + 0.00069;
    } else if (d <= 23.0 / 24.0 + 0.00069) {
        span.unit = HotHour;
        count = d * 24 + 0.00069;
    } else if (d <= 7.00069) {
        span.unit = HotDay;
        count = d + 0.00069;
    } else {
        span.unit = HotWeek;
        count = d / 7;
    }
    span.count = static_cast<int>(std::clamp(std::trunc(count), double(HotCountMin), double(HotCountMax)));
    return span;
}

// Unit 0 to 3 means minute, hour, day or week; a unit out of range is clamped to the nearest of
// these.
double ToHotDays(int count, int unit) {
    static constexpr double lengths[4] = {OneMinute, OneHour, 1.0, 7.0};
    return count * lengths[std::clamp(unit, 0, 3)];
}

// Carries an overflowing count into the next unit: 60 minutes become 1 hour, 24 hours become 1
// day, and 7 days become 1 week. The third field is true whenever the given count or unit was
// changed.
HotSpan CarryHotCount(int count, int unit) {
    if (count < HotCountMin) return {HotCountMin, unit, true};
    if (unit == HotMinute && count >= 60) return {1, HotHour, true};
    if (unit == HotHour && count >= 24) return {1, HotDay, true};
    if (unit == HotDay && count >= 7) return {1, HotWeek, true};
    if (count > HotCountMax) return {HotCountMax, unit, true};
    return {count, unit, false};
}

// Keeps the count within its unit instead of carrying it: at most 59 minutes, 23 hours, 6 days or
// HotCountMax weeks, and at least HotCountMin.
HotSpan ClampHotCount(int count, int unit) {
    static constexpr int most[4] = {59, 23, 6, HotCountMax};
    const int limit = most[std::clamp(unit, 0, 3)];
    if (count > limit) return {limit, unit, true};
    if (count < HotCountMin) return {HotCountMin, unit, true};
    return {count, unit, false};
}

// Uses messages 2300 to 2302 for the default, favourite and melody forms. melodyName is given
// sound.melody plus 1. A file sound shows the value itself.
std::string SoundLabel(std::string_view value, const MessageSource& messages,
                       const std::function<std::string(int)>& melodyName) {
    const SoundValue sound = ParseSound(value);
    switch (sound.form) {
    case SoundValue::None:
        return {};
    case SoundValue::Default:
        return messages.GetMessageText(2300);
    case SoundValue::Favourite:
        return messages.GetMessageText(2301);
    case SoundValue::Melody:
        return messages.GetMessageText(2302) + " " + melodyName(sound.melody + 1);
    case SoundValue::File:
        return DisplayText(value);
    }
    return {};
}

// Tags 0 to 3 stand for halt, power off, reboot and log off; other tags are clamped to the nearest
// of these.
ShutdownOrder ShutdownOrderOfItem(int tag, bool force) {
    static constexpr ShutdownKind kinds[4] = {ShutdownKind::Halt, ShutdownKind::PowerOff,
                                              ShutdownKind::Reboot, ShutdownKind::LogOff};
    return {kinds[std::clamp(tag, 0, 3)], force};
}

// Builds the command prefix, the text for the kind (2304 to 2307, with halt and None both using
// 2304), the word from 2308 when forced, and then MelodySoundPrefix.
std::string ShutdownText(ShutdownOrder order, const MessageSource& messages) {
    int message = 2304;
    switch (order.kind) {
    case ShutdownKind::PowerOff:
        message = 2305;
        break;
    case ShutdownKind::Reboot:
        message = 2306;
        break;
    case ShutdownKind::LogOff:
        message = 2307;
        break;
    case ShutdownKind::Halt:
    case ShutdownKind::None:
        break;
    }
    std::string text = DisplayText(ShutdownCommandPrefix) + messages.GetMessageText(message) + " ";
    if (order.force) text += messages.GetMessageText(2308) + " ";
    return text + DisplayText(MelodySoundPrefix);
}

std::string ImportText(int mode, std::string_view file, const MessageSource& messages) {
    // The mode is clamped to 1 to 3, so the text comes from messages 2310 to 2312, followed by »
    // and the file.
    return DisplayText(ImportCommandPrefix) + messages.GetMessageText(2309 + std::clamp(mode, 1, 3)) +
           " \u00BB " + DisplayText(file);
}

// Clears the snoozed, ended and removed flags, makes import commands run without a window, and
// restarts activation from Start before recomputing it. When each cycle must be confirmed,
// Accepted is set to the new activation; otherwise it is -1.
void FinishEditedTask(TTask& task, bool confirmEachCycle, const Clock& clock) {
    task.Snoozed = false;
    task.Ended = false;
    task.Removed = false;
    if (ParseCommand(task.Command).form == CommandValue::Import) task.NoWindow = true;
    task.Activation = task.Start;
    SetReferenceTime(task, 0);
    RecomputeActivation(task, clock);
    task.Accepted = confirmEachCycle ? task.Activation : -1;
}

// For example, "/a/b.wav" gives "/a", "/b.wav" gives "/", and a path without a slash gives "".
std::string FolderOfPath(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

// The text after the last slash, or the whole path when there is no slash.
std::string FileNameOfPath(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Returns "" for a blank command, for one containing the first three characters of the shutdown or
// import prefix, and for one with a quote followed by a blank. Otherwise it drops leading blanks
// and one pair of enclosing quotes, so "\"/usr/bin/app\"" gives "/usr/bin".
std::string CommandRecentFolder(std::string_view command) {
    const auto first = command.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    if (command.find(ShutdownCommandPrefix.substr(0, 3)) != std::string_view::npos ||
        command.find(ImportCommandPrefix.substr(0, 3)) != std::string_view::npos ||
        command.find("\" ") != std::string_view::npos)
        return {};
    std::string_view text = command.substr(first);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return FolderOfPath(text);
}

} // namespace tickmind
