#include "reminders/command_runner.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <thread>

#include "core/format_message.h"
#include "core/messages.h"
#include "mainwindow/app_services.h"
#include "mainwindow/message_dialog.h"
#include "mainwindow/shown_text.h"

namespace tickmind {

namespace {

constexpr int MsgCommandNotStarted = 2015;

QUrl OpenUrl(const CommandPlan& plan) {
    if (plan.openTargetIsUrl) return QUrl(ShownText(plan.openTarget), QUrl::TolerantMode);
    return QUrl::fromLocalFile(QString::fromLocal8Bit(plan.openTarget));
}

} // namespace

CommandRunner::CommandRunner(QObject* parent)
    : QObject(parent), m_opener([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

void CommandRunner::SetOpener(CommandOpener opener) {
    m_opener = std::move(opener);
}

void CommandRunner::Run(CommandJob job) {
    QPointer<CommandRunner> self(this);
    // The thread owns its job; it reaches this object only through queued calls on the GUI
    // thread, where the pointer is checked.
    std::thread([self, job = std::move(job)]() {
        const CommandPlan plan = PlanCommand(job);
        const bool testRun = job.IsTestRun();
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
        if (plan.action == CommandAction::Run) {
            QStringList arguments;
            for (std::size_t i = 1; i < plan.words.size(); ++i)
                arguments << ShownText(plan.words[i]);
            // A minimised start is only a request the desktop may ignore; nothing here can force it.
            started = QProcess::startDetached(QString::fromLocal8Bit(plan.words.front()), arguments);
        }
        QMetaObject::invokeMethod(
            gui,
            [self, started, testRun, command]() {
                if (self) self->Report(started, testRun, command);
            },
            Qt::QueuedConnection);
    }).detach();
}

void CommandRunner::Open(const QUrl& url, bool testRun, const QString& command) {
    // As with programs, the desktop decides how the opened window shows; minimised is not asked.
    Report(m_opener && m_opener(url), testRun, command);
}

void CommandRunner::Report(bool started, bool testRun, const QString& command) {
    // A failed command of a real task is not reported.
    if (!started && testRun) Q_EMIT TestRunFailed(command);
    Q_EMIT Finished(started);
}

void ShowCommandNotStarted(QWidget* owner, const QString& command, const MessageSource& messages,
                           EventSound& sound) {
    const QString text =
        ShownText(FormatMessage(messages.GetMessageText(MsgCommandNotStarted), {command.toStdString()}));
    MessageDialog(owner, QStringLiteral("!") + QLatin1String(ApplicationTitle), text, MsgKind::Warning,
                  MsgButton::OK, MrOk, messages, sound);
}

} // namespace tickmind
