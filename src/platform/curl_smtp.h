#pragma once
// SMTP through libcurl: smtps:// on port 465, else smtp:// with STARTTLS when the server offers
// it; certificates are always checked; the password only ever travels encrypted.
#include <string>

#include "platform/mail_transport.h"

namespace tickmind {

struct SmtpOptions {
    std::string caFile; // certificates to trust instead of the system's (tests); empty: the system's
    long connectSeconds = 20;
    long totalSeconds = 120;
    int implicitTlsPort = 465; // the port that speaks TLS from the first byte (smtps://)
};

class CurlSmtpTransport final : public SmtpTransport {
  public:
    explicit CurlSmtpTransport(SmtpOptions options = {});
    MailResult Send(const SmtpJob& job, const std::atomic<bool>& cancel) override;

  private:
    SmtpOptions m_options;
};

// The debug log's view of one line the client sent: log-in data masked.
std::string MaskedClientLine(const std::string& line, bool& inAuth);

} // namespace tickmind
