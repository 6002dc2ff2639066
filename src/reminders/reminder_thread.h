#pragma once
// The reminder of one fired task: takes the settings snapshot when the task fires, then has
// the window built and shown in two steps from the event loop, so the tick that fired the task
// finishes first. The main window owns this object and destroys it when the answer arrives.
#include <QObject>
#include <cstdint>
#include <memory>

#include "reminders/reminder_settings.h"

class QWidget;

namespace tickmind {

struct AppServices;
class SoundPlayer;
class TMsgFrm;
class TTask;

class TMsgThread final : public QObject {
    Q_OBJECT
  public:
    TMsgThread(AppServices& services, SoundPlayer& sound, TTask& task, QWidget* mainWindow);
    ~TMsgThread() override;

    std::int32_t TaskId() const;
    TTask& Task() const { return m_task; }
    // Null until the first step has run.
    TMsgFrm* Window() const { return m_window.get(); }
    const ReminderSettings& Snapshot() const { return m_snapshot; }

  Q_SIGNALS:
    // The window's answer, passed on; connect it queued so the window's handler has returned
    // before the receiver destroys this object.
    void answered(std::int32_t id, bool edit);
    // The task is now in a reminder (or settled): the tray hint should follow.
    void trayHintChanged();

  private:
    void BuildWindow();
    void ShowWindow();

    AppServices& m_s;
    SoundPlayer& m_sound;
    TTask& m_task;
    QWidget* m_mainWindow;
    ReminderSettings m_snapshot;
    std::unique_ptr<TMsgFrm> m_window;
};

} // namespace tickmind
