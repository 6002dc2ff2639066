#pragma once
// The system mail interface: sendmail -t -i with the message on standard input, killed when it
// takes longer than the limit.
#include <string>

#include "platform/mail_transport.h"

namespace tickmind {

// $TICKMIND_SENDMAIL, else /usr/sbin/sendmail.
std::string SendmailPath();

class ProcessSendmailTransport final : public SendmailTransport {
  public:
    explicit ProcessSendmailTransport(std::string program = SendmailPath(), int limitMs = 60000);
    MailResult Send(const std::string& message, const std::atomic<bool>& cancel) override;

  private:
    std::string m_program;
    int m_limitMs;
};

} // namespace tickmind
