// Sending against real local peers: the SMTP peer on 127.0.0.1 in its modes, sendmail through
// the recording fake and once through msmtp to the peer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "mail/mail_message.h"
#include "platform/curl_smtp.h"
#include "platform/process_sendmail.h"
#include "support/smtp_peer.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Used as the job's password and as the peer's expected credential, and searched for in the debug
// log.
const std::string Password = "s3cret-Pass";

// Fixed date and message ID keep the composed headers predictable from run to run.
MailMessage Message(const std::string& address = "+48123@sms.example") {
    MessageInput in;
    in.sender = "tickmind@example.org";
    in.address = address;
    in.name = "Call home";
    in.text = "first\r\nsecond";
    in.date = "Sun, 13 Dec 2026 01:00:00 +0100";
    in.messageId = "<1.2.3.tickmind@example.org>";
    return ComposeMessage(in);
}

// Copies the composed sender, recipients and data into a job aimed at the local peer, with an
// empty password unless one is given.
SmtpJob Job(int port, std::string password = {}) {
    const MailMessage m = Message();
    SmtpJob job;
    job.server = "127.0.0.1";
    job.port = port;
    job.user = "user";
    job.password = std::move(password);
    job.from = m.from;
    job.recipients = m.recipients;
    job.data = m.data;
    return job;
}

class SmtpTransportTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_certs = new test::TempDir;
        test::MakeCertificate(s_certs->Path());
    }
    static void TearDownTestSuite() {
        delete s_certs;
        s_certs = nullptr;
    }
    static std::string Cert() { return s_certs->File("cert.pem"); }
    static std::string Key() { return s_certs->File("key.pem"); }

    // Unless the caller sets a CA file, the test certificate is trusted. With trustPeer cleared,
    // caFile stays empty, and the peer's certificate fails verification, as the
    // UntrustedCertificate case expects.
    MailResult Send(const SmtpJob& job, SmtpOptions options = {}) {
        if (options.caFile.empty() && trustPeer) options.caFile = Cert();
        CurlSmtpTransport transport(options);
        // m_cancel is passed into the send; if it is set beforehand, the send ends as Abandoned.
        return transport.Send(job, m_cancel);
    }

    bool trustPeer = true;
    test::TempDir m_dir;
    std::atomic<bool> m_cancel{false};
    static test::TempDir* s_certs;
};
test::TempDir* SmtpTransportTest::s_certs = nullptr;

TEST_F(SmtpTransportTest, AcceptedMessageArrivesWhole) {
    test::SmtpPeer peer(m_dir.Path(), {});
    const MailResult r = Send(Job(peer.Port()));
    ASSERT_TRUE(r.ok) << r.error;
    // A successful send logs no server replies; replies are only expected when something fails.
    EXPECT_TRUE(r.replies.empty());
    const auto mails = peer.Files(".eml");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_THAT(mails[0], HasSubstr("From: tickmind@example.org\r\n"));
    EXPECT_THAT(mails[0], HasSubstr("Sender: Tickmind <tickmind@example.org>\r\n"));
    EXPECT_THAT(mails[0], HasSubstr("Subject: Call home\r\n"));
    // The text's CRLF arrives as "+": "first\r\nsecond" becomes "first+second" in the body.
    EXPECT_THAT(mails[0], HasSubstr("\r\n\r\nfirst+second\r\n"));
    // For each accepted message the peer also writes a JSON envelope, holding the recipients, MAIL
    // FROM, and whether TLS and a login were used.
    const auto envelopes = peer.Files(".json");
    ASSERT_EQ(envelopes.size(), 1u);
    EXPECT_THAT(envelopes[0], HasSubstr("\"+48123@sms.example\""));
    EXPECT_THAT(envelopes[0], HasSubstr("\"mail_from\": \"tickmind@example.org\""));
}

