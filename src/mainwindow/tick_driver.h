#pragma once
// The activation tick: the timer, the sounds and reminders of fired tasks, their commands, and
// the reminders open until answered. The window refreshes its lists and tray from the outcome.
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/task_file.h"
#include "engine/scheduler.h"

class QTimer;

namespace tickmind {

class SoundPlayer;

class TickDriver final : public QObject {
    Q_OBJECT
  public:
    // Builds the reminder of a fired task; the driver owns what it returns until the answer.
    using ReminderFactory = std::function<QObject*(TTask& task)>;
    using CommandHandler = std::function<void(TTask& task)>;
    // The import-command task that ended a tick; the timer is started again after it returns.
    using ImportHandler = std::function<void(TTask& task)>;
    struct Hooks {
        std::function<bool(std::int32_t id)> shownInHot;
        std::function<void(TDateTime now)> newDay;
        std::function<bool()> save;
        // After the effects of a tick that was not ended by an import.
        std::function<void(const TickOutcome& outcome)> ticked;
    };

    TickDriver(TaskList& tasks, const Clock& clock, SoundPlayer* player, TickSettings settings, Hooks hooks,
               QObject* parent);

    // The first tick comes two seconds after this, then every ten seconds.
    void Start();
    void Stop();
    void Tick();
    QTimer* Timer() const { return m_timer; }
    const TickSettings& Settings() const { return m_settings; }
    void SetSettings(TickSettings settings) { m_settings = std::move(settings); }

    void SetReminderFactory(ReminderFactory factory) { m_reminderFactory = std::move(factory); }
    void SetCommandHandler(CommandHandler handler) { m_commandHandler = std::move(handler); }
    void SetImportHandler(ImportHandler handler) { m_importHandler = std::move(handler); }
    int OpenReminderCount() const { return m_openReminders; }
    // The reminder of an answered task goes (later: it is still inside its own signal). False for
    // an answer from a reminder that an import ended: its task is gone and the ID may be another's.
    bool ReminderAnswered(std::int32_t id);
    // Ends every reminder at once (an import is about to replace every task).
    void EndAllReminders();
    // Deletes the reminders still open; their tasks were saved as snoozed.
    void AbandonReminders();

  private:
    struct OpenReminder {
        std::int32_t id;
        QObject* reminder; // owned; deleted when answered
    };

    TaskList& m_tasks;
    const Clock& m_clock;
    SoundPlayer* m_player;
    TickSettings m_settings;
    Hooks m_hooks;
    QTimer* m_timer = nullptr;
    ReminderFactory m_reminderFactory;
    CommandHandler m_commandHandler;
    ImportHandler m_importHandler;
    std::vector<std::int32_t> m_endedReminders; // answers that may still be on their way
    std::vector<OpenReminder> m_reminders;
    int m_openReminders = 0;
};

} // namespace tickmind
