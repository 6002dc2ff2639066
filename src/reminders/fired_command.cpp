#include "reminders/fired_command.h"

#include "core/task.h"
#include "platform/desktop_windows.h"
#include "reminders/shutdown_kind.h"

namespace tickmind {

void RunFiredCommand(const FiredCommandServices& services, const TTask& task) {
    if (task.MinimizeOthers) MinimizeOthers(services.desktop, services.ownPid);
    if (task.Command.empty()) return;
    if (IsShutdownCommand(task.Command)) {
        RunShutdownCommand(services.language, services.clock, services.shutdown, task.Command,
                           services.addTask, services.countdownSecondMs);
        return;
    }
    if (services.runCommandLine)
        services.runCommandLine(
            CommandJob{task.Command, task.Name, task.Text, task.RunMinimized, task.MinimizeOthers, task.ID});
}

} // namespace tickmind