struct FailureCase {
    const char* name;
    std::vector<std::string> peerOptions; // "CERT" and "KEY" stand for the test certificate
    bool withPassword;
    bool trusted;
    // Becomes SmtpOptions::totalSeconds. The silent-server case uses 2, so it times out quickly.
    long totalSeconds;
    const char* reply; // a logged reply line holds this; empty: none is logged
    const char* error; // the failure's text holds this
    // Defaults to Other; only the cases that have a kind of their own set it.
    MailFailure failure = MailFailure::Other;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SmtpFailureTest : public SmtpTransportTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SmtpFailureTest, FailsWithTheReason) {
    const FailureCase& c = GetParam();
    std::vector<std::string> options;
    for (const std::string& o : c.peerOptions)
        options.push_back(o == "CERT" ? Cert() : o == "KEY" ? Key() : o);
    test::SmtpPeer peer(m_dir.Path(), options);
    trustPeer = c.trusted;
    SmtpOptions limits;
    limits.totalSeconds = c.totalSeconds;
    const MailResult r = Send(Job(peer.Port(), c.withPassword ? Password : ""), limits);
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.error, HasSubstr(c.error));
    EXPECT_EQ(r.failure, c.failure);
    // An empty reply string means no reply line may be logged at all.
    if (*c.reply) {
        ASSERT_FALSE(r.replies.empty());
        EXPECT_THAT(r.replies.front(), HasSubstr(c.reply));
    } else {
        // gtest evaluates the streamed message only when the expectation fails, so front() is read
        // only when replies is not empty.
        EXPECT_TRUE(r.replies.empty()) << r.replies.front();
    }
    // No failing case may leave a stored message at the peer, even one that got as far as DATA.
    EXPECT_TRUE(peer.Files(".eml").empty());
}

// Each peer fails a different step: a refused RCPT, a wrong AUTH after STARTTLS, a login over
// plain text where the password must never be sent, an unverifiable certificate, a connection
// dropped during DATA, and a server that never answers, cut off after 2 s.
INSTANTIATE_TEST_SUITE_P(
    Peer, SmtpFailureTest,
    ::testing::Values(
        FailureCase{"RefusedRecipient", {"--reject-rcpt", "48123"}, false, true, 30, "550 5.1.1", "RCPT"},
        FailureCase{"WrongPasswordAfterStartTls",
                    {"--starttls", "CERT", "KEY", "--auth", "user:other"},
                    true,
                    true,
                    30,
                    "535 5.7.8 Authentication credentials invalid while AUTH",
                    "Login denied"},
        FailureCase{"PasswordWithoutStartTlsIsNeverSent",
                    {"--auth", "user:" + Password},
                    true,
                    true,
                    30,
                    "",
                    "offers no encrypted connection",
                    MailFailure::NoEncryption},
        FailureCase{
            "UntrustedCertificate", {"--starttls", "CERT", "KEY"}, false, false, 30, "", "certificate"},
        FailureCase{"ClosedInData",
                    {"--close-in-data"},
                    false,
                    true,
                    30,
                    "",
                    "Failure when receiving data from the peer"},
        FailureCase{"SilentServerTimesOut", {"--silent"}, false, true, 2, "", "Timeout was reached"}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

// FreePort gives a port with no listener, so the connect fails. Curl's own text is passed through,
// and no reply is logged.
TEST_F(SmtpTransportTest, RefusedPortFailsWithCurlsText) {
    const MailResult r = Send(Job(test::FreePort()));
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.error, HasSubstr("connect"));
    EXPECT_EQ(r.failure, MailFailure::Other);
    EXPECT_TRUE(r.replies.empty());
}

// Failures found before any connection, and a send cancelled at program end, are told by kind so
// the warning can word them in the user's language.
TEST_F(SmtpTransportTest, FailuresBeforeAndAfterTheDialogueHaveTheirKind) {
    // An empty server and one with characters that cannot form a host name are both caught before
    // any connection is made.
    const std::pair<std::string, MailFailure> servers[] = {{"", MailFailure::NoServer},
                                                           {"bad host;name", MailFailure::BadServer}};
    for (const auto& [server, failure] : servers) {
        SmtpJob job = Job(test::FreePort());
        job.server = server;
        const MailResult r = Send(job);
        EXPECT_FALSE(r.ok) << server;
        EXPECT_EQ(r.failure, failure) << server;
    }
    SmtpJob nobody = Job(test::FreePort());
    // A job without recipients is refused before any connection is made.
    nobody.recipients.clear();
    EXPECT_EQ(Send(nobody).failure, MailFailure::NoRecipient);

    // This peer never answers, so only the cancel flag can end the send promptly.
    test::SmtpPeer peer(m_dir.Path(), {"--silent"});
    m_cancel = true; // as when the program ends during the send
    const MailResult r = Send(Job(peer.Port()));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, MailFailure::Abandoned);
}

