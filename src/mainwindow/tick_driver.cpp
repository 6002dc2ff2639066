#include "tick_driver.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <unistd.h>

#include "core/file_io.h"
#include "platform/sound_player.h"

namespace tickmind {

TickDriver::TickDriver(TaskList& tasks, const Clock& clock, SoundPlayer* player, TickSettings settings,
                       Hooks hooks, QObject* parent)
    : QObject(parent), m_tasks(tasks), m_clock(clock), m_player(player), m_settings(std::move(settings)),
      m_hooks(std::move(hooks)) {
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    connect(m_timer, &QTimer::timeout, this, &TickDriver::Tick);
}

void TickDriver::Start() {
    m_timer->setInterval(FirstTickMs);
    m_timer->start();
}

void TickDriver::Stop() {
    m_timer->stop();
}

void TickDriver::Tick() {
    m_timer->stop(); // ticks never overlap
    m_timer->setInterval(TickIntervalMs);
    const TDateTime now = m_clock.Now();
    m_hooks.newDay(now);
    const TickOutcome out =
        RunTick(m_tasks, now, m_settings, m_clock, m_hooks.shownInHot, [](const std::string& path) {
            return ::access(path.c_str(), R_OK) == 0 && FileExists(path);
        });
    // Task by task: a shutdown countdown (the command handler waits for it) holds back the sounds
    // and reminders of the tasks that fired after it until it is cancelled. The file is saved
    // before the first command, as a shutdown may end everything; a failed save has shown its
    // message already and the commands run all the same. Every task fired before an import gets
    // its command; the handler minimises other windows first, also for a task without a command.
    const QPointer<TickDriver> alive(this);
    bool saved = false;
    for (const FiredTask& f : out.fired) {
        if (TTask* task = m_tasks.FindTask(f.id)) {
            if (m_player) PlayChosenSound(*m_player, f.sound);
            if (m_reminderFactory)
                if (QObject* reminder = m_reminderFactory(*task)) m_reminders.push_back({f.id, reminder});
        }
        ++m_openReminders;
        if (!m_commandHandler || f.command == CommandKind::Import) continue;
        if (out.saveForCommand && !saved) {
            saved = true;
            static_cast<void>(m_hooks.save());
        }
        if (TTask* task = m_tasks.FindTask(f.id)) m_commandHandler(*task);
        if (!alive) return; // the program ended while the countdown was open
    }
    if (out.saveForCommand && !saved) static_cast<void>(m_hooks.save());
    if (!out.endedByImport) m_hooks.ticked(out);
    // The import task fired last; the importer may stop and start the timer itself.
    if (out.endedByImport && m_importHandler && !out.fired.empty())
        if (TTask* task = m_tasks.FindTask(out.fired.back().id)) m_importHandler(*task);
    m_timer->start();
}

bool TickDriver::ReminderAnswered(std::int32_t id) {
    const auto open = std::find_if(m_reminders.begin(), m_reminders.end(),
                                   [id](const OpenReminder& r) { return r.id == id; });
    if (open != m_reminders.end()) {
        open->reminder->deleteLater();
        m_reminders.erase(open);
    } else if (const auto ended = std::find(m_endedReminders.begin(), m_endedReminders.end(), id);
               ended != m_endedReminders.end()) {
        m_endedReminders.erase(ended);
        return false;
    }
    if (m_openReminders > 0) --m_openReminders;
    return true;
}

void TickDriver::EndAllReminders() {
    for (OpenReminder& r : m_reminders) {
        m_endedReminders.push_back(r.id);
        delete r.reminder;
    }
    m_reminders.clear();
    m_openReminders = 0;
    // A looping sound ends with its reminder's answer, which no longer comes.
    if (m_player) m_player->Stop();
}

void TickDriver::AbandonReminders() {
    for (OpenReminder& r : m_reminders)
        delete r.reminder;
    m_reminders.clear();
}

} // namespace tickmind
