/*
 * Runs each reminder e-mail as a job kept in m_sends under its id. Send composes the message and
 * starts a worker thread, either for sendmail directly or for SMTP after an optional keyring read.
 * The worker reports through Finished, and Fail reports failures found before any worker starts;
 * both queue Deliver onto the object's thread. Deliver removes the job, joins its thread, turns a
 * failure or any server replies into a warning task and emits sendFinished. Finish waits, cancels,
 * abandons keyring waits and delivers everything directly. m_mutex guards m_sends and each job's
 * done and result.
 */
#include "mail_service.h"

#include <unistd.h>

#include <QPointer>

#include "core/keyring_key.h"
#include "core/task.h"
#include "mail/mail_message.h"
#include "mail/send_failure.h"
#include "platform/keyring.h"

namespace tickmind {

// Owned by m_sends until Deliver moves it out. The transport reads cancel without the lock; done
// and result are written under m_mutex.
struct MailService::Job {
    std::thread worker;
    std::atomic<bool> cancel{false};
    bool done = false; // under m_mutex
    MailResult result;
    std::string taskName;
    MailWarningTexts texts;
};

MailService::MailService(SmtpTransport& smtp, SendmailTransport& sendmail, const Clock& clock,
                         AddTaskSink addTask, std::string dataFolder)
    : m_smtp(smtp), m_sendmail(sendmail), m_clock(clock), m_addTask(std::move(addTask)),
      m_dataFolder(std::move(dataFolder)) {}

// m_addTask is cleared first, so shutting down from the destructor cancels and joins the workers
// but adds no warning tasks.
MailService::~MailService() {
    m_addTask = nullptr;
    Finish(std::chrono::milliseconds(0));
}

std::uint64_t MailService::Send(const ReminderSettings& settings, std::string_view name,
                                std::string_view text, MailWarningTexts texts) {
    // Ids start at 1 and grow by one per call. The same id is the sequence part of the Message-ID.
    const std::uint64_t id = m_next++;
    auto send = std::make_unique<Job>();
    send->taskName = std::string(name);
    send->texts = std::move(texts);
    const std::time_t now = std::time(nullptr);
    MessageInput input;
    // With sendmail the sender stays empty, so no From or Sender header is written and the
    // Message-ID domain falls back.
    input.sender = settings.useSmtp ? settings.sender : std::string();
    input.address = settings.address;
    input.name = std::string(name);
    input.text = std::string(text);
    input.date = MailDate(now);
    input.messageId = MakeMessageId(now, static_cast<long>(::getpid()), id, input.sender);
    input.withFrom = settings.useSmtp;
    MailMessage message = ComposeMessage(input);

    // The raw pointer stays valid after the move, because the map owns the Job until Deliver,
    // which joins the worker before the Job is freed.
    Job* raw = send.get();
    {
        const std::lock_guard lock(m_mutex);
        // The job is stored before any Fail call or worker start, so both find it by id.
        m_sends.emplace(id, std::move(send));
    }
    // Even this early failure arrives through a queued Deliver, so the caller has the id before
    // sendFinished is emitted.
    if (message.recipients.empty()) {
        Fail(id, MailFailure::NoRecipient,
             "No recipient address is set: enter a phone number and a gateway on the SMS page.");
        return id;
    }
    if (settings.useSmtp) {
        SmtpJob job;
        job.server = settings.server;
        job.port = settings.port;
        job.user = settings.userId;
        job.password = settings.password;
        job.from = message.from;
        job.recipients = message.recipients;
        job.data = std::move(message.data);
        if (settings.debugSmtp) job.debugLogPath = m_dataFolder + "/__debug.log";
        if (!settings.passwordInKeyring) {
            StartSmtp(id, std::move(job));
        } else if (!m_keyring) {
            Fail(id, MailFailure::Other,
                 "The SMTP password is kept in the desktop's keyring, which is not available.");
        } else {
            // The keyring answers later on this thread; the GUI goes on meanwhile.
            const QString key =
                QString::fromStdString(KeyringKey(KeyringPurpose::Smtp, job.server, job.user, m_dataFolder));
            // The QPointer drops the answer if the service is gone. m_finishing drops it once
            // Finish has already marked the job abandoned.
            QPointer<MailService> self(this);
            m_keyring->Read(key, [self, id, job = std::move(job)](const KeyringOutcome& out) mutable {
                if (!self || self->m_finishing) return;
                if (out.kind != KeyringOutcome::Kind::Ok) {
                    self->Fail(
                        id, MailFailure::Other,
                        out.kind == KeyringOutcome::Kind::NotFound
                            ? "The SMTP password is not in the desktop's keyring: enter it again on the SMS "
                              "page."
                            : "The SMTP password could not be read from the desktop's keyring: " +
                                  out.error.toStdString());
                    return;
                }
                job.password = out.secret.toStdString();
                self->StartSmtp(id, std::move(job));
            });
        }
    } else {
        raw->worker = std::thread([this, id, raw, data = std::move(message.data)] {
            Finished(id, raw, m_sendmail.Send(data, raw->cancel));
        });
    }
    return id;
}

void MailService::StartSmtp(std::uint64_t id, SmtpJob job) {
    Job* raw = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_sends.find(id);
        // A job already done was abandoned by Finish while the keyring was read, so no worker is
        // started for it.
        if (it == m_sends.end() || it->second->done) return;
        raw = it->second.get();
    }
    raw->worker = std::thread(
        [this, id, raw, job = std::move(job)] { Finished(id, raw, m_smtp.Send(job, raw->cancel)); });
}

