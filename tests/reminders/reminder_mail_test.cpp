// The reminder's e-mail through the mail service with gated fake transports: when it is sent,
// what the window does with the result, the close it refuses, and sends that outlive windows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/keyring_key.h"
#include "core/settings_keys.h"
#include "mail/mail_service.h"
#include "reminders/reminder_thread.h"
#include "reminders/reminder_window.h"
#include "support/app_services_fixture.h"
#include "support/fake_keyring.h"
#include "support/fake_mail_transport.h"
#include "support/fake_sound_player.h"
#include "support/wait_until.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

using test::WaitUntil;
using ::testing::HasSubstr;

// Each test builds a reminder window for task 7, set to e-mail after a 5-minute wait. The mail
// service sends through m_smtp or m_sendmail, fakes whose sends stay pending until a test calls
// Answer, and hands any warning task to m_warnings.
class ReminderMailTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    // The service's last argument is the temporary folder's path, the same path the keyring test
    // puts into the keyring key.
    ReminderMailTest()
        : AppServicesFixture(ComposeDateTime(2024, 3, 13, 12, 0, 0, 0)),
          m_mail(
              m_smtp, m_sendmail, m_clock,
              [this](std::unique_ptr<TTask> t) { m_warnings.push_back(std::move(t)); },
              m_dir.Path().string()) {
        LoadTestLanguage();
        m_services.mail = &m_mail;
        // Every test starts in SMTP mode with a server and a recipient; tests that need sendmail
        // or an empty address overwrite these keys.
        static_cast<void>(Write(m_settings, keys::UseSMTP, 1));
        static_cast<void>(Write(m_settings, keys::SmtpServer, "127.0.0.1"));
        static_cast<void>(Write(m_settings, keys::SMSAddress, "+48123@gw.example"));
        m_task.ID = 7;
        m_task.Name = "Call home";
        m_task.Text = "first\r\nsecond";
        m_task.Start = m_clock.Now();
        m_task.Activation = m_task.Start;
        m_task.SendSMS = true;
        // Minutes: ElapseWait expects Timer1's interval to be 5 * 60000 = 300000 ms.
        m_task.WaitForSMS = 5;
        // A dialog left by an earlier test would break the checks that no dialog was shown.
        MessageDialogSeam::ClearLastRequest();
    }
    ~ReminderMailTest() override { MessageDialogSeam::ClearNextAnswer(); }

    // Replaces any earlier window and spy and reads the reminder settings afresh, so keys written
    // before a call take effect and loops get a fresh window each pass.
    TMsgFrm& Open() {
        m_window = std::make_unique<TMsgFrm>(m_services, m_player, m_task, ReadReminderSettings(m_settings),
                                             nullptr);
        m_spy = std::make_unique<QSignalSpy>(m_window.get(), &TMsgFrm::answered);
        m_window->show();
        return *m_window;
    }
    // Fires Timer1's timeout directly instead of waiting minutes; the asserts first prove the
    // timer runs with the task's wait.
    void ElapseWait() {
        auto* timer = m_window->findChild<QTimer*>(QStringLiteral("Timer1"));
        ASSERT_TRUE(timer->isActive());
        ASSERT_EQ(timer->interval(), m_task.WaitForSMS * 60000);
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    }

    test::FakeSoundPlayer m_player;
    test::FakeSmtp m_smtp;
    test::FakeSendmail m_sendmail;
    std::vector<std::unique_ptr<TTask>> m_warnings;
    // Declared after the transports and m_warnings it uses, so it is built after them and
    // destroyed before them.
    MailService m_mail;
    TTask m_task;
    // Declared after m_mail, so the window is destroyed before the service it sends through.
    std::unique_ptr<TMsgFrm> m_window;
    std::unique_ptr<QSignalSpy> m_spy;
};

