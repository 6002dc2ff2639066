#pragma once
// What a fired task's command does: the other programs' windows are minimised first when the task
// asks, then a shutdown command runs its countdown (modal, so the tick waits for it) and any other
// command line starts in the background.
#include <sys/types.h>

#include <functional>

#include "reminders/command_line.h"
#include "reminders/shutdown_window.h"

namespace tickmind {

class Clock;
class DesktopWindows;
class Language;
class ShutdownService;
class TTask;

struct FiredCommandServices {
    Language& language;
    const Clock& clock;
    ShutdownService& shutdown;
    DesktopWindows& desktop;
    std::function<void(const CommandJob&)> runCommandLine;
    AddTaskSink addTask; // the warning task of a refused shutdown
    pid_t ownPid;        // whose windows stay when others are minimised
    int countdownSecondMs = 1000;
};

void RunFiredCommand(const FiredCommandServices& services, const TTask& task);

} // namespace tickmind
