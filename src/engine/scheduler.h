#pragma once
// The decisions of the 10-second tick: which tasks fire (at most three, in list order), which
// sound each plays, how a shutdown command settles its task at once, which tasks enter Hot.
// The window carries out the effects: sounds, reminders, saving, lists and the tray.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/task_file.h"
#include "core/task_values.h"

namespace tickmind {

inline constexpr int TickIntervalMs = 10000;
inline constexpr int FirstTickMs = 2000;
inline constexpr int MaxFiredPerTick = 3;

// The sound a firing task plays; fileExists decides between the file and the system sound.
SoundChoice ChooseSound(const TTask& task, const std::string& favouriteSound,
                        const std::function<bool(const std::string&)>& fileExists);

// Unusable: a damaged shutdown or import value; it runs, shuts down and imports nothing.
enum class CommandKind { None, Shutdown, Import, CommandLine, Unusable };
CommandKind KindOfCommand(const std::string& command);

struct FiredTask {
    std::int32_t id = 0;
    SoundChoice sound;
    CommandKind command = CommandKind::None;
};

struct TickSettings {
    std::string favouriteSound;
    bool moveFinishedToTrash = false;
};

struct TickOutcome {
    std::vector<FiredTask> fired;         // in firing order; each task is now InReminder
    std::vector<std::int32_t> enteredHot; // in list order
    bool endedByImport = false;           // an import command ended the tick
    bool saveForCommand = false;          // a fired task had a command: save at once
    bool midnightMinute = false;          // the first minute of the day: refresh the tray hint
};

// The enters-Hot test: not yet shown in the Hot list, and its activation is nearer than its
// lead time (now read at the moment of the test).
bool EntersHot(const TTask& task, TDateTime now, bool shownInHot);

// Walks the task list once at `now`. inHotRows tells whether the Hot list already shows a task;
// clockNow is read for each enters-Hot test, as the scheduler does.
TickOutcome RunTick(TaskList& tasks, TDateTime now, const TickSettings& settings, const Clock& clock,
                    const std::function<bool(std::int32_t)>& inHotRows,
                    const std::function<bool(const std::string&)>& fileExists);

} // namespace tickmind
