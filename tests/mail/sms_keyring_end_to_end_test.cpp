// End to end with a real Secret Service on a private bus: OK on the SMS page puts the SMTP
// password in the keyring and no form of it in the data folder, secret-tool finds it there,
// and the reminder e-mail goes out with it to the local SMTP peer over STARTTLS.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>
#include <filesystem>

#include "core/keyring_key.h"
#include "core/password_form.h"
#include "core/settings_keys.h"
#include "core/task.h"
#include "mail/mail_service.h"
#include "mail/sms_page.h"
#include "platform/curl_smtp.h"
#include "platform/keyring.h"
#include "reminders/reminder_settings.h"
#include "support/app_services_fixture.h"
#include "support/fake_mail_transport.h"
#include "support/session_bus.h"
#include "support/smtp_peer.h"
#include "support/wait_until.h"

namespace tickmind {
namespace {

using ::testing::HasSubstr;

// One private session bus and one certificate pair serve the whole suite. When no bus can be
// started, every test is skipped with the reason.
class SmsKeyringEndToEndTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    static void SetUpTestSuite() {
        // The bus comes first: the keyring library keeps the first session bus it meets.
        s_missing = test::SessionBus::Missing(true);
        // A non-empty s_missing means no bus was started. Both pointers then stay null, so the
        // teardown deletes nothing.
        if (!s_missing.empty()) return;
        s_bus = new test::SessionBus(true);
        s_certs = new test::TempDir;
        test::MakeCertificate(s_certs->Path());
    }
    static void TearDownTestSuite() {
        // The certificate folder goes first, the reverse of the order of creation.
        delete s_certs;
        delete s_bus;
        s_certs = nullptr;
        s_bus = nullptr;
    }
    void SetUp() override {
        if (!s_missing.empty()) GTEST_SKIP() << "no Secret Service to test against: " << s_missing;
    }

    static inline test::SessionBus* s_bus = nullptr;
    static inline test::TempDir* s_certs = nullptr;
    static inline std::string s_missing;
};

// The peer demands STARTTLS and a login with this exact password, blanks included. The mail can
// only arrive if the password read back from the keyring matches.
TEST_F(SmsKeyringEndToEndTest, OkStoresThePasswordInTheKeyringAndTheMailGoesOutWithIt) {
    const std::string password = "s3cret-Pass with blanks";
    test::TempDir peerDir;
    test::SmtpPeer peer(peerDir.Path(), {"--starttls", s_certs->File("cert.pem"), s_certs->File("key.pem"),
                                         "--require-starttls", "--auth", "user:" + password});
    LoadTestLanguage();
    const std::unique_ptr<Keyring> keyring = CreateDesktopKeyring(20000);
    m_services.keyring = keyring.get();
    for (const auto& [key, value] :
         {std::pair{keys::SmtpServer, "127.0.0.1"}, std::pair{keys::SmtpUser, "user"},
          std::pair{keys::SmtpSender, "tickmind@example.org"},
          std::pair{keys::SMSAddress, "+48123@gw.example"}})
        static_cast<void>(Write(m_settings, key, value));
    // The port is the one the peer listens on, stored as text like the other SMTP settings.
    static_cast<void>(Write(m_settings, keys::SmtpPort, std::to_string(peer.Port())));
    // UseSMTP 1 makes the page and the mail service take the SMTP path rather than sendmail.
    static_cast<void>(Write(m_settings, keys::UseSMTP, 1));

    {
        // Scoped so the page is destroyed before the data folder is scanned.
        TSmsF page(m_services, nullptr);
        page.LoadSettings();
        page.findChild<QLineEdit*>(QStringLiteral("edPasswd"))->setText(QString::fromStdString(password));
        ASSERT_TRUE(page.StoreSettings());
    }
    // form is the encoded form of the password. Neither it nor the plain text may appear in any
    // file under the data folder, subfolders included.
    const std::string form = *EncodePassword(password, 0, 255);
    for (const auto& file : std::filesystem::recursive_directory_iterator(m_dir.Path())) {
        if (!file.is_regular_file()) continue;
        const std::string bytes = test::ReadBytes(file.path().string());
        EXPECT_EQ(bytes.find(password), std::string::npos) << file.path();
        EXPECT_EQ(bytes.find(form), std::string::npos) << file.path();
    }
    EXPECT_EQ(Read(m_settings, keys::SmtpPasswordInKeyring), 1);
    // The entry key joins purpose, server, user and data folder path, so secret-tool must find the
    // password under exactly that key.
    EXPECT_EQ(s_bus->Lookup(KeyringService,
                            KeyringKey(KeyringPurpose::Smtp, "127.0.0.1", "user", m_dir.Path().string())),
              password);

    SmtpOptions options;
    options.caFile = s_certs->File("cert.pem");
    CurlSmtpTransport smtp(options);
    test::FakeSendmail sendmail;
    std::vector<std::unique_ptr<TTask>> warnings;
    // Any warning the mail service would add as a task is collected here, and each one fails the
    // test with its text.
    MailService mail(
        smtp, sendmail, m_clock, [&](std::unique_ptr<TTask> t) { warnings.push_back(std::move(t)); },
        m_dir.Path().string());
    mail.SetKeyring(keyring.get());
    mail.Send(ReadReminderSettings(m_settings), "Call home", "first", {});
    // The real keyring and SMTP peer may take their time on a loaded machine.
    ASSERT_TRUE(test::WaitUntil([&] { return mail.Running() == 0; }, 60000));
    for (const auto& w : warnings)
        ADD_FAILURE() << w->Text;
    // The peer writes a .json envelope and an .eml file per mail. One envelope with tls true and
    // the authenticated user shows that STARTTLS and the login both took place.
    const std::vector<std::string> envelopes = peer.Files(".json");
    ASSERT_EQ(envelopes.size(), 1u);
    EXPECT_THAT(envelopes[0], HasSubstr("\"tls\": true"));
    EXPECT_THAT(envelopes[0], HasSubstr("\"authenticated_user\": \"user\""));
    EXPECT_THAT(peer.Files(".eml")[0], HasSubstr("Subject: Call home"));
}

} // namespace
} // namespace tickmind