TEST_F(ReminderMailTest, AcceptedAtTheEndOfTheWaitAnswersAsOk) {
    Open();
    ElapseWait();
    // The send starts only once the wait is over.
    ASSERT_TRUE(WaitUntil([&] { return m_smtp.Started() == 1; }));
    EXPECT_EQ(m_smtp.jobs[0].server, "127.0.0.1");
    EXPECT_EQ(m_smtp.jobs[0].port, 25);
    EXPECT_EQ(m_smtp.jobs[0].recipients, std::vector<std::string>{"+48123@gw.example"});
    // The task name becomes the subject, and the text's line break shows as '+' between its two
    // lines.
    EXPECT_THAT(m_smtp.jobs[0].data, HasSubstr("Subject: Call home\r\n"));
    EXPECT_THAT(m_smtp.jobs[0].data, HasSubstr("first+second"));
    EXPECT_EQ(m_spy->count(), 0); // nothing is answered before the server accepts
    // Only the server's acceptance answers the window as OK, ending the task and hiding the
    // window.
    m_smtp.Answer({true, {}, {}});
    ASSERT_TRUE(WaitUntil([&] { return m_spy->count() == 1; }));
    EXPECT_TRUE(m_task.Ended);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(m_warnings.empty());
}

TEST_F(ReminderMailTest, FailedSendKeepsTheReminderOpenWithOneWarning) {
    Open();
    ElapseWait();
    // A failure with its message and one line of the server's replies.
    m_smtp.Answer({false, "Login denied", {"535 5.7.8 bad while AUTH"}});
    ASSERT_TRUE(WaitUntil([&] { return !m_warnings.empty() && !m_window->IsSending(); }));
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_EQ(m_warnings[0]->Name, "WARNING");
    EXPECT_EQ(m_warnings[0]->Text,
              "wnd#04:9\r\n\r\n535 5.7.8 bad while AUTH\r\nLogin denied\r\n\r\nCall home");
    EXPECT_EQ(m_spy->count(), 0);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(m_task.Ended);
    // Answering after a failed send sends nothing more, so the warning count stays at one.
    m_window->btnOKClick(); // the user still answers it; no second warning
    EXPECT_EQ(m_spy->count(), 1);
    EXPECT_EQ(m_warnings.size(), 1u);
}

TEST_F(ReminderMailTest, AnsweredBeforeTheWaitSendsNothing) {
    Open();
    m_window->btnOKClick();
    // Answering stops the wait timer, so the send never begins; processEvents lets anything queued
    // run before the counts are read.
    EXPECT_FALSE(m_window->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_smtp.Started(), 0u);
    EXPECT_EQ(m_mail.Running(), 0u);
}

