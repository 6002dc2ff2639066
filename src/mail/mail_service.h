#pragma once
// Owns every e-mail a reminder sends: each runs on a worker thread, its result comes back to the
// GUI thread as a queued call, and a failure becomes a warning task whether or not the reminder
// window still exists. At program end it waits briefly, then abandons what is still running.
#include <QObject>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/date_time.h"
#include "mail/mail_warning_texts.h"
#include "platform/mail_transport.h"
#include "reminders/reminder_settings.h"

namespace tickmind {

class Keyring;
class TTask;

class MailService final : public QObject {
    Q_OBJECT
  public:
    using AddTaskSink = std::function<void(std::unique_ptr<TTask>)>;

    MailService(SmtpTransport& smtp, SendmailTransport& sendmail, const Clock& clock, AddTaskSink addTask,
                std::string dataFolder);
    ~MailService() override;

    // Starts the e-mail of a reminder; texts word the warning task if it fails.
    std::uint64_t Send(const ReminderSettings& settings, std::string_view name, std::string_view text,
                       MailWarningTexts texts);
    // Where a password kept in the keyring is read from, asynchronously, when a mail needs it.
    void SetKeyring(Keyring* keyring) { m_keyring = keyring; }
    bool IsBusy(std::uint64_t id) const;
    std::size_t Running() const;
    // At program end, before the tasks are saved: waits up to grace, abandons the rest, adds the
    // warnings of failed sends, and from then on adds nothing.
    void Finish(std::chrono::milliseconds grace);

  Q_SIGNALS:
    // Queued on the GUI thread; accepted when the server or sendmail took the message.
    void sendFinished(std::uint64_t id, bool accepted);

  private:
    struct Job;
    void Deliver(std::uint64_t id);
    void Fail(std::uint64_t id, MailFailure failure, std::string error);
    void StartSmtp(std::uint64_t id, SmtpJob job);
    void Finished(std::uint64_t id, Job* raw, MailResult result); // on the worker

    SmtpTransport& m_smtp;
    SendmailTransport& m_sendmail;
    const Clock& m_clock;
    AddTaskSink m_addTask;
    std::string m_dataFolder;
    Keyring* m_keyring = nullptr;
    std::uint64_t m_next = 1;
    bool m_finishing = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_doneChanged;
    std::map<std::uint64_t, std::unique_ptr<Job>> m_sends;
};

} // namespace tickmind