// Runs on the worker thread. The notify wakes Finish's wait, and invokeMethod with this as context
// runs Deliver on the object's thread.
void MailService::Finished(std::uint64_t id, Job* raw, MailResult result) {
    {
        const std::lock_guard lock(m_mutex);
        raw->result = std::move(result);
        raw->done = true;
    }
    m_doneChanged.notify_all();
    QMetaObject::invokeMethod(
        this, [this, id] { Deliver(id); }, Qt::QueuedConnection);
}

void MailService::Fail(std::uint64_t id, MailFailure failure, std::string error) {
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_sends.find(id);
        // An id no longer in the map is ignored.
        if (it == m_sends.end()) return;
        it->second->result.failure = failure;
        it->second->result.error = std::move(error);
        it->second->done = true;
    }
    m_doneChanged.notify_all();
    QMetaObject::invokeMethod(
        this, [this, id] { Deliver(id); }, Qt::QueuedConnection);
}

bool MailService::IsBusy(std::uint64_t id) const {
    const std::lock_guard lock(m_mutex);
    return m_sends.count(id) != 0;
}

std::size_t MailService::Running() const {
    const std::lock_guard lock(m_mutex);
    return m_sends.size();
}

// Returns if the id is gone or not done yet, so the queued call and Finish's direct call deliver
// each job once. Server replies alone, even on success, also give a warning task. Its details are
// each reply line with CR LF, then for a failure the language's wording, or the transport's error
// when there is no wording.
void MailService::Deliver(std::uint64_t id) {
    std::unique_ptr<Job> send;
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_sends.find(id);
        if (it == m_sends.end() || !it->second->done) return;
        send = std::move(it->second);
        m_sends.erase(it);
    }
    if (send->worker.joinable()) send->worker.join();
    const MailResult& r = send->result;
    if ((!r.ok || !r.replies.empty()) && m_addTask) {
        std::string details;
        for (const std::string& line : r.replies)
            details += line + "\r\n";
        if (!r.ok) {
            const auto worded = send->texts.failures.find(r.failure);
            details +=
                worded != send->texts.failures.end() && !worded->second.empty() ? worded->second : r.error;
        }
        m_addTask(MakeMailWarningTask(send->texts.heading, details, send->taskName, m_clock.Now()));
    }
    // At program end the reminders are being stored as they are: no window answers itself.
    if (!m_finishing) Q_EMIT sendFinished(id, r.ok);
}

// The wait ends when every job is done or has no worker yet, or when grace runs out. Then every
// job is cancelled, and jobs still waiting on the keyring are marked abandoned. Clearing m_addTask
// at the end means later queued Deliver calls, which find empty slots anyway, add nothing.
void MailService::Finish(std::chrono::milliseconds grace) {
    m_finishing = true;
    std::vector<std::uint64_t> ids;
    {
        std::unique_lock lock(m_mutex);
        m_doneChanged.wait_for(lock, grace, [this] {
            for (const auto& [id, send] : m_sends)
                if (!send->done && send->worker.joinable()) return false;
            return true;
        });
        for (const auto& [id, send] : m_sends) {
            send->cancel = true;
            // Still waiting for its password from the keyring: no worker will come now.
            if (!send->done && !send->worker.joinable()) {
                send->done = true;
                send->result.failure = MailFailure::Abandoned;
                send->result.error = "The program ended before the SMTP password came from the keyring.";
            }
            ids.push_back(id);
        }
    }
    // The workers end promptly once cancelled; their results are told now, not queued.
    for (const std::uint64_t id : ids) {
        // Only the pointer is taken under the lock. The join happens outside it, because the
        // worker's Finished must lock m_mutex to end.
        std::thread* worker = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            const auto it = m_sends.find(id);
            if (it != m_sends.end()) worker = &it->second->worker;
        }
        if (worker && worker->joinable()) worker->join();
        Deliver(id);
    }
    m_addTask = nullptr;
}

} // namespace tickmind
