/*
 * Carries out a fired task's command. RunFiredCommand first minimises the other programs' windows
 * when the task asks. It then parses the command text once and dispatches on its form: a shutdown
 * goes to the shutdown services, a command line becomes a CommandJob for runCommandLine, and every
 * other form does nothing.
 */
#include "reminders/fired_command.h"

#include "core/task.h"
#include "core/task_values.h"
#include "platform/desktop_windows.h"
#include "reminders/shutdown_kind.h"

namespace tickmind {

void RunFiredCommand(const FiredCommandServices& services, const TTask& task) {
    if (task.MinimizeOthers) MinimizeOthers(services.desktop, services.ownPid);
    switch (ParseCommand(task.Command).form) {
    case CommandValue::Shutdown:
        RunShutdownCommand(services.language, services.clock, services.shutdown, task.Command,
                           services.addTask, services.countdownSecondMs);
        return;
    case CommandValue::Line:
        // runCommandLine is a std::function that may be empty; then the command line is dropped
        // with no report.
        if (services.runCommandLine)
            services.runCommandLine(CommandJob{task.Command, task.Name, task.Text, task.RunMinimized,
                                               task.MinimizeOthers, task.ID});
        return;
    case CommandValue::None:
    case CommandValue::Import:   // the tick hands imports to the importer
    case CommandValue::Unusable: // a damaged special value runs nothing
        return;
    }
}

} // namespace tickmind
