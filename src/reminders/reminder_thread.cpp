#include "reminder_thread.h"

#include "reminders/reminder_window.h"
#include "widgets/app_services.h"
#include "widgets/window_helpers.h"

namespace tickmind {

TMsgThread::TMsgThread(AppServices& services, SoundPlayer& sound, TTask& task, QWidget* mainWindow)
    : QObject(nullptr), m_s(services), m_sound(sound), m_task(task), m_mainWindow(mainWindow),
      m_snapshot(ReadReminderSettings(services.settings)) {
    // Both steps wait for the event loop, as the reminder used to wait for the main thread.
    QMetaObject::invokeMethod(this, &TMsgThread::BuildWindow, Qt::QueuedConnection);
}

TMsgThread::~TMsgThread() = default;

std::int32_t TMsgThread::TaskId() const {
    return m_task.ID;
}

void TMsgThread::BuildWindow() {
    m_window = std::make_unique<TMsgFrm>(m_s, m_sound, m_task, m_snapshot, m_mainWindow);
    connect(m_window.get(), &TMsgFrm::answered, this, &TMsgThread::answered);
    m_task.InReminder = !m_task.NoWindow;
    Q_EMIT trayHintChanged();
    if (!m_task.NoWindow) QMetaObject::invokeMethod(this, &TMsgThread::ShowWindow, Qt::QueuedConnection);
}

void TMsgThread::ShowWindow() {
    if (!m_window || m_window->IsAnswered()) return;
    m_window->adjustSize();
    CenterWindow(m_window.get(), nullptr);
    m_window->show();
    if (m_mainWindow && m_mainWindow->isVisible()) m_mainWindow->raise();
    // A window manager keeps the reminder in front by its stay-on-top hint; a bare X server does not.
    m_window->raise();
}

} // namespace tickmind
