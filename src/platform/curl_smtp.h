#pragma once
// SMTP through libcurl: smtps:// on port 465, else smtp:// with STARTTLS when the server offers
// it; certificates are always checked; the password only ever travels encrypted.
#include <string>

#include "platform/mail_transport.h"

namespace tickmind {

struct SmtpLimits {
    long connectSeconds = 20;
    long totalSeconds = 120;
};

class CurlSmtpTransport final : public SmtpTransport {
  public:
    // caFile: certificates to trust instead of the system's (tests); empty for the system's.
    explicit CurlSmtpTransport(std::string caFile = {}, SmtpLimits limits = {});
    MailResult Send(const SmtpJob& job, const std::atomic<bool>& cancel) override;

  private:
    std::string m_caFile;
    SmtpLimits m_limits;
};

// The debug log's view of one line the client sent: log-in data masked.
std::string MaskedClientLine(const std::string& line, bool& inAuth);

} // namespace tickmind