TEST_F(SmtpTransportTest, StartTlsWithLogInWhenTrusted) {
    // The peer offers STARTTLS and requires exactly this user and password. The envelope then
    // records both TLS and the logged-in user.
    test::SmtpPeer peer(m_dir.Path(), {"--starttls", Cert(), Key(), "--auth", "user:" + Password});
    const MailResult r = Send(Job(peer.Port(), Password));
    ASSERT_TRUE(r.ok) << r.error;
    const auto envelopes = peer.Files(".json");
    ASSERT_EQ(envelopes.size(), 1u);
    EXPECT_THAT(envelopes[0], HasSubstr("\"tls\": true"));
    EXPECT_THAT(envelopes[0], HasSubstr("\"authenticated_user\": \"user\""));
}

TEST_F(SmtpTransportTest, ImplicitTlsOnItsPort) {
    test::SmtpPeer peer(m_dir.Path(), {"--smtps", Cert(), Key()});
    SmtpOptions options;
    // Giving the peer's port as the implicit-TLS port makes the transport start TLS at connect
    // time instead of using STARTTLS.
    options.implicitTlsPort = peer.Port();
    const MailResult r = Send(Job(peer.Port()), options);
    ASSERT_TRUE(r.ok) << r.error;
    const auto envelopes = peer.Files(".json");
    ASSERT_EQ(envelopes.size(), 1u);
    EXPECT_THAT(envelopes[0], HasSubstr("\"tls\": true"));
}

