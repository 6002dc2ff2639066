#pragma once
// The countdown a fired shutdown task shows: 31 seconds to cancel, then the system is shut
// down, powered off, restarted or the user logged off through the shutdown service.
#include <QDialog>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "config/apply_language.h"
#include "core/task.h"
#include "reminders/shutdown_kind.h"

class QLabel;
class QPushButton;
class QTimer;

namespace tickmind {

class Clock;
class Language;
class ShutdownService;

// Takes a new task into the task list (a warning when the shutdown fails).
using AddTaskSink = std::function<void(std::unique_ptr<TTask>)>;

// The language lines of the countdown window (section wnd#12).
std::span<const LangBinding> ShutdownFormLanguage();

// The warning task for a refused shutdown, worded by the language file.
std::unique_ptr<TTask> MakeShutdownWarningTask(const Language& language, ShutdownKind kind,
                                               const std::string& error, TDateTime now);

class TTickmindShutdownForm final : public QDialog {
    Q_OBJECT
  public:
    // tickMs is one second of the countdown; tests pass 0 to run through it at once.
    TTickmindShutdownForm(Language& language, const Clock& clock, ShutdownService& service,
                          std::string command, AddTaskSink addTask, int tickMs = 1000);

    const ShutdownOrder& Order() const { return m_order; }
    int SecondsLeft() const { return m_countdown.SecondsLeft(); }
    ShutdownCountdown::State State() const { return m_countdown.Current(); }

    // One second of the countdown; at the end the window closes and the request is sent.
    void TickSecond();
    void btnCancelClick();
    // Esc and the close button cancel like the Cancel button.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BringToFront();
    void Elapse();

    Language& m_language;
    const Clock& m_clock;
    ShutdownService& m_service;
    std::string m_command;
    ShutdownOrder m_order;
    AddTaskSink m_addTask;
    ShutdownCountdown m_countdown;
    QLabel* m_seconds = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer* m_timer = nullptr;
};

// What the scheduler calls for a fired task whose command is a shutdown command: the
// countdown runs modally, then the request goes out. False when the command names no kind,
// in which case nothing is shown and nothing requested. tickMs as for the window.
bool RunShutdownCommand(Language& language, const Clock& clock, ShutdownService& service,
                        const std::string& command, const AddTaskSink& addTask, int tickMs = 1000);

} // namespace tickmind