TEST_F(ReminderMailTest, ZeroWaitSendsAtOnceAndRefusesToCloseMeanwhile) {
    // A wait of zero starts the send right after opening instead of after Timer1.
    m_task.WaitForSMS = 0;
    Open();
    ASSERT_TRUE(WaitUntil([&] { return m_smtp.Started() == 1; })); // the 50 ms timer
    MessageDialogSeam::SetNextAnswer(MrOk);
    m_window->btnOKClick();
    EXPECT_EQ(m_spy->count(), 0);
    const auto asked = MessageDialogSeam::LastRequest();
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->text, "wnd#04:10");
    EXPECT_EQ(asked->kind, MsgKind::Warning);
    m_smtp.Answer({true, {}, {}});
    ASSERT_TRUE(WaitUntil([&] { return !m_window->IsSending(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_spy->count(), 0); // a send at once leaves the reminder to the user
    // Once the send is over, the user's OK answers normally.
    m_window->btnOKClick();
    EXPECT_EQ(m_spy->count(), 1);
}

TEST_F(ReminderMailTest, SendmailHasNoFromAndLeavesTheWindowOpen) {
    // 0 switches the service to sendmail.
    static_cast<void>(Write(m_settings, keys::UseSMTP, 0));
    Open();
    ElapseWait();
    ASSERT_TRUE(WaitUntil([&] { return m_sendmail.Started() == 1; }));
    EXPECT_THAT(m_sendmail.messages[0], HasSubstr("To: +48123@gw.example\r\n"));
    EXPECT_THAT(m_sendmail.messages[0], ::testing::Not(HasSubstr("From:")));
    m_sendmail.Answer({true, {}, {}});
    ASSERT_TRUE(WaitUntil([&] { return !m_window->IsSending(); }));
    QCoreApplication::processEvents();
    // Even a successful sendmail send leaves the window unanswered and adds no warning.
    EXPECT_EQ(m_spy->count(), 0);
    EXPECT_TRUE(m_warnings.empty());
}

TEST_F(ReminderMailTest, ASendOutlivesItsWindow) {
    Open();
    ElapseWait();
    ASSERT_TRUE(WaitUntil([&] { return m_smtp.Started() == 1; }));
    // The window and its spy go while the send is still pending; the failure still reaches
    // m_warnings through the service, and Running drops to 0.
    m_window.reset();
    m_spy.reset();
    m_smtp.Answer({false, "Couldn't connect to server", {}});
    ASSERT_TRUE(WaitUntil([&] { return m_warnings.size() == 1; }));
    EXPECT_THAT(m_warnings[0]->Text, HasSubstr("Couldn't connect to server"));
    EXPECT_EQ(m_mail.Running(), 0u);
}

TEST_F(ReminderMailTest, EmptyAddressWarnsWithoutADialog) {
    // A file with the line names it; an older file without it gives the English words.
    const std::pair<int, const char*> cases[] = {
        {LangSectionLineCount(Wnd04), "wnd#04:9\r\n\r\nwnd#04:21\r\n\r\nCall home"},
        {21, "wnd#04:9\r\n\r\nNo recipient address is set: enter a phone number and a gateway on the SMS "
             "page.\r\n\r\nCall home"},
    };
    // An empty recipient stops the send before any transport starts.
    static_cast<void>(Write(m_settings, keys::SMSAddress, ""));
    for (const auto& [lines, expected] : cases) {
        m_language.LoadLanguageText(test::MakeLanguageText({{Wnd04, lines}}));
        m_warnings.clear();
        Open();
        ElapseWait();
        ASSERT_TRUE(WaitUntil([&] { return m_warnings.size() == 1; })) << lines;
        EXPECT_EQ(m_warnings[0]->Text, expected);
        EXPECT_EQ(m_smtp.Started(), 0u);
        // The warning task is the only report: no dialog, and the window stays open.
        EXPECT_FALSE(MessageDialogSeam::LastRequest().has_value());
        EXPECT_TRUE(m_window->isVisible());
    }
}

TEST_F(ReminderMailTest, FailuresTheProgramWordsComeFromTheLanguageFile) {
    // Each failure kind the service names itself maps to its own wnd#04 line, 22 to 26; Other
    // keeps the transport's own message.
    const std::pair<MailFailure, const char*> cases[] = {
        {MailFailure::NoServer, "wnd#04:22"},  {MailFailure::BadServer, "wnd#04:23"},
        {MailFailure::NoClient, "wnd#04:24"},  {MailFailure::NoEncryption, "wnd#04:25"},
        {MailFailure::Abandoned, "wnd#04:26"}, {MailFailure::Other, "the transport's words"},
    };
    for (const auto& [failure, details] : cases) {
        m_warnings.clear();
        Open();
        ElapseWait();
        m_smtp.Answer({false, "the transport's words", {}, failure});
        ASSERT_TRUE(WaitUntil([&] { return m_warnings.size() == 1; })) << details;
        EXPECT_EQ(m_warnings[0]->Text, "wnd#04:9\r\n\r\n" + std::string(details) + "\r\n\r\nCall home");
    }
}

TEST_F(ReminderMailTest, NoWindowTaskSendsOnlyWithoutAWait) {
    // A no-window task answers at once without waiting for the user, as TMsgThread shows below.
    m_task.NoWindow = true;
    for (const int wait : {0, 5}) {
        m_task.WaitForSMS = wait;
        m_task.Ended = false;
        // Read before each pass so the count compares only this pass's sends.
        const std::size_t before = m_smtp.Started();
        TMsgThread thread(m_services, m_player, m_task, nullptr);
        QSignalSpy answered(&thread, &TMsgThread::answered);
        ASSERT_TRUE(WaitUntil([&] { return answered.count() == 1; }));
        if (wait == 0) {
            ASSERT_TRUE(WaitUntil([&] { return m_smtp.Started() == before + 1; }));
            m_smtp.Answer({true, {}, {}});
            ASSERT_TRUE(WaitUntil([&] { return m_mail.Running() == 0; }));
        } else {
            QCoreApplication::processEvents();
            EXPECT_EQ(m_smtp.Started(), before);
        }
    }
    // Over both passes exactly one SMTP job started: the one with no wait.
    EXPECT_EQ(m_smtp.Started(), 1u);
}

TEST_F(ReminderMailTest, ProgramEndAbandonsRunningSendsWithAWarning) {
    Open();
    ElapseWait();
    ASSERT_TRUE(WaitUntil([&] { return m_smtp.Started() == 1; }));
    // Finish with a 50 ms limit abandons the pending send, leaving nothing running and exactly one
    // warning task.
    m_mail.Finish(std::chrono::milliseconds(50));
    EXPECT_EQ(m_mail.Running(), 0u);
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_EQ(m_spy->count(), 0); // the reminder is left as it is, to be stored snoozed
}

// A password kept in the keyring is read when the mail goes out, never from Tickmind.ini; a
// keyring that cannot give it ends the send with a warning that says why.
TEST_F(ReminderMailTest, APasswordInTheKeyringIsReadWhenTheMailIsSent) {
    using Kind = KeyringOutcome::Kind;
    // One keyring set-up and the outcome it has to give.
    struct Case {
        const char* name;
        bool keyring;     // the service has a keyring at all
        Kind mode;        // how it answers
        bool entry;       // it holds the password
        std::string sent; // the password the SMTP job carries; empty: no send, a warning
        const char* why;
    };
    // Only a working keyring that holds the entry sends, carrying the stored password; a missing
    // entry, a keyring service that is absent or refuses, and no keyring at all each end in a
    // warning with its own wording.
    const Case cases[] = {
        {"Read", true, Kind::Ok, true, "hasło:ÿ", ""},
        {"Missing", true, Kind::Ok, false, "", "not in the desktop's keyring"},
        {"NoService", true, Kind::NoService, true, "", "could not be read from the desktop's keyring"},
        {"Refused", true, Kind::Refused, true, "", "could not be read from the desktop's keyring"},
        {"NoKeyring", false, Kind::Ok, true, "", "which is not available"},
    };
    static_cast<void>(Write(m_settings, keys::SmtpUser, "me"));
    static_cast<void>(Write(m_settings, keys::SmtpPasswordInKeyring, 1));
    // The job has to carry the keyring's value, not this one.
    static_cast<void>(Write(m_settings, keys::SmtpPassword, "c2c4")); // a stale form is not used
    // The key is built from the SMTP purpose, the server, the user and the folder path given to
    // the service, so all four must match for the entry to be found.
    const QString entry =
        QString::fromStdString(KeyringKey(KeyringPurpose::Smtp, "127.0.0.1", "me", m_dir.Path().string()));
    for (const Case& c : cases) {
        test::FakeKeyring keyring;
        keyring.mode = c.mode;
        if (c.entry) keyring.entries[entry] = QStringLiteral("hasło:ÿ");
        // A null keyring means the service has none at all.
        m_mail.SetKeyring(c.keyring ? &keyring : nullptr);
        m_warnings.clear();
        const std::size_t started = m_smtp.Started();
        Open();
        ElapseWait();
        if (!c.sent.empty()) {
            ASSERT_TRUE(WaitUntil([&] { return m_smtp.Started() == started + 1; })) << c.name;
            EXPECT_EQ(m_smtp.jobs.back().password, c.sent) << c.name;
            m_smtp.Answer({true, {}, {}});
            ASSERT_TRUE(WaitUntil([&] { return m_mail.Running() == 0; })) << c.name;
            EXPECT_TRUE(m_warnings.empty()) << c.name;
        } else {
            ASSERT_TRUE(WaitUntil([&] { return m_warnings.size() == 1; })) << c.name;
            EXPECT_THAT(m_warnings[0]->Text, HasSubstr(c.why)) << c.name;
            EXPECT_EQ(m_smtp.Started(), started) << c.name;
        }
        // The window and the keyring pointer are dropped before this pass's keyring goes out of
        // scope.
        m_window.reset();
        m_spy.reset();
        m_mail.SetKeyring(nullptr);
    }
}

TEST_F(ReminderMailTest, AProgramEndingWhileTheKeyringIsAskedAbandonsTheSend) {
    test::FakeKeyring keyring;
    // Holds each request unanswered until Release, so the program can end while the keyring is
    // still being asked.
    keyring.hold = true;
    m_mail.SetKeyring(&keyring);
    static_cast<void>(Write(m_settings, keys::SmtpPasswordInKeyring, 1));
    Open();
    ElapseWait();
    // Exactly one request is waiting and no SMTP job has started.
    ASSERT_EQ(keyring.Held(), 1u);
    // Ending now abandons the send that waits on the keyring and leaves one warning.
    m_mail.Finish(std::chrono::milliseconds(50));
    EXPECT_EQ(m_mail.Running(), 0u);
    ASSERT_EQ(m_warnings.size(), 1u);
    keyring.Release(); // a late answer starts nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(m_smtp.Started(), 0u);
}

} // namespace
} // namespace tickmind
