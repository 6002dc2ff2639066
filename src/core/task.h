#pragma once
// One reminder in memory. Field names are the keys of the task file.
#include <cstdint>
#include <memory>
#include <string>

#include "date_time.h"
#include "task_values.h"

namespace tickmind {

inline constexpr std::int32_t IdNotInList = -1;
inline constexpr std::int32_t IdRemovedForGood = -10;
inline constexpr std::int32_t IdPrefilledNew = -1000;

class TTask {
  public:
    TTask() = default; // the empty task
    TTask(std::string name, std::string text, TDateTime start, TDateTime stop, bool dontRemindWhenOvertime,
          std::string sound, std::int32_t id, std::int32_t cycleMode, std::int32_t cycle1,
          std::int32_t cycle2, std::int32_t noWeekend, std::string command, bool runMinimized,
          bool minimizeOthers, bool sendSMS, std::int32_t waitForSMS, TDateTime accepted, std::string type,
          bool noWindow, bool playSndAgain);

    std::string Name;
    std::string Text; // line breaks as CR LF
    std::string Command;
    bool RunMinimized = false;
    bool MinimizeOthers = false;
    TDateTime Start = 0;
    TDateTime Stop = 0;
    bool DontRemindWhenOvertime = false;
    std::string Sound;
    bool PlaySndAgain = false;
    std::int32_t ID = IdNotInList;
    std::string Type = "0";
    bool SendSMS = false;
    std::int32_t WaitForSMS = 0;
    std::int32_t CycleMode = 0;
    std::int32_t Cycle_1 = -1;
    std::int32_t Cycle_2 = 0;
    double ToHot = 1.0;
    bool Ended = false;
    TDateTime Activation = 0;
    TDateTime Accepted = -1;
    bool NoWindow = false;
    bool Snoozed = false;
    double SnoozeLength = 0;
    std::int32_t NoWeekend = -1;
    bool WeekendShifted = false;
    bool InReminder = false;
    bool Removed = false;
    bool UseReferenceTime = false;
    TDateTime ReferenceTime = 0;
};

// The text in one line: before the first "#0" of its stored form, trailing blanks and
// control characters removed, then "..."; a one-line text unchanged.
std::string TextSummary(const TTask& task);

// Equality of the "skip the same" import: every stored field but ID, Activation, Accepted
// and Snoozed, strings byte for byte, times as exact doubles.
bool SameTask(const TTask& a, const TTask& b);
// Equal for tasks that SameTask finds equal.
std::size_t SameTaskHash(const TTask& task);

// A warning for the user: a single task named "WARNING" with a window, due at once, of no type.
std::unique_ptr<TTask> MakeWarningTask(std::string text, TDateTime now);

// A reference time of 0 makes the activation computation use the clock again.
void SetReferenceTime(TTask& task, TDateTime t);

} // namespace tickmind
