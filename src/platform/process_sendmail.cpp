/*
 * Hands a finished mail message to an external sendmail-style program and turns the way it ends
 * into a MailResult. Send starts the program, writes the whole message to its standard input, then
 * polls every 100 ms until it exits, the cancel flag is set or the time limit passes. Every
 * failure after the start carries what the program wrote to standard error.
 */
#include "process_sendmail.h"

#include <QElapsedTimer>
#include <QProcess>
#include <cstdlib>

#include "core/sendmail_exit.h"

namespace tickmind {

std::string SendmailPath() {
    const char* path = std::getenv("TICKMIND_SENDMAIL");
    // An unset variable and an empty one both fall back to the fixed path.
    return path && *path ? path : "/usr/sbin/sendmail";
}

ProcessSendmailTransport::ProcessSendmailTransport(std::string program, int limitMs)
    : m_program(std::move(program)), m_limitMs(limitMs) {}

MailResult ProcessSendmailTransport::Send(const std::string& message, const std::atomic<bool>& cancel) {
    MailResult result;
    QProcess process;
    // Recipients come from the message's own headers (-t): none is ever an argument.
    process.start(QString::fromStdString(m_program), {QStringLiteral("-t"), QStringLiteral("-i")});
    if (!process.waitForStarted(10000)) {
        result.error = SendmailFailure(m_program + ": " + process.errorString().toStdString(), {});
        return result;
    }
    process.write(message.data(), static_cast<qint64>(message.size()));
    // Closing standard input marks the end of the message, which the program reads up to end of
    // file.
    process.closeWriteChannel();
    QElapsedTimer clock;
    clock.start();
    bool killed = false;
    while (!process.waitForFinished(100)) {
        // waitForFinished also returns false for a process that has already ended, so this check
        // stops the loop instead of polling on.
        if (process.state() == QProcess::NotRunning) break;
        if (cancel.load() || clock.elapsed() > m_limitMs) {
            process.kill();
            process.waitForFinished(5000);
            killed = true;
            break;
        }
    }
    const std::string errors = process.readAllStandardError().toStdString();
    if (killed) {
        result.error = SendmailFailure(
            cancel.load() ? "abandoned when Tickmind ended" : "killed after the time limit", errors);
        return result;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        result.error = SendmailFailure("ended by a signal", errors);
        return result;
    }
    if (process.exitCode() != 0) {
        result.error = SendmailFailure(SendmailExitText(process.exitCode()), errors);
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace tickmind