TEST_F(SmtpTransportTest, DebugLogMasksTheLogIn) {
    test::SmtpPeer peer(m_dir.Path(), {"--starttls", Cert(), Key(), "--auth", "user:" + Password});
    SmtpJob job = Job(peer.Port(), Password);
    job.debugLogPath = m_dir.File("__debug.log");
    const MailResult r = Send(job);
    ASSERT_TRUE(r.ok) << r.error;
    const std::string log = test::ReadBytes(job.debugLogPath);
    // Sent lines are logged with ">" and received ones with "<". The AUTH command and its 235
    // success appear, but the credentials in any form must not.
    EXPECT_THAT(log, HasSubstr("> EHLO 127.0.0.1"));
    EXPECT_THAT(log, HasSubstr("> AUTH "));
    EXPECT_THAT(log, HasSubstr("< 235"));
    EXPECT_THAT(log, Not(HasSubstr(Password)));
    // AUTH PLAIN carries "\0user\0password" in base64; LOGIN carries each in base64.
    EXPECT_THAT(log, Not(HasSubstr("czNjcmV0LVBhc3M"))); // base64 of the password
    EXPECT_THAT(log, Not(HasSubstr("AHVzZXIAczNjcmV0LVBhc3M")));
    // The debug log is created readable and writable by its owner only.
    EXPECT_EQ(std::filesystem::status(job.debugLogPath).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// --- sendmail --------------------------------------------------------------------------------

class SendmailTest : public ::testing::Test {
  protected:
    // The fake writes each call's arguments and input into FAKE_SENDMAIL_DIR, numbered per call.
    // The other variables set its exit status, its stderr and a delay; the destructor clears all
    // four so that no later test inherits them.
    SendmailTest() { setenv("FAKE_SENDMAIL_DIR", m_dir.File("out").c_str(), 1); }
    ~SendmailTest() override {
        unsetenv("FAKE_SENDMAIL_DIR");
        unsetenv("FAKE_SENDMAIL_EXIT");
        unsetenv("FAKE_SENDMAIL_STDERR");
        unsetenv("FAKE_SENDMAIL_SLEEP");
    }
    static std::string Fake() { return std::string(TICKMIND_TESTS_DIR) + "/peers/fake_sendmail.sh"; }

    test::TempDir m_dir;
    std::atomic<bool> m_cancel{false};
};

TEST_F(SendmailTest, MessageOnInputRecipientsFromHeaders) {
    MessageInput in;
    // The address holds an option-like prefix and a CRLF. Yet the only arguments are -t and -i, so
    // nothing from the address reaches the command line; with -t sendmail takes the recipients
    // from the headers.
    in.address = "-oQ/tmp@evil\r\n+48123@sms.example";
    in.name = "Call";
    in.text = "x";
    in.withFrom = false;
    const MailMessage m = ComposeMessage(in);
    ProcessSendmailTransport sendmail(Fake());
    const MailResult r = sendmail.Send(m.data, m_cancel);
    ASSERT_TRUE(r.ok) << r.error;
    // 0001 is the number of the fake's first call.
    EXPECT_EQ(test::ReadBytes(m_dir.File("out/0001.args")), "-t\n-i\n");
    EXPECT_EQ(test::ReadBytes(m_dir.File("out/0001.eml")), m.data);
    // withFrom = false leaves out the From header entirely.
    EXPECT_THAT(m.data, Not(HasSubstr("From:")));
}

struct ExitCase {
    int status;
    const char* text;
};

class SendmailExitTest : public SendmailTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(SendmailExitTest, FailureNamesTheStatusAndFirstErrorLine) {
    // A known status is named in words and any other as "exit status N". Only the first stderr
    // line follows it; "second line" is dropped.
    setenv("FAKE_SENDMAIL_EXIT", std::to_string(GetParam().status).c_str(), 1);
    setenv("FAKE_SENDMAIL_STDERR", "msmtp: it went wrong\nsecond line", 1);
    ProcessSendmailTransport sendmail(Fake());
    const MailResult r = sendmail.Send("Subject: x\r\n\r\nx\r\n", m_cancel);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error,
              "Call of sendmail failed (" + std::string(GetParam().text) + ": msmtp: it went wrong).");
}

INSTANTIATE_TEST_SUITE_P(Exits, SendmailExitTest,
                         ::testing::Values(ExitCase{65, "data format error"},
                                           ExitCase{75, "temporary failure"},
                                           ExitCase{78, "configuration error"},
                                           ExitCase{3, "exit status 3"}));

TEST_F(SendmailTest, MissingProgramAndTimeLimitFail) {
    // A program that cannot be started fails with its path in the error text.
    ProcessSendmailTransport missing(m_dir.File("no-such-sendmail"));
    const MailResult gone = missing.Send("x", m_cancel);
    EXPECT_FALSE(gone.ok);
    EXPECT_THAT(gone.error, HasSubstr("Call of sendmail failed (" + m_dir.File("no-such-sendmail")));

    setenv("FAKE_SENDMAIL_SLEEP", "30", 1);
    // The fake's 30-second sleep outlasts the limit of 300 given here, so the process is killed
    // and reported as over the time limit.
    ProcessSendmailTransport slow(Fake(), 300);
    const MailResult killed = slow.Send("Subject: x\r\n\r\nx\r\n", m_cancel);
    EXPECT_FALSE(killed.ok);
    EXPECT_EQ(killed.error, "Call of sendmail failed (killed after the time limit).");
}

TEST_F(SendmailTest, MsmtpRelaysToThePeer) {
    if (!std::filesystem::exists("/usr/bin/msmtp")) GTEST_SKIP() << "msmtp-mta is not installed";
    test::SmtpPeer peer(m_dir.Path(), {});
    // msmtp reads $XDG_CONFIG_HOME/msmtp/config. This one points it at the peer without login or
    // TLS.
    std::filesystem::create_directories(m_dir.Path() / "xdg" / "msmtp");
    test::WriteBytes(m_dir.File("xdg/msmtp/config"), "account default\nhost 127.0.0.1\nport " +
                                                         std::to_string(peer.Port()) +
                                                         "\nfrom tickmind@example.org\nauth off\ntls off\n");
    std::filesystem::permissions(m_dir.File("xdg/msmtp/config"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The old value is copied before setenv can change it, and it is restored right after the
    // send, before the ASSERT below can end the test. Later tests thus see the original
    // environment.
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_CONFIG_HOME", m_dir.File("xdg").c_str(), 1);
    MessageInput in;
    in.address = "+48123@sms.example";
    in.name = "Call";
    in.text = "x";
    in.withFrom = false;
    ProcessSendmailTransport sendmail("/usr/bin/msmtp");
    const MailResult r = sendmail.Send(ComposeMessage(in).data, m_cancel);
    if (oldXdg)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(r.ok) << r.error;
    // The peer must have received the message that msmtp relayed, addressed to the recipient taken
    // from its headers.
    const auto envelopes = peer.Files(".json");
    ASSERT_EQ(envelopes.size(), 1u);
    EXPECT_THAT(envelopes[0], HasSubstr("\"+48123@sms.example\""));
}

} // namespace
} // namespace tickmind
