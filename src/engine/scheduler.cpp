/*
 * Carries out the tick decisions declared in scheduler.h. RunTick walks the task list once and
 * uses ChooseSound and KindOfCommand for each task that fires. It uses EntersHot for each task it
 * does not skip, and returns one TickOutcome for the window to act on. The tick changes tasks
 * directly: it sets InReminder, and for a shutdown command it also sets the next activation or
 * ends the task.
 */
#include "scheduler.h"

#include <cmath>

#include "core/cycle.h"
#include "core/task_values.h"

namespace tickmind {

SoundChoice ChooseSound(const TTask& task, const std::string& favouriteSound,
                        const std::function<bool(const std::string&)>& fileExists) {
    // Looping needs a window whose answer stops it.
    return ChooseSound(task.Sound, favouriteSound, task.PlaySndAgain && !task.NoWindow, fileExists);
}

// The switch names every CommandValue form; the return after it covers a form value outside those
// five.
CommandKind KindOfCommand(const std::string& command) {
    switch (ParseCommand(command).form) {
    case CommandValue::None:
        return CommandKind::None;
    case CommandValue::Line:
        return CommandKind::CommandLine;
    case CommandValue::Shutdown:
        return CommandKind::Shutdown;
    case CommandValue::Import:
        return CommandKind::Import;
    case CommandValue::Unusable:
        return CommandKind::Unusable;
    }
    return CommandKind::None;
}

bool EntersHot(const TTask& task, TDateTime now, bool shownInHot) {
    return !shownInHot && task.Activation - now < task.ToHot;
}

TickOutcome RunTick(TaskList& tasks, TDateTime now, const TickSettings& settings, const Clock& clock,
                    const std::function<bool(std::int32_t)>& inHotRows,
                    const std::function<bool(const std::string&)>& fileExists) {
    TickOutcome out;
    int fired = 0;
    for (const auto& entry : tasks) {
        // The cap is checked before each entry, so after the third firing the tasks still in the
        // list get neither a firing nor an enters-Hot test this tick.
        if (fired >= MaxFiredPerTick) break;
        if (!entry) continue;
        TTask& t = *entry;
        // Skipped tasks also miss the Hot test below. Setting InReminder when a task fires is what
        // keeps it out of the next ticks until its reminder is dealt with.
        if (t.Removed || t.ID == IdRemovedForGood || t.Activation == 0 || t.Ended || t.InReminder) continue;
        if (now >= t.Activation) {
            ++fired;
            t.InReminder = true;
            FiredTask f{t.ID, ChooseSound(t, settings.favouriteSound, fileExists), KindOfCommand(t.Command)};
            if (f.command == CommandKind::Shutdown) {
                // The system may go down: settle the task now.
                if (t.CycleMode != 0) {
                    RecomputeActivation(t, clock, Overtime::Ignored); // it fired on time
                    // An Accepted of -1 is left as it stands; any other value follows the newly
                    // computed activation.
                    if (t.Accepted != -1) t.Accepted = t.Activation;
                } else {
                    t.Ended = true;
                    t.Removed = settings.moveFinishedToTrash;
                }
            }
            if (f.command != CommandKind::None) out.saveForCommand = true;
            out.fired.push_back(f);
            if (f.command == CommandKind::Import) {
                out.endedByImport = true;
                // Returning here leaves the later tasks untested and midnightMinute false.
                return out;
            }
        }
        // This test reads clock.Now() rather than now, so a slow tick compares against the current
        // moment.
        if (EntersHot(t, clock.Now(), inHotRows(t.ID))) out.enteredHot.push_back(t.ID);
    }
    const double timeOfDay = now - std::floor(now);
    // The floor removes the whole days, leaving the part of the day. The flag is set when that
    // part is below OneMinute, for a now that is not negative.
    out.midnightMinute = now >= 0 && timeOfDay < OneMinute;
    return out;
}

} // namespace tickmind
