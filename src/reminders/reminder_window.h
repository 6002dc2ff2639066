#pragma once
// The window a firing task opens: its name, times and text, and the answers OK, snooze,
// "End this task" and "Edit task...". It changes only its own task and reports the answer
// with answered(); the main window then destroys it.
#include <QWidget>
#include <cstdint>
#include <span>

#include "config/apply_language.h"
#include "reminders/reminder_settings.h"
#include "reminders/snooze.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;
class QTextEdit;
class QTimer;
class QToolButton;
class QAction;

namespace tickmind {

struct AppServices;
class SoundPlayer;

// The language lines of the reminder window (section wnd#04).
std::span<const LangBinding> MsgFormLanguage();

class TMsgFrm final : public QWidget {
    Q_OBJECT
  public:
    TMsgFrm(AppServices& services, SoundPlayer& sound, TTask& task, const ReminderSettings& snapshot,
            QWidget* mainWindow);
    ~TMsgFrm() override;

    const TTask& Task() const { return m_task; }
    const ReminderSettings& Settings() const { return m_snapshot; }
    bool CountdownElapsed() const { return m_countdownElapsed; }
    bool EditRequested() const { return m_editRequested; }
    const QString& TimesLine() const { return m_timesLine; }
    int DefaultSnoozeValue() const { return m_defaultSnooze.value; }
    int DefaultSnoozeUnit() const { return m_defaultSnooze.unit; }
    bool IsAnswered() const { return m_answered; }
    // The e-mail of this reminder is on its way.
    bool IsSending() const;

    // The loaded language again (after the user switched it) and the task-bar button as the
    // settings now say; the answer and the countdown go on untouched.
    void ReapplyLanguage();
    void SetShowOnTaskbar(bool shown);

    // The user's answers, also reachable through the controls.
    void btnOKClick();
    void EditTaskClick();
    void EndCycleClick();

  Q_SIGNALS:
    // The reminder is answered: the task is written and the window hidden. edit asks the
    // main window to open the editor for the task.
    void answered(std::int32_t id, bool edit);
    // The e-mail countdown ran out before an answer.
    void countdownElapsed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildControls();
    void FormCreate();
    void ApplyTexts();
    void LoadNameAndTextFonts();
    void LoadDefaultSnooze();
    void StoreDefaultSnooze();
    void ShowSnooze(const SnoozeChoice& choice);
    SnoozeChoice CurrentSnooze() const;
    void UpdateRememberEnabled();
    void EnableRemember();
    void spinSnoozeChange();
    void cboxSnoozeChange();
    void PredefTimeMenuClick(int tag);
    void DefaultSnoozeClick();
    void Timer1Timer();
    // The one e-mail of this reminder, started by the countdown or at once for a zero wait.
    void SendMail();
    void IpSmtpClient1TaskComplete(std::uint64_t sendId, bool accepted);
    void Fold(bool folded);
    // Every command that ends the reminder asks this first; the e-mail in flight may refuse.
    bool FormCloseQuery();
    void Finish(std::int32_t id, bool edit);
    void ToggleFlash();

    AppServices& m_s;
    SoundPlayer& m_sound;
    TTask& m_task;
    ReminderSettings m_snapshot;
    QWidget* m_mainWindow;
    QString m_timesLine;
    DefaultSnooze m_defaultSnooze;
    bool m_countdownElapsed = false;
    bool m_editRequested = false;
    bool m_answered = false;
    bool m_suspendChange = false;
    bool m_flashOn = true;
    std::uint64_t m_sendId = 0; // 0 until the e-mail is started

    class ElidedLabel* m_name = nullptr;
    QLabel* m_times = nullptr;
    QTextEdit* m_text = nullptr;
    class CountSpinBox* m_spin = nullptr;
    QComboBox* m_unit = nullptr;
    QToolButton* m_snoozeButton = nullptr;
    QCheckBox* m_remember = nullptr;
    QToolButton* m_ok = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_end = nullptr;
    QAction* m_selAsDefault = nullptr;
    QAction* m_defSnooze = nullptr;
    QTimer* m_timer = nullptr;
    QTimer* m_flashTimer = nullptr;
    QWidget* m_body = nullptr;
};

} // namespace tickmind
