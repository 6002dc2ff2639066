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

// Plays the sound the tick chose for a fired task; a file that cannot be played gives the
// system sound.
void PlayFiredSound(SoundPlayer& player, const SoundChoice& sound);

class TickDriver final : public QObject {
    Q_OBJECT
  public:
    // Builds the reminder of a fired task; the driver owns what it returns until the answer.
    using ReminderFactory = std::function<QObject*(TTask& task)>;
    using CommandHandler = std::function<void(TTask& task)>;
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
    int OpenReminderCount() const { return m_openReminders; }
    // The reminder of an answered task goes (later: it is still inside its own signal).
    void ReminderAnswered(std::int32_t id);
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
    std::vector<OpenReminder> m_reminders;
    int m_openReminders = 0;
};

} // namespace tickmind
