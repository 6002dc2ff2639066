#pragma once
// Runs a fired task's command line in the background: opens a document, folder or URL through the
// desktop, or starts a program with its arguments without waiting for it.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "reminders/command_line.h"

class QTimer;
class QWidget;

namespace tickmind {

class DesktopWindows;
class StartedWindowMinimizer;
class EventSound;
class MessageSource;

// Hands a URL (a web address or a file:// URL) to the desktop; false when it refused.
using CommandOpener = std::function<bool(const QUrl&)>;

class CommandRunner : public QObject {
    Q_OBJECT
  public:
    explicit CommandRunner(QObject* parent = nullptr);
    ~CommandRunner() override;

    // Replaces the desktop opener (tests); called on the GUI thread.
    void SetOpener(CommandOpener opener);
    // The desktop's windows, through which a program of a job with runMinimized is minimised as
    // its windows appear (X11 only). Without them, programs show as the desktop decides.
    void SetDesktopWindows(DesktopWindows* windows);

    // Returns at once: the job is planned and started on a thread of its own; opening happens on
    // the GUI thread. A program is started detached and never waited for.
    void Run(CommandJob job);

  Q_SIGNALS:
    // A test run ("Try") could not be started; command is the job's command text.
    void TestRunFailed(const QString& command);
    // Every job ends here, on the GUI thread, whether or not it started.
    void Finished(bool started);

  private:
    void Open(const QUrl& url, bool testRun, const QString& command);
    void Report(bool started, bool testRun, const QString& command);
    void MinimizeWhenShown(qint64 pid);

    CommandOpener m_opener;
    std::unique_ptr<StartedWindowMinimizer> m_minimizer;
    QTimer* m_minimizeTimer = nullptr;
};

// The warning that a tried command cannot be started (message 2015 with the command).
void ShowCommandNotStarted(QWidget* owner, const QString& command, const MessageSource& messages,
                           EventSound& sound);

} // namespace tickmind
