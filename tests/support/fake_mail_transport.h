/*
 * Fake SMTP and sendmail transports record each job or message under a shared mutex, then block in
 * Wait until the test supplies a result through Answer. Results go to the waiting sends in the
 * order they were given, one per send.
 */
#pragma once
// Mail transports that record what they were given and answer when the test says so.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/mail_transport.h"

namespace tickmind::test {

// Each send waits until Answer() gives its result (or the send is cancelled).
class GatedMail {
  public:
    void Answer(MailResult result) {
        const std::lock_guard lock(m_mutex);
        m_answers.push_back(std::move(result));
        m_changed.notify_all();
    }
    std::size_t Started() const {
        const std::lock_guard lock(m_mutex);
        return m_started;
    }

  protected:
    // Counts the send as started, then waits for a queued answer. The 10 ms timed wait lets a
    // cancel set without any notify still be seen. A queued answer is returned even when cancel is
    // set, and an answer given before any send starts is kept for the next one.
    MailResult Wait(const std::atomic<bool>& cancel) {
        std::unique_lock lock(m_mutex);
        ++m_started;
        while (m_answers.empty()) {
            if (cancel.load()) return {false, "cancelled", {}};
            m_changed.wait_for(lock, std::chrono::milliseconds(10));
        }
        MailResult r = std::move(m_answers.front());
        m_answers.erase(m_answers.begin());
        return r;
    }
    // Protected so the subclasses' recorded lists share the lock that Answer and Wait use.
    mutable std::mutex m_mutex;

  private:
    std::condition_variable m_changed;
    std::vector<MailResult> m_answers;
    std::size_t m_started = 0;
};

class FakeSmtp final : public SmtpTransport, public GatedMail {
  public:
    MailResult Send(const SmtpJob& job, const std::atomic<bool>& cancel) override {
        {
            const std::lock_guard lock(m_mutex);
            jobs.push_back(job);
        }
        return Wait(cancel);
    }
    std::vector<SmtpJob> jobs;
};

class FakeSendmail final : public SendmailTransport, public GatedMail {
  public:
    MailResult Send(const std::string& message, const std::atomic<bool>& cancel) override {
        {
            const std::lock_guard lock(m_mutex);
            messages.push_back(message);
        }
        return Wait(cancel);
    }
    std::vector<std::string> messages;
};

} // namespace tickmind::test
