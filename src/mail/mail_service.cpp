#include "mail_service.h"

#include <unistd.h>

#include "core/task.h"
#include "mail/mail_message.h"
#include "mail/send_failure.h"

namespace tickmind {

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

MailService::~MailService() {
    m_addTask = nullptr;
    Finish(std::chrono::milliseconds(0));
}

std::uint64_t MailService::Send(const ReminderSettings& settings, std::string_view name,
                                std::string_view text, MailWarningTexts texts) {
    const std::uint64_t id = m_next++;
    auto send = std::make_unique<Job>();
    send->taskName = std::string(name);
    send->texts = std::move(texts);
    const std::time_t now = std::time(nullptr);
    MessageInput input;
    input.sender = settings.useSmtp ? settings.sender : std::string();
    input.address = settings.address;
    input.name = std::string(name);
    input.text = std::string(text);
    input.date = MailDate(now);
    input.messageId = MakeMessageId(now, static_cast<long>(::getpid()), id, input.sender);
    input.withFrom = settings.useSmtp;
    MailMessage message = ComposeMessage(input);

    Job* raw = send.get();
    {
        const std::lock_guard lock(m_mutex);
        m_sends.emplace(id, std::move(send));
    }
    if (message.recipients.empty()) {
        Fail(id, MailFailure::NoRecipient,
             "No recipient address is set: enter a phone number and a gateway on the SMS page.");
        return id;
    }
    auto finished = [this, id, raw](MailResult result) {
        {
            const std::lock_guard lock(m_mutex);
            raw->result = std::move(result);
            raw->done = true;
        }
        m_doneChanged.notify_all();
        QMetaObject::invokeMethod(
            this, [this, id] { Deliver(id); }, Qt::QueuedConnection);
    };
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
        raw->worker = std::thread(
            [this, raw, finished, job = std::move(job)] { finished(m_smtp.Send(job, raw->cancel)); });
    } else {
        raw->worker = std::thread([this, raw, finished, data = std::move(message.data)] {
            finished(m_sendmail.Send(data, raw->cancel));
        });
    }
    return id;
}

void MailService::Fail(std::uint64_t id, MailFailure failure, std::string error) {
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_sends.find(id);
        if (it == m_sends.end()) return;
        it->second->result.failure = failure;
        it->second->result.error = std::move(error);
        it->second->done = true;
    }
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

void MailService::Finish(std::chrono::milliseconds grace) {
    m_finishing = true;
    std::vector<std::uint64_t> ids;
    {
        std::unique_lock lock(m_mutex);
        m_doneChanged.wait_for(lock, grace, [this] {
            for (const auto& [id, send] : m_sends)
                if (!send->done) return false;
            return true;
        });
        for (const auto& [id, send] : m_sends) {
            send->cancel = true;
            ids.push_back(id);
        }
    }
    // The workers end promptly once cancelled; their results are told now, not queued.
    for (const std::uint64_t id : ids) {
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
