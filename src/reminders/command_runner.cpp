#include "reminders/command_runner.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <thread>

#include "core/format_message.h"
#include "core/messages.h"
#include "platform/desktop_windows.h"
#include "widgets/app_services.h"
#include "widgets/log.h"
#include "widgets/message_dialog.h"
#include "widgets/shown_text.h"

namespace tickmind {

namespace {

constexpr int MsgCommandNotStarted = 2015;
// A started program's windows are looked for five times a second for 15 seconds: long enough for
// a slow program to map its first window, short enough not to catch a later one.
constexpr int MinimizePollMs = 200;
constexpr int MinimizePolls = 75;

QUrl OpenUrl(const CommandPlan& plan) {
    if (plan.openTargetIsUrl) return QUrl(ShownText(plan.openTarget), QUrl::TolerantMode);
    return QUrl::fromLocalFile(QString::fromLocal8Bit(plan.openTarget));
}

} // namespace

CommandRunner::CommandRunner(QObject* parent)
    : QObject(parent), m_opener([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      m_minimizeTimer(new QTimer(this)) {
    m_minimizeTimer->setObjectName(QStringLiteral("minimizeTimer"));
    m_minimizeTimer->setInterval(MinimizePollMs);
    connect(m_minimizeTimer, &QTimer::timeout, this, [this] {
        if (!m_minimizer || !m_minimizer->Poll()) m_minimizeTimer->stop();
    });
}

CommandRunner::~CommandRunner() = default;

void CommandRunner::SetOpener(CommandOpener opener) {
    m_opener = std::move(opener);
}

void CommandRunner::SetDesktopWindows(DesktopWindows* windows) {
    m_minimizeTimer->stop();
    m_minimizer = windows ? std::make_unique<StartedWindowMinimizer>(*windows) : nullptr;
}

void CommandRunner::MinimizeWhenShown(qint64 pid) {
    if (!m_minimizer) return;
    m_minimizer->Watch(pid, MinimizePolls);
    if (!m_minimizeTimer->isActive()) m_minimizeTimer->start();
}

void CommandRunner::Run(CommandJob job) {
    QPointer<CommandRunner> self(this);
    // The thread owns its job; it reaches this object only through queued calls on the GUI
    // thread, where the pointer is checked.
    std::thread([self, job = std::move(job)]() {
        const CommandPlan plan = PlanCommand(job);
        const bool testRun = job.IsTestRun();
        const bool minimized = job.runMinimized;
        const QString command = ShownText(job.command);
        QObject* gui = QCoreApplication::instance();
        if (!gui) return;
        if (plan.action == CommandAction::Open) {
            const QUrl url = OpenUrl(plan);
            QMetaObject::invokeMethod(
                gui,
                [self, url, testRun, command]() {
                    if (self) self->Open(url, testRun, command);
                },
                Qt::QueuedConnection);
            return;
        }
        bool started = false;
        qint64 pid = 0;
        if (plan.action == CommandAction::Run) {
            QStringList arguments;
            for (std::size_t i = 1; i < plan.words.size(); ++i)
                arguments << ShownText(plan.words[i]);
            started = QProcess::startDetached(QString::fromLocal8Bit(plan.words.front()), arguments,
                                              QString(), &pid);
        }
        QMetaObject::invokeMethod(
            gui,
            [self, started, pid, minimized, testRun, command]() {
                if (!self) return;
                if (started && minimized) self->MinimizeWhenShown(pid);
                self->Report(started, testRun, command);
            },
            Qt::QueuedConnection);
    }).detach();
}

void CommandRunner::Open(const QUrl& url, bool testRun, const QString& command) {
    // The desktop starts (or reuses) the program that opens it, under a process ID never seen
    // here, so its window cannot be minimised.
    Report(m_opener && m_opener(url), testRun, command);
}

void CommandRunner::Report(bool started, bool testRun, const QString& command) {
    // A failed command of a real task is not reported to the user, only logged.
    if (!started && testRun) Q_EMIT TestRunFailed(command);
    if (!started && !testRun)
        qCWarning(lcTickmind, "a task's command did not start: %s", qUtf8Printable(command));
    Q_EMIT Finished(started);
}

void ShowCommandNotStarted(QWidget* owner, const QString& command, const MessageSource& messages,
                           EventSound& sound) {
    const QString text =
        ShownText(FormatMessage(messages.GetMessageText(MsgCommandNotStarted), {command.toStdString()}));
    MessageDialog(owner, MessageCaption(), text, MsgKind::Warning, MsgButton::OK, MrOk, messages, sound);
}

} // namespace tickmind
