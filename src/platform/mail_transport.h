#pragma once
// Sending one e-mail: over SMTP or through the system's sendmail. Both calls block until the
// mail is handed over or has failed, so callers run them off the GUI thread; cancel ends them
// early (at program end).
#include <atomic>
#include <string>
#include <vector>

namespace tickmind {

struct SmtpJob {
    std::string server;
    int port = 25;
    std::string user;
    std::string password; // empty: no log-in
    std::string from;
    std::vector<std::string> recipients;
    std::string data;         // the whole message, CR LF lines
    std::string debugLogPath; // empty: no debug log
};

// A failure the program words itself in the user's language; Other keeps the transport's text.
enum class MailFailure { Other, NoServer, BadServer, NoRecipient, NoClient, NoEncryption, Abandoned };

struct MailResult {
    bool ok = false;
    std::string error;                // why the send failed, in English
    std::vector<std::string> replies; // server replies of 400 and above: "reply while state"
    MailFailure failure = MailFailure::Other;
};

class SmtpTransport {
  public:
    virtual ~SmtpTransport() = default;
    virtual MailResult Send(const SmtpJob& job, const std::atomic<bool>& cancel) = 0;
};

class SendmailTransport {
  public:
    virtual ~SendmailTransport() = default;
    // The message goes to "sendmail -t -i" on standard input; it names its recipients itself.
    virtual MailResult Send(const std::string& message, const std::atomic<bool>& cancel) = 0;
};

} // namespace tickmind
